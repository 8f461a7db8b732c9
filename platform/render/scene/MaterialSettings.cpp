/*
 * Checks a material's JSON key by key and turns it into a MaterialSettings, stopping at the first
 * key that fails. Each helper reads one kind of value and reports what it expected; read() puts
 * the key in front of that message. The content check runs the same reader, so it accepts just
 * what loading accepts.
 */
#include "platform/render/scene/MaterialSettings.h"

#include "platform/scene/FieldTraits.h"

namespace sq {

namespace {

// Appends to `out` as it goes, so a failure can leave earlier entries behind; read() drops them
// with its local copy.
Status readNumbers(const nlohmann::json& block, std::vector<std::pair<std::string, float>>& out) {
    if (!block.is_object()) {
        return Status::failure("expected an object of property names to numbers, got " + block.dump());
    }
    for (const auto& [name, value] : block.items()) {
        float number = 0.0f;
        if (!jsonFloat(value, number)) {
            return Status::failure("\"" + name + "\": expected " + kJsonFloatRange + ", got " + value.dump());
        }
        out.emplace_back(name, number);
    }
    return Status::success();
}

Status readColors(const nlohmann::json& block, std::vector<std::pair<std::string, Color>>& out) {
    if (!block.is_object()) {
        return Status::failure("expected an object of property names to colours, got " + block.dump());
    }
    for (const auto& [name, value] : block.items()) {
        Color color;
        if (Status status = readColor(value, color); !status.ok()) {
            return Status::failure("\"" + name + "\": " + status.error);
        }
        out.emplace_back(name, color);
    }
    return Status::success();
}

Status readName(const nlohmann::json& value, std::string& out) {
    if (!value.is_string()) {
        return Status::failure("expected a name, got " + value.dump());
    }
    // The name is checked for form before it is stored; nothing here looks up whether such an
    // asset exists.
    if (Status s = checkOptionalName(value.get<std::string>()); !s.ok()) {
        return s;
    }
    out = value.get<std::string>();
    return Status::success();
}

} // namespace

Status MaterialSettings::read(const nlohmann::json& document, MaterialSettings* settings) {
    if (!document.is_object()) {
        return Status::failure("a material is an object with \"kind\", \"color\", \"floats\", \"colors\"...");
    }
    // Filled locally and moved out only at the end, so a failure leaves the caller's settings as
    // they were.
    MaterialSettings read;
    for (const auto& [key, value] : document.items()) {
        Status status;
        if (key == "kind") {
            status = value.is_string() ? materialKindFromName(value.get<std::string>(), &read.kind)
                                       : Status::failure("expected a kind name, got " + value.dump());
        } else if (key == "color") {
            Color color;
            status = readColor(value, color);
            // Set even when the colour did not parse; the status test after the chain returns
            // before this value can get out.
            read.color = color;
        } else if (key == "floats") {
            status = readNumbers(value, read.floats);
        } else if (key == "colors") {
            status = readColors(value, read.colors);
        } else if (key == "picture") {
            status = readName(value, read.picture);
        } else if (key == "renderTexture") {
            status = readName(value, read.renderTexture);
        } else {
            status =
                Status::failure("unknown key: use kind, color, floats, colors, picture or renderTexture");
        }
        if (!status.ok()) {
            // Messages nest from the outside in: a text value for _WaveSpeed reads "floats":
            // "_WaveSpeed": expected ..., got ....
            return Status::failure("\"" + key + "\": " + status.error);
        }
    }
    *settings = std::move(read);
    return Status::success();
}

Status MaterialSettings::check(const nlohmann::json& document) {
    // The reader needs somewhere to put its result, though only the status matters here.
    MaterialSettings ignored;
    return read(document, &ignored);
}

} // namespace sq
