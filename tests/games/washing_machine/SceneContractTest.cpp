// The scene contracts of the washing machine and the shell's kit against broken copies of the
// shipped content: each break is named by `squeaky --check-content`'s check, with the scene file,
// the lookup and the code that needs it; a run that loads the broken scene logs the same lines
// once and plays on.
#include "app/Modules.h"
#include "platform/core/Log.h"
#include "platform/core/Trace.h"
#include "platform/scene/ContentLibrary.h"
#include "platform/scene/Engine.h"
#include "platform/scene/StaticFields.h"
#include "platform/services/AdSimulator.h"
#include "platform/services/Haptics.h"
#include "platform/services/PosixFileSystem.h"
#include "platform/services/SettingsStore.h"
#include "tests/support/TextFiles.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

namespace sq {
namespace {

namespace fs = std::filesystem;

void writeJson(const fs::path& file, const nlohmann::json& document) {
    std::ofstream(file) << document.dump(2);
}

// Every occurrence of FROM in FILE becomes TO.
std::function<void(const fs::path&)> replace(std::string file, std::string from, std::string to) {
    return [=](const fs::path& folder) {
        std::string text = readTextFile((folder / file).string());
        ASSERT_NE(text.find(from), std::string::npos) << file << " has no " << from;
        for (std::size_t at = text.find(from); at != std::string::npos;
             at = text.find(from, at + to.size())) {
            text.replace(at, from.size(), to);
        }
        std::ofstream(folder / file) << text;
    };
}

// The object called NAME in FILE loses its components of class CLS.
std::function<void(const fs::path&)> dropComponent(std::string file, std::string name, std::string cls) {
    return [=](const fs::path& folder) {
        nlohmann::json document = nlohmann::json::parse(readTextFile((folder / file).string()));
        bool found = false;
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

std::function<void(const fs::path&)> removeFile(std::string file) {
    return [=](const fs::path& folder) { ASSERT_TRUE(fs::remove(folder / file)) << file; };
}

// Game1 binds the clip NAME to the file TARGET as well.
std::function<void(const fs::path&)> bindClip(std::string name, std::string target) {
    return [=](const fs::path& folder) {
        const fs::path file = folder / "scenes/Game1.json";
        nlohmann::json document = nlohmann::json::parse(readTextFile(file.string()));
        document["assets"]["clips"][name] = target;
        writeJson(file, document);
    };
}

std::function<void(const fs::path&)> both(std::function<void(const fs::path&)> first,
                                          std::function<void(const fs::path&)> second) {
    return [=](const fs::path& folder) {
        first(folder);
        second(folder);
    };
}

class SceneContractTest : public ::testing::Test {
protected:
    SceneContractTest() {
        setLogToStderr(false);
        Trace::global().setBuffering(true);
        Trace::global().drain();
        StaticFields::global().resetAll();
        Haptics::resetToProcessStart();
        folder_ = fs::temp_directory_path() / ("squeaky-contract-" + std::to_string(::getpid()));
    }
    ~SceneContractTest() override {
        StaticFields::global().resetAll();
        Haptics::resetToProcessStart();
        Trace::global().setBuffering(false);
        setLogToStderr(true);
        fs::remove_all(folder_);
    }

    // A copy of the shipped content with BREAK applied.
    void copyContent(const std::function<void(const fs::path&)>& breakIt) {
        fs::remove_all(folder_);
        fs::create_directories(folder_ / "data");
        fs::copy(SQUEAKY_SOURCE_DIR "/content", folder_ / "content", fs::copy_options::recursive);
        breakIt(folder_ / "content");
    }
    std::unique_ptr<Engine> openEngine() {
        Status status;
        auto engine = std::make_unique<Engine>(ContentLibrary::open((folder_ / "content").string(), status));
        EXPECT_TRUE(status.ok()) << status.error;
        engine->setFixedFrameTime(true);
        store_ = std::make_unique<SettingsStore>((folder_ / "data").string(), PosixFileSystem::instance());
        store_->load();
        engine->setFacility<SettingsStore>(store_.get());
        engine->setFacility<AdService>(&ads_);
        engine->setFacility<Haptics>(&haptics_);
        installModules(*engine);
        return engine;
    }
    std::vector<std::string> logLines() {
        std::vector<std::string> lines;
        for (const nlohmann::json& event : Trace::global().drain()) {
            if (event.value("kind", "") == "log") {
                lines.push_back(event.value("text", ""));
            }
        }
        return lines;
    }

    fs::path folder_;
    std::unique_ptr<SettingsStore> store_;
    AdSimulator ads_{true};
    Haptics haptics_;
};

TEST_F(SceneContractTest, EachBreakIsNamedByTheCheckAndLoggedOnceByARun) {
    const std::string wm = "; scene contract of washing_machine)";
    const std::string kit = "; scene contract of the shell's kit)";
    // Every customer the kit names lacks the hand
    const auto handLine = [&](const char* customer) {
        return "Game1.json: no object tagged \"Hand\" in template \"" + std::string(customer) +
               "\" of SpawnKit_1.character (Logic_1 puts the basket in the customer's hand" + wm;
    };
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> breakIt;
        std::vector<std::string> contractLines; // what the check and the run both say
        std::vector<std::string> otherErrors;   // what the content check says besides (run: nothing)
    };
    const Case cases[] = {
        {"renamed Porthole",
         replace("scenes/Game1.json", "\"Porthole\"", "\"Portal\""),
         {"Game1.json: no object \"Porthole\" (Logic_1 opens and closes the door" + wm},
         {}},
        {"misspelt Porthole",
         replace("scenes/Game1.json", "\"Porthole\"", "\"PortHole\""),
         {"Game1.json: no object \"Porthole\" but one named \"PortHole\" (Logic_1 opens and closes the door" +
          wm},
         {}},
        {"untagged machine",
         replace("scenes/Game1.json", "\"tag\": \"Machine\"", "\"tag\": \"Untagged\""),
         {"Game1.json: no object tagged \"Machine\" (Logic_1 turns and shakes the machine" + wm},
         {}},
        {"misspelt controller tag",
         replace("scenes/Game1.json", "\"tag\": \"GameController\"", "\"tag\": \"GameControler\""),
         {"Game1.json: no object tagged \"GameController\" but one tagged \"GameControler\" (LevelController "
          "finds the level's kit" +
              kit,
          "Game1.json: no object tagged \"GameController\" but one tagged \"GameControler\" (Tip_1, "
          "Basket_1, Buttons_1, Content_1, "
          "RayCastHit_1 "
          "and Spinner_1 find the level controller by its tag" +
              wm,
          "Game1.json: no object tagged \"GameController\" but one tagged \"GameControler\" (Logic_1 makes "
          "the customer, the laundry and the "
          "hints" +
              wm,
          "Game1.json: no object tagged \"GameController\" but one tagged \"GameControler\" (Logic_1 shows "
          "the detergent and dial hints" +
              wm},
         {}},
        {"glass without its clips",
         dropComponent("scenes/Game1.json", "Glass", "Animation"),
         {"Game1.json: object \"Glass\" has no Animation (Logic_1 fades the door's glass" + wm},
         {}},
        {"missing clip",
         removeFile("clips/WaterOut.json"),
         {"Game1.json: no clip \"WaterOut\" (Logic_1 drains the water" + wm},
         {"/templates/WM_Water.json: /WM_Water/Animation.clips[0]: no clip \"WaterOut\" (expected "}},
        {"missing clip the scene binds to another",
         both(removeFile("clips/WaterOut.json"), bindClip("WaterOut", "FadeOut")),
         {},
         {}},
        {"customer without the hand's tag",
         replace("templates/Customer.json", "\"tag\": \"Hand\"", "\"tag\": \"Untagged\""),
         {handLine("Customer1"), handLine("Customer2"), handLine("Customer3")},
         {}},
        {"renamed mask half",
         replace("templates/WM_Mask.json", "\"Mask1\"", "\"MaskLeft\""),
         {"Game1.json: no object \"Mask1\" in template \"WM_Mask\" of SpawnKit_1.mask (Logic_1 fades the "
          "wash mask" +
          wm},
         {}},
        {"interface without the level label",
         replace("templates/Interface.json", "\"Level_num\"", "\"LevelNumber\""),
         {"Game1.json: no object \"Level_num\" (LevelController writes the level number" + kit},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        copyContent(c.breakIt);

        // The check: Game1's contract lines, in the contracts' order, and the content's own errors
        {
            std::unique_ptr<Engine> engine = openEngine();
            std::vector<std::string> errors = engine->content().checkAll();
            for (const std::string& other : c.otherErrors) {
                const auto it = std::find_if(errors.begin(), errors.end(), [&](const std::string& e) {
                    return e.find(other) != std::string::npos;
                });
                ASSERT_NE(it, errors.end()) << other;
                errors.erase(it);
            }
            // Other scenes that share a broken kit template say so too; Game1's lines are the case's
            std::erase_if(errors, [](const std::string& e) { return !e.starts_with("Game1.json: "); });
            EXPECT_EQ(errors, c.contractLines);
        }

        // A run: the scene loads with the same lines said once, plays on, and loads again silently
        std::unique_ptr<Engine> engine = openEngine();
        logLines();
        engine->loadScene("Game1");
        engine->applyPendingLoad();
        for (int i = 0; i < 600; ++i) {
            engine->runFrame(0.0f);
        }
        EXPECT_EQ(engine->sceneName(), "Game1");
        std::vector<std::string> said = logLines();
        for (const std::string& line : c.contractLines) {
            EXPECT_EQ(std::count(said.begin(), said.end(), line), 1) << line;
        }
        engine->loadScene("Game1");
        engine->runFrame(0.0f);
        said = logLines();
        for (const std::string& line : c.contractLines) {
            EXPECT_EQ(std::count(said.begin(), said.end(), line), 0) << "said again: " << line;
        }
    }
}

} // namespace
} // namespace sq
