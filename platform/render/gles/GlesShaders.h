#pragma once
// GLSL ES 3.00 sources of the renderer's programs. Attribute locations are fixed here and
// relied on by GlesRenderer.cpp: mesh 0 position, 1 normal, 2 uv, 3-6 the model matrix columns
// (one per instance); sprite 0 position, 1 uv, 2 colour.
//
// Colours are worked in sRGB space as given, as a flat toy look wants: a surface lit head-on shows
// about its own palette colour.

#include <string>

namespace sq::gles_shaders {

// The mesh program is built once per material mode, each with its MODE defined (meshSource): 0
// lit, 1 unlit, 2 water, 3 liquid mix (transparent draws as lit, blended); keep in step with
// modeOf() in GlesRenderer.cpp. Each mode's program holds only its own work: a software renderer
// runs every branch of a shader for every pixel, whatever a uniform says.
inline constexpr int kMeshModes = 4;

// `body` (kMeshVertex or kMeshFragment) as the source of mode `mode`'s program.
inline std::string meshSource(const char* body, int mode) {
    return "#version 300 es\n#define MODE " + std::to_string(mode) + "\n" + body;
}

inline constexpr const char* kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aModel3;
uniform mat4 uViewProjection;
uniform float uWavePhase;
uniform float uWaveStrength;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec3 vLocal;

#if MODE == 2
float waveHeight(vec2 p) {
    return uWaveStrength * 0.03 * (sin(p.x * 5.0 + uWavePhase * 1.9) + sin(p.y * 4.3 - uWavePhase * 1.3));
}
#endif

void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    vec4 world = model * vec4(aPosition, 1.0);
#if MODE == 2
    world.y += waveHeight(world.xz);
#endif
    // Inverse-transpose of a rotation-scale matrix without inverting it: divide by scale squared.
    vec3 scaleSquared = vec3(dot(model[0].xyz, model[0].xyz), dot(model[1].xyz, model[1].xyz),
                             dot(model[2].xyz, model[2].xyz));
    vNormal = mat3(model) * (aNormal / scaleSquared);
    vWorld = world.xyz;
    vUv = aUv;
    vLocal = aPosition;
    gl_Position = uViewProjection * world;
}
)";

inline constexpr const char* kMeshFragment = R"(
precision highp float;
precision highp int;
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec3 vLocal;
uniform vec4 uColor;
uniform vec4 uTint;
uniform sampler2D uTexture;
uniform bool uFlipV;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uCameraPosition;
uniform float uTime;
uniform float uWavePhase;
uniform float uWaveStrength;
out vec4 outColor;

#if MODE == 2
float hash(vec2 p) {
    return fract(sin(dot(p, vec2(127.1, 311.7))) * 43758.5453);
}

float valueNoise(vec2 p) {
    vec2 cell = floor(p);
    vec2 f = fract(p);
    vec2 s = f * f * (3.0 - 2.0 * f);
    return mix(mix(hash(cell), hash(cell + vec2(1.0, 0.0)), s.x),
               mix(hash(cell + vec2(0.0, 1.0)), hash(cell + vec2(1.0, 1.0)), s.x), s.y);
}
#endif

void main() {
    vec2 uv = uFlipV ? vec2(vUv.x, 1.0 - vUv.y) : vUv;
    vec4 base = uColor * texture(uTexture, uv);
    vec3 n = normalize(vNormal);
    float shininess = 24.0;
    float specularStrength = 0.18;

#if MODE == 2
    {
        // Slopes of the vertex waves, plus drifting noise ripples scaled by the roughness.
        vec2 p = vWorld.xz;
        float k = uWaveStrength * 0.03;
        float slopeX = k * 5.0 * cos(p.x * 5.0 + uWavePhase * 1.9);
        float slopeZ = k * 4.3 * cos(p.y * 4.3 - uWavePhase * 1.3);
        float ripple = valueNoise(p * 7.0 + vec2(uWavePhase * 0.6, -uWavePhase * 0.4));
        float rippleX = valueNoise(p * 7.0 + vec2(0.37 + uWavePhase * 0.6, -uWavePhase * 0.4)) - ripple;
        float rippleZ = valueNoise(p * 7.0 + vec2(uWavePhase * 0.6, 0.37 - uWavePhase * 0.4)) - ripple;
        n = normalize(n + vec3(-slopeX - rippleX * uWaveStrength * 0.5, 0.0, -slopeZ - rippleZ * uWaveStrength * 0.5));
        base.rgb = mix(base.rgb, vec3(0.88, 0.96, 1.0), clamp((ripple - 0.55) * uWaveStrength * 0.8, 0.0, 0.35));
        shininess = 60.0;
        specularStrength = 0.55;
    }
#elif MODE == 3
    {
        // A slow swirl of lighter and darker shades of the tint.
        float angle = atan(vLocal.z, vLocal.x);
        float swirl = sin(vLocal.y * 9.0 + angle * 2.0 + uTime * 1.5);
        base *= uTint;
        base.rgb *= 0.92 + 0.08 * swirl;
    }
#endif

#if MODE == 1
    outColor = base;
#else
    vec3 toLight = -normalize(uLightDirection);
    float wrap = 0.35;
    float diffuse = max((dot(n, toLight) + wrap) / (1.0 + wrap), 0.0);
    vec3 toEye = normalize(uCameraPosition - vWorld);
    vec3 halfway = normalize(toLight + toEye);
    float specular = pow(max(dot(n, halfway), 0.0), shininess) * specularStrength;
    outColor = vec4(base.rgb * (uAmbient + uLightColor * diffuse) + uLightColor * specular, base.a);
#endif
}
)";

inline constexpr const char* kSpriteVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// uRound: a soft round dot (blob shadows, particles without a texture) instead of the texture.
inline constexpr const char* kSpriteFragment = R"(#version 300 es
precision mediump float;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform bool uRound;
out vec4 outColor;
void main() {
    vec4 color = vColor;
    if (uRound) {
        float d = length(vUv * 2.0 - 1.0);
        color.a *= 1.0 - smoothstep(0.3, 1.0, d);
    } else {
        color *= texture(uTexture, vUv);
    }
    if (color.a <= 0.002) {
        discard;
    }
    outColor = color;
}
)";

} // namespace sq::gles_shaders
