#pragma once
// A scene stand-in for the animation tests: a resolver over a fixed list of paths and a sink that
// remembers the last value written to each channel.
#include "platform/animation/AnimationClip.h"
#include "platform/animation/AnimationSink.h"
#include "platform/animation/AnimationTargetResolver.h"
#include "platform/core/Log.h"
#include "platform/core/Trace.h"

#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace sq::test {

// A curve for a clip built in code, with its property by content name ("position.x").
inline ClipCurve curveOn(std::string path, std::string_view property, AnimationCurve curve) {
    ClipCurve made;
    made.path = std::move(path);
    made.property = parseAnimatedProperty(property).value();
    made.curve = std::move(curve);
    return made;
}

class FakeResolver : public AnimationTargetResolver {
public:
    std::vector<std::string> paths{""};  // target i is paths[i]
    std::set<PropertyKind> missingKinds; // properties no object has
    std::vector<std::string> materialNames;

    int resolve(std::string_view path) override {
        for (std::size_t i = 0; i < paths.size(); ++i) {
            if (paths[i] == path) {
                return static_cast<int>(i);
            }
        }
        return -1;
    }
    bool supports(int, const AnimatedProperty& property) override {
        return !missingKinds.contains(property.kind);
    }
    // Ids start at 100 so that a test sees the binding pass them on rather than an index of its own.
    int materialPropertyId(std::string_view name) override {
        materialNames.emplace_back(name);
        return static_cast<int>(materialNames.size()) + 99;
    }
};

class RecordingSink : public AnimationSink {
public:
    // (kind, target, channel) -> last value; material calls file under property * 10 + channel
    std::map<std::tuple<PropertyKind, int, int>, float> values;
    int writes = 0;

    float at(PropertyKind kind, int target = 0, int channel = 0) const {
        const auto found = values.find({kind, target, channel});
        return found != values.end() ? found->second : -999.0f;
    }
    bool has(PropertyKind kind, int target = 0, int channel = 0) const {
        return values.contains({kind, target, channel});
    }

    void setPositionChannel(int target, int axis, float value) override {
        put(PropertyKind::Position, target, axis, value);
    }
    void setRotationChannel(int target, int axis, float degrees) override {
        put(PropertyKind::Rotation, target, axis, degrees);
    }
    void setScaleChannel(int target, int axis, float value) override {
        put(PropertyKind::Scale, target, axis, value);
    }
    void setActive(int target, bool active) override {
        put(PropertyKind::Active, target, 0, active ? 1.0f : 0.0f);
    }
    void setMaterialFloat(int target, int property, float value) override {
        put(PropertyKind::MaterialFloat, target, property * 10, value);
    }
    void setMaterialColorChannel(int target, int property, int channel, float value) override {
        put(PropertyKind::MaterialColor, target, property * 10 + channel, value);
    }
    void setImageColorChannel(int target, int channel, float value) override {
        put(PropertyKind::ImageColor, target, channel, value);
    }

private:
    void put(PropertyKind kind, int target, int channel, float value) {
        values[{kind, target, channel}] = value;
        ++writes;
    }
};

// Collects the log lines written while it lives (through the trace), with standard error quiet.
class LogCapture {
public:
    LogCapture() {
        setLogToStderr(false);
        Trace::global().setBuffering(true);
        Trace::global().drain();
    }
    ~LogCapture() {
        Trace::global().setBuffering(false);
        setLogToStderr(true);
    }
    std::vector<std::string> lines() {
        for (const nlohmann::json& event : Trace::global().drain()) {
            if (event.value("kind", "") == "log") {
                lines_.push_back(event.value("text", ""));
            }
        }
        return lines_;
    }

private:
    std::vector<std::string> lines_;
};

} // namespace sq::test
