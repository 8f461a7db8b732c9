/*
 * Turns a JSON object of cues into a SoundCues value and back. Reading checks a cue's name, then
 * its value, and fills the list and the name index side by side, so an index entry is the cue's
 * position in the list. Error texts grow from the inside out: a helper starts its message with the
 * key it knows and the reader puts the cue's name before it, as in ".Water.volume: expected a
 * number".
 */
#include "platform/audio/scene/SoundCues.h"

#include <cctype>

namespace sq {

namespace {

bool isOperationName(const std::string& name) {
    // The character tests of <cctype> are undefined for negative values, which a plain char may
    // hold for a UTF-8 byte, hence the casts.
    if (name.empty() || std::isupper(static_cast<unsigned char>(name[0])) == 0) {
        return false;
    }
    for (const char c : name) {
        if (std::isalnum(static_cast<unsigned char>(c)) == 0 && c != '_') {
            return false;
        }
    }
    return true;
}

Status readNumberIn(const nlohmann::json& cue, const char* key, float low, float high, float& out) {
    // A missing key is no error: OUT keeps what the caller had in it, which is how a cue gets its
    // default volume and pitch.
    if (!cue.contains(key)) {
        return {};
    }
    const nlohmann::json& v = cue[key];
    // Both ends are accepted: for volume 0 and 1 pass, 1.5 is refused.
    if (!v.is_number() || v.get<float>() < low || v.get<float>() > high) {
        return Status::failure(std::string(".") + key + ": expected a number from " +
                               nlohmann::json(low).dump() + " to " + nlohmann::json(high).dump() + ", got " +
                               v.dump());
    }
    out = v.get<float>();
    return {};
}

Status readCue(const nlohmann::json& v, SoundCue& cue) {
    if (v.is_string()) {
        cue.sound = v.get<std::string>();
        return cue.sound.empty() ? Status::failure(": the sound's name is empty") : Status{};
    }
    if (!v.is_object() || !v.contains("sound") || !v["sound"].is_string() ||
        v["sound"].get<std::string>().empty()) {
        return Status::failure(
            ": expected a sound's name or {\"sound\": \"name\", \"loop\", \"volume\", \"pitch\"}, got " +
            v.dump());
    }
    // A misspelt key such as "vol" is refused here; otherwise the cue would load with the default
    // and nobody would be told.
    for (const auto& [key, value] : v.items()) {
        if (key != "sound" && key != "loop" && key != "volume" && key != "pitch") {
            return Status::failure("." + key + ": not a cue key (sound, loop, volume, pitch)");
        }
    }
    cue.sound = v["sound"].get<std::string>();
    if (v.contains("loop")) {
        if (!v["loop"].is_boolean()) {
            return Status::failure(".loop: expected true or false, got " + v["loop"].dump());
        }
        cue.settings.loop = v["loop"].get<bool>();
    }
    if (Status s = readNumberIn(v, "volume", 0.0f, 1.0f, cue.settings.volume); !s.ok()) {
        return s;
    }
    return readNumberIn(v, "pitch", 0.25f, 4.0f, cue.settings.pitch);
}

} // namespace

Status FieldTraits<SoundCues>::read(const nlohmann::json& v, SoundCues& out, FieldContext&) {
    if (!v.is_object()) {
        return Status::failure("expected an object of cues {\"Name\": \"sound\"}, got " + v.dump());
    }
    // Filled aside and moved into OUT at the end, so a bad cue leaves OUT as it was.
    SoundCues read;
    for (const auto& [name, value] : v.items()) {
        if (!isOperationName(name)) {
            return Status::failure(
                "." + name +
                ": a cue's name is an operation name (a capital letter, then letters, digits, _)");
        }
        SoundCue cue;
        cue.name = name;
        if (Status s = readCue(value, cue); !s.ok()) {
            return Status::failure("." + name + s.error);
        }
        // The index is taken before the push: the first cue gets 0, the second 1.
        read.byName[name] = static_cast<int>(read.cues.size());
        read.cues.push_back(std::move(cue));
    }
    out = std::move(read);
    return {};
}

// Writes the long form with all four keys, even for a cue that was read from a bare sound name.
nlohmann::json FieldTraits<SoundCues>::write(const SoundCues& v) {
    nlohmann::json cues = nlohmann::json::object();
    for (const SoundCue& cue : v.cues) {
        cues[cue.name] = {{"sound", cue.sound},
                          {"loop", cue.settings.loop},
                          {"volume", cue.settings.volume},
                          {"pitch", cue.settings.pitch}};
    }
    return cues;
}

} // namespace sq
