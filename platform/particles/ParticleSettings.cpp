// Reading particle settings: each key is checked for its type and its range where it is read, and
// the first bad one ends the read with a message that names its path and says what fits there.
#include "platform/particles/ParticleSettings.h"

#include <charconv>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace sq {

namespace {

using nlohmann::json;

// Stands for "no limit on this side". It is never an accepted value itself, since withinLimits
// refuses anything that is not finite.
constexpr float kUnbounded = std::numeric_limits<float>::infinity();

// Allowed values of a number: min..max, with min itself excluded when minExclusive.
struct Limits {
    // The defaults accept every finite number. The bounds are used both to test a value and to
    // word the error message, so the two cannot drift apart.
    float min = -kUnbounded;
    float max = kUnbounded;
    bool minExclusive = false;
};

constexpr Limits kAnyNumber{};
constexpr Limits kZeroOrMore{0.0f, kUnbounded, false};
constexpr Limits kAboveZero{0.0f, kUnbounded, true};
constexpr Limits kFraction{0.0f, 1.0f, false};

std::string formatNumber(float value) {
    char text[32];
    const auto result = std::to_chars(text, text + sizeof(text), value);
    return std::string(text, result.ptr);
}

// Words the limits for an error: kAboveZero gives "more than 0", kZeroOrMore "at least 0", and 0
// to 90 "from 0 to 90". The last form does not mention minExclusive, so limits given a max should
// include their min.
std::string describeLimits(const Limits& limits) {
    if (limits.max == kUnbounded) {
        return (limits.minExclusive ? "more than " : "at least ") + formatNumber(limits.min);
    }
    return "from " + formatNumber(limits.min) + " to " + formatNumber(limits.max);
}

bool withinLimits(float value, const Limits& limits) {
    // The isfinite test is needed even without a max: infinity is not greater than infinity, and a
    // comparison with NaN is false, so both would pass the second test.
    if (!std::isfinite(value) || value > limits.max) {
        return false;
    }
    return limits.minExclusive ? value > limits.min : value >= limits.min;
}

// Returns 0..15 for a hex digit of either case and -1 for any other character, which the caller
// must check before combining digits.
int hexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// "#RRGGBB" or "#RRGGBBAA"; false for anything else.
bool parseHexColor(std::string_view text, Color& color) {
    // The length check comes first: it rules out empty text before text[0] is read, and leaves an
    // even number of digits after the '#', so text[i + 1] below stays inside.
    if (text.size() != 7 && text.size() != 9) {
        return false;
    }
    if (text[0] != '#') {
        return false;
    }
    // Alpha starts at 1, so the six-digit form is opaque.
    float channels[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    for (std::size_t i = 1; i < text.size(); i += 2) {
        const int high = hexDigit(text[i]);
        const int low = hexDigit(text[i + 1]);
        if (high < 0 || low < 0) {
            return false;
        }
        // i runs 1, 3, 5, 7 and i / 2 gives channels 0, 1, 2, 3. In "#FF8000" the pair "80" is 8 *
        // 16 + 0 = 128, and 128 / 255 is about 0.502 for green.
        channels[i / 2] = static_cast<float>(high * 16 + low) / 255.0f;
    }
    color = {channels[0], channels[1], channels[2], channels[3]};
    return true;
}

// [r, g, b] or [r, g, b, a] with channels 0..1, or a hex string; false for anything else.
bool parseColor(const json& value, Color& color) {
    if (value.is_string()) {
        return parseHexColor(value.get_ref<const std::string&>(), color);
    }
    // The array form must have three or four entries; with three, alpha keeps the 1 set below. A
    // channel outside 0..1 is refused, not clamped.
    if (!value.is_array() || (value.size() != 3 && value.size() != 4)) {
        return false;
    }
    float channels[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (!value[i].is_number() || !withinLimits(value[i].get<float>(), kFraction)) {
            return false;
        }
        channels[i] = value[i].get<float>();
    }
    // The output is written only after every channel has passed, so a failed parse leaves the
    // caller's colour as it was.
    color = {channels[0], channels[1], channels[2], channels[3]};
    return true;
}

constexpr std::string_view kColorForm =
    "a colour as [r, g, b, a] with channels 0..1 or \"#RRGGBB\" / \"#RRGGBBAA\"";

// Walks one JSON object. Each read names its key in the message; the first failure sticks and
// every later read does nothing.
class ObjectReader {
public:
    // Keeps references to the object and the status, so both must outlive the reader. The path is
    // either empty or ends in ".", which lets fail put the key straight after it.
    ObjectReader(const json& object, std::string path, Status& status)
        : object_(object), path_(std::move(path)), status_(status) {}

    // Fails on a key not in `known`, listing the known ones.
    void onlyKeys(std::initializer_list<std::string_view> known) {
        // Called first on each reader here, so an unknown key is reported before any bad value in
        // the same object. A misspelt optional key would otherwise pass unnoticed and leave its
        // default in place.
        if (!status_.ok()) {
            return;
        }
        for (const auto& item : object_.items()) {
            bool found = false;
            for (std::string_view name : known) {
                found = found || item.key() == name;
            }
            if (found) {
                continue;
            }
            std::string names;
            for (std::string_view name : known) {
                names += (names.empty() ? "" : ", ") + std::string(name);
            }
            fail(item.key(), "not a setting here; the keys are " + names);
            return;
        }
    }

    // The pattern the other reads follow: a missing key leaves `out` at its default, a bad value
    // records a failure and also leaves it, and only a checked value is stored.
    void number(const char* key, float& out, const Limits& limits) {
        const json* value = find(key);
        if (value == nullptr) {
            return;
        }
        if (!value->is_number()) {
            fail(key, "expected a number");
            return;
        }
        if (!withinLimits(value->get<float>(), limits)) {
            fail(key, "must be " + describeLimits(limits) + " (got " + value->dump() + ")");
            return;
        }
        out = value->get<float>();
    }

    void integer(const char* key, int& out, int min, int max) {
        const json* value = find(key);
        if (value == nullptr) {
            return;
        }
        // Judged by value, not by how it is written: 3 and 3.0 are both whole, 2.5 is not.
        const bool whole = value->is_number() && std::isfinite(value->get<double>()) &&
                           std::floor(value->get<double>()) == value->get<double>();
        if (!whole) {
            fail(key, "expected a whole number");
            return;
        }
        const double number = value->get<double>();
        // Compared as double, which holds every 32-bit int exactly, and before the cast:
        // converting a double that does not fit in an int is undefined.
        if (number < min || number > max) {
            fail(key, "must be from " + std::to_string(min) + " to " + std::to_string(max) + " (got " +
                          value->dump() + ")");
            return;
        }
        out = static_cast<int>(number);
    }

    void boolean(const char* key, bool& out) {
        const json* value = find(key);
        if (value == nullptr) {
            return;
        }
        if (!value->is_boolean()) {
            fail(key, "expected true or false");
            return;
        }
        out = value->get<bool>();
    }

    // A constant or [min, max], both within `limits`.
    void range(const char* key, FloatRange& out, const Limits& limits) {
        const json* value = find(key);
        if (value == nullptr) {
            return;
        }
        // The size and both element types are settled here, so the indexing and get calls below
        // cannot meet a wrong type. A list of one or three numbers is neither form and fails.
        const bool pair =
            value->is_array() && value->size() == 2 && (*value)[0].is_number() && (*value)[1].is_number();
        if (!value->is_number() && !pair) {
            fail(key, "expected a number or [min, max]");
            return;
        }
        const float low = pair ? (*value)[0].get<float>() : value->get<float>();
        // A constant becomes a range with equal ends: 5 is stored as {5, 5}, while [2, 5] is
        // stored as {2, 5}. Equal ends also pass the order check below.
        const float high = pair ? (*value)[1].get<float>() : low;
        if (!withinLimits(low, limits) || !withinLimits(high, limits)) {
            fail(key, "must be " + describeLimits(limits) + " (got " + value->dump() + ")");
            return;
        }
        if (low > high) {
            fail(key, "min is above max in " + value->dump() + "; write [min, max]");
            return;
        }
        out = {low, high};
    }

    // A colour, or [colour, colour] to blend between.
    void colorRange(const char* key, ColorRange& out) {
        const json* value = find(key);
        if (value == nullptr) {
            return;
        }
        // The first element tells two colours from one: in ["#FF0000", "#00FF00"] it is a string,
        // in [1, 0, 0] a number. The size test comes first, so an empty list is never indexed.
        const bool pair =
            value->is_array() && value->size() == 2 && ((*value)[0].is_array() || (*value)[0].is_string());
        // Parsed into a local because the first colour may be good and the second bad; `out` must
        // not end up with half a new range.
        ColorRange read;
        const bool parsed = pair ? parseColor((*value)[0], read.first) && parseColor((*value)[1], read.second)
                                 : parseColor(*value, read.first);
        if (!parsed) {
            fail(key, "expected " + std::string(kColorForm) + ", or two such colours to pick between");
            return;
        }
        if (!pair) {
            read.second = read.first;
        }
        out = read;
    }

    void color(const char* key, Color& out) {
        const json* value = find(key);
        if (value == nullptr) {
            return;
        }
        // No local copy is needed: parseColor writes to `out` only when it succeeds.
        if (!parseColor(*value, out)) {
            fail(key, "expected " + std::string(kColorForm));
        }
    }

    void vec3(const char* key, Vec3& out, const Limits& limits) {
        const json* value = find(key);
        if (value == nullptr) {
            return;
        }
        bool fits = value->is_array() && value->size() == 3;
        // `fits` is tested before each index, so a value that is not a three-element array is
        // never indexed, and the loop stops at the first bad component.
        for (std::size_t i = 0; fits && i < 3; ++i) {
            fits = (*value)[i].is_number() && withinLimits((*value)[i].get<float>(), limits);
        }
        if (!fits) {
            fail(key, "expected [x, y, z], each " + describeLimits(limits));
            return;
        }
        out = Vec3((*value)[0].get<float>(), (*value)[1].get<float>(), (*value)[2].get<float>());
    }

    // One of `names`; the index of the match goes to `out`.
    void choice(const char* key, int& out, std::initializer_list<std::string_view> names) {
        const json* value = find(key);
        if (value == nullptr) {
            return;
        }
        // The index is cast to an enum by the callers, so `names` must be listed in the order of
        // the enum's values. A value that is not a string matches nothing and gets the same
        // message as an unknown name.
        int index = 0;
        for (std::string_view name : names) {
            if (value->is_string() && value->get_ref<const std::string&>() == name) {
                out = index;
                return;
            }
            ++index;
        }
        std::string list;
        for (std::string_view name : names) {
            list += (list.empty() ? "\"" : ", \"") + std::string(name) + "\"";
        }
        fail(key, "expected one of " + list + " (got " + value->dump() + ")");
    }

    // A nested object, read by `readChild` with its own reader.
    template <typename ReadChild> void object(const char* key, ReadChild readChild) {
        const json* value = find(key);
        if (value == nullptr) {
            return;
        }
        if (!value->is_object()) {
            fail(key, "expected an object {...}");
            return;
        }
        // The child extends the path and shares the status, so a failure inside it also stops the
        // parent's later reads. For the burst at index 2 the path grows to "emission.bursts[2].",
        // and a bad time is reported as "emission.bursts[2].time".
        ObjectReader child(*value, path_ + key + ".", status_);
        readChild(child);
    }

    // An array of objects, each read by `readItem(reader, index)`.
    template <typename ReadItem> void objects(const char* key, ReadItem readItem) {
        const json* value = find(key);
        if (value == nullptr) {
            return;
        }
        if (!value->is_array()) {
            fail(key, "expected a list [{...}, ...]");
            return;
        }
        // Testing the status on each round stops at the first bad item, so later items are not
        // handed to readItem.
        for (std::size_t i = 0; i < value->size() && status_.ok(); ++i) {
            const std::string itemKey = std::string(key) + "[" + std::to_string(i) + "]";
            if (!(*value)[i].is_object()) {
                fail(itemKey, "expected an object {...}");
                return;
            }
            ObjectReader item((*value)[i], path_ + itemKey + ".", status_);
            readItem(item, i);
        }
    }

    // Only the first failure is kept. Callers may therefore report a problem without checking
    // whether an earlier read has already failed.
    void fail(std::string_view key, const std::string& message) {
        if (status_.ok()) {
            status_ = Status::failure(path_ + std::string(key) + ": " + message);
        }
    }

private:
    // Null means either that the key is absent or that an earlier read failed; callers treat both
    // as nothing to do. A key present with a JSON null is found, and then fails its type check.
    // The pointer refers into the caller's JSON and is not owned.
    const json* find(const char* key) const {
        if (!status_.ok()) {
            return nullptr;
        }
        const auto it = object_.find(key);
        return it == object_.end() ? nullptr : &*it;
    }

    const json& object_;
    std::string path_;
    Status& status_;
};

// Keys of a lifetime curve or gradient: t 0..1 and never going back.
template <typename Key>
void checkKeyOrder(const std::vector<Key>& keys, const char* name, ObjectReader& reader) {
    // LifetimeTable::bake walks its keys forward once, so it relies on this order. Equal t values
    // are allowed and give a sudden step. With t = 0, 0.6, 0.4 the failure names index 2 and says
    // to move it before t = 0.6.
    for (std::size_t i = 1; i < keys.size(); ++i) {
        if (keys[i].t < keys[i - 1].t) {
            reader.fail(std::string(name) + "[" + std::to_string(i) + "].t",
                        "keys must go in increasing t order; move this key before t = " +
                            formatNumber(keys[i - 1].t));
            return;
        }
    }
}

// Fills `settings` in place, so whatever the JSON leaves out keeps its default. It may return with
// some fields already changed after a failure; the caller discards the result then.
void readSettings(ObjectReader& root, ParticleSettings& settings) {
    // A new setting must be added to this list as well as read below, or any JSON that uses it is
    // refused.
    root.onlyKeys({"duration",     "looping",     "playOnAwake", "startDelay",        "startLifetime",
                   "startSpeed",   "startSize",   "startColor",  "gravityModifier",   "simulationSpace",
                   "maxParticles", "emission",    "shape",       "colorOverLifetime", "sizeOverLifetime",
                   "collision",    "renderShape", "paperAspect", "startRotation",     "rotationSpeed",
                   "flipSpeed"});
    // Read before emission, because each burst time is compared with the duration.
    root.number("duration", settings.duration, {kMinParticleDuration, kUnbounded, false});
    root.boolean("looping", settings.looping);
    root.boolean("playOnAwake", settings.playOnAwake);
    root.number("startDelay", settings.startDelay, kZeroOrMore);
    root.range("startLifetime", settings.startLifetime, kAboveZero);
    root.range("startSpeed", settings.startSpeed, kAnyNumber);
    root.range("startSize", settings.startSize, kZeroOrMore);
    root.colorRange("startColor", settings.startColor);
    root.number("gravityModifier", settings.gravityModifier, kAnyNumber);
    // Seeded with the current value so that a missing or bad key casts back to the same enum
    // value. The other choices below work the same way.
    int space = static_cast<int>(settings.simulationSpace);
    root.choice("simulationSpace", space, {"local", "world"});
    settings.simulationSpace = static_cast<SimulationSpace>(space);
    root.integer("maxParticles", settings.maxParticles, 0, kParticleCapacityLimit);
    int renderShape = static_cast<int>(settings.renderShape);
    root.choice("renderShape", renderShape, {"dot", "paper"});
    settings.renderShape = static_cast<ParticleRenderShape>(renderShape);
    // Read and checked whatever renderShape is, so a bad value is an error for dots too.
    root.number("paperAspect", settings.paperAspect, kAboveZero);
    root.range("startRotation", settings.startRotation, kAnyNumber);
    root.range("rotationSpeed", settings.rotationSpeed, kAnyNumber);
    root.range("flipSpeed", settings.flipSpeed, kZeroOrMore);

    // The lambdas capture by reference, which is sound because object and objects call them before
    // returning and do not keep them.
    root.object("emission", [&](ObjectReader& emission) {
        emission.onlyKeys({"rateOverTime", "bursts"});
        emission.number("rateOverTime", settings.emission.rateOverTime, kZeroOrMore);
        emission.objects("bursts", [&](ObjectReader& burst, std::size_t) {
            // A fresh burst for each item, so an omitted key takes the default and not the
            // previous burst's value.
            ParticleBurst read;
            burst.onlyKeys({"time", "count"});
            burst.number("time", read.time, kZeroOrMore);
            burst.integer("count", read.count, 0, kParticleCapacityLimit);
            // The end of the cycle is excluded: with a duration of 5, a burst at 4.9 is accepted
            // and one at 5 is refused.
            if (read.time >= settings.duration) {
                burst.fail("time", formatNumber(read.time) + " is past the end of the cycle (duration " +
                                       formatNumber(settings.duration) + "); use a time below duration");
            }
            settings.emission.bursts.push_back(read);
        });
    });

    root.object("shape", [&](ObjectReader& shape) {
        shape.onlyKeys({"kind", "angle", "radius", "size", "length"});
        int kind = static_cast<int>(settings.shape.kind);
        shape.choice("kind", kind, {"cone", "sphere", "box", "edge", "point"});
        settings.shape.kind = static_cast<EmitterShapeKind>(kind);
        // The dimensions are read for every kind, so a radius given with "box" is still
        // range-checked and stored.
        shape.number("angle", settings.shape.angle, {0.0f, 90.0f, false});
        shape.number("radius", settings.shape.radius, kZeroOrMore);
        shape.vec3("size", settings.shape.size, kZeroOrMore);
        shape.number("length", settings.shape.length, kZeroOrMore);
    });

    root.objects("colorOverLifetime", [&](ObjectReader& key, std::size_t) {
        ColorKey read;
        key.onlyKeys({"t", "color"});
        key.number("t", read.t, kFraction);
        key.color("color", read.color);
        settings.colorOverLifetime.push_back(read);
    });
    // Runs after the whole list is read, since order concerns neighbouring keys. It reports
    // through root because the item readers are gone by then; the name passed in supplies the
    // path.
    checkKeyOrder(settings.colorOverLifetime, "colorOverLifetime", root);

    root.objects("sizeOverLifetime", [&](ObjectReader& key, std::size_t) {
        SizeKey read;
        key.onlyKeys({"t", "value"});
        key.number("t", read.t, kFraction);
        key.number("value", read.value, kZeroOrMore);
        settings.sizeOverLifetime.push_back(read);
    });
    checkKeyOrder(settings.sizeOverLifetime, "sizeOverLifetime", root);

    root.object("collision", [&](ObjectReader& collision) {
        collision.onlyKeys(
            {"enabled", "mode", "bounce", "dampen", "lifetimeLoss", "radiusScale", "includeTriggers"});
        // A reference, so the reads below write straight into the settings. They are checked even
        // when "enabled" is false.
        ParticleCollisionSettings& read = settings.collision;
        collision.boolean("enabled", read.enabled);
        int mode = static_cast<int>(read.mode);
        collision.choice("mode", mode, {"kill", "bounce"});
        read.mode = static_cast<ParticleCollisionMode>(mode);
        collision.number("bounce", read.bounce, kZeroOrMore);
        collision.number("dampen", read.dampen, kFraction);
        collision.number("lifetimeLoss", read.lifetimeLoss, kFraction);
        collision.number("radiusScale", read.radiusScale, kZeroOrMore);
        collision.boolean("includeTriggers", read.includeTriggers);
    });
}

} // namespace

// Reads into a local copy and replaces `settings` only when everything passed, so a caller's
// existing settings survive a failed parse. On success they are replaced whole: keys missing from
// the JSON go back to their defaults, not to the caller's earlier values.
Status parseParticleSettings(const nlohmann::json& json, ParticleSettings& settings) {
    if (!json.is_object()) {
        return Status::failure(
            "particle settings: expected a JSON object {\"startLifetime\": ..., ...}, got " +
            std::string(json.type_name()));
    }
    Status status;
    ParticleSettings read;
    // Turns a JSON library exception into a failure Status. One can still arise after the type
    // checks: dump, used in the messages, throws on a string that is not valid UTF-8.
    try {
        ObjectReader root(json, "", status);
        readSettings(root, read);
    } catch (const nlohmann::json::exception& error) {
        return Status::failure(std::string("particle settings: ") + error.what());
    }
    if (status.ok()) {
        settings = std::move(read);
    }
    return status;
}

} // namespace sq
