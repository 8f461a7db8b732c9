/*
 * Lookups pass through find(), and the typed readers check the JSON type before they write to the
 * caller's variable. Problems go to a string that the caller owns, and it is written only while
 * empty, so readers for nested objects that share the string keep the earliest problem among them.
 * When the wrapped value is not an object, the constructor reports it and later lookups return
 * nullptr without adding a message.
 */
#include "platform/animation/JsonFields.h"

#include <cmath>
#include <cstdio>

namespace sq {

// The object is held by reference, so it must outlive the reader just as the error string must. A
// root has an empty path and is called "content" in this message.
JsonFields::JsonFields(const nlohmann::json& object, std::string path, std::string& error)
    : object_(object), path_(std::move(path)), error_(error) {
    if (!object_.is_object() && error_.empty()) {
        error_ = (path_.empty() ? std::string("content") : path_) + ": expected an object { ... }";
    }
}

std::string JsonFields::pathOf(std::string_view key) const {
    return path_.empty() ? std::string(key) : path_ + "." + std::string(key);
}

std::string JsonFields::pathOf(std::string_view key, std::size_t index) const {
    // With path_ "curves[2]", key "keys" and index 0 this gives "curves[2].keys[0]".
    return pathOf(key) + "[" + std::to_string(index) + "]";
}

std::string JsonFields::numberText(float number) {
    char text[32];
    // %g keeps six significant digits and drops trailing zeros, so 0.1f prints as "0.1" although
    // its double value is slightly larger. The longest results, such as "-1.17549e-38", fit the
    // buffer easily.
    std::snprintf(text, sizeof text, "%g", static_cast<double>(number));
    return text;
}

void JsonFields::fail(std::string_view key, std::string_view message) {
    if (error_.empty()) {
        error_ = pathOf(key) + ": " + std::string(message);
    }
}

void JsonFields::allowOnly(std::initializer_list<std::string_view> known) {
    if (!valid()) {
        return;
    }
    // nlohmann::json keeps object keys sorted by default, so the first unknown key is the first by
    // name, not by its place in the text.
    for (const auto& [key, value] : object_.items()) {
        bool isKnown = false;
        for (const std::string_view name : known) {
            isKnown = isKnown || name == key;
        }
        if (!isKnown) {
            std::string list;
            for (const std::string_view name : known) {
                list += (list.empty() ? "" : ", ") + std::string(name);
            }
            fail(key, "unknown key; the keys here are " + list);
            return;
        }
    }
}

const nlohmann::json* JsonFields::find(std::string_view key, bool required) {
    if (!valid()) {
        return nullptr;
    }
    const auto it = object_.find(key);
    if (it == object_.end()) {
        if (required) {
            fail(key, "missing; add this key");
        }
        return nullptr;
    }
    return &*it;
}

bool JsonFields::readString(std::string_view key, std::string& out, bool required) {
    const nlohmann::json* value = find(key, required);
    if (value == nullptr) {
        return false;
    }
    if (!value->is_string()) {
        fail(key, "expected a string");
        return false;
    }
    out = value->get_ref<const std::string&>();
    return true;
}

bool JsonFields::readNumber(std::string_view key, float& out, bool required) {
    const nlohmann::json* value = find(key, required);
    if (value == nullptr) {
        return false;
    }
    if (!value->is_number()) {
        fail(key, "expected a number");
        return false;
    }
    const float number = value->get<float>();
    // A number such as 1e39 fits a double but becomes infinity as a float. It is refused here,
    // before out is touched, so the caller's default survives.
    if (!std::isfinite(number)) {
        fail(key, "out of range for a float; use a smaller number");
        return false;
    }
    out = number;
    return true;
}

const nlohmann::json* JsonFields::findArray(std::string_view key, bool required) {
    const nlohmann::json* value = find(key, required);
    if (value != nullptr && !value->is_array()) {
        fail(key, "expected an array [ ... ]");
        return nullptr;
    }
    return value;
}

} // namespace sq
