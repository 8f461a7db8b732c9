#pragma once
// Builds objects from content descriptions in two passes, so that a broken file leaves nothing:
//   1 create every object and component of the build (templates expanded, variants applied) and
//     queue each field value with the scope its references resolve in;
//   2 set every field in file order (later values win: a variant's or an instance's "set"), then
//     run the create hooks. The first fault takes back every object of the build.
// Internal to platform/scene; ContentLibrary is its only user.
#include "platform/scene/ContentLibrary.h"
#include "platform/scene/Scene.h"

namespace sq {

class SceneBuilder {
public:
    // Templates built from templates (instances and variants) nest at most this deep.
    static constexpr int kMaxTemplateDepth = 16;

    SceneBuilder(ContentLibrary& library, Scene& scene) : library_(library), scene_(scene) {
        scene_.beginBuild();
    }
    ~SceneBuilder() { abandon(); }
    SceneBuilder(const SceneBuilder&) = delete;
    SceneBuilder& operator=(const SceneBuilder&) = delete;

    Status addSceneObjects(const nlohmann::json& document, const std::string& file);
    Status addTemplate(const std::string& name, SceneObject parent, SceneObject& root);
    // Sets the fields and runs the create hooks; on a fault removes everything this build made.
    Status finish(bool runHooks);
    // Takes back everything this build made (after a fault in the first pass).
    void abandon();

private:
    struct Scope {
        ObjectId root;
        bool absolute = false; // scene files: "/Root/Child"; templates: relative to the root
    };
    // The field's name and value live in the description (a cached document, kept by the library).
    struct PendingField {
        Component* component;
        std::string_view field;
        const nlohmann::json* value;
        int scope;
        std::size_t where; // in wheres_
    };
    // UNNAMED is the name of a description that gives none (a template's own object takes the
    // template's name); empty where a description must name itself.
    Status createObject(const nlohmann::json& desc, SceneObject parent, int scope, const std::string& file,
                        const std::string& parentPath, SceneObject& out, const std::string& unnamed = "");
    Status createInstance(const nlohmann::json& desc, SceneObject parent, int outerScope,
                          const std::string& file, const std::string& parentPath, SceneObject& out,
                          const std::string& unnamed);
    Status expandTemplate(const std::string& name, SceneObject parent, int scope,
                          const std::string& parentPath, SceneObject& out);
    // The desc's "children", made under PARENT (whose path is PATH) in SCOPE.
    Status createChildren(const nlohmann::json& desc, SceneObject parent, int scope, const std::string& file,
                          const std::string& path, const std::string& where);
    Status applyPlacement(const nlohmann::json& desc, SceneObject object, const std::string& where);
    Status addComponents(const nlohmann::json& desc, SceneObject object, int scope, const std::string& where);
    Status applySet(const nlohmann::json& set, SceneObject root, int scope, const std::string& where);
    Status fail(std::string message);

    ContentLibrary& library_;
    Scene& scene_;
    std::vector<Scope> scopes_;
    std::vector<PendingField> pending_;
    std::vector<std::string> wheres_; // each component's place for messages: "<file>: /Object/Class"
    std::vector<SceneObject> roots_;
    int depth_ = 0;
    bool building_ = true;
};

} // namespace sq
