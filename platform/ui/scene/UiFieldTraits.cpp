/*
 * Converts the alignment and canvas mode enums to and from JSON words. Each enum has one table
 * that both its read and its write go through, so the two directions use the same words. The trait
 * functions only pick the table; the two templates do the searching and build the error text.
 */
#include "platform/ui/scene/UiFieldTraits.h"

#include <array>
#include <utility>

namespace sq {

namespace {

// Matches the whole word, case included. On failure the out value is left as it was, and the error
// lists the accepted words gathered on the way: the number 5 read with kHorizontal gives: expected
// one of "left", "center", "right", got 5.
template <class E, std::size_t N>
Status readWord(const nlohmann::json& v, const std::array<std::pair<const char*, E>, N>& words, E& out) {
    std::string options;
    for (const auto& [word, value] : words) {
        // The string check must come first, because get_ref throws on a JSON value of another
        // type.
        if (v.is_string() && v.get_ref<const std::string&>() == word) {
            out = value;
            return {};
        }
        options += options.empty() ? "" : ", ";
        options += std::string("\"") + word + "\"";
    }
    return Status::failure("expected one of " + options + ", got " + v.dump());
}

template <class E, std::size_t N>
nlohmann::json writeWord(const std::array<std::pair<const char*, E>, N>& words, E in) {
    for (const auto& [word, value] : words) {
        if (value == in)
            return word;
    }
    // A value with no row in the table becomes JSON null, which readWord rejects, so a new
    // enumerator needs its row here to survive a round trip.
    return nullptr;
}

constexpr std::array kHorizontal{std::pair{"left", HorizontalAlign::Left},
                                 std::pair{"center", HorizontalAlign::Center},
                                 std::pair{"right", HorizontalAlign::Right}};
constexpr std::array kVertical{std::pair{"top", VerticalAlign::Top},
                               std::pair{"middle", VerticalAlign::Middle},
                               std::pair{"bottom", VerticalAlign::Bottom}};
constexpr std::array kModes{std::pair{"screen", CanvasRenderMode::Screen},
                            std::pair{"camera", CanvasRenderMode::Camera},
                            std::pair{"world", CanvasRenderMode::World}};

} // namespace

Status FieldTraits<HorizontalAlign>::read(const nlohmann::json& v, HorizontalAlign& out, FieldContext&) {
    return readWord(v, kHorizontal, out);
}
nlohmann::json FieldTraits<HorizontalAlign>::write(const HorizontalAlign& v) {
    return writeWord(kHorizontal, v);
}

Status FieldTraits<VerticalAlign>::read(const nlohmann::json& v, VerticalAlign& out, FieldContext&) {
    return readWord(v, kVertical, out);
}
nlohmann::json FieldTraits<VerticalAlign>::write(const VerticalAlign& v) {
    return writeWord(kVertical, v);
}

Status FieldTraits<CanvasRenderMode>::read(const nlohmann::json& v, CanvasRenderMode& out, FieldContext&) {
    return readWord(v, kModes, out);
}
nlohmann::json FieldTraits<CanvasRenderMode>::write(const CanvasRenderMode& v) {
    return writeWord(kModes, v);
}

} // namespace sq
