#pragma once
// The test driver: one JSON request line in, exactly one JSON response line out.
//
// Every answer is {"id": <the request's id or null>, "ok": true, ...} or
// {"id": ..., "ok": false, "error": "<what is wrong and how to fix it>"}; a bad request never
// stops the game. Time passes only through `step`, which runs whole frames with exact frame
// times. docs/driver.md lists every request with an example.
//
// Other modules extend it without touching this file:
//   - new requests: driver.addOp("particles", handler), reaching the driver through
//     engine.facility<Driver>() (set by the app in driven runs only);
//   - `screen` in find answers and tap_point: a ScreenProjection facility on the engine;
//   - screenshot: the renderer replaces the built-in op with addOp("screenshot", ...).
// The driver writes nothing itself: the caller prints the answers, and logs go to standard error.
#include "platform/core/Result.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/StaticFields.h"

#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace sq {

class Component;
class Engine;
struct FieldDesc;

class Driver {
public:
    // Fills ANSWER (ok and id are added by the driver) or returns what is wrong with REQUEST.
    using Handler = std::function<Status(const nlohmann::json& request, nlohmann::json& answer)>;

    static constexpr long kMaxStepFrames = 1000000;

    // Turns on exact frame times and the trace buffer that `trace` drains.
    Driver(Engine& engine, std::string version);
    ~Driver();
    Driver(const Driver&) = delete;
    Driver& operator=(const Driver&) = delete;

    // Adds request OP, or replaces the handler of an existing one.
    void addOp(const std::string& op, Handler handler);

    // One request line in, one answer line out (without the line break).
    std::string handle(std::string_view line);

    // True once a `quit` request has been answered.
    bool quitRequested() const { return quit_; }

    // Helpers for handlers: read argument KEY of REQUEST, or say what is missing or wrong.
    static Status stringArgument(const nlohmann::json& request, const char* key, std::string& out);
    static Status numberArgument(const nlohmann::json& request, const char* key, float& out);
    static Status integerArgument(const nlohmann::json& request, const char* key, long lowest, long highest,
                                  long& out);
    // OUT is the object named by argument KEY (an id, a "/Root/Child" path or a name).
    Status objectArgument(const nlohmann::json& request, const char* key, SceneObject& out) const;

private:
    Status hello(const nlohmann::json& request, nlohmann::json& answer);
    Status step(const nlohmann::json& request, nlohmann::json& answer);
    Status pointer(const nlohmann::json& request, nlohmann::json& answer);
    Status key(const nlohmann::json& request, nlohmann::json& answer);
    Status find(const nlohmann::json& request, nlohmann::json& answer);
    Status tapPoint(const nlohmann::json& request, nlohmann::json& answer);
    Status get(const nlohmann::json& request, nlohmann::json& answer);
    Status set(const nlohmann::json& request, nlohmann::json& answer);
    Status call(const nlohmann::json& request, nlohmann::json& answer);
    Status store(const nlohmann::json& request, nlohmann::json& answer);
    Status trace(const nlohmann::json& request, nlohmann::json& answer);
    Status loadScene(const nlohmann::json& request, nlohmann::json& answer);
    Status quit(const nlohmann::json& request, nlohmann::json& answer);

    // A field of one object's component, or a class-wide field.
    struct FieldTarget {
        Component* component = nullptr;
        const FieldDesc* field = nullptr;
        const StaticFields::Entry* classWide = nullptr;
        std::string label; // "Counter.count", for messages
    };
    Status resolveField(const nlohmann::json& request, FieldTarget& out) const;
    nlohmann::json describeObject(SceneObject object) const;
    nlohmann::json sceneJson() const;

    Engine& engine_;
    const std::string version_;
    std::map<std::string, Handler, std::less<>> ops_;
    bool quit_ = false;
};

} // namespace sq
