// The shared scene kit in content/, through the real squeaky executable: the content check of the
// game's folder and of the kit's test folder (whose assets are the game's own, linked), and the
// kit's test scene driven headless: the named and tagged objects every mini-game relies on, the
// customer and its faces, the request in the cloud, the hint after its wait, the customer walking
// off, the settings panel's buttons and the restart button.
#include "tests/support/SqueakyProcess.h"
#include "tests/support/TextFiles.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using nlohmann::json;

const std::string kContent = SQUEAKY_SOURCE_DIR "/content";
const std::string kKit = SQUEAKY_SOURCE_DIR "/tests/content/kit";

// A driven run of the kit's test scene: the requests go in, one answer per request comes back.
class KitScene {
public:
    explicit KitScene(const std::vector<json>& requests, const std::string& sceneName = "KitTest") {
        std::string input;
        for (std::size_t i = 0; i < requests.size(); ++i) {
            json r = requests[i];
            r["id"] = i;
            input += r.dump() + "\n";
        }
        const std::string data = sq::scratchPath("kit-data");
        run_ = sq::runSqueaky(SQUEAKY_BINARY,
                              {"--headless", "--drive", "--seed", "5", "--content", kKit, "--scene",
                               sceneName, "--data-dir", data},
                              input);
        std::filesystem::remove_all(data);
        std::istringstream lines(run_.out);
        for (std::string line; std::getline(lines, line);) {
            answers_.push_back(json::parse(line, nullptr, false));
        }
    }

    const sq::ChildRun& run() const { return run_; }
    std::size_t count() const { return answers_.size(); }
    // The answer to request I, which must have succeeded.
    const json& operator[](std::size_t i) const {
        static const json missing = json::object();
        if (i >= answers_.size()) {
            ADD_FAILURE() << "no answer to request " << i << "; standard error:\n" << run_.err;
            return missing;
        }
        EXPECT_EQ(answers_[i].value("ok", false), true) << answers_[i].dump();
        return answers_[i];
    }

private:
    sq::ChildRun run_;
    std::vector<json> answers_;
};

json step(int frames) {
    return {{"op", "step"}, {"frames", frames}};
}
json findName(const std::string& name) {
    return {{"op", "find"}, {"name", name}};
}
json findTag(const std::string& tag) {
    return {{"op", "find"}, {"tag", tag}};
}
json get(const std::string& object, const std::string& component, const std::string& field) {
    return {{"op", "get"}, {"object", object}, {"component", component}, {"field", field}};
}

// The log lines of a trace answer.
std::vector<std::string> logLines(const json& trace) {
    std::vector<std::string> lines;
    for (const json& e : trace["events"]) {
        if (e["kind"] == "log") {
            lines.push_back(e["text"].get<std::string>());
        }
    }
    return lines;
}

TEST(ContentKit, TheGameContentAndTheKitTestFolderPassTheContentCheck) {
    for (const std::string& folder : {kContent, kKit}) {
        const sq::ChildRun run = sq::runSqueaky(SQUEAKY_BINARY, {"--check-content", folder});
        EXPECT_EQ(run.exitCode, 0) << folder << ":\n" << run.out << run.err;
        EXPECT_EQ(run.out.rfind("content OK", 0), 0u) << run.out;
    }
}

TEST(ContentKit, TheCustomersAnimationSetsPlayClipsThatExist) {
    // The content check reads a set without looking its clips up: a misnamed clip would only be
    // logged when a figure is given that set at run time.
    for (const char* name : {"MikeStart", "MikeEnd", "MikeHappy"}) {
        const json set =
            json::parse(sq::readTextFile(kContent + "/animsets/" + name + ".json"), nullptr, false);
        ASSERT_TRUE(set.is_object()) << name;
        for (const json& state : set["states"]) {
            const std::string clip = state["clip"];
            EXPECT_TRUE(std::filesystem::exists(kContent + "/clips/" + clip + ".json"))
                << name << ": " << clip;
        }
    }
}

TEST(ContentKit, TheTestSceneHoldsEveryNamedAndTaggedPartOfTheKit) {
    const std::vector<std::string> names = {"Cloud1",    "Cloud2",      "Level_num", "FaceSpeak",
                                            "FaceAngry", "FaceNeutral", "FaceHappy", "SettingsButton"};
    std::vector<json> requests = {step(2)};
    for (const std::string& name : names) {
        requests.push_back(findName(name));
    }
    const std::size_t tags = requests.size();
    requests.push_back(findTag("Cloud"));
    requests.push_back(findTag("Character"));
    requests.push_back(findTag("Tip"));
    requests.push_back(step(100)); // 1.7 s: the hint's wait is over
    requests.push_back(findTag("Tip"));
    requests.push_back({{"op", "find"}, {"component", "UI"}});
    requests.push_back({{"op", "find"}, {"component", "InterstitialAd"}});
    requests.push_back({{"op", "trace"}});
    const KitScene scene(requests);
    ASSERT_EQ(scene.count(), requests.size()) << scene.run().err;

    for (std::size_t i = 0; i < names.size(); ++i) {
        EXPECT_EQ(scene[i + 1]["objects"].size(), 1u) << names[i] << " is missing or not unique";
    }
    EXPECT_EQ(scene[tags]["objects"].size(), 1u) << "the speech cloud's root is tagged \"Cloud\"";
    EXPECT_EQ(scene[tags + 1]["objects"].size(), 1u) << "the customer's root is tagged \"Character\"";
    EXPECT_TRUE(scene[tags + 2]["objects"].empty()) << "the hint waits before it shows";
    EXPECT_EQ(scene[tags + 4]["objects"].size(), 1u) << "the hint shows after its wait, tagged \"Tip\"";
    EXPECT_EQ(scene[tags + 5]["objects"].size(), 1u) << "one UI holder";
    EXPECT_EQ(scene[tags + 6]["objects"].size(), 1u) << "one advert component";
    // A kit asset named wrongly (a clip, an animation set, a picture, a preset) is only logged.
    for (const std::string& line : logLines(scene[tags + 7])) {
        for (const char* word :
             {"clip", "animation set", "animator", "trigger", "picture", "material", "preset"}) {
            EXPECT_EQ(line.find(word), std::string::npos) << line;
        }
    }
}

TEST(ContentKit, TheAskingCustomerFindsItsFacesSpeaksAndWalksOffWhenToldToLeave) {
    const std::vector<json> requests = {
        step(2),
        findName("Customer"),
        findTag("Hand"), // where mini-game 1 puts the basket
        findName("FaceSpeak"),
        findName("FaceHappy"),
        findName("FaceAngry"),
        findName("FaceNeutral"),
        get("/Cloud/Cloud1/Text", "Label", "text"),
        get("/Praise/Popup/Text", "Label", "text"),
        {{"op", "trace"}},
        {{"op", "set"},
         {"object", "Customer"},
         {"component", "Character"},
         {"field", "leave"},
         {"value", true}},
        step(30),
        findName("FaceSpeak"),
        findName("FaceHappy"),
        {{"op", "trace"}},
        step(160), // past the 3 s after which the leaving customer is gone
        findTag("Character"),
    };
    const KitScene scene(requests);
    ASSERT_EQ(scene.count(), requests.size()) << scene.run().err;

    // Placed where the asking customer stands: Character found all four faces at start.
    const json& customer = scene[1]["objects"].at(0);
    EXPECT_NEAR(customer["position"][0].get<double>(), 1.4, 1e-4);
    EXPECT_NEAR(customer["position"][2].get<double>(), -2.6, 1e-4);
    ASSERT_EQ(scene[2]["objects"].size(), 1u) << "one hand of the customer is tagged \"Hand\"";
    EXPECT_EQ(scene[2]["objects"][0]["path"].get<std::string>().rfind("/Customer/", 0), 0u);
    const auto scaleX = [&](std::size_t i) { return scene[i]["objects"].at(0)["scale"][0].get<double>(); };
    EXPECT_EQ(scaleX(3), 1.0) << "the speaking face shows";
    EXPECT_EQ(scaleX(4), 0.0);
    EXPECT_EQ(scaleX(5), 0.0);
    EXPECT_EQ(scaleX(6), 0.0);
    EXPECT_EQ(scene[7]["value"], "OMG! IT'S SO DIRTY!") << "Cloud sits on the cloud's label";
    const std::vector<std::string> praise = {"EXCELLENT!", "PERFECT!", "AWESOME!"};
    EXPECT_NE(std::find(praise.begin(), praise.end(), scene[8]["value"].get<std::string>()), praise.end())
        << "Whoop writes the popup's label: " << scene[8]["value"];

    const auto clipsOf = [&](std::size_t i, double customerId) {
        std::vector<std::string> clips;
        for (const json& e : scene[i]["events"]) {
            if (e["kind"] == "clip" && e["object"].get<double>() == customerId) {
                clips.push_back(e["clip"].get<std::string>());
            }
        }
        return clips;
    };
    const double id = customer["id"].get<double>();
    const std::vector<std::string> talking = clipsOf(9, id);
    EXPECT_FALSE(talking.empty());
    EXPECT_EQ(std::count(talking.begin(), talking.end(), "CustomerTalk"), std::ssize(talking))
        << "MikeStart talks";
    EXPECT_EQ(scaleX(12), 0.0) << "leaving hides the speaking face";
    EXPECT_EQ(scaleX(13), 1.0) << "and shows the happy one";
    EXPECT_EQ(clipsOf(14, id), std::vector<std::string>({"CustomerLeave"}))
        << "the Leave trigger walks it off";
    EXPECT_TRUE(scene[16]["objects"].empty()) << "the customer is gone 3 s after it began to leave";
}

TEST(ContentKit, TheCheckMarkSlidesInAndThePraiseShrinksAway) {
    // Motion sits on the element that moves, not on the canvas root (which its canvas places).
    const std::vector<json> requests = {
        step(2),   findName("CheckMark"), findName("Popup"),
        step(150), findName("CheckMark"), findName("Popup"),
    };
    const KitScene scene(requests);
    ASSERT_EQ(scene.count(), requests.size()) << scene.run().err;
    // Screen canvases: world x in pixels, the 1080-wide headless screen's centre at 540.
    const auto element = [&](std::size_t i) {
        for (const json& o : scene[i]["objects"]) {
            const std::string path = o["path"];
            if (path == "/CheckMark/CheckMark" || path == "/Praise/Popup") {
                return o;
            }
        }
        ADD_FAILURE() << "no moving element in " << scene[i].dump();
        return json{{"position", {0, 0, 0}}, {"scale", {0, 0, 0}}};
    };
    EXPECT_LT(element(1)["position"][0].get<double>(), 0.0) << "the check mark comes in from the left";
    EXPECT_NEAR(element(4)["position"][0].get<double>(), 540.0, 0.5) << "and rests in the middle";
    EXPECT_GT(element(2)["scale"][0].get<double>(), 0.5) << "the praise shows at once";
    EXPECT_NEAR(element(5)["scale"][0].get<double>(), 0.0, 1e-3) << "and is gone 2.5 s later";
}

TEST(ContentKit, TheSettingsPanelOpensWithItsButtonsAndCloses) {
    const auto tap = [](const json& point) {
        return std::vector<json>{{{"op", "pointer"}, {"phase", "down"}, {"x", point["x"]}, {"y", point["y"]}},
                                 {{"op", "pointer"}, {"phase", "up"}, {"x", point["x"]}, {"y", point["y"]}},
                                 step(2)};
    };
    // First run: where the buttons are.
    const KitScene first({step(2), {{"op", "tap_point"}, {"object", "SettingsButton"}}});
    ASSERT_EQ(first.count(), 2u) << first.run().err;
    const json settingsAt = first[1];

    std::vector<json> requests = {step(2)};
    for (const json& r : tap(settingsAt)) {
        requests.push_back(r);
    }
    const std::size_t opened = requests.size();
    requests.push_back(findName("SettingsPanel"));
    requests.push_back({{"op", "find"}, {"component", "UI"}});
    requests.push_back({{"op", "tap_point"}, {"object", "Vibration"}});
    requests.push_back({{"op", "tap_point"}, {"object", "Close"}});
    requests.push_back({{"op", "tap_point"}, {"object", "Support"}});
    requests.push_back({{"op", "tap_point"}, {"object", "Privacy"}});
    for (const char* banner : {"Banner1", "Banner2", "Banner3"}) {
        requests.push_back(findName(banner));
    }
    const KitScene second(requests);
    ASSERT_EQ(second.count(), requests.size()) << second.run().err;
    ASSERT_EQ(second[opened]["objects"].size(), 1u) << "the settings button opens the panel";
    const std::string ui = second[opened + 1]["objects"].at(0)["path"];
    int banners = 0;
    for (std::size_t i = opened + 6; i < opened + 9; ++i) {
        banners += static_cast<int>(second[i]["objects"].size());
    }
    EXPECT_EQ(banners, 1) << "MyBanners shows one of the three banners";

    // Third run: open, switch vibration off, close; each of the panel's buttons can be reached.
    std::vector<json> third = {step(2)};
    for (const json& r : tap(settingsAt)) {
        third.push_back(r);
    }
    const std::size_t isOpen = third.size();
    third.push_back(get(ui, "UI", "isSettings"));
    for (const json& r : tap(second[opened + 2])) {
        third.push_back(r);
    }
    const std::size_t vibration = third.size();
    third.push_back(get("Vibration", "Image", "picture"));
    for (const json& r : tap(second[opened + 3])) {
        third.push_back(r);
    }
    const std::size_t closed = third.size();
    third.push_back(findName("SettingsPanel"));
    third.push_back(get(ui, "UI", "isSettings"));
    const KitScene run(third);
    ASSERT_EQ(run.count(), third.size()) << run.run().err;
    EXPECT_EQ(run[isOpen]["value"], true);
    EXPECT_EQ(run[vibration]["value"], "vibration_off") << "the switch shows vibration off";
    EXPECT_TRUE(run[closed]["objects"].empty()) << "the close button closes the panel";
    EXPECT_EQ(run[closed + 1]["value"], false);
}

// The size of picture NAME of the kit, in reference pixels.
std::pair<double, double> pictureSize(const std::string& name) {
    const json picture =
        json::parse(sq::readTextFile(kContent + "/pictures/" + name + ".json"), nullptr, false);
    return {picture.value("width", 0.0), picture.value("height", 0.0)};
}

struct ScreenRect {
    std::string name;
    std::string path;
    double left = 0, right = 0, bottom = 0, top = 0;
};

// The buttons of SCENE after the requests SETUP, each with the rectangle it takes on the screen:
// its UIRect's size, or else its picture's, times its scale, about its screen point.
std::vector<ScreenRect> buttonRects(const std::string& scene, const std::vector<json>& setup) {
    std::vector<json> requests = setup;
    requests.push_back({{"op", "find"}, {"component", "Button"}});
    const KitScene first(requests, scene);
    if (first.count() != requests.size()) {
        ADD_FAILURE() << first.run().err;
        return {};
    }
    const json objects = first[requests.size() - 1]["objects"];
    // The sizes, from a second run of the same scene and requests.
    requests = setup;
    for (const json& o : objects) {
        const bool hasRect =
            std::find(o["components"].begin(), o["components"].end(), "UIRect") != o["components"].end();
        requests.push_back(hasRect ? get(o["path"], "UIRect", "size") : get(o["path"], "Image", "picture"));
    }
    const KitScene second(requests, scene);
    if (second.count() != requests.size()) {
        ADD_FAILURE() << second.run().err;
        return {};
    }
    std::vector<ScreenRect> rects;
    for (std::size_t i = 0; i < objects.size(); ++i) {
        const json& o = objects[i];
        const json& size = second[setup.size() + i]["value"];
        const auto [w, h] = size.is_array() ? std::pair<double, double>{size[0], size[1]}
                                            : pictureSize(size.get<std::string>());
        const double halfW = w * o["scale"][0].get<double>() / 2;
        const double halfH = h * o["scale"][1].get<double>() / 2;
        const double x = o["screen"][0];
        const double y = o["screen"][1];
        rects.push_back({o["name"], o["path"], x - halfW, x + halfW, y - halfH, y + halfH});
    }
    return rects;
}

TEST(ContentKit, EveryButtonOfTheInterfaceKeeps120PixelsFromTheScreensEdges) {
    // The settings panel opened (as its button does), and a scene whose lose panel is up.
    std::vector<ScreenRect> rects = buttonRects(
        "KitTest",
        {step(2), {{"op", "call"}, {"object", "/Interface"}, {"operation", "OpenSettings"}}, step(2)});
    for (const ScreenRect& r : buttonRects("KitLose", {step(2)})) {
        rects.push_back(r);
    }
    std::set<std::string> names;
    for (const ScreenRect& r : rects) {
        EXPECT_GE(r.left, 120.0) << r.path;
        EXPECT_LE(r.right, 1080.0 - 120.0) << r.path;
        EXPECT_GE(r.bottom, 120.0) << r.path;
        EXPECT_LE(r.top, 1920.0 - 120.0) << r.path;
        names.insert(r.name);
    }
    // Every button was there to be measured: settings, close, vibration, sound, support, privacy,
    // the banner MyBanners shows and restart.
    for (const char* name : {"SettingsButton", "Close", "Vibration", "Sound", "Support", "Privacy", "Restart"}) {
        EXPECT_TRUE(names.contains(name)) << name;
    }
    EXPECT_EQ(names.size(), 8u);
}

TEST(ContentKit, TheLosePanelsRestartButtonShowsTheAdvertAndReloadsTheScene) {
    const std::vector<json> requests = {
        step(2),
        {{"op", "trace"}},
        {{"op", "call"}, {"object", "/Interface/LosePanel/Card/Restart"}, {"operation", "Restart"}},
        step(2),
        {{"op", "trace"}},
    };
    const KitScene scene(requests);
    ASSERT_EQ(scene.count(), requests.size()) << scene.run().err;
    EXPECT_EQ(scene[2]["receivers"], 1) << "Button_Restart sits on the restart button";
    bool shown = false;
    bool reloaded = false;
    for (const json& e : scene[4]["events"]) {
        shown = shown || (e["kind"] == "log" && e["text"].get<std::string>().rfind("Showing Ad: ", 0) == 0);
        reloaded = reloaded || (e["kind"] == "scene" && e["name"] == "KitTest");
    }
    EXPECT_TRUE(shown) << "the scene's advert component shows the advert";
    EXPECT_TRUE(reloaded) << "the same scene starts again";
}

} // namespace
