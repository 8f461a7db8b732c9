#pragma once
// Reads the fields of one JSON object from content without throwing, keeping the first problem
// as a message that names the field by its path from the content root ("curves[2].keys[0].t").
// Readers go on after a problem so that one pass finds the first one; only the first is kept.
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace sq {

class JsonFields {
public:
    // `path` is where `object` sits ("" at the root, "curves[2]" below it); `error` collects the
    // first problem and must outlive this reader.
    JsonFields(const nlohmann::json& object, std::string path, std::string& error);

    bool valid() const { return object_.is_object(); }

    // Reports the first key that is not in `known`, with the list of keys that are.
    void allowOnly(std::initializer_list<std::string_view> known);

    // Each reader leaves `out` as it is when the key is missing (its default) and reports a
    // missing key only when it is required. They return whether `out` was read from the key.
    bool readString(std::string_view key, std::string& out, bool required);
    bool readNumber(std::string_view key, float& out, bool required);
    // Finds an array; a missing key gives nullptr (an error if required), a non-array one an error.
    const nlohmann::json* findArray(std::string_view key, bool required);

    // The path of a key, and of the element `index` of an array key.
    std::string pathOf(std::string_view key) const;
    std::string pathOf(std::string_view key, std::size_t index) const;

    // A number as content would write it ("1.5", not "1.500000").
    static std::string numberText(float number);

    // Records a problem with a key: "<path of key>: <message>".
    void fail(std::string_view key, std::string_view message);

private:
    const nlohmann::json* find(std::string_view key, bool required);

    const nlohmann::json& object_;
    std::string path_;
    std::string& error_;
};

} // namespace sq
