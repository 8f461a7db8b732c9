/*
 * Reads a recorded session back into memory and converts input events to and from JSON text. The
 * reader goes line by line: the first line is the header, and each later one is tried against a
 * strict text match before falling back to a full JSON parse. Both routes must give the same
 * frame, so a change to the frame format has to be made in both. A frame's expected number comes
 * from the frames already stored, which makes a gap or repeat an error. Event writing and event
 * reading share one table of key names.
 */
#include "app/Recording.h"

#include "platform/core/JsonText.h"

#include <array>
#include <charconv>
#include <cmath>
#include <fstream>
#include <limits>
#include <string_view>

namespace sq {

namespace {

using nlohmann::json;

// Indexed by the value of Key in writeEvent and cast back to Key in eventFromJson, so the order
// must match the enum.
constexpr std::array<const char*, 4> kKeyNames{"left", "right", "up", "down"};

bool readNumber(const json& object, const char* key, float& out) {
    const auto it = object.find(key);
    return it != object.end() && jsonFloat(*it, out);
}

// A key's string value; empty when it is missing or not a string (every caller refuses empty).
std::string stringValue(const json& object, const char* key) {
    const auto it = object.find(key);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

bool readScreen(const json& value, Vec2& out) {
    // The size is checked before either element is read, and both values must pass jsonFloat. The
    // result goes straight into the output, which may therefore be changed even when the answer is
    // false.
    if (!value.is_array() || value.size() != 2 || !jsonFloat(value[0], out.x) ||
        !jsonFloat(value[1], out.y)) {
        return false;
    }
    // Written as conditions that must hold, so a NaN is refused as well; [0, 1920] fails on its
    // width.
    return out.x >= 1.0f && out.y >= 1.0f && out.x <= 65536.0f && out.y <= 65536.0f;
}

// A whole number in a JSON number of any kind (1.0 counts as 1), as the driver reads one.
bool readWhole(const json& value, long lowest, long highest, long& out) {
    if (!value.is_number()) {
        return false;
    }
    const double number = value.get<double>();
    // The floor test refuses fractions: 1.5 becomes 1 and differs, while 1.0 passes. The bounds
    // are tested before the cast, because converting a double that does not fit a long is
    // undefined.
    if (number != std::floor(number) || number < static_cast<double>(lowest) ||
        number > static_cast<double>(highest)) {
        return false;
    }
    out = static_cast<long>(number);
    return true;
}

Status readHeader(const json& line, Recording& out) {
    if (!line.is_object() || stringValue(line, "record") != "squeaky") {
        return Status::failure(
            "not a record file (the first line must be {\"record\": \"squeaky\", ...}); make "
            "one with squeaky --record FILE");
    }
    long version = 0;
    const auto versionValue = line.find("version");
    // The upper bound lies above the supported version only to limit the conversion; the exact
    // comparison after it decides. A missing, malformed or different version ends in the same
    // message, which quotes what was found.
    if (versionValue == line.end() || !readWhole(*versionValue, 0, Recording::kVersion + 1000, version) ||
        version != Recording::kVersion) {
        return Status::failure("record version " +
                               (versionValue == line.end() ? "none" : versionValue->dump()) +
                               ", this build reads " + std::to_string(Recording::kVersion) +
                               ": record the session again with this build");
    }
    const auto seed = line.find("seed");
    const auto scene = line.find("scene");
    const auto screen = line.find("screen");
    // Seeds use all 64 bits, so they are not passed through readWhole, whose double would lose
    // digits above 2^53. A seed spelled 1.0 or -1 is refused here.
    if (seed == line.end() || !seed->is_number_unsigned()) {
        return Status::failure("\"seed\" must be a whole number of 0 or more");
    }
    if (scene == line.end() || !scene->is_string()) {
        return Status::failure("\"scene\" must be the first scene's number or name, as a string");
    }
    if (screen == line.end() || !readScreen(*screen, out.screen)) {
        return Status::failure("\"screen\" must be [width, height] in pixels, each from 1 to 65536");
    }
    out.seed = seed->get<std::uint64_t>();
    out.scene = scene->get<std::string>();
    return {};
}

// The general reading of one frame line, which takes any key order and spacing. Unlike
// readPlainFrame, it explains each refusal.
Status readFrame(const json& line, long expected, RecordedFrame& out) {
    if (!line.is_object()) {
        return Status::failure("a frame must be a JSON object {\"frame\", \"dt\", \"events\"}");
    }
    const auto frame = line.find("frame");
    long number = 0;
    if (frame == line.end() || !readWhole(*frame, 1, std::numeric_limits<long>::max(), number) ||
        number != expected) {
        return Status::failure("expected frame " + std::to_string(expected) +
                               " (frames are numbered from 1 without gaps; was the file cut or edited?)");
    }
    if (!readNumber(line, "dt", out.frameSeconds) || out.frameSeconds < 0.0f ||
        out.frameSeconds > 1.0f / 3.0f) {
        return Status::failure("\"dt\" must be the frame time in seconds, from 0 to 1/3");
    }
    // The size is optional. It is read into a local first, so the frame's field is set only by a
    // valid pair and otherwise stays empty, meaning no change.
    if (const auto screen = line.find("screen"); screen != line.end()) {
        Vec2 size{0.0f};
        if (!readScreen(*screen, size)) {
            return Status::failure("\"screen\" must be [width, height] in pixels, each from 1 to 65536");
        }
        out.screen = size;
    }
    const auto events = line.find("events");
    if (events == line.end() || !events->is_array()) {
        return Status::failure("\"events\" must be a list (empty for a frame without input)");
    }
    for (std::size_t i = 0; i < events->size(); ++i) {
        InputEvent event;
        // The event's index, counted from 0, goes in front of the message, so a bad second event
        // is reported as events[1].
        if (Status s = eventFromJson((*events)[i], event); !s.ok()) {
            return Status::failure("events[" + std::to_string(i) + "]: " + s.error);
        }
        out.events.push_back(event);
    }
    return {};
}

// Takes `prefix` off the front of `text`.
bool consume(std::string_view& text, std::string_view prefix) {
    if (!text.starts_with(prefix)) {
        return false;
    }
    text.remove_prefix(prefix.size());
    return true;
}

// Most lines are a frame without input in the recorder's own spelling,
// {"frame":N,"dt":SECONDS,"events":[]}: read without building a JSON document, to the same values.
// Any other spelling, or a value the general reading refuses, is left to it (false).
bool readPlainFrame(std::string_view text, long expected, RecordedFrame& out) {
    if (!consume(text, "{\"frame\":")) {
        return false;
    }
    // A whole number without leading zeros, short enough to be exact as JSON reads it
    const std::size_t digits = text.find_first_not_of("0123456789");
    // Fifteen digits stay below 2^53, so a double would hold the number exactly too. An empty text
    // gives npos, which the length test catches before text[0] is read.
    if (digits == 0 || digits > 15 || digits == std::string_view::npos || text[0] == '0') {
        return false;
    }
    long number = 0;
    std::from_chars(text.data(), text.data() + digits, number);
    text.remove_prefix(digits);
    // A number too large for long leaves the 0 it started with, which cannot match because the
    // caller expects 1 or more.
    if (number != expected || !consume(text, ",\"dt\":")) {
        return false;
    }
    // 0 or a plain decimal (no sign, no exponent), rounded to the nearest double as JSON reads it
    const std::size_t whole = text.find_first_not_of("0123456789");
    // JSON forbids leading zeros, so "0.5" goes on while "00.5" is left to the parser. The npos
    // test also guarantees that text[end] below exists.
    if (whole == 0 || whole == std::string_view::npos || (text[0] == '0' && whole > 1)) {
        return false;
    }
    std::size_t end = whole;
    // A point needs at least one digit after it, so "1." is refused. For "0.0166," the whole part
    // ends at 1 and the fraction search moves the end to 6, where the comma stands.
    if (text[end] == '.') {
        const std::size_t fraction = text.find_first_not_of("0123456789", end + 1);
        if (fraction == end + 1 || fraction == std::string_view::npos) {
            return false;
        }
        end = fraction;
    }
    double seconds = 0.0;
    // The conversion must use up exactly the characters scanned above; a partial read is no match.
    if (const auto read = std::from_chars(text.data(), text.data() + end, seconds);
        read.ec != std::errc() || read.ptr != text.data() + end) {
        return false;
    }
    text.remove_prefix(end);
    // The whole rest of the line has to match. This turns away exponents ("1.6e-2" stops at the
    // "e"), a "screen" key, real events and trailing spaces, all of which the general reading then
    // handles.
    if (text != ",\"events\":[]}") {
        return false;
    }
    // Narrowed from double to float in a separate step, so the value is rounded the same way as on
    // the JSON route.
    const float frameSeconds = static_cast<float>(seconds);
    // A time that is too long is not reported here; the line goes on to readFrame, which produces
    // the message.
    if (seconds > static_cast<double>(std::numeric_limits<float>::max()) || frameSeconds > 1.0f / 3.0f) {
        return false;
    }
    out.frameSeconds = frameSeconds;
    return true;
}

} // namespace

Status readRecording(const std::string& path, Recording& out) {
    std::ifstream in(path);
    if (!in) {
        return Status::failure("cannot read the record file " + path +
                               " (check the path; squeaky --record FILE "
                               "writes one)");
    }
    // Starts from defaults, so nothing from an earlier read remains. After a failure the output
    // may hold the lines read so far.
    out = Recording();
    std::string text;
    long number = 0;
    while (std::getline(in, text)) {
        ++number;
        // Blank lines are skipped but still counted, so the line number in a message matches the
        // file.
        if (text.empty()) {
            continue;
        }
        if (number > 1) {
            RecordedFrame frame;
            // The expected number is one more than the frames stored: with 41 frames read, the
            // next line must say 42.
            if (readPlainFrame(text, static_cast<long>(out.frames.size()) + 1, frame)) {
                out.frames.push_back(std::move(frame));
                continue;
            }
        }
        json line;
        Status status = parseJsonText(text, line);
        if (status.ok() && number == 1) {
            status = readHeader(line, out);
        } else if (status.ok()) {
            RecordedFrame frame;
            status = readFrame(line, static_cast<long>(out.frames.size()) + 1, frame);
            // The frame is stored before its status is checked; the check below returns on
            // failure, so reading never continues past a bad one.
            out.frames.push_back(std::move(frame));
        }
        if (!status.ok()) {
            return Status::failure(path + ":" + std::to_string(number) + ": " + status.error);
        }
    }
    // Reached with 0 only when the file gave no line at all.
    if (number == 0) {
        return Status::failure(path + " is empty: record a session with squeaky --record FILE");
    }
    return {};
}

// Fills the output as it goes, so its fields mean something only when the status is ok. readFrame
// passes a fresh event each time and drops it on failure.
Status eventFromJson(const json& request, InputEvent& out) {
    if (!request.is_object()) {
        return Status::failure("an event must be a JSON object with \"op\" \"pointer\" or \"key\"");
    }
    const std::string op = stringValue(request, "op");
    if (op == "pointer") {
        const std::string phase = stringValue(request, "phase");
        if (phase == "down") {
            out.kind = InputEvent::Kind::PointerDown;
        } else if (phase == "move") {
            out.kind = InputEvent::Kind::PointerMove;
        } else if (phase == "up") {
            out.kind = InputEvent::Kind::PointerUp;
        } else {
            return Status::failure("\"phase\" must be \"down\", \"move\" or \"up\"");
        }
        if (!readNumber(request, "x", out.position.x) || !readNumber(request, "y", out.position.y)) {
            return Status::failure(std::string("\"x\" and \"y\" must be screen pixels, each ") +
                                   kJsonFloatRange);
        }
        // The finger may be left out and is then 0. When present it must be below
        // Input::kMaxFingers.
        long finger = 0;
        if (const auto it = request.find("finger");
            it != request.end() && !readWhole(*it, 0, Input::kMaxFingers - 1, finger)) {
            return Status::failure("\"finger\" must be a whole number from 0 to " +
                                   std::to_string(Input::kMaxFingers - 1));
        }
        out.finger = static_cast<int>(finger);
        return {};
    }
    if (op == "key") {
        const std::string name = stringValue(request, "key");
        std::size_t index = 0;
        // Stops at the matching name or at the table's size. An unknown name and a missing one
        // (read as empty) both end there and are refused.
        while (index < kKeyNames.size() && name != kKeyNames[index]) {
            ++index;
        }
        const auto down = request.find("down");
        if (index == kKeyNames.size() || down == request.end() || !down->is_boolean()) {
            return Status::failure("a key event needs \"key\" (\"left\", \"right\", \"up\" or \"down\") and "
                                   "\"down\" (true or false)");
        }
        out.key = static_cast<Key>(index);
        out.kind = down->get<bool>() ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp;
        return {};
    }
    return Status::failure("\"op\" must be \"pointer\" or \"key\"");
}

void writeEvent(std::FILE* file, const InputEvent& event) {
    // Both key kinds return from the switch; what remains is a pointer event, and a kind other
    // than down or move is written as "up".
    switch (event.kind) {
    case InputEvent::Kind::KeyDown:
    case InputEvent::Kind::KeyUp:
        // The name goes out without JSON escaping, which the plain words in the table do not need.
        std::fprintf(file, "{\"op\":\"key\",\"key\":\"%s\",\"down\":%s}",
                     kKeyNames[static_cast<int>(event.key)],
                     event.kind == InputEvent::Kind::KeyDown ? "true" : "false");
        return;
    default:
        break;
    }
    const char* phase = event.kind == InputEvent::Kind::PointerDown   ? "down"
                        : event.kind == InputEvent::Kind::PointerMove ? "move"
                                                                      : "up";
    // %.9g gives every float back exactly.
    std::fprintf(file, "{\"op\":\"pointer\",\"phase\":\"%s\",\"x\":%.9g,\"y\":%.9g,\"finger\":%d}", phase,
                 static_cast<double>(event.position.x), static_cast<double>(event.position.y), event.finger);
}

} // namespace sq
