#include "platform/scene/TemplatePosition.h"

#include "platform/scene/ContentLibrary.h"
#include "platform/scene/FieldTraits.h"
#include "platform/scene/SceneBuilder.h"

namespace sq {

Vec3 templatePosition(ContentLibrary& content, const TemplateRef& ref) {
    std::string name = ref.name;
    // A chain deeper than the builder accepts cannot be built anyway (and a loop never ends)
    for (int depth = 0; depth < SceneBuilder::kMaxTemplateDepth && !name.empty(); ++depth) {
        Status status;
        const nlohmann::json* doc = content.document(AssetKind::Template, name, status);
        if (doc == nullptr || !doc->is_object()) {
            return Vec3(0.0f);
        }
        if (const auto it = doc->find("position"); it != doc->end()) {
            Vec3 position(0.0f);
            NullFieldContext none;
            return FieldTraits<Vec3>::read(*it, position, none).ok() ? position : Vec3(0.0f);
        }
        // A variant or an instance: its base says where it stands
        name.clear();
        for (const char* key : {"base", "template"}) {
            if (const auto it = doc->find(key); it != doc->end() && it->is_string()) {
                name = it->get<std::string>();
                break;
            }
        }
    }
    return Vec3(0.0f);
}

} // namespace sq
