#pragma once
// The game's content folder: the scene build list, scenes, templates and the named assets that
// facilities read (materials, clips, animation sets, pictures, particle settings).
//
// Layout (add a kind, add it to AssetRef.h too):
//   build.json              {"scenes": ["Main", "Game1", ...]}  scene N is the N-th name
//   scenes/<Name>.json      {"assets": {<kind folder>: {<name>: <file name>, ...}, ...},
//                            "objects": [object, ...]}
//   templates/<Name>.json   one object (the template's root)
//   materials/ clips/ animsets/ pictures/ particles/ <Name>.json
// A resource is looked up by name only inside this folder: a name with "..", a slash, a
// backslash or a leading dot is refused.
//
// A scene's "assets" block binds the names code and content use to assets of other names, per
// kind folder: {"clips": {"CameraStart": "SW2_CameraStart"}, "templates": {...}, "materials",
// "animsets", "pictures", "particles"}. While a scene is being built, trial-built or checked, and
// while it runs, every lookup by name here (checkAsset, hasAsset, document, assetPath) goes
// through its bindings first; a name it does not bind is the file of that name. Facilities that
// cache assets by name key them by resolve(), so two scenes can each have their own
// "CameraStart". A binding is one step (its target is a file name, never bound again).
//
// An object in a scene or template:
//   name, tag ("Untagged"), active (true), position / rotation (Euler degrees) / scale ([0,0,0],
//   [0,0,0], [1,1,1]; local), components [{"class": C, "enabled": true, <field>: value, ...}],
//   children [object, ...];
//   or an instance of another template: {"template": T, name?, tag?, active?, position?, rotation?,
//   scale?, "set": {"<path>#<Class>.<field>": value, "<path>#active": bool}, children?}
//   (<path> is relative to the instance's root, empty for the root itself).
// A template file may be a variant: {"base": T, "set": {...}, ...} starts from T's object.
// References to objects are paths: absolute "/Root/Child" in a scene, relative to the template's
// root in a template ("" or "." is the root itself).
#include "platform/core/Math.h"
#include "platform/core/Result.h"
#include "platform/scene/AssetRef.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/StringMap.h"

#include <array>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

namespace sq {

class Scene;
class SceneChecksAhead;

class ContentLibrary {
public:
    // Reads the build list and indexes the folders; a failure names the file and what is wrong.
    static std::unique_ptr<ContentLibrary> open(const std::string& folder, Status& status);
    // An empty library (tests that build objects by code).
    static std::unique_ptr<ContentLibrary> empty();
    ~ContentLibrary();

    const std::string& folder() const { return folder_; }
    const std::vector<std::string>& buildList() const { return buildList_; }
    int sceneIndex(std::string_view name) const;

    static Status checkName(std::string_view name);
    Status checkAsset(AssetKind kind, const std::string& name) const;
    bool hasAsset(AssetKind kind, std::string_view name) const;
    const std::set<std::string, std::less<>>& assetNames(AssetKind kind) const;
    // The parsed document of an asset (cached); nullptr with a message naming the file.
    const nlohmann::json* document(AssetKind kind, const std::string& name, Status& status);
    std::string assetPath(AssetKind kind, std::string_view name) const;
    // The parsed document of scene `index` (cached: the one its loads build from); nullptr when
    // the scene has no file or it does not parse.
    const nlohmann::json* sceneDocument(int index);
    // The file name `name` stands for in the running scene (a hash lookup; `name` itself when the
    // scene does not bind it). The view lives as long as `name` or the scene's bindings.
    std::string_view resolve(AssetKind kind, std::string_view name) const;

    // Whether scene `index` exists, parses and builds (a trial build with hooks off, once per scene
    // and run); a load checks this before removing the old scene. The trial build also logs what
    // the modules' scene contracts (SceneContracts) miss in it, without failing.
    Status canBuildScene(int index);
    // The trial build of canBuildScene, with the lines of the scene contracts given back, not logged.
    Status trialBuild(int index, std::vector<std::string>& lines);
    // The parsed documents read so far, handed over: the library reads them again when asked.
    using Documents = std::map<std::string, nlohmann::json>;
    Documents takeDocuments();
    // Runs that load scene after scene (replays): the trial builds of every scene, `first` (a scene
    // of the build list) first, are made on a thread of their own (SceneChecksAhead) from now on;
    // canBuildScene takes their verdicts from it, with the documents it read (or builds a scene
    // itself when the thread has not come to it yet). The statuses and the lines logged are those
    // it would have made itself.
    void checkScenesAhead(int first);
    // Builds scene `index` into `scene` (which must be empty). Either every object is built and
    // the create hooks have run, or nothing is left and the status names the first fault.
    Status buildScene(int index, Scene& scene, bool runHooks = true);
    // A copy of a template: root named "<Template>(Clone)", placed at the world position and
    // rotation, at the scene root unless `parent` is given. Empty on failure (logged).
    SceneObject instantiate(Scene& scene, const TemplateRef& ref, Vec3 position, Quat rotation,
                            SceneObject parent = {});
    Status buildTemplate(Scene& scene, const std::string& name, SceneObject& out, bool runHooks = true);

    // Checks every scene of the build list (against the scene contracts too) and every template;
    // one line per fault.
    std::vector<std::string> checkAll();

    // Registers a check for the documents of an asset kind (a facility's parser), run by checkAll.
    using AssetCheck = Status (*)(const nlohmann::json&);
    void setAssetCheck(AssetKind kind, AssetCheck check);

private:
    using Bindings = std::array<StringMap<std::string>, kAssetKindCount>;
    class BindingsInForce;
    // The bindings of scene `index`, read from its document once per run.
    Status sceneBindings(int index, const nlohmann::json& doc, const std::string& path, const Bindings*& out);
    Status readBindings(const nlohmann::json& doc, const std::string& path, Bindings& out) const;
    Status scanFolders();
    // A library over the same folder and files, with nothing read yet (no documents, no bindings).
    std::unique_ptr<ContentLibrary> indexCopy() const;
    Status sceneDocument(int index, const nlohmann::json*& doc, std::string& path);
    std::string folder_;
    std::vector<std::string> buildList_;
    std::set<std::string> sceneFiles_;
    std::set<std::string, std::less<>> assets_[kAssetKindCount];
    AssetCheck checks_[kAssetKindCount] = {};
    Documents cache_;
    std::set<int> verifiedScenes_;
    Bindings bindings_;                     // those in force
    std::map<int, Bindings> sceneBindings_; // each scene's, once read
    std::unique_ptr<SceneChecksAhead> ahead_;
};

} // namespace sq
