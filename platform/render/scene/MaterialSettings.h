#pragma once
// A material as content describes it (content/materials/<Name>.json), read into a plain struct.
//
//   kind           "lit" (default), "unlit", "transparent", "water" or "liquidMix"
//   color          base colour "_Color": [r, g, b(, a)] 0..1 or "#RRGGBB(AA)"; default white
//                  (water: translucent blue)
//   floats         {"<property>": number, ...}, e.g. {"_WaveSpeed": 1.5, "_GradientNoise": 0.8}
//   colors         {"<property>": colour, ...}, e.g. {"Color_F131E86B": "#6ED3B3"}
//   picture        name of a picture (content/pictures) shown as "_MainTex"; default none
//   renderTexture  name of a render texture a camera draws into, shown as "_MainTex"; default none
// Unknown keys are refused, so a misspelt property does not pass silently.
#include "platform/core/Result.h"
#include "platform/render/Material.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace sq {

struct MaterialSettings {
    MaterialKind kind = MaterialKind::Lit;
    std::optional<Color> color;
    std::vector<std::pair<std::string, float>> floats;
    std::vector<std::pair<std::string, Color>> colors;
    std::string picture;
    std::string renderTexture;

    // Reads `document`; a failure names the key and what it expects.
    static Status read(const nlohmann::json& document, MaterialSettings* settings);
    // The content check: reads and forgets.
    static Status check(const nlohmann::json& document);
};

} // namespace sq
