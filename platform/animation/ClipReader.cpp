/*
 * Turns JSON content into an animation clip, or into a failure whose message names the bad key.
 * The field readers for the clip, its curves, keys and events all report into one shared error
 * string, which parseClip tests before it does the checks that need complete data. Those derive a
 * missing length, hold events within it and refuse a looping clip without one. Events are sorted
 * last, and only then is the caller's clip written.
 */
#include "platform/animation/ClipReader.h"

#include "platform/animation/JsonFields.h"

#include <algorithm>
#include <optional>

namespace sq {

namespace {

// Matches the exact spelling, so "Linear" gives nullopt and the caller reports it under its key.
std::optional<Interpolation> interpolationNamed(std::string_view name) {
    if (name == "linear") {
        return Interpolation::Linear;
    }
    if (name == "constant") {
        return Interpolation::Constant;
    }
    if (name == "smooth") {
        return Interpolation::Smooth;
    }
    return std::nullopt;
}

std::optional<WrapMode> wrapNamed(std::string_view name) {
    if (name == "once") {
        return WrapMode::Once;
    }
    if (name == "loop") {
        return WrapMode::Loop;
    }
    if (name == "pingpong") {
        return WrapMode::PingPong;
    }
    if (name == "clamp") {
        return WrapMode::Clamp;
    }
    return std::nullopt;
}

constexpr std::string_view kInterpChoices = "use linear, constant or smooth";

// Reads an optional "interp" key into `interp`, leaving it as it is when the key is missing.
void readInterpolation(JsonFields& fields, Interpolation& interp) {
    std::string name;
    if (!fields.readString("interp", name, false)) {
        return;
    }
    const std::optional<Interpolation> named = interpolationNamed(name);
    if (!named) {
        fields.fail("interp", "\"" + name + "\" is not an interpolation; " + std::string(kInterpChoices));
        return;
    }
    interp = *named;
}

// Returns a curve even after a failure, possibly one without keys, so the caller must test `error`
// before using it.
ClipCurve readCurve(const nlohmann::json& content, const std::string& path, std::string& error) {
    JsonFields fields(content, path, error);
    fields.allowOnly({"path", "property", "interp", "keys"});
    ClipCurve curve;

    // Which object and channel
    fields.readString("path", curve.path, false);
    std::string propertyName;
    // After a bad property the read goes on with the default one, so the keys are still checked.
    if (fields.readString("property", propertyName, true)) {
        const std::optional<AnimatedProperty> property = parseAnimatedProperty(propertyName);
        if (property) {
            curve.property = *property;
        } else {
            fields.fail("property", "\"" + propertyName +
                                        "\" is not an animated property; use position.x/y/z, rotation.x/y/z, "
                                        "scale.x/y/z, active, material.<Prop>, material.<Prop>.r/g/b/a, "
                                        "image.color.r/g/b/a or image.alpha");
        }
    }
    Interpolation curveInterp = Interpolation::Linear;
    readInterpolation(fields, curveInterp);
    // Overrides the interp only after it was read, so a misspelt one is still reported on an
    // active curve.
    if (curve.property.kind == PropertyKind::Active) {
        curveInterp = Interpolation::Constant;
    }

    // Keys
    const nlohmann::json* keys = fields.findArray("keys", true);
    if (keys == nullptr) {
        return curve;
    }
    // parseClip takes the last key of each curve when it derives the length, which would be
    // undefined on an empty list.
    if (keys->empty()) {
        fields.fail("keys", "empty; give the curve at least one key {\"t\": 0, \"v\": 0}");
        return curve;
    }
    std::vector<Keyframe> keyframes;
    keyframes.reserve(keys->size());
    for (std::size_t i = 0; i < keys->size(); ++i) {
        JsonFields key((*keys)[i], fields.pathOf("keys", i), error);
        key.allowOnly({"t", "v", "interp"});
        Keyframe keyframe;
        // The curve's interp is the starting value; a key's own interp replaces it for that key
        // alone.
        keyframe.interp = curveInterp;
        key.readNumber("t", keyframe.time, true);
        key.readNumber("v", keyframe.value, true);
        // On an active curve a key may carry an interp, but its value is not looked at and the key
        // stays constant.
        if (curve.property.kind != PropertyKind::Active) {
            readInterpolation(key, keyframe.interp);
        }
        // Equal times are refused too: keys at 0, 1 and 1 fail at the third.
        if (!keyframes.empty() && keyframe.time <= keyframes.back().time) {
            key.fail("t", "must be later than the previous key's t (" +
                              JsonFields::numberText(keyframes.back().time) +
                              "); keep keys in increasing time");
        }
        keyframes.push_back(keyframe);
    }
    // The curve is built only from keys that passed, so it gets at least one, in strictly
    // increasing time.
    if (error.empty()) {
        curve.curve = AnimationCurve(std::move(keyframes));
    }
    return curve;
}

} // namespace

Status parseClip(const nlohmann::json& content, AnimationClip& clip) {
    std::string error;
    JsonFields fields(content, "", error);
    fields.allowOnly({"name", "length", "wrap", "curves", "events"});
    AnimationClip read;

    // Name, length and wrap
    if (fields.readString("name", read.name, true) && read.name.empty()) {
        fields.fail("name", "empty; give the clip a name");
    }
    const bool hasLength = fields.readNumber("length", read.length, false);
    if (hasLength && read.length < 0.0f) {
        fields.fail("length", "must be 0 or more seconds");
    }
    std::string wrapName;
    if (fields.readString("wrap", wrapName, false)) {
        const std::optional<WrapMode> wrap = wrapNamed(wrapName);
        if (wrap) {
            read.wrap = *wrap;
        } else {
            fields.fail("wrap", "\"" + wrapName + "\" is not a wrap mode; use once, loop, pingpong or clamp");
        }
    }

    // Curves
    if (const nlohmann::json* curves = fields.findArray("curves", false)) {
        read.curves.reserve(curves->size());
        // Stops at the first bad curve, and reads none at all if the name, length or wrap has
        // already failed. The events below are read either way.
        for (std::size_t i = 0; i < curves->size() && error.empty(); ++i) {
            read.curves.push_back(readCurve((*curves)[i], fields.pathOf("curves", i), error));
        }
    }

    // Events
    if (const nlohmann::json* events = fields.findArray("events", false)) {
        read.events.reserve(events->size());
        for (std::size_t i = 0; i < events->size(); ++i) {
            JsonFields event((*events)[i], fields.pathOf("events", i), error);
            event.allowOnly({"time", "operation"});
            ClipEvent clipEvent;
            if (event.readNumber("time", clipEvent.time, true) && clipEvent.time < 0.0f) {
                event.fail("time", "must be 0 or more seconds");
            }
            if (event.readString("operation", clipEvent.operation, true) && clipEvent.operation.empty()) {
                event.fail("operation", "empty; name the operation to call");
            }
            read.events.push_back(std::move(clipEvent));
        }
    }
    // Past this point every curve holds at least one key, which the length step relies on.
    if (!error.empty()) {
        return Status::failure(error);
    }

    // Length: given, or up to the latest key or event
    if (!hasLength) {
        // Keys are in increasing time, so the last one is the curve's latest. With last keys at
        // 1.5 and 2 and an event at 2.25, the length becomes 2.25.
        for (const ClipCurve& curve : read.curves) {
            read.length = std::max(read.length, curve.curve.keys().back().time);
        }
        for (const ClipEvent& event : read.events) {
            read.length = std::max(read.length, event.time);
        }
    }
    // This can only fail for a length given in the content, since a derived one already covers
    // every event. With length 1, an event at 1 passes and one at 1.25 fails. It must run before
    // the sort, so that the index in the message is the event's place in the content.
    for (std::size_t i = 0; i < read.events.size(); ++i) {
        if (read.events[i].time > read.length) {
            return Status::failure(fields.pathOf("events", i) +
                                   ".time: " + JsonFields::numberText(read.events[i].time) +
                                   " is past the clip's length " + JsonFields::numberText(read.length) +
                                   "; move the event or lengthen the clip");
        }
    }
    // Also catches a derived length: a loop whose only key is at 0, with no events, is refused
    // here. ClipPlayer::addClip asserts the same rule. The wrap name is set whenever this fires,
    // as these modes come only from the content.
    if ((read.wrap == WrapMode::Loop || read.wrap == WrapMode::PingPong) && read.length <= 0.0f) {
        return Status::failure("length: a " + wrapName + " clip needs a length above 0; set \"length\"");
    }

    // ClipPlayer finds events by binary search over their times, so they must be in ascending
    // order, while the content may list them in any order. The stable sort keeps events of equal
    // time as written: two at 0.5 fire in the content's order when the clip runs forward.
    std::stable_sort(read.events.begin(), read.events.end(),
                     [](const ClipEvent& a, const ClipEvent& b) { return a.time < b.time; });
    clip = std::move(read);
    return Status::success();
}

} // namespace sq
