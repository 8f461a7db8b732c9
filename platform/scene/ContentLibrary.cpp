/*
 * Opens a content folder, indexes its file names by kind, and turns its JSON documents into scenes
 * and templates through SceneBuilder. A lookup by asset name passes through the bindings in force,
 * then the index, then a cache of parsed documents keyed by path. Building a scene leaves its
 * bindings in force for the lookups made while it runs, whereas a trial build or a full check
 * swaps bindings in and puts the old ones back. A load is meant to ask canBuildScene first, which
 * takes a verdict from the checks made ahead or makes a trial build itself, and remembers the
 * scenes that passed.
 */
#include "platform/scene/ContentLibrary.h"

#include "platform/core/JsonText.h"
#include "platform/core/Log.h"
#include "platform/core/Trace.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneBuilder.h"
#include "platform/scene/SceneChecksAhead.h"
#include "platform/scene/SceneContracts.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <utility>

namespace sq {

namespace {

namespace fs = std::filesystem;

// The folder of each asset kind, in AssetKind order.
constexpr const char* kKindFolder[] = {"templates", "materials", "clips",
                                       "animsets",  "pictures",  "particles"};
// Parallel to kKindFolder: entry k here words the messages about the kind stored in folder k, so
// both arrays must change together.
constexpr const char* kKindName[] = {"template",      "material", "clip",
                                     "animation set", "picture",  "particle settings"};

// The arrays indexed with this have one slot per kind and no bounds test, so the enum's values
// must run from 0 without gaps, in the order of kKindFolder.
std::size_t kindIndex(AssetKind kind) {
    return static_cast<std::size_t>(kind);
}

// Puts the path in front of each failure, so callers pass the status on without naming the file
// again.
Status readJson(const std::string& path, nlohmann::json& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return Status::failure(path + ": cannot be read");
    }
    std::stringstream text;
    // An empty file puts no characters in and only sets the fail bit of `text`; the parser then
    // gets an empty string and decides what that means.
    text << in.rdbuf();
    if (Status s = parseJsonText(text.str(), out, JsonComments::Allowed); !s.ok()) {
        return Status::failure(path + ": " + s.error);
    }
    return {};
}

} // namespace

// With no folder, build list or index, checkAsset refuses every name and sceneDocument every
// index. The scratch engines below use one, since their objects come from the library that runs
// the check.
std::unique_ptr<ContentLibrary> ContentLibrary::empty() {
    return std::unique_ptr<ContentLibrary>(new ContentLibrary());
}

// Defined here and not in the header because ahead_ is a unique_ptr to a class the header only
// declares, and deleting it needs the full type.
ContentLibrary::~ContentLibrary() = default;

// On failure returns nullptr with the reason in `status`; on success `status` is reset. A scene in
// the build list without a file is no failure here: sceneDocument reports it when that scene is
// asked for, and checkAll passes over it.
std::unique_ptr<ContentLibrary> ContentLibrary::open(const std::string& folder, Status& status) {
    auto library = std::unique_ptr<ContentLibrary>(new ContentLibrary());
    library->folder_ = folder;
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) {
        status =
            Status::failure("content folder \"" + folder + "\" does not exist (give it with --content DIR)");
        return nullptr;
    }
    // The build list names the scenes by number.
    const std::string buildPath = folder + "/build.json";
    nlohmann::json build;
    if (status = readJson(buildPath, build); !status.ok()) {
        return nullptr;
    }
    // The order of these tests matters: operator[] with a key throws on a value that is not an
    // object, and on a non-const object it would insert a missing key as null.
    if (!build.is_object() || !build.contains("scenes") || !build["scenes"].is_array() ||
        build["scenes"].empty()) {
        status = Status::failure(buildPath + ": expected {\"scenes\": [\"Main\", \"Game1\", ...]}");
        return nullptr;
    }
    for (const auto& [key, value] : build.items()) {
        if (key != "scenes" && key != "comment") {
            status = Status::failure(buildPath + ": unknown key \"" + key +
                                     "\" (the build list has \"scenes\" and an optional \"comment\")");
            return nullptr;
        }
    }
    for (std::size_t i = 0; i < build["scenes"].size(); ++i) {
        const nlohmann::json& name = build["scenes"][i];
        if (!name.is_string()) {
            status =
                Status::failure(buildPath + ": scenes[" + std::to_string(i) + "]: expected a scene name");
            return nullptr;
        }
        // The name later becomes part of a path under scenes/, so it has to pass the same rule as
        // an asset name before it enters the list.
        if (Status s = checkName(name.get<std::string>()); !s.ok()) {
            status = Status::failure(buildPath + ": scenes[" + std::to_string(i) + "]: " + s.error);
            return nullptr;
        }
        library->buildList_.push_back(name.get<std::string>());
    }
    if (status = library->scanFolders(); !status.ok()) {
        return nullptr;
    }
    status = {};
    return library;
}

// Fills the index once; nothing rescans later, so a file added to the folder after opening stays
// unknown to the library. A kind folder that does not exist simply leaves its set empty.
Status ContentLibrary::scanFolders() {
    // Index the file names of every kind; documents are read when first asked for.
    const auto scan = [&](const std::string& sub, auto& names) {
        std::error_code ec;
        const fs::path dir = fs::path(folder_) / sub;
        if (!fs::is_directory(dir, ec)) {
            return;
        }
        // Error codes throughout: an entry that cannot be followed (a symbolic link loop) is logged
        // and skipped, never thrown
        for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
            if (it->path().extension() != ".json") {
                continue;
            }
            std::error_code entryError;
            if (it->is_regular_file(entryError)) {
                // stem() drops only the last extension, so "Door.old.json" is indexed as
                // "Door.old". The extension test above is case-sensitive, and subfolders are not
                // entered.
                names.insert(it->path().stem().string());
            } else if (entryError) {
                logLine(it->path().string() + ": skipped, it cannot be opened (" + entryError.message() +
                        ")");
            }
        }
    };
    scan("scenes", sceneFiles_);
    // Folder k fills assets_[k], which is what lets kindIndex pick the matching set later.
    for (std::size_t k = 0; k < std::size(kKindFolder); ++k) {
        scan(kKindFolder[k], assets_[k]);
    }
    return {};
}

// Gives the first match when the build list repeats a name: with {"Main", "Game1", "Main"}, "Main"
// is 0. Returns -1 for an unknown name, which sceneDocument refuses as an index.
int ContentLibrary::sceneIndex(std::string_view name) const {
    for (std::size_t i = 0; i < buildList_.size(); ++i) {
        if (buildList_[i] == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

Status ContentLibrary::checkName(std::string_view name) {
    if (name.empty()) {
        return Status::failure("an empty name");
    }
    // The empty name was refused above, so name[0] exists. The ".." test applies anywhere in the
    // name, so "a..b" is refused too, while "a.b" passes.
    if (name.find("..") != std::string_view::npos || name.find('/') != std::string_view::npos ||
        name.find('\\') != std::string_view::npos || name[0] == '.' || name[0] == '~') {
        // Appended piece by piece: GCC 12 at -O3 takes "\"" + std::string for an overlapping copy
        std::string message = "\"";
        message.append(name).append("\" is not a resource name (no \"..\", slashes or leading dots: names "
                                    "are looked up inside the content folder only)");
        return Status::failure(std::move(message));
    }
    for (const char c : name) {
        // Where char is signed, bytes from 0x80 up are negative and would count as below 0x20; the
        // cast keeps names with UTF-8 letters valid.
        if (static_cast<unsigned char>(c) < 0x20) {
            return Status::failure("a resource name with a control character");
        }
    }
    return {};
}

// Asks about the file the name stands for: with "CameraStart" bound to "SW2_CameraStart", the
// index is searched for "SW2_CameraStart", and a CameraStart.json does not matter.
bool ContentLibrary::hasAsset(AssetKind kind, std::string_view name) const {
    return assets_[kindIndex(kind)].contains(resolve(kind, name));
}

const std::set<std::string, std::less<>>& ContentLibrary::assetNames(AssetKind kind) const {
    return assets_[kindIndex(kind)];
}

// Looks once and does not resolve the result again, so if A is bound to B and B to C, A gives B.
// Scenes without bindings for the kind skip the hash lookup.
std::string_view ContentLibrary::resolve(AssetKind kind, std::string_view name) const {
    const StringMap<std::string>& bound = bindings_[kindIndex(kind)];
    if (bound.empty()) {
        return name;
    }
    const auto it = bound.find(name);
    return it == bound.end() ? name : std::string_view(it->second);
}

// Checks the name as the caller wrote it; a bound target already passed the same check in
// readBindings. The message shows the asked name together with the resolved path, so a binding is
// visible in it.
Status ContentLibrary::checkAsset(AssetKind kind, const std::string& name) const {
    if (Status s = checkName(name); !s.ok()) {
        return s;
    }
    if (!hasAsset(kind, name)) {
        return Status::failure(std::string("no ") + kKindName[kindIndex(kind)] + " \"" + name +
                               "\" (expected " + assetPath(kind, name) + ")");
    }
    return {};
}

// Only joins text: it neither checks the name nor looks for the file. A name from content must go
// through checkAsset first, as document does.
std::string ContentLibrary::assetPath(AssetKind kind, std::string_view name) const {
    return folder_ + "/" + kKindFolder[kindIndex(kind)] + "/" + std::string(resolve(kind, name)) + ".json";
}

const nlohmann::json* ContentLibrary::document(AssetKind kind, const std::string& name, Status& status) {
    if (status = checkAsset(kind, name); !status.ok()) {
        return nullptr;
    }
    const std::string path = assetPath(kind, name);
    // The key is the resolved path, not the name, so two scenes that bind one name to different
    // files get separate entries, and scene documents can share the map. A map's nodes stay put,
    // so returned pointers survive later insertions.
    auto it = cache_.find(path);
    if (it == cache_.end()) {
        nlohmann::json doc;
        if (status = readJson(path, doc); !status.ok()) {
            return nullptr;
        }
        it = cache_.emplace(path, std::move(doc)).first;
    }
    return &it->second;
}

// For callers that need only the document: the reason for a failure is dropped.
const nlohmann::json* ContentLibrary::sceneDocument(int index) {
    const nlohmann::json* doc = nullptr;
    std::string path;
    return sceneDocument(index, doc, path).ok() ? doc : nullptr;
}

// `path` is set once the index is in range, even if the call then fails; `doc` is set only on
// success.
Status ContentLibrary::sceneDocument(int index, const nlohmann::json*& doc, std::string& path) {
    if (index < 0 || index >= static_cast<int>(buildList_.size())) {
        return Status::failure("no scene " + std::to_string(index) + " in the build list");
    }
    const std::string& name = buildList_[static_cast<std::size_t>(index)];
    path = folder_ + "/scenes/" + name + ".json";
    if (!sceneFiles_.contains(name)) {
        return Status::failure(path + " does not exist (the scene is in the build list but not made yet)");
    }
    auto it = cache_.find(path);
    if (it == cache_.end()) {
        nlohmann::json parsed;
        if (Status s = readJson(path, parsed); !s.ok()) {
            return s;
        }
        it = cache_.emplace(path, std::move(parsed)).first;
    }
    doc = &it->second;
    return {};
}

// Puts other bindings in force for the life of the object, then those before back.
class ContentLibrary::BindingsInForce {
public:
    // The old bindings are moved out before the new ones are copied in, so `bindings` must not
    // refer to the library's own bindings_. Code inside the scope may overwrite bindings_ freely,
    // as checkAll does; the destructor puts the saved ones back on every way out.
    BindingsInForce(ContentLibrary& library, const Bindings& bindings)
        : library_(library), saved_(std::move(library.bindings_)) {
        library_.bindings_ = bindings;
    }
    ~BindingsInForce() { library_.bindings_ = std::move(saved_); }
    BindingsInForce(const BindingsInForce&) = delete;
    BindingsInForce& operator=(const BindingsInForce&) = delete;

private:
    ContentLibrary& library_;
    Bindings saved_;
};

// A document without the block, or one that is not an object, gives no bindings and no failure. On
// a failure `out` may be partly filled; sceneBindings then discards it.
Status ContentLibrary::readBindings(const nlohmann::json& doc, const std::string& path, Bindings& out) const {
    const auto block = doc.find("assets");
    if (block == doc.end()) {
        return {};
    }
    const std::string usage = " (a scene binds names per kind folder: \"assets\": {\"clips\": "
                              "{\"CameraStart\": \"MyCameraStart\"}})";
    if (!block->is_object()) {
        return Status::failure(path + ": assets: expected an object" + usage);
    }
    for (const auto& [folder, names] : block->items()) {
        const auto kind = std::find(std::begin(kKindFolder), std::end(kKindFolder), folder);
        if (kind == std::end(kKindFolder)) {
            return Status::failure(path + ": assets." + folder +
                                   ": not a kind folder (one of templates, materials, clips, animsets, "
                                   "pictures, particles)");
        }
        if (!names.is_object()) {
            return Status::failure(path + ": assets." + folder +
                                   ": expected {\"<name>\": \"<file name>\", ...}" + usage);
        }
        // The position in kKindFolder is the kind's index: "clips" is the third entry, so k is 2
        // and its names go to out[2].
        const std::size_t k = static_cast<std::size_t>(kind - std::begin(kKindFolder));
        for (const auto& [name, file] : names.items()) {
            const std::string where = path + ": assets." + folder + "." + name + ": ";
            if (Status s = checkName(name); !s.ok()) {
                return Status::failure(where + s.error);
            }
            if (!file.is_string()) {
                return Status::failure(where + "expected the file name of a " + kKindName[k] + ", got " +
                                       file.dump());
            }
            const std::string target = file.get<std::string>();
            if (Status s = checkName(target); !s.ok()) {
                return Status::failure(where + s.error);
            }
            // The index is searched directly, without resolve, because a target is a file name and
            // must mean the same whatever bindings are in force at the moment.
            if (!assets_[k].contains(target)) {
                return Status::failure(where + "no " + kKindName[k] + " \"" + target + "\" (expected " +
                                       folder_ + "/" + folder + "/" + target + ".json)");
            }
            out[k].emplace(name, target);
        }
    }
    return {};
}

Status ContentLibrary::sceneBindings(int index, const nlohmann::json& doc, const std::string& path,
                                     const Bindings*& out) {
    auto it = sceneBindings_.find(index);
    if (it == sceneBindings_.end()) {
        Bindings read;
        if (Status s = readBindings(doc, path, read); !s.ok()) {
            return s;
        }
        // Stored only after a full read, so a faulty block is read and reported again on the next
        // call. The pointer handed out stays valid as further scenes are added, since map nodes do
        // not move.
        it = sceneBindings_.emplace(index, std::move(read)).first;
    }
    out = &it->second;
    return {};
}

Status ContentLibrary::canBuildScene(int index) {
    // The verdict of the thread ahead, with the documents it read (those of the scene's build)
    Status status;
    std::vector<std::string> lines;
    bool judged = false;
    if (ahead_ != nullptr && !verifiedScenes_.contains(index)) {
        Documents read;
        judged = ahead_->take(index, status, lines, read);
        // merge keeps the entries the cache already has, so pointers handed out earlier still
        // hold; the new ones spare sceneDocument below a second parse.
        cache_.merge(read);
    }
    const nlohmann::json* doc = nullptr;
    std::string path;
    if (Status s = sceneDocument(index, doc, path); !s.ok()) {
        return s;
    }
    // Tested after sceneDocument, so even a scene that passed before must still have a readable
    // document, for instance after takeDocuments emptied the cache.
    if (verifiedScenes_.contains(index)) {
        return {};
    }
    if (!judged) {
        status = trialBuild(index, lines);
    }
    if (!status.ok()) {
        return status;
    }
    // What the modules' code looks up in the scene and does not find, said once per run; the
    // scene still loads
    for (const std::string& line : lines) {
        logLine(line);
    }
    // Only a scene that passed is remembered: a failed one is judged again at the next call, and a
    // passed one does not log its lines twice.
    verifiedScenes_.insert(index);
    return {};
}

// Pointers from document and sceneDocument now refer into the returned map and live only as long
// as it does. Bindings already read and the list of verified scenes stay.
ContentLibrary::Documents ContentLibrary::takeDocuments() {
    return std::exchange(cache_, {});
}

Status ContentLibrary::trialBuild(int index, std::vector<std::string>& lines) {
    const nlohmann::json* doc = nullptr;
    std::string path;
    if (Status s = sceneDocument(index, doc, path); !s.ok()) {
        return s;
    }
    const Bindings* bindings = nullptr;
    if (Status s = sceneBindings(index, *doc, path, bindings); !s.ok()) {
        return s;
    }
    // A trial build on a scratch scene, hooks off, so a broken scene never replaces a running one;
    // the running scene's bindings are back in force after it.
    const BindingsInForce trial(*this, *bindings);
    Engine scratch(ContentLibrary::empty());
    SceneBuilder builder(*this, scratch.scene());
    if (Status s = builder.addSceneObjects(*doc, path); !s.ok()) {
        builder.abandon();
        return s;
    }
    if (Status s = builder.finish(false); !s.ok()) {
        return s;
    }
    // The contracts look at the finished scene, so they run after finish and while the trial
    // bindings hold. The index was range-checked by sceneDocument at the top.
    lines =
        SceneContracts::global().check(buildList_[static_cast<std::size_t>(index)], scratch.scene(), *this);
    return {};
}

// Copies the index by value, so the copy shares no state with this library and can be used on
// another thread. Asset checks are left out too; only checkAll uses them.
std::unique_ptr<ContentLibrary> ContentLibrary::indexCopy() const {
    auto copy = std::unique_ptr<ContentLibrary>(new ContentLibrary());
    copy->folder_ = folder_;
    copy->buildList_ = buildList_;
    copy->sceneFiles_ = sceneFiles_;
    std::copy(std::begin(assets_), std::end(assets_), std::begin(copy->assets_));
    return copy;
}

// The thread gets its own copy because document and the trial builds change the cache and the
// bindings of the library they run on.
void ContentLibrary::checkScenesAhead(int first) {
    ahead_ = std::make_unique<SceneChecksAhead>(indexCopy(), first);
}

Status ContentLibrary::buildScene(int index, Scene& scene, bool runHooks) {
    const nlohmann::json* doc = nullptr;
    std::string path;
    if (Status s = sceneDocument(index, doc, path); !s.ok()) {
        return s;
    }
    const Bindings* bindings = nullptr;
    if (Status s = sceneBindings(index, *doc, path, bindings); !s.ok()) {
        return s;
    }
    // The scene's bindings stay in force while it runs.
    bindings_ = *bindings;
    SceneBuilder builder(*this, scene);
    if (Status s = builder.addSceneObjects(*doc, path); !s.ok()) {
        builder.abandon();
        return s;
    }
    return builder.finish(runHooks);
}

// Builds under whatever bindings are in force and does not change them, which checkAll uses to try
// several. `out` is emptied on each failure, so the caller keeps no handle to a template that did
// not finish.
Status ContentLibrary::buildTemplate(Scene& scene, const std::string& name, SceneObject& out, bool runHooks) {
    SceneBuilder builder(*this, scene);
    if (Status s = builder.addTemplate(name, {}, out); !s.ok()) {
        builder.abandon();
        out = {};
        return s;
    }
    Status s = builder.finish(runHooks);
    if (!s.ok()) {
        out = {};
    }
    return s;
}

SceneObject ContentLibrary::instantiate(Scene& scene, const TemplateRef& ref, Vec3 position, Quat rotation,
                                        SceneObject parent) {
    SceneObject root;
    SceneBuilder builder(*this, scene);
    // addTemplate only prepares the objects; the create hooks wait for finish, which leaves room
    // to set the root up in between. A template "Coin" gives a root named "Coin(Clone)".
    Status s = builder.addTemplate(ref.name, parent, root);
    if (s.ok()) {
        // The copy's own name and placement come before its create hooks see it.
        root.setName(ref.name + "(Clone)");
        root.setPosition(position);
        root.setRotation(rotation);
        s = builder.finish(true);
    } else {
        builder.abandon();
    }
    if (!s.ok()) {
        logLine("cannot copy template \"" + ref.name + "\": " + s.error);
        return {};
    }
    Trace::global().event("create", {{"name", root.name()}, {"id", root.id().packed()}});
    return root;
}

// One check per kind: a later call replaces the earlier one, and nullptr removes it.
void ContentLibrary::setAssetCheck(AssetKind kind, AssetCheck check) {
    checks_[kindIndex(kind)] = check;
}

std::vector<std::string> ContentLibrary::checkAll() {
    std::vector<std::string> errors;
    Engine scratch(ContentLibrary::empty());
    // Starts from no bindings and, at the end, restores those of a running scene, which the builds
    // below overwrite.
    const BindingsInForce unbound(*this, Bindings());
    // Every scene of the build list builds (hooks off: nothing runs).
    for (std::size_t i = 0; i < buildList_.size(); ++i) {
        if (!sceneFiles_.contains(buildList_[i])) {
            continue;
        }
        if (Status s = buildScene(static_cast<int>(i), scratch.scene(), false); !s.ok()) {
            errors.push_back(s.error);
        } else {
            // Against the contracts of the modules that play it
            const std::vector<std::string> lines =
                SceneContracts::global().check(buildList_[i], scratch.scene(), *this);
            errors.insert(errors.end(), lines.begin(), lines.end());
        }
        // Needed after a failure as well as a success, since buildScene expects an empty scene for
        // the next round.
        scratch.scene().clear();
    }
    // Every template builds on its own, or under the bindings of a scene that names what it uses.
    for (const std::string& name : assets_[kindIndex(AssetKind::Template)]) {
        bindings_ = Bindings();
        SceneObject root;
        Status s = buildTemplate(scratch.scene(), name, root, false);
        scratch.scene().clear();
        // Tries the bindings the scene loop above has collected, so that loop must come first. Say
        // a template uses clip "DoorOpen", which has no file, and scene 2 binds it to
        // "SW2_DoorOpen": the plain build fails, the one under scene 2 passes, and no error is
        // listed. If all fail, the error of the plain build is the one reported.
        for (auto it = sceneBindings_.begin(); !s.ok() && it != sceneBindings_.end(); ++it) {
            bindings_ = it->second;
            if (buildTemplate(scratch.scene(), name, root, false).ok()) {
                s = {};
            }
            scratch.scene().clear();
        }
        if (!s.ok()) {
            errors.push_back(s.error);
        }
    }
    // The last template may have left a scene's bindings in place; with them, document would
    // resolve a bound name to another file and the file of that name would go unchecked.
    bindings_ = Bindings();
    // Every other asset parses, and passes its facility's check where one is registered.
    for (std::size_t k = 1; k < std::size(kKindFolder); ++k) {
        for (const std::string& name : assets_[k]) {
            Status s;
            const nlohmann::json* doc = document(static_cast<AssetKind>(k), name, s);
            if (doc == nullptr) {
                errors.push_back(s.error);
            } else if (checks_[k] != nullptr) {
                if (Status c = checks_[k](*doc); !c.ok()) {
                    errors.push_back(assetPath(static_cast<AssetKind>(k), name) + ": " + c.error);
                }
            }
        }
    }
    return errors;
}

} // namespace sq
