#include "platform/animation/AnimatedProperty.h"

#include <array>

namespace sq {

namespace {

constexpr std::array<std::string_view, 3> kAxes{"x", "y", "z"};
constexpr std::array<std::string_view, 4> kColorChannels{"r", "g", "b", "a"};

template <std::size_t N>
int channelIndex(const std::array<std::string_view, N>& names, std::string_view name) {
    for (std::size_t i = 0; i < N; ++i) {
        if (names[i] == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

std::optional<AnimatedProperty> axisProperty(PropertyKind kind, std::string_view axis) {
    const int channel = channelIndex(kAxes, axis);
    if (channel < 0) {
        return std::nullopt;
    }
    return AnimatedProperty{kind, channel, {}};
}

template <std::size_t N> std::string channelName(const std::array<std::string_view, N>& names, int channel) {
    return channel >= 0 && channel < static_cast<int>(N)
               ? std::string(names[static_cast<std::size_t>(channel)])
               : std::string("?");
}

} // namespace

std::optional<AnimatedProperty> parseAnimatedProperty(std::string_view name) {
    // Transform channels
    if (name.starts_with("position.")) {
        return axisProperty(PropertyKind::Position, name.substr(9));
    }
    if (name.starts_with("rotation.")) {
        return axisProperty(PropertyKind::Rotation, name.substr(9));
    }
    if (name.starts_with("scale.")) {
        return axisProperty(PropertyKind::Scale, name.substr(6));
    }
    if (name == "active") {
        return AnimatedProperty{PropertyKind::Active, 0, {}};
    }

    // UI image colour
    if (name == "image.alpha") {
        return AnimatedProperty{PropertyKind::ImageColor, 3, {}};
    }
    if (name.starts_with("image.color.")) {
        const int channel = channelIndex(kColorChannels, name.substr(12));
        if (channel < 0) {
            return std::nullopt;
        }
        return AnimatedProperty{PropertyKind::ImageColor, channel, {}};
    }

    // Material: "material.<Prop>" is a float, "material.<Prop>.<r|g|b|a>" a colour channel
    if (name.starts_with("material.")) {
        const std::string_view rest = name.substr(9);
        const std::size_t dot = rest.rfind('.');
        if (dot != std::string_view::npos) {
            const int channel = channelIndex(kColorChannels, rest.substr(dot + 1));
            if (channel < 0 || dot == 0) {
                return std::nullopt;
            }
            return AnimatedProperty{PropertyKind::MaterialColor, channel, std::string(rest.substr(0, dot))};
        }
        if (rest.empty()) {
            return std::nullopt;
        }
        return AnimatedProperty{PropertyKind::MaterialFloat, 0, std::string(rest)};
    }
    return std::nullopt;
}

std::string animatedPropertyName(const AnimatedProperty& property) {
    const std::string axis = channelName(kAxes, property.channel);
    const std::string colour = channelName(kColorChannels, property.channel);
    switch (property.kind) {
    case PropertyKind::Position:
        return "position." + axis;
    case PropertyKind::Rotation:
        return "rotation." + axis;
    case PropertyKind::Scale:
        return "scale." + axis;
    case PropertyKind::Active:
        return "active";
    case PropertyKind::MaterialFloat:
        return "material." + property.materialProperty;
    case PropertyKind::MaterialColor:
        return "material." + property.materialProperty + "." + colour;
    case PropertyKind::ImageColor:
        return "image.color." + colour;
    }
    return "?";
}

} // namespace sq
