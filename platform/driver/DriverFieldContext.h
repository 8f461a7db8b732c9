#pragma once
// How the driver names objects, in requests and in values written to reference fields:
//   a number        the object's id (as find and get report it)
//   "/Root/Child"   a path from the scene root (inactive objects included)
//   any other text  a name: the first active object of that name
// null (in a value) is the empty reference.
#include "platform/scene/FieldContext.h"

namespace sq {

class ContentLibrary;
class Scene;

class DriverFieldContext final : public FieldContext {
public:
    DriverFieldContext(Scene& scene, const ContentLibrary& content) : scene_(scene), content_(content) {}

    // OUT is the named object; a failure says what names nothing and how objects are named.
    static Status findObject(const Scene& scene, const nlohmann::json& name, SceneObject& out);

    Status resolveObject(const nlohmann::json& value, SceneObject& out) override;
    Status checkAsset(AssetKind kind, const std::string& name) override;

private:
    Scene& scene_;
    const ContentLibrary& content_;
};

} // namespace sq
