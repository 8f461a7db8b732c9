/*
 * Turns JSON request lines into calls on the engine and its services, and the outcome into one
 * JSON answer line. A line enters through handle, which looks up its op in a table filled by the
 * constructor and by addOp, then runs the handler found there. Handlers read their arguments with
 * the shared argument helpers, which return a Status that the handler passes straight back as the
 * error text. Input requests only queue events, so a step request has to follow before any frame
 * runs with them. The get and set requests share resolveField, and both find and tap_point depend
 * on an optional screen projection.
 */
#include "platform/driver/Driver.h"

#include "platform/core/JsonText.h"
#include "platform/core/Random.h"
#include "platform/core/Trace.h"
#include "platform/driver/DriverFieldContext.h"
#include "platform/driver/ScreenProjection.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/ContentLibrary.h"
#include "platform/scene/Engine.h"
#include "platform/services/Services.h"

#include <cmath>
#include <limits>

namespace sq {

namespace {

using nlohmann::json;

json vectorJson(Vec3 v) {
    return json::array({v.x, v.y, v.z});
}

// Builds the lists of known names that the error messages offer: "a" and "b" give "a, b", and an
// empty list gives an empty string.
std::string joined(const std::vector<std::string>& names) {
    std::string out;
    for (const std::string& name : names) {
        out += (out.empty() ? "" : ", ") + name;
    }
    return out;
}

// Depth first in hierarchy order, the way the scene lists its objects.
template <class Visit> void visitObjects(SceneObject object, const Visit& visit) {
    visit(object);
    // The child count is read once, before the loop, so a visitor must not add or remove children
    // of the object being walked.
    for (int i = 0, n = object.childCount(); i < n; ++i) {
        visitObjects(object.child(i), visit);
    }
}

} // namespace

// Both switches matter for repeatable runs: frames take the exact time that step passes in, and
// the process-wide trace starts to fill the buffer that the trace request empties.
Driver::Driver(Engine& engine, std::string version) : engine_(engine), version_(std::move(version)) {
    engine_.setFixedFrameTime(true);
    Trace::global().setBuffering(true);
    // Wraps a member function as a Handler. The wrapper keeps a plain pointer to this driver, so
    // the table must not outlive it; the class cannot be copied, which keeps a copied table from
    // pointing at another driver.
    const auto bind = [this](Status (Driver::*method)(const json&, json&)) {
        return [this, method](const json& request, json& answer) { return (this->*method)(request, answer); };
    };
    addOp("hello", bind(&Driver::hello));
    addOp("step", bind(&Driver::step));
    addOp("pointer", bind(&Driver::pointer));
    addOp("key", bind(&Driver::key));
    addOp("find", bind(&Driver::find));
    addOp("tap_point", bind(&Driver::tapPoint));
    addOp("get", bind(&Driver::get));
    addOp("set", bind(&Driver::set));
    addOp("call", bind(&Driver::call));
    addOp("store", bind(&Driver::store));
    addOp("trace", bind(&Driver::trace));
    addOp("load_scene", bind(&Driver::loadScene));
    addOp("quit", bind(&Driver::quit));
    // The renderer replaces this one in runs that draw frames.
    addOp("screenshot", [](const json&, json&) {
        return Status::failure("screenshot is not available in this run: no frames are rendered (a "
                               "windowed or offscreen run with the renderer takes screenshots)");
    });
}

Driver::~Driver() {
    // The trace outlives the driver. Left on, buffering would go on collecting events with nobody
    // to drain them.
    Trace::global().setBuffering(false);
}

void Driver::addOp(const std::string& op, Handler handler) {
    // Assignment rather than insertion, so a second registration of the same op wins. That is how
    // a built-in handler gets replaced.
    ops_[op] = std::move(handler);
}

// Works in stages that share one status: once a stage has failed, the later ones are skipped and
// the first error is the one reported. Every path ends at the single dump at the bottom, which is
// what gives one answer per request.
std::string Driver::handle(std::string_view line) {
    // Parse: the line must be one JSON object with a string "op".
    json request;
    // Starts out as a failure with a null id. A line that cannot be parsed, or that is not an
    // object, has no id to echo and keeps the null.
    json response = {{"id", nullptr}, {"ok", false}};
    Status status;
    if (Status parsed = parseJsonText(line, request); !parsed.ok()) {
        status = Status::failure("malformed request: " + parsed.error +
                                 " (send one JSON object per line, like {\"op\": \"hello\"})");
    }
    if (status.ok() && !request.is_object()) {
        status = Status::failure("a request must be a JSON object, like {\"op\": \"hello\"}; got " +
                                 request.dump());
    }
    if (status.ok() && request.contains("id")) {
        // The id is echoed as it came, whatever its JSON type, and before the op is checked, so
        // that even an unknown op is answered under the caller's id.
        response["id"] = request["id"];
    }
    // Points into the op table. Map entries do not move when others are added, so a handler may
    // register further ops while it runs.
    const Handler* handler = nullptr;
    if (status.ok()) {
        std::string op;
        status = stringArgument(request, "op", op);
        if (status.ok()) {
            const auto it = ops_.find(op);
            if (it == ops_.end()) {
                std::vector<std::string> names;
                for (const auto& [name, unused] : ops_) {
                    names.push_back(name);
                }
                status = Status::failure("unknown op \"" + op + "\" (ops: " + joined(names) + ")");
            } else {
                handler = &it->second;
            }
        }
    }

    // Run: a handler's answer counts only when it succeeds. A handler should not throw; one that
    // does (a JSON value read as the wrong type) fails its request, not the game.
    json answer = json::object();
    if (handler != nullptr) {
        try {
            status = (*handler)(request, answer);
        } catch (const std::exception& e) {
            status = Status::failure(std::string("bad request: ") + e.what());
        }
    }
    if (status.ok()) {
        // The answer is merged only on success, so whatever a failing handler had already filled
        // in is dropped. "ok" is set after the merge and cannot be overridden by a handler, but an
        // "id" in the answer would replace the echoed one.
        for (auto& [key, value] : answer.items()) {
            response[key] = std::move(value);
        }
        response["ok"] = true;
    } else {
        response["error"] = status.error;
    }
    // An indent of -1 keeps the answer on one line, as line breaks inside strings are escaped. The
    // replace mode puts a substitute character where a string is not valid UTF-8; the default mode
    // would throw here, outside the try block above.
    return response.dump(-1, ' ', false, json::error_handler_t::replace);
}

// A missing key and a wrong type get different messages, the second showing the value received.
// OUT is written only on success, so a caller's default survives a failure.
Status Driver::stringArgument(const json& request, const char* key, std::string& out) {
    const auto it = request.find(key);
    if (it == request.end()) {
        return Status::failure(std::string("missing \"") + key + "\" (a string)");
    }
    if (!it->is_string()) {
        return Status::failure(std::string("\"") + key + "\" must be a string, got " + it->dump());
    }
    out = it->get<std::string>();
    return {};
}

Status Driver::numberArgument(const json& request, const char* key, float& out) {
    const auto it = request.find(key);
    if (it == request.end()) {
        return Status::failure(std::string("missing \"") + key + "\" (a number)");
    }
    if (!jsonFloat(*it, out)) {
        return Status::failure(std::string("\"") + key + "\" must be " + kJsonFloatRange + ", got " +
                               it->dump());
    }
    return {};
}

// Both bounds are included. The check is on the value and not on how it is written: with bounds 0
// to 9, 3 and 3.0 both pass, while 2.5, 10 and "3" are refused.
Status Driver::integerArgument(const json& request, const char* key, long lowest, long highest, long& out) {
    const auto it = request.find(key);
    const std::string range = std::to_string(lowest) + " to " + std::to_string(highest);
    if (it == request.end()) {
        return Status::failure(std::string("missing \"") + key + "\" (a whole number from " + range + ")");
    }
    // Reading a non-number as a double would throw, so such a value gets a placeholder instead;
    // the type test that follows refuses it anyway.
    const double value = it->is_number() ? it->get<double>() : 0.5;
    if (!it->is_number() || value != std::floor(value) || value < static_cast<double>(lowest) ||
        value > static_cast<double>(highest)) {
        return Status::failure(std::string("\"") + key + "\" must be a whole number from " + range +
                               ", got " + it->dump());
    }
    // The cast comes after the range check because converting a double that is too large for a
    // long is undefined.
    out = static_cast<long>(value);
    return {};
}

// Accepts any JSON type here and leaves it to findObject to tell an id from a path or a name and
// to word the error.
Status Driver::objectArgument(const json& request, const char* key, SceneObject& out) const {
    const auto it = request.find(key);
    if (it == request.end()) {
        return Status::failure(std::string("missing \"") + key +
                               "\" (an object id, a \"/Root/Child\" path or a name)");
    }
    return DriverFieldContext::findObject(engine_.scene(), *it, out);
}

json Driver::sceneJson() const {
    return {{"index", engine_.sceneIndex()}, {"name", engine_.sceneName()}};
}

json Driver::describeObject(SceneObject object) const {
    json components = json::array();
    for (const Component* c : object.components()) {
        components.push_back(c->componentClass().name);
    }
    // Stays null when no projection is plugged in or when the projection cannot place the object,
    // so callers must expect null as well as an array of three numbers.
    json screen = nullptr;
    Vec3 projected;
    if (const ScreenProjection* projection = engine_.facility<ScreenProjection>();
        projection != nullptr && projection->project(object, projected)) {
        screen = vectorJson(projected);
    }
    return {{"id", object.id().packed()},
            {"name", object.name()},
            {"tag", object.tag()},
            {"active", object.activeInHierarchy()},
            {"path", object.path()},
            {"position", vectorJson(object.position())},
            {"rotation", vectorJson(object.eulerAngles() + Vec3(0.0f))}, // -0 reads as 0
            {"scale", vectorJson(object.lossyScale())},
            {"screen", screen},
            {"components", components}};
}

// Reports what a client needs to repeat or aim a run: the random seed, and the screen size in
// which pointer positions are given.
Status Driver::hello(const json&, json& answer) {
    const Vec2 screen = engine_.input().screenSize();
    answer["version"] = version_;
    answer["seed"] = Random::global().seedValue();
    answer["screen"] = {screen.x, screen.y};
    answer["scene"] = sceneJson();
    return {};
}

// Runs whole frames before answering. Without "frames" it runs one; with 0 it runs none and only
// reports the current frame, time and scene.
Status Driver::step(const json& request, json& answer) {
    long frames = 1;
    if (request.contains("frames")) {
        if (Status s = integerArgument(request, "frames", 0, kMaxStepFrames, frames); !s.ok()) {
            return s;
        }
    }
    for (long i = 0; i < frames; ++i) {
        // The rate is read again for each frame, so a change made by the game counts from the next
        // frame on. A target of 60 gives 1/60 s; a target of 0 or below is raised to 1, giving a
        // frame of one second and no division by zero.
        engine_.runFrame(1.0f / static_cast<float>(std::max(1, engine_.time().targetFrameRate)));
    }
    answer["frame"] = engine_.time().frameCount;
    answer["time"] = engine_.time().time;
    answer["scene"] = sceneJson();
    return {};
}

// Checks all arguments before it queues anything, so a refused request leaves no event behind. The
// position is not compared with the screen size, and the finger is 0 unless given.
Status Driver::pointer(const json& request, json& answer) {
    std::string phase;
    float x = 0.0f;
    float y = 0.0f;
    long finger = 0;
    if (Status s = stringArgument(request, "phase", phase); !s.ok()) {
        return s;
    }
    if (Status s = numberArgument(request, "x", x); !s.ok()) {
        return s;
    }
    if (Status s = numberArgument(request, "y", y); !s.ok()) {
        return s;
    }
    if (request.contains("finger")) {
        if (Status s = integerArgument(request, "finger", 0, Input::kMaxFingers - 1, finger); !s.ok()) {
            return s;
        }
    }
    InputEvent event;
    if (phase == "down") {
        event.kind = InputEvent::Kind::PointerDown;
    } else if (phase == "move") {
        event.kind = InputEvent::Kind::PointerMove;
    } else if (phase == "up") {
        event.kind = InputEvent::Kind::PointerUp;
    } else {
        return Status::failure("\"phase\" must be \"down\", \"move\" or \"up\", got \"" + phase + "\"");
    }
    event.finger = static_cast<int>(finger);
    event.position = Vec2(x, y);
    // Queued only; no frame runs here. Several pointer and key requests can therefore be sent
    // before one step.
    engine_.input().queue(event);
    answer["queued"] = true;
    return {};
}

// "down" appears in two roles: as a value of "key" it names the arrow key, and as a field of its
// own it says pressed or released. {"key": "down", "down": true} presses the down arrow.
Status Driver::key(const json& request, json& answer) {
    std::string name;
    if (Status s = stringArgument(request, "key", name); !s.ok()) {
        return s;
    }
    const auto down = request.find("down");
    if (down == request.end() || !down->is_boolean()) {
        // There is no default: a missing flag is refused like a wrong type, so that a press is not
        // mistaken for a release.
        return Status::failure("\"down\" must be true (pressed) or false (released)");
    }
    InputEvent event;
    if (name == "left") {
        event.key = Key::Left;
    } else if (name == "right") {
        event.key = Key::Right;
    } else if (name == "up") {
        event.key = Key::Up;
    } else if (name == "down") {
        event.key = Key::Down;
    } else {
        return Status::failure("\"key\" must be \"left\", \"right\", \"up\" or \"down\", got \"" + name +
                               "\"");
    }
    event.kind = down->get<bool>() ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp;
    engine_.input().queue(event);
    answer["queued"] = true;
    return {};
}

// Finding nothing is a success with an empty list; errors are kept for requests that are malformed
// or that name an unregistered component class.
Status Driver::find(const json& request, json& answer) {
    // One way of finding. "id" is also the request's echoed id, so it selects by object id only
    // when no name, tag or component is given.
    const char* selector = nullptr;
    for (const char* key : {"name", "tag", "component"}) {
        if (request.contains(key)) {
            if (selector != nullptr) {
                return Status::failure(std::string("find takes one of \"name\", \"tag\", \"component\" or "
                                                   "\"id\", got both \"") +
                                       selector + "\" and \"" + key + "\"");
            }
            selector = key;
        }
    }
    // A request like {"id": 7, "op": "find", "name": "Ball"} must search by name, with 7 only
    // echoed, so the id is looked at last.
    if (selector == nullptr && request.contains("id")) {
        selector = "id";
    }
    if (selector == nullptr) {
        return Status::failure("find needs one of \"name\", \"tag\", \"component\" or \"id\"");
    }
    bool inactive = false;
    if (const auto it = request.find("inactive"); it != request.end()) {
        if (!it->is_boolean()) {
            return Status::failure("\"inactive\" must be true or false, got " + it->dump());
        }
        inactive = it->get<bool>();
    }

    json objects = json::array();
    // A string_view compares by content; comparing the bare char pointers would compare addresses.
    const std::string_view by = selector;
    if (by == "id") {
        const json& id = request["id"];
        // The parser stores whole numbers from 0 up as unsigned, and the second test also takes a
        // signed value that is not negative. Thus -1 and 5.0 are refused before the id is
        // unpacked.
        if (!id.is_number_unsigned() && !(id.is_number_integer() && id.get<std::int64_t>() >= 0)) {
            return Status::failure("\"id\" must be an object id (a whole number), got " + id.dump());
        }
        const SceneObject object = engine_.scene().handle(ObjectId::fromPacked(id.get<std::uint64_t>()));
        // An id that no longer leads to an object gives an empty list, and so does an inactive
        // object unless "inactive" is true.
        if (object.valid() && (inactive || object.activeInHierarchy())) {
            objects.push_back(describeObject(object));
        }
        answer["objects"] = objects;
        return {};
    }
    std::string wanted;
    if (Status s = stringArgument(request, selector, wanted); !s.ok()) {
        return s;
    }
    // A mistyped class name would otherwise look just like a class that no object carries.
    if (by == "component" && ComponentRegistry::global().find(wanted) == nullptr) {
        return Status::failure("no component class \"" + wanted +
                               "\" is registered (class names are case-sensitive)");
    }
    const auto matches = [&](SceneObject object) {
        if (by == "name") {
            return object.name() == wanted;
        }
        if (by == "tag") {
            return object.tag() == wanted;
        }
        return object.getComponentByClass(wanted) != nullptr;
    };
    // Walks every root and its descendants, so results come in hierarchy order. An object that is
    // filtered out still has its children visited.
    for (const ObjectId root : engine_.scene().roots()) {
        visitObjects(engine_.scene().handle(root), [&](SceneObject object) {
            if ((inactive || object.activeInHierarchy()) && matches(object)) {
                objects.push_back(describeObject(object));
            }
        });
    }
    answer["objects"] = objects;
    return {};
}

// Needs the projection facility and fails without it, unlike find, which then reports a null
// screen position. The answer uses the same "x" and "y" keys that a pointer request takes.
Status Driver::tapPoint(const json& request, json& answer) {
    SceneObject object;
    if (Status s = objectArgument(request, "object", object); !s.ok()) {
        return s;
    }
    const ScreenProjection* projection = engine_.facility<ScreenProjection>();
    if (projection == nullptr) {
        return Status::failure("tap_point is not available in this run: no camera projection is plugged in "
                               "(the camera module provides it)");
    }
    Vec2 point;
    if (Status s = projection->tapPoint(object, point); !s.ok()) {
        // The interface's answers already start with the object's path; the others get it in front.
        if (s.error.starts_with(object.path() + " ")) {
            return s;
        }
        return Status::failure(object.path() + ": " + s.error);
    }
    answer["x"] = point.x;
    answer["y"] = point.y;
    return {};
}

// On success OUT holds either classWide alone or both component and field; get and set test
// classWide to tell the two forms apart. The label names the field for error messages.
Status Driver::resolveField(const json& request, FieldTarget& out) const {
    std::string field;
    if (Status s = stringArgument(request, "field", field); !s.ok()) {
        return s;
    }
    // A class-wide field: class + field.
    if (request.contains("class")) {
        // Mixing the two forms is refused rather than letting one win, since the caller could then
        // read or change a different field than intended.
        if (request.contains("object") || request.contains("component")) {
            return Status::failure(
                "give either \"class\" (a class-wide field) or \"object\" and \"component\"");
        }
        std::string className;
        if (Status s = stringArgument(request, "class", className); !s.ok()) {
            return s;
        }
        out.classWide = StaticFields::global().find(className, field);
        out.label = className + "." + field;
        if (out.classWide == nullptr) {
            return Status::failure("no class-wide field \"" + out.label +
                                   "\" (fields of one object take \"object\" and \"component\")");
        }
        return {};
    }
    // A field of one object's component: object + component + field.
    SceneObject object;
    if (Status s = objectArgument(request, "object", object); !s.ok()) {
        return s;
    }
    std::string className;
    if (Status s = stringArgument(request, "component", className); !s.ok()) {
        return s;
    }
    out.component = object.getComponentByClass(className);
    if (out.component == nullptr) {
        std::vector<std::string> names;
        for (const Component* c : object.components()) {
            names.push_back(c->componentClass().name);
        }
        return Status::failure(object.path() + " has no component \"" + className + "\"" +
                               (names.empty() ? " (it has none)" : " (it has " + joined(names) + ")"));
    }
    // The field list and the label come from the class of the component that was found, not from
    // the name in the request.
    const ComponentClass& cls = out.component->componentClass();
    out.field = cls.field(field);
    out.label = cls.name + "." + field;
    if (out.field == nullptr) {
        std::vector<std::string> names;
        for (const FieldDesc& f : cls.fields) {
            names.push_back(f.name);
        }
        return Status::failure(cls.name + " has no field \"" + field + "\"" +
                               (names.empty() ? " (it has none)" : " (fields: " + joined(names) + ")"));
    }
    return {};
}

// The names are seen from the JSON side: write turns the field into JSON, and read, used by set,
// takes JSON into the field.
Status Driver::get(const json& request, json& answer) {
    FieldTarget target;
    if (Status s = resolveField(request, target); !s.ok()) {
        return s;
    }
    answer["value"] =
        target.classWide != nullptr ? target.classWide->write() : target.field->write(*target.component);
    return {};
}

Status Driver::set(const json& request, json& answer) {
    FieldTarget target;
    if (Status s = resolveField(request, target); !s.ok()) {
        return s;
    }
    // Only an absent value is an error here. An explicit null passes through to the field's own
    // read.
    const auto value = request.find("value");
    if (value == request.end()) {
        return Status::failure("missing \"value\" (null empties a reference)");
    }
    // Gives the field's read access to the live scene and the content, which it needs when the
    // JSON value refers to something there.
    DriverFieldContext context(engine_.scene(), engine_.content());
    const Status s = target.classWide != nullptr ? target.classWide->read(*value, context)
                                                 : target.field->read(*target.component, *value, context);
    if (!s.ok()) {
        // An error that begins with "[" continues the label as an index: "[2]: bad" becomes
        // "Counter.list[2]: bad", while "bad" becomes "Counter.list: bad". A failed status has a
        // non-empty message, so its first character exists.
        return Status::failure(target.label + (s.error[0] == '[' ? "" : ": ") + s.error);
    }
    // Reads the field back instead of echoing the request, so the caller sees the value as the
    // field now holds it.
    answer["value"] =
        target.classWide != nullptr ? target.classWide->write() : target.field->write(*target.component);
    return {};
}

Status Driver::call(const json& request, json& answer) {
    SceneObject object;
    if (Status s = objectArgument(request, "object", object); !s.ok()) {
        return s;
    }
    std::string operation;
    if (Status s = stringArgument(request, "operation", operation); !s.ok()) {
        return s;
    }
    // No receiver is not an error, as for a button; the count tells a typing slip apart.
    int receivers = 0;
    for (const Component* c : object.components()) {
        if (c->componentClass().operation(operation) != nullptr) {
            ++receivers;
        }
    }
    // Called after the count, so that nothing the operation does to the object's components can
    // alter the number reported.
    object.callOperation(operation);
    answer["receivers"] = receivers;
    return {};
}

// Without "set" this only reads. Either way the answer holds all the stored values, not just the
// keys that were sent.
Status Driver::store(const json& request, json& answer) {
    Services* services = engine_.facility<Services>();
    if (services == nullptr) {
        return Status::failure("the settings store is not available in this run (the app creates it)");
    }
    // Test set-up: every key is checked before any is written, then the store is saved.
    if (const auto set = request.find("set"); set != request.end()) {
        if (!set->is_object()) {
            return Status::failure(
                "\"set\" must be an object of keys and whole numbers, like {\"level\": 2}");
        }
        for (const auto& [key, value] : set->items()) {
            if (!isValidSettingsKey(key)) {
                return Status::failure("\"" + key +
                                       "\" is not a settings key (1 to 64 of A-Z a-z 0-9 . _ -)");
            }
            // An unsigned number is compared as one: 2^64-1 read as a signed number would be -1
            const bool fits = value.is_number_unsigned()
                                  ? value.get<std::uint64_t>() <=
                                        static_cast<std::uint64_t>(std::numeric_limits<int>::max())
                                  : value.is_number_integer() &&
                                        value.get<std::int64_t>() >= std::numeric_limits<int>::min() &&
                                        value.get<std::int64_t>() <= std::numeric_limits<int>::max();
            if (!fits) {
                return Status::failure("\"" + key + "\" must be a 32-bit whole number, got " + value.dump());
            }
        }
        // A save that fails takes the values back, so that the store (and later answers) keeps
        // showing what is stored
        const SettingsValues before = services->store.values();
        for (const auto& [key, value] : set->items()) {
            // The conversion cannot overflow, as the loop above has already refused values outside
            // the int range, such as 2147483648.
            services->store.setInt(key, value.get<int>());
        }
        if (Status s = services->store.save(); !s.ok()) {
            // Writing the old values back is not enough: keys that this request added would
            // remain, so the store is emptied first.
            services->store.deleteAll();
            for (const auto& [key, value] : before) {
                services->store.setInt(key, value);
            }
            return s;
        }
        // Reached only after a successful save, so running services do not pick up values that
        // were then taken back.
        services->applyTestSettings();
    }
    json values = json::object();
    for (const auto& [key, value] : services->store.values()) {
        values[key] = value;
    }
    answer["values"] = values;
    answer["path"] = services->store.path();
    return {};
}

// Draining empties the buffer, so each event is reported once and the next request starts with
// what came after. The trace file is not affected.
Status Driver::trace(const json&, json& answer) {
    json events = json::array();
    for (json& event : Trace::global().drain()) {
        events.push_back(std::move(event));
    }
    answer["events"] = events;
    return {};
}

// Takes a scene by name or by its position in the build list. Each error about the argument lists
// the known scenes.
Status Driver::loadScene(const json& request, json& answer) {
    const auto it = request.find("scene");
    const std::vector<std::string>& scenes = engine_.content().buildList();
    const std::string known = "the build list has " + joined(scenes);
    if (it == request.end()) {
        return Status::failure("missing \"scene\" (a number or a name: " + known + ")");
    }
    long index = -1;
    if (it->is_string()) {
        index = engine_.content().sceneIndex(it->get<std::string>());
        if (index < 0) {
            return Status::failure("no scene \"" + it->get<std::string>() + "\" in the build list (" + known +
                                   ")");
        }
    } else if (Status s = integerArgument(request, "scene", 0, static_cast<long>(scenes.size()) - 1, index);
               !s.ok()) {
        return Status::failure(s.error + " (" + known + ")");
    }
    // Asked before the load is requested, so that a scene that cannot be built is reported in this
    // answer.
    if (Status s = engine_.content().canBuildScene(static_cast<int>(index)); !s.ok()) {
        return s;
    }
    engine_.loadScene(static_cast<int>(index));
    answer["loading"] = {{"index", index}, {"name", scenes[static_cast<std::size_t>(index)]}};
    return {};
}

Status Driver::quit(const json&, json&) {
    // Only raises a flag. The request is still answered normally, and the caller that owns the
    // loop checks quitRequested and stops.
    quit_ = true;
    return {};
}

} // namespace sq
