/*
 * Breaks a scratch copy of the content folder and compares what the engine reports about it with
 * the expected lines. The builder functions only return closures; the edits happen when
 * expectNamed() has copyContent() make a new copy and run the closure on it. expectNamed() then
 * opens the engine three times on that one broken copy: for the content check, for a run that
 * loads the scene twice, and for a run with trial builds ahead, whose log must equal the one taken
 * early in the second.
 */
#include "tests/support/BrokenContent.h"

#include "platform/scene/ContentLibrary.h"
#include "tests/support/TextFiles.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <unistd.h>

namespace sq::test {

namespace fs = std::filesystem;

namespace {

// A run is watched this many frames (10 s) after the broken scene loads.
constexpr int kRunFrames = 600;

// The temporary stream closes at the end of the statement, so the file is complete when this
// returns.
void writeJson(const fs::path& file, const nlohmann::json& document) {
    std::ofstream(file) << document.dump(2);
}

} // namespace

// The closure outlives this call, so it captures its arguments by value. A text that is not found
// fails the test, since the content would otherwise stay unbroken.
ContentBreak replaceText(std::string file, std::string from, std::string to) {
    return [=](const fs::path& folder) {
        std::string text = readTextFile((folder / file).string());
        ASSERT_NE(text.find(from), std::string::npos) << file << " has no " << from;
        // The search goes on behind the inserted text. With "Bath" to "Bath2" a search from the
        // same place would find the new text again and never end.
        for (std::size_t at = text.find(from); at != std::string::npos;
             at = text.find(from, at + to.size())) {
            text.replace(at, from.size(), to);
        }
        std::ofstream(folder / file) << text;
    };
}

ContentBreak dropComponent(std::string file, std::string name, std::string cls) {
    return [=](const fs::path& folder) {
        nlohmann::json document = nlohmann::json::parse(readTextFile((folder / file).string()));
        bool found = false;
        // A std::function, because a lambda held by auto could not call itself by name here. It
        // also walks the children of a matching object, so each object of that name is changed.
        std::function<void(nlohmann::json&)> walk = [&](nlohmann::json& object) {
            if (object.value("name", "") == name && object.contains("components")) {
                auto& components = object["components"];
                components.erase(std::remove_if(components.begin(), components.end(),
                                                [&](const nlohmann::json& c) { return c["class"] == cls; }),
                                 components.end());
                found = true;
            }
            if (object.contains("children")) {
                for (nlohmann::json& child : object["children"]) {
                    walk(child);
                }
            }
        };
        // A scene keeps its roots in an "objects" list; a template is itself the root object.
        if (document.contains("objects")) {
            for (nlohmann::json& object : document["objects"]) {
                walk(object);
            }
        } else {
            walk(document);
        }
        ASSERT_TRUE(found) << file << " has no object " << name;
        writeJson(folder / file, document);
    };
}

// fs::remove() returns false when there was nothing to remove, so a misspelt name fails the test.
ContentBreak removeFile(std::string file) {
    return [=](const fs::path& folder) { ASSERT_TRUE(fs::remove(folder / file)) << file; };
}

ContentBreak bindClip(std::string scene, std::string name, std::string target) {
    return [=](const fs::path& folder) {
        const fs::path file = folder / "scenes" / (scene + ".json");
        nlohmann::json document = nlohmann::json::parse(readTextFile(file.string()));
        document["assets"]["clips"][name] = target;
        writeJson(file, document);
    };
}

// The second break works on the files as the first left them, so the order can matter.
ContentBreak both(ContentBreak first, ContentBreak second) {
    return [=](const fs::path& folder) {
        first(folder);
        second(folder);
    };
}

// The process id keeps test programs that run at the same time out of each other's folder.
BrokenContentFixture::BrokenContentFixture()
    : folder_(fs::temp_directory_path() / ("squeaky-contract-" + std::to_string(::getpid()))) {}

BrokenContentFixture::~BrokenContentFixture() {
    // The engine goes first, so it is not left running on a folder that is being deleted.
    engine.reset();
    fs::remove_all(folder_);
}

void BrokenContentFixture::copyContent(const ContentBreak& breakIt) {
    // Cases of one test share the folder; clearing it keeps one case's break out of the next.
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    fs::copy(SQUEAKY_SOURCE_DIR "/content", folder_ / "content", fs::copy_options::recursive);
    breakIt(folder_ / "content");
}

void BrokenContentFixture::expectNamed(const std::string& scene, const BrokenScene& c) {
    copyContent(c.breakIt);
    const std::string content = (folder_ / "content").string();

    // The check: the scene's contract lines, in the contracts' order, and the content's own errors
    openEngine(content);
    std::vector<std::string> errors = engine->content().checkAll();
    // Each expected line is erased once found, so two expectations cannot match the same one. This
    // comes before the filter below, which would drop those that belong to other files.
    for (const std::string& other : c.otherErrors) {
        const auto it = std::find_if(errors.begin(), errors.end(), [&](const std::string& e) {
            return e.find(other) != std::string::npos;
        });
        ASSERT_NE(it, errors.end()) << other;
        errors.erase(it);
    }
    const std::string file = scene + ".json: ";
    std::erase_if(errors, [&](const std::string& e) { return !e.starts_with(file); });
    EXPECT_EQ(errors, c.contractLines);

    // A run: the scene loads with the same lines said once, plays on, and loads again silently
    openEngine(content);
    collect();
    events.clear();
    engine->loadScene(scene);
    engine->applyPendingLoad();
    frames(1);
    const std::vector<std::string> saidAtLoad = logLines();
    // One frame has already run, so this makes 600 in all.
    frames(kRunFrames - 1);
    EXPECT_EQ(engine->sceneName(), scene);
    std::vector<std::string> said = logLines();
    for (const std::string& line : c.contractLines) {
        EXPECT_EQ(std::count(said.begin(), said.end(), line), 1) << line;
    }
    // Cleared so that a line found below can only come from the second load.
    events.clear();
    engine->loadScene(scene);
    frames(1);
    said = logLines();
    for (const std::string& line : c.contractLines) {
        EXPECT_EQ(std::count(said.begin(), said.end(), line), 0) << "said again: " << line;
    }

    // A run whose trial builds go ahead on a thread (a replay's) says the same at the load
    openEngine(content);
    collect();
    events.clear();
    engine->content().checkScenesAhead(engine->content().sceneIndex(scene));
    engine->loadScene(scene);
    engine->applyPendingLoad();
    frames(1);
    EXPECT_EQ(logLines(), saidAtLoad);
}

void BrokenContentFixture::expectEachNamed(const std::string& scene, std::span<const BrokenScene> cases) {
    for (const BrokenScene& c : cases) {
        SCOPED_TRACE(c.what);
        expectNamed(scene, c);
    }
}

} // namespace sq::test
