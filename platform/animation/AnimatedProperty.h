#pragma once
// What one curve of a clip drives on its object: one channel of one property.
//
// Content names (the "property" key of a curve):
//   position.x/y/z          local position
//   rotation.x/y/z          local Euler angles in degrees (applied z, then x, then y)
//   scale.x/y/z             local scale
//   active                  the object's active flag, stepped: on while the value is >= 0.5
//   material.<Prop>         a float property of the renderer's first material
//   material.<Prop>.r/g/b/a one colour channel of a colour property of that material
//   image.color.r/g/b/a     one colour channel of a UI image
//   image.alpha             the same as image.color.a
// A curve animates only its own channel; the other channels keep whatever they hold.
#include <optional>
#include <string>
#include <string_view>

namespace sq {

enum class PropertyKind { Position, Rotation, Scale, Active, MaterialFloat, MaterialColor, ImageColor };

struct AnimatedProperty {
    PropertyKind kind = PropertyKind::Position;
    int channel = 0;              // axis 0..2 (x, y, z) or colour channel 0..3 (r, g, b, a); 0 otherwise
    std::string materialProperty; // the <Prop> of material.* properties, empty for the others

    bool operator==(const AnimatedProperty&) const = default;
};

// Reads a content name as listed above; empty when the name is not one of them.
std::optional<AnimatedProperty> parseAnimatedProperty(std::string_view name);

// The content name of a property, for log lines ("material.Glow.a").
std::string animatedPropertyName(const AnimatedProperty& property);

} // namespace sq
