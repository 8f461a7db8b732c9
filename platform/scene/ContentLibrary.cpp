#include "platform/scene/ContentLibrary.h"

#include "platform/core/JsonText.h"
#include "platform/core/Log.h"
#include "platform/core/Trace.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneBuilder.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace sq {

namespace {

namespace fs = std::filesystem;

// The folder of each asset kind, in AssetKind order.
constexpr const char* kKindFolder[] = {"templates", "materials", "clips",
                                       "animsets",  "pictures",  "particles"};
constexpr const char* kKindName[] = {"template",      "material", "clip",
                                     "animation set", "picture",  "particle settings"};

std::size_t kindIndex(AssetKind kind) {
    return static_cast<std::size_t>(kind);
}

Status readJson(const std::string& path, nlohmann::json& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return Status::failure(path + ": cannot be read");
    }
    std::stringstream text;
    text << in.rdbuf();
    if (Status s = parseJsonText(text.str(), out, JsonComments::Allowed); !s.ok()) {
        return Status::failure(path + ": " + s.error);
    }
    return {};
}

} // namespace

std::unique_ptr<ContentLibrary> ContentLibrary::empty() {
    return std::unique_ptr<ContentLibrary>(new ContentLibrary());
}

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

Status ContentLibrary::scanFolders() {
    // Index the file names of every kind; documents are read when first asked for.
    const auto scan = [&](const std::string& sub, std::set<std::string>& names) {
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
                names.insert(it->path().stem().string());
            } else if (entryError) {
                logLine(it->path().string() + ": skipped, it cannot be opened (" + entryError.message() +
                        ")");
            }
        }
    };
    scan("scenes", sceneFiles_);
    for (std::size_t k = 0; k < std::size(kKindFolder); ++k) {
        scan(kKindFolder[k], assets_[k]);
    }
    return {};
}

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
    if (name.find("..") != std::string_view::npos || name.find('/') != std::string_view::npos ||
        name.find('\\') != std::string_view::npos || name[0] == '.' || name[0] == '~') {
        // Appended piece by piece: GCC 12 at -O3 takes "\"" + std::string for an overlapping copy
        std::string message = "\"";
        message.append(name).append("\" is not a resource name (no \"..\", slashes or leading dots: names "
                                    "are looked up inside the content folder only)");
        return Status::failure(std::move(message));
    }
    for (const char c : name) {
        if (static_cast<unsigned char>(c) < 0x20) {
            return Status::failure("a resource name with a control character");
        }
    }
    return {};
}

bool ContentLibrary::hasAsset(AssetKind kind, std::string_view name) const {
    const auto& names = assets_[kindIndex(kind)];
    return names.find(std::string(name)) != names.end();
}

const std::set<std::string>& ContentLibrary::assetNames(AssetKind kind) const {
    return assets_[kindIndex(kind)];
}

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

std::string ContentLibrary::assetPath(AssetKind kind, std::string_view name) const {
    return folder_ + "/" + kKindFolder[kindIndex(kind)] + "/" + std::string(name) + ".json";
}

const nlohmann::json* ContentLibrary::document(AssetKind kind, const std::string& name, Status& status) {
    if (status = checkAsset(kind, name); !status.ok()) {
        return nullptr;
    }
    const std::string path = assetPath(kind, name);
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

Status ContentLibrary::canBuildScene(int index) {
    const nlohmann::json* doc = nullptr;
    std::string path;
    if (Status s = sceneDocument(index, doc, path); !s.ok()) {
        return s;
    }
    if (verifiedScenes_.contains(index)) {
        return {};
    }
    // A trial build on a scratch scene, hooks off, so a broken scene never replaces a running one.
    Engine scratch(ContentLibrary::empty());
    SceneBuilder builder(*this, scratch.scene());
    if (Status s = builder.addSceneObjects(*doc, path); !s.ok()) {
        builder.abandon();
        return s;
    }
    if (Status s = builder.finish(false); !s.ok()) {
        return s;
    }
    verifiedScenes_.insert(index);
    return {};
}

Status ContentLibrary::buildScene(int index, Scene& scene, bool runHooks) {
    const nlohmann::json* doc = nullptr;
    std::string path;
    if (Status s = sceneDocument(index, doc, path); !s.ok()) {
        return s;
    }
    SceneBuilder builder(*this, scene);
    if (Status s = builder.addSceneObjects(*doc, path); !s.ok()) {
        builder.abandon();
        return s;
    }
    return builder.finish(runHooks);
}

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

void ContentLibrary::setAssetCheck(AssetKind kind, AssetCheck check) {
    checks_[kindIndex(kind)] = check;
}

std::vector<std::string> ContentLibrary::checkAll() {
    std::vector<std::string> errors;
    Engine scratch(ContentLibrary::empty());
    // Every scene of the build list builds (hooks off: nothing runs).
    for (std::size_t i = 0; i < buildList_.size(); ++i) {
        if (!sceneFiles_.contains(buildList_[i])) {
            continue;
        }
        if (Status s = buildScene(static_cast<int>(i), scratch.scene(), false); !s.ok()) {
            errors.push_back(s.error);
        }
        scratch.scene().clear();
    }
    // Every template builds on its own.
    for (const std::string& name : assets_[kindIndex(AssetKind::Template)]) {
        SceneObject root;
        if (Status s = buildTemplate(scratch.scene(), name, root, false); !s.ok()) {
            errors.push_back(s.error);
        }
        scratch.scene().clear();
    }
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
