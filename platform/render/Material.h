#pragma once
// A shared surface description. Draws refer to a material by handle, so setting a property here
// shows on every draw that uses it from the next frame on.
//
// Kinds and the properties they read (others are kept for whoever asks for them):
//   lit         colour "_Color" (default white) times picture "_MainTex"; one light, ambient,
//               soft specular
//   unlit       "_Color" times "_MainTex", no light
//   transparent as lit, alpha-blended (alpha of "_Color" times the picture's), drawn back to front
//   water       translucent blue ("_Color" tints it, alpha 0.7 by default) with animated waves:
//               "_WaveSpeed" (default 1) sets how fast they run, "_GradientNoise" (default 1)
//               how rough and strong they are; 0 for both gives a still surface
//   liquidMix   lit, tinted by "Color_F131E86B" (default white), with a soft swirl of its shade
// The properties the renderer reads every frame live in fixed slots, so reading them is free.
#include "platform/core/Math.h"
#include "platform/core/Result.h"
#include "platform/render/Handle.h"

#include <string>
#include <string_view>
#include <unordered_map>

namespace sq {

enum class MaterialKind { Lit, Unlit, Transparent, Water, LiquidMix };

// "lit", "unlit", "transparent", "water", "liquidMix"; a failure names the accepted ones.
Status materialKindFromName(std::string_view name, MaterialKind* kind);
std::string_view materialKindName(MaterialKind kind);

class Material {
public:
    static constexpr std::string_view kColor = "_Color";
    static constexpr std::string_view kMainTexture = "_MainTex";
    static constexpr std::string_view kWaveSpeed = "_WaveSpeed";
    static constexpr std::string_view kGradientNoise = "_GradientNoise";
    static constexpr std::string_view kLiquidTint = "Color_F131E86B";

    explicit Material(MaterialKind kind);

    MaterialKind kind() const { return kind_; }
    // Transparent and water materials are blended and drawn after the opaque ones.
    bool blended() const { return kind_ == MaterialKind::Transparent || kind_ == MaterialKind::Water; }

    void setColor(std::string_view name, Color value);
    void setFloat(std::string_view name, float value);
    void setTexture(std::string_view name, TextureHandle value);

    // The property's value, or `fallback` when it was never set (and has no default).
    Color color(std::string_view name, Color fallback = {}) const;
    float getFloat(std::string_view name, float fallback = 0.0f) const;
    TextureHandle texture(std::string_view name) const;

    // Fixed slots, read by the renderer each frame.
    Color baseColor() const { return baseColor_; }
    TextureHandle mainTexture() const { return mainTexture_; }
    float waveSpeed() const { return waveSpeed_; }
    float gradientNoise() const { return gradientNoise_; }
    Color liquidTint() const { return liquidTint_; }

private:
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    };
    template <class T> using ByName = std::unordered_map<std::string, T, NameHash, std::equal_to<>>;

    MaterialKind kind_;
    Color baseColor_;
    TextureHandle mainTexture_;
    float waveSpeed_ = 1.0f;
    float gradientNoise_ = 1.0f;
    Color liquidTint_;
    ByName<Color> colors_;
    ByName<float> floats_;
    ByName<TextureHandle> textures_;
};

} // namespace sq
