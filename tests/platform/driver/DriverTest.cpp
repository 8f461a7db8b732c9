// The driver against a running engine on tests/content/driver: each request as a test script
// sends it, and every bad request answered with ok false while the game goes on.
#include "platform/driver/Driver.h"

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Trace.h"
#include "platform/driver/ScreenProjection.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/ContentLibrary.h"
#include "platform/scene/Engine.h"
#include "platform/services/PosixFileSystem.h"
#include "platform/services/Services.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace sq {
namespace {

using nlohmann::json;

// A counter with an operation, a class-wide total and reference fields of every kind.
class TestCounter : public Component {
public:
    // One value for the whole class, so it outlives scenes, engines and tests in the same process.
    // SetUp puts it back through StaticFields.
    static inline int total = 0;

    int count = 0;
    int frames = 0;
    SceneObject target;
    ComponentRef<TestCounter> peer;
    TemplateRef prefab;
    Vec3 offset{0, 0, 0};
    std::vector<int> steps;

    // These names are what requests use for fields and operations. The class-wide total is missing
    // here because registerTestClasses adds it to StaticFields, and that split is why a class-wide
    // get of count is refused. A bad-request case expects the listing in the error to open with
    // count and frames.
    static void describe(ClassBuilder<TestCounter>& c) {
        c.field("count", &TestCounter::count)
            .field("frames", &TestCounter::frames)
            .field("target", &TestCounter::target)
            .field("peer", &TestCounter::peer)
            .field("prefab", &TestCounter::prefab)
            .field("offset", &TestCounter::offset)
            .field("steps", &TestCounter::steps)
            .operation("increment", &TestCounter::increment);
    }
    // Raises the instance's count and the class-wide total together, so one call request can be
    // checked through either.
    void increment() {
        ++count;
        ++total;
    }
    // Counts the frames this component has lived through, which lets a test see how many a step
    // really ran.
    void update() override { ++frames; }
};

// What the input looked like to a component in its frame hook.
class TestPointerProbe : public Component {
public:
    int presses = 0;
    int releases = 0;
    Vec2 lastPress{0, 0};
    bool leftHeld = false;

    static void describe(ClassBuilder<TestPointerProbe>& c) {
        c.field("presses", &TestPointerProbe::presses)
            .field("releases", &TestPointerProbe::releases)
            .field("lastPress", &TestPointerProbe::lastPress)
            .field("leftHeld", &TestPointerProbe::leftHeld);
    }
    // Looks at the input once a frame and keeps the result in fields, so a get request after the
    // step can read what the frame saw. Several presses in one frame raise presses by one only.
    void update() override {
        const Input& input = engine().input();
        if (input.pointerPressed()) {
            ++presses;
            lastPress = input.pointerPosition();
        }
        // Asked apart from the press, so a frame that holds both counts both.
        releases += input.pointerReleased() ? 1 : 0;
        leftHeld = input.keyHeld(Key::Left);
    }
};

// The registries are global and SetUp calls this before every test, so the classes are added the
// first time only. The check on TestCounter stands for all three registrations; a further one
// belongs inside the same block.
void registerTestClasses() {
    ComponentRegistry& registry = ComponentRegistry::global();
    if (registry.find("TestCounter") == nullptr) {
        registry.add<TestCounter>("TestCounter");
        registry.add<TestPointerProbe>("TestPointerProbe");
        StaticFields::global().add("TestCounter", "total", &TestCounter::total);
    }
}

// Builds a fresh engine, services and driver for each test, with scene 0 loaded and no frame run
// yet. The helpers send requests as text through Driver::handle, so parsing and answering are
// tested along with the operation.
class DriverTest : public testing::Test {
protected:
    void SetUp() override {
        registerTestClasses();
        // Comes after the registration, so that total is among the fields being reset and no count
        // from an earlier test remains.
        StaticFields::global().resetAll();
        setLogToStderr(false);
        Status status;
        auto content = ContentLibrary::open(SQUEAKY_SOURCE_DIR "/tests/content/driver", status);
        // A fatal failure in SetUp makes gtest skip the test body but still run TearDown, where
        // resetting the empty pointers does nothing.
        ASSERT_NE(content, nullptr) << status.error;
        // Named after the running test, so that tests do not read each other's settings.
        dataFolder =
            testing::TempDir() + "driver-" + testing::UnitTest::GetInstance()->current_test_info()->name();
        // Settings left by an earlier run would show up in the store test, which expects to begin
        // with no values.
        std::filesystem::remove_all(dataFolder);
        services = std::make_unique<Services>(ServicesOptions{dataFolder, true}, PosixFileSystem::instance());
        engine = std::make_unique<Engine>(std::move(content));
        // The engine is handed a plain pointer while the fixture keeps ownership, so services has
        // to live longer than the engine.
        engine->setFacility<Services>(services.get());
        driver = std::make_unique<Driver>(*engine, "test-version");
        engine->loadScene(0);
        // loadScene only asks for the scene. Applying the load here brings it in without running a
        // frame, so the tests begin at frame 0.
        engine->applyPendingLoad();
        // The trace is global and may already hold events from the load above or from earlier
        // tests. Emptying it leaves each test with its own events.
        Trace::global().drain();
    }
    void TearDown() override {
        // Taken down against the order of building: the driver was made on the engine, and the
        // engine was given a pointer to the services.
        driver.reset();
        engine.reset();
        services.reset();
        setLogToStderr(true);
    }

    // An answer that is not valid JSON makes parse throw, which fails the test that sent the
    // request.
    json send(const json& request) { return json::parse(driver->handle(request.dump())); }
    // For requests that must succeed. A refusal is recorded with both texts, but the answer is
    // still returned and the test goes on.
    json ok(const json& request) {
        json answer = send(request);
        EXPECT_EQ(answer["ok"], true) << request.dump() << " -> " << answer.dump();
        return answer;
    }
    // For requests that must be refused. Returns the reason, or an empty text when the answer has
    // none, so a search for a fragment then fails.
    std::string error(const json& request) {
        const json answer = send(request);
        EXPECT_EQ(answer["ok"], false) << request.dump() << " -> " << answer.dump();
        return answer.value("error", "");
    }
    // OBJECT is JSON, so the same helper takes a name, a path or a numeric id.
    json get(const json& object, const char* component, const char* field) {
        return ok({{"op", "get"}, {"object", object}, {"component", component}, {"field", field}})["value"];
    }
    // Takes the id from the scene itself and then asks the driver to find that id, so both must
    // agree on the number. Inactive objects are included because Slot2 is one; 0 comes back when
    // nothing is found.
    std::uint64_t idOf(const std::string& path) {
        const json objects = ok({{"op", "find"},
                                 {"id", engine->scene().findByPath(path).id().packed()},
                                 {"inactive", true}})["objects"];
        EXPECT_EQ(objects.size(), 1u) << path;
        return objects.empty() ? 0 : objects[0]["id"].get<std::uint64_t>();
    }
    // Keeps the order of the answer, so comparing with a list also checks the order in which find
    // reports objects.
    static std::vector<std::string> names(const json& objects) {
        std::vector<std::string> out;
        for (const json& o : objects) {
            out.push_back(o["name"]);
        }
        return out;
    }

    std::string dataFolder;
    // Members are destroyed in reverse, so this order too lets the driver go before the engine and
    // the engine before the services.
    std::unique_ptr<Services> services;
    std::unique_ptr<Engine> engine;
    std::unique_ptr<Driver> driver;
};

TEST_F(DriverTest, HelloReportsVersionSeedScreenAndSceneAndEchoesTheId) {
    // Seeded after SetUp, so hello has to report the generator's present seed.
    Random::global().seed(4242);
    const json answer = ok({{"op", "hello"}, {"id", 17}});
    EXPECT_EQ(answer["id"], 17);
    EXPECT_EQ(answer["version"], "test-version");
    EXPECT_EQ(answer["seed"], 4242);
    EXPECT_EQ(answer["screen"], json::array({1080, 1920}));
    EXPECT_EQ(answer["scene"], json({{"index", 0}, {"name", "Main"}}));
    // The id is handed back as it came, whether number or text, and a request without one is
    // answered with null.
    EXPECT_EQ(ok({{"op", "hello"}, {"id", "text ids too"}})["id"], "text ids too");
    EXPECT_TRUE(ok({{"op", "hello"}})["id"].is_null());
}

TEST_F(DriverTest, OnlyStepRunsFramesWithExactFrameTimes) {
    ok({{"op", "hello"}});
    ok({{"op", "find"}, {"tag", "Slot"}});
    // Two requests have been answered by now and the frame count has not moved.
    EXPECT_EQ(engine->time().frameCount, 0);

    json answer = ok({{"op", "step"}, {"frames", 3}});
    EXPECT_EQ(answer["frame"], 3);
    // Added up in float frame by frame instead of computed once as 3 / 60, so the expected time
    // carries the rounding of a clock that advances in the same way.
    float expected = 0.0f;
    for (int i = 0; i < 3; ++i) {
        expected += 1.0f / 60.0f;
    }
    EXPECT_FLOAT_EQ(answer["time"].get<float>(), expected);
    EXPECT_EQ(answer["scene"]["name"], "Main");
    EXPECT_EQ(get("GameController", "TestCounter", "frames"), 3);

    EXPECT_EQ(ok({{"op", "step"}})["frame"], 4) << "one frame when frames is left out";
    // Zero is a valid number of frames: it runs none and reports where the game stands.
    EXPECT_EQ(ok({{"op", "step"}, {"frames", 0}})["frame"], 4);
}

TEST_F(DriverTest, FindsByNameTagComponentAndIdWithInactiveOnRequest) {
    EXPECT_EQ(names(ok({{"op", "find"}, {"tag", "Slot"}})["objects"]),
              (std::vector<std::string>{"Slot1", "Slot3"}));
    EXPECT_EQ(names(ok({{"op", "find"}, {"tag", "Slot"}, {"inactive", true}})["objects"]),
              (std::vector<std::string>{"Slot1", "Slot2", "Slot3"}));
    EXPECT_TRUE(ok({{"op", "find"}, {"name", "Slot2"}})["objects"].empty());
    EXPECT_EQ(names(ok({{"op", "find"}, {"component", "TestCounter"}})["objects"]),
              (std::vector<std::string>{"GameController", "Slot3"}));

    // Slot2 is the inactive one, so without the inactive flag neither its name nor its tag finds
    // it.
    const json slot2 = ok({{"op", "find"}, {"name", "Slot2"}, {"inactive", true}})["objects"][0];
    EXPECT_EQ(slot2["active"], false);
    EXPECT_EQ(slot2["path"], "/Board/Slot2");
    // Knowing the id is not enough either: find leaves out inactive objects for each way of
    // searching tried here unless the request asks for them.
    EXPECT_TRUE(ok({{"op", "find"}, {"id", slot2["id"]}})["objects"].empty());
    EXPECT_EQ(ok({{"op", "find"}, {"id", slot2["id"]}, {"inactive", true}})["objects"][0], slot2);

    const json controller = ok({{"op", "find"}, {"name", "GameController"}})["objects"][0];
    EXPECT_EQ(controller["tag"], "GameController");
    EXPECT_EQ(controller["active"], true);
    EXPECT_EQ(controller["components"], json::array({"TestCounter", "TestPointerProbe"}));
    EXPECT_TRUE(controller["screen"].is_null()) << "no camera projection is plugged in";
    const json slot1 = ok({{"op", "find"}, {"name", "Slot1"}})["objects"][0];
    EXPECT_EQ(slot1["position"], json::array({1, 2, 3})) << "world position, through the parent";
    EXPECT_EQ(slot1["rotation"], json::array({0, 0, 0}));
    EXPECT_EQ(slot1["scale"], json::array({1, 1, 1}));
}

TEST_F(DriverTest, GetsAndSetsPlainFields) {
    EXPECT_EQ(get("GameController", "TestCounter", "count"), 2);
    ok({{"op", "set"},
        {"object", "GameController"},
        {"component", "TestCounter"},
        {"field", "count"},
        {"value", 5}});
    // Reads the component directly, so the set is proved on the running object and not just by a
    // get that might share a mistake with it.
    EXPECT_EQ(engine->scene().findByName("GameController").getComponent<TestCounter>()->count, 5);
    EXPECT_EQ(get("/GameController", "TestCounter", "count"), 5) << "by path as by name";

    ok({{"op", "set"},
        {"object", "GameController"},
        {"component", "TestCounter"},
        {"field", "offset"},
        {"value", {4, 5.5, 6}}});
    EXPECT_EQ(get("GameController", "TestCounter", "offset"), json::array({4, 5.5, 6}));
    ok({{"op", "set"},
        {"object", "GameController"},
        {"component", "TestCounter"},
        {"field", "steps"},
        {"value", {7, 8, 9}}});
    // The whole list is replaced by the three given numbers, not added to.
    EXPECT_EQ(get("GameController", "TestCounter", "steps"), json::array({7, 8, 9}));
}

TEST_F(DriverTest, ReferencesReadAsIdsAndTemplateNamesAndAcceptEveryWayOfNamingAnObject) {
    const std::uint64_t slot1 = idOf("/Board/Slot1");
    const std::uint64_t slot2 = idOf("/Board/Slot2");
    const std::uint64_t slot3 = idOf("/Board/Slot3");
    // Returns the raw answer without expecting success, because some of the values below must be
    // refused.
    const auto setTarget = [&](const char* field, const json& value) {
        return send({{"op", "set"},
                     {"object", "GameController"},
                     {"component", "TestCounter"},
                     {"field", field},
                     {"value", value}});
    };
    // The starting values come from the scene: target is Slot1, peer the counter on Slot3 and
    // prefab the template Ball. Objects read back as ids, a template as its name.
    EXPECT_EQ(get("GameController", "TestCounter", "target"), slot1);
    EXPECT_EQ(get("GameController", "TestCounter", "peer"), slot3);
    EXPECT_EQ(get("GameController", "TestCounter", "prefab"), "Ball");

    // Paths reach further than names: a bare "Slot2" would be refused, since names are looked up
    // among active objects only.
    EXPECT_EQ(setTarget("target", "/Board/Slot2")["ok"], true) << "a path reaches an inactive object";
    EXPECT_EQ(get("GameController", "TestCounter", "target"), slot2);
    EXPECT_EQ(setTarget("target", slot3)["ok"], true);
    EXPECT_EQ(get("GameController", "TestCounter", "target"), slot3);
    EXPECT_EQ(setTarget("target", "Slot1")["ok"], true);
    EXPECT_EQ(get("GameController", "TestCounter", "target"), slot1);
    // Null clears a reference, and a cleared one reads back as null.
    EXPECT_EQ(setTarget("target", nullptr)["ok"], true);
    EXPECT_TRUE(get("GameController", "TestCounter", "target").is_null());

    EXPECT_EQ(setTarget("peer", "GameController")["ok"], true);
    // A component reference is named by its object, so peer reads as GameController's id.
    EXPECT_EQ(get("GameController", "TestCounter", "peer"), idOf("/GameController"));
    // Slot1 exists but carries no TestCounter, so there is nothing for peer to refer to. The
    // reason starts with the class and field that refused the value.
    const json wrongKind = setTarget("peer", "Slot1");
    EXPECT_EQ(wrongKind["ok"], false);
    EXPECT_NE(wrongKind["error"].get<std::string>().find("TestCounter.peer: "), std::string::npos);

    EXPECT_EQ(setTarget("prefab", "Nope")["ok"], false);
    EXPECT_EQ(get("GameController", "TestCounter", "prefab"), "Ball") << "a refused value changes nothing";
    EXPECT_EQ(setTarget("prefab", nullptr)["ok"], true);
    EXPECT_TRUE(get("GameController", "TestCounter", "prefab").is_null());
}

TEST_F(DriverTest, ClassWideFieldsAreReadAndWrittenByClassAndOutliveSceneLoads) {
    // Names a class instead of an object and a component, which is how class-wide fields are
    // addressed.
    const json total = {{"op", "get"}, {"class", "TestCounter"}, {"field", "total"}};
    EXPECT_EQ(ok(total)["value"], 0);
    EXPECT_EQ(ok({{"op", "call"}, {"object", "GameController"}, {"operation", "increment"}})["receivers"], 1);
    EXPECT_EQ(ok(total)["value"], 1);
    ok({{"op", "set"}, {"class", "TestCounter"}, {"field", "total"}, {"value", 10}});
    // Checks the C++ variable itself, which shows that the request writes to it and not to a copy.
    EXPECT_EQ(TestCounter::total, 10);

    ok({{"op", "load_scene"}, {"scene", "Game1"}});
    // The load is carried out during this step. The objects of Main are gone afterwards, yet total
    // keeps its 10.
    ok({{"op", "step"}});
    EXPECT_EQ(ok(total)["value"], 10);
}

TEST_F(DriverTest, CallReachesEveryComponentWithTheOperationAndNoneIsNotAnError) {
    const json answer = ok({{"op", "call"}, {"object", "GameController"}, {"operation", "increment"}});
    EXPECT_EQ(answer["receivers"], 1);
    // The scene starts this counter at 2, so a single call gives 3.
    EXPECT_EQ(get("GameController", "TestCounter", "count"), 3);
    // Slot1 has no component with this operation. That counts as a success with 0 receivers, so a
    // script has to look at the number to notice that nothing ran.
    EXPECT_EQ(ok({{"op", "call"}, {"object", "Slot1"}, {"operation", "increment"}})["receivers"], 0);
}

TEST_F(DriverTest, LoadSceneTakesEffectAtTheEndOfTheNextFrame) {
    const json loading = ok({{"op", "load_scene"}, {"scene", "Game1"}});
    // The answer names the scene that is to come, while the next two requests still find Main
    // running.
    EXPECT_EQ(loading["loading"], json({{"index", 1}, {"name", "Game1"}}));
    EXPECT_EQ(ok({{"op", "hello"}})["scene"]["name"], "Main");
    EXPECT_EQ(ok({{"op", "find"}, {"name", "GameController"}})["objects"].size(), 1u);

    const json stepped = ok({{"op", "step"}});
    EXPECT_EQ(stepped["scene"], json({{"index", 1}, {"name", "Game1"}}));
    EXPECT_TRUE(ok({{"op", "find"}, {"name", "GameController"}})["objects"].empty());
    EXPECT_EQ(ok({{"op", "find"}, {"name", "Game1Root"}})["objects"].size(), 1u);
    EXPECT_EQ(get("Game1Root", "TestCounter", "frames"), 0) << "start calls come in the next frame";
    // The step that loads the scene does not update its new objects; their first frame is this
    // one.
    ok({{"op", "step"}});
    EXPECT_EQ(get("Game1Root", "TestCounter", "frames"), 1);

    // A scene can be given by its index as well as by its name.
    ok({{"op", "load_scene"}, {"scene", 0}});
    EXPECT_EQ(ok({{"op", "step"}})["scene"]["name"], "Main");
}

TEST_F(DriverTest, ScenesThatCannotLoadAreRefusedAndTheRunningSceneStays) {
    // Four different refusals: a name outside the build list, a listed scene whose file is absent,
    // an index past the list (three entries, 0 to 2) and a path, which is looked up as a name and
    // so cannot lead to a file.
    EXPECT_NE(error({{"op", "load_scene"}, {"scene", "Game9"}}).find("no scene \"Game9\" in the build list"),
              std::string::npos);
    EXPECT_NE(error({{"op", "load_scene"}, {"scene", 2}}).find("Game2.json does not exist"),
              std::string::npos);
    EXPECT_NE(error({{"op", "load_scene"}, {"scene", 3}}).find("from 0 to 2"), std::string::npos);
    EXPECT_NE(error({{"op", "load_scene"}, {"scene", "../Main"}}).find("no scene"), std::string::npos);
    // A refused load leaves nothing pending, so the next step stays in Main.
    EXPECT_EQ(ok({{"op", "step"}})["scene"]["name"], "Main");
}

TEST_F(DriverTest, PointerAndKeyEventsReachInputInTheNextStep) {
    ok({{"op", "step"}});
    ok({{"op", "pointer"}, {"phase", "down"}, {"x", 100}, {"y", 200.5}});
    // The event is held back until a frame runs, so the probe has not seen it yet.
    EXPECT_EQ(get("GameController", "TestPointerProbe", "presses"), 0);
    ok({{"op", "step"}});
    EXPECT_EQ(get("GameController", "TestPointerProbe", "presses"), 1);
    EXPECT_EQ(get("GameController", "TestPointerProbe", "lastPress"), json::array({100, 200.5}));

    // A press and a release in one frame: both edges seen in that frame.
    ok({{"op", "pointer"}, {"phase", "up"}, {"x", 100}, {"y", 200}});
    ok({{"op", "pointer"}, {"phase", "down"}, {"x", 5}, {"y", 6}, {"finger", 0}});
    ok({{"op", "pointer"}, {"phase", "up"}, {"x", 5}, {"y", 6}});
    ok({{"op", "pointer"}, {"phase", "down"}, {"x", 1}, {"y", 1}, {"finger", 3}});
    ok({{"op", "step"}});
    // Between the steps there were two presses (fingers 0 and 3) and two releases of finger 0. The
    // probe asks once a frame, so presses goes from 1 to 2 and releases from 0 to 1.
    EXPECT_EQ(get("GameController", "TestPointerProbe", "presses"), 2);
    EXPECT_EQ(get("GameController", "TestPointerProbe", "releases"), 1);
    EXPECT_EQ(engine->input().touches().size(), 2u) << "fingers 0 (ended) and 3";

    ok({{"op", "key"}, {"key", "left"}, {"down", true}});
    EXPECT_EQ(get("GameController", "TestPointerProbe", "leftHeld"), false);
    // The probe overwrites leftHeld each frame, so true after two frames means the key stays held
    // without a second event.
    ok({{"op", "step"}, {"frames", 2}});
    EXPECT_EQ(get("GameController", "TestPointerProbe", "leftHeld"), true);
    ok({{"op", "key"}, {"key", "left"}, {"down", false}});
    ok({{"op", "step"}});
    EXPECT_EQ(get("GameController", "TestPointerProbe", "leftHeld"), false);
}

TEST_F(DriverTest, TraceGivesTheEventsSinceTheLastTraceRequest) {
    ok({{"op", "load_scene"}, {"scene", "Game1"}});
    ok({{"op", "step"}});
    // SetUp emptied the trace, so what comes back was recorded by the two requests above.
    const json events = ok({{"op", "trace"}})["events"];
    bool sawScene = false;
    for (const json& e : events) {
        if (e["kind"] == "scene") {
            sawScene = true;
            EXPECT_EQ(e["index"], 1);
            EXPECT_EQ(e["name"], "Game1");
            // The load was applied within the first frame, and the event carries that frame's
            // number.
            EXPECT_EQ(e["frame"], 1);
        }
    }
    EXPECT_TRUE(sawScene) << events.dump();
    // Asking for the trace also empties it, so the same event is not reported twice.
    EXPECT_TRUE(ok({{"op", "trace"}})["events"].empty());
}

TEST_F(DriverTest, StoreWritesAndSavesTheGivenKeysFirst) {
    EXPECT_TRUE(ok({{"op", "store"}})["values"].empty());
    const json answer = ok({{"op", "store"}, {"set", {{"level", 3}, {"ads.failNextLoads", 1}}}});
    // The answer lists the values after the write, so setting and reading take one request.
    EXPECT_EQ(answer["values"], json({{"level", 3}, {"ads.failNextLoads", 1}}));
    EXPECT_EQ(answer["path"], dataFolder + "/settings.store");
    EXPECT_TRUE(std::filesystem::exists(dataFolder + "/settings.store"));

    // A second store on the same folder starts from the file alone, which shows that the values
    // were saved and not just held in memory.
    SettingsStore reread(dataFolder, PosixFileSystem::instance());
    reread.load();
    EXPECT_EQ(reread.getInt("level"), 3);

    // Every key is checked before any is written.
    EXPECT_NE(error({{"op", "store"}, {"set", {{"level", 4}, {"bad key", 1}}}}).find("\"bad key\""),
              std::string::npos);
    EXPECT_NE(error({{"op", "store"}, {"set", {{"level", "high"}}}}).find("32-bit whole number"),
              std::string::npos);
    // 1e12 has no fraction but lies far beyond 32 bits, and it is refused instead of being cut
    // down to fit.
    EXPECT_NE(error({{"op", "store"}, {"set", {{"level", 1e12}}}}).find("32-bit whole number"),
              std::string::npos);
    EXPECT_EQ(ok({{"op", "store"}})["values"]["level"], 3);
}

TEST_F(DriverTest, AStoreThatCannotBeWrittenIsAnErrorAndTheGameGoesOn) {
    // A plain file is put where a folder would have to be. The store's folder lies below it and
    // cannot be created, so saving fails.
    const std::string blocker = dataFolder + "-file";
    std::filesystem::create_directories(std::filesystem::path(blocker).parent_path());
    std::FILE* f = std::fopen(blocker.c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fclose(f);
    Services unwritable(ServicesOptions{blocker + "/sub", true}, PosixFileSystem::instance());
    // Set before the request, so the test can tell a value that was there already from the one
    // whose saving fails.
    ASSERT_TRUE(unwritable.store.setInt("sound", 1).ok());
    engine->setFacility<Services>(&unwritable);
    EXPECT_FALSE(error({{"op", "store"}, {"set", {{"level", 1}}}}).empty());
    EXPECT_EQ(ok({{"op", "store"}})["values"], (json{{"sound", 1}})) << "the unsaved value is taken back";
    EXPECT_EQ(ok({{"op", "step"}})["frame"], 1);
    // The local services end with this test body, but the engine lives on until TearDown. Without
    // this line it would be left with a pointer to a destroyed object.
    engine->setFacility<Services>(services.get());
}

TEST_F(DriverTest, BadRequestsAreAnsweredWithAnErrorAndTheGameGoesOn) {
    struct Case {
        std::string line;
        std::string error;
    };
    // Requests are kept as raw text because several are not JSON at all. In the NUL case {"op":
    // "hello"} is 15 characters long, which puts the NUL at offset 15, and the quit behind it must
    // not be carried out. 2147483648 is one more than a 32-bit int holds. The 70000 brackets come
    // alone and also inside id, op, value and set, so the depth limit must hold wherever the
    // nesting appears.
    const Case cases[] = {
        {"not json", "malformed request: not valid JSON"},
        {"{\"op\": \"step\"", "malformed request: not valid JSON"},
        {"[1, 2]", "must be a JSON object"},
        {"{\"id\": 1}", "missing \"op\""},
        {"{\"id\": 1, \"op\": 7}", "\"op\" must be a string"},
        {"{\"id\": 1, \"op\": \"fly\"}", "unknown op \"fly\""},
        {"{\"op\": \"find\"}", "find needs one of"},
        {"{\"id\": 1, \"op\": \"find\", \"name\": \"A\", \"tag\": \"B\"}", "find takes one of"},
        {"{\"id\": 1, \"op\": \"find\", \"component\": \"Nope\"}", "no component class \"Nope\""},
        {"{\"op\": \"find\", \"id\": \"Slot1\"}", "\"id\" must be an object id"},
        {"{\"id\": 1, \"op\": \"get\", \"component\": \"TestCounter\", \"field\": \"count\"}",
         "missing \"object\""},
        {"{\"id\": 1, \"op\": \"get\", \"object\": \"Nobody\", \"component\": \"TestCounter\", \"field\": "
         "\"count\"}",
         "no active object named \"Nobody\""},
        {"{\"id\": 1, \"op\": \"get\", \"object\": \"Slot2\", \"component\": \"TestCounter\", \"field\": "
         "\"count\"}",
         "no active object named \"Slot2\""},
        {"{\"id\": 1, \"op\": \"get\", \"object\": 123456789, \"component\": \"TestCounter\", \"field\": "
         "\"count\"}",
         "no object with id 123456789"},
        {"{\"id\": 1, \"op\": \"get\", \"object\": \"/Board/Nope\", \"component\": \"TestCounter\", "
         "\"field\": \"c\"}",
         "no object at path \"/Board/Nope\""},
        {"{\"id\": 1, \"op\": \"get\", \"object\": true, \"component\": \"TestCounter\", \"field\": "
         "\"count\"}",
         "an object is named by"},
        {"{\"id\": 1, \"op\": \"get\", \"object\": \"Slot1\", \"component\": \"TestCounter\", \"field\": "
         "\"count\"}",
         "/Board/Slot1 has no component \"TestCounter\""},
        {"{\"id\": 1, \"op\": \"get\", \"object\": \"GameController\", \"component\": \"Timer\", \"field\": "
         "\"count\"}",
         "(it has TestCounter, TestPointerProbe)"},
        {"{\"id\": 1, \"op\": \"get\", \"object\": \"GameController\", \"component\": \"TestCounter\", "
         "\"field\": \"x\"}",
         "TestCounter has no field \"x\" (fields: count, frames,"},
        {"{\"id\": 1, \"op\": \"get\", \"object\": \"GameController\", \"component\": \"TestCounter\"}",
         "missing \"field\""},
        {"{\"id\": 1, \"op\": \"get\", \"class\": \"TestCounter\", \"field\": \"count\"}",
         "no class-wide field \"TestCounter.count\""},
        {"{\"id\": 1, \"op\": \"set\", \"object\": \"GameController\", \"component\": \"TestCounter\", "
         "\"field\": \"count\"}",
         "missing \"value\""},
        {"{\"id\": 1, \"op\": \"set\", \"object\": \"GameController\", \"component\": \"TestCounter\", "
         "\"field\": \"count\", \"value\": \"five\"}",
         "TestCounter.count: expected a whole number"},
        {"{\"id\": 1, \"op\": \"set\", \"object\": \"GameController\", \"component\": \"TestCounter\", "
         "\"field\": \"offset\", \"value\": [1, 2]}",
         "TestCounter.offset: expected a list of 3 numbers"},
        {"{\"id\": 1, \"op\": \"set\", \"object\": \"GameController\", \"component\": \"TestCounter\", "
         "\"field\": \"steps\", \"value\": [1, \"x\"]}",
         "TestCounter.steps[1]: expected a whole number"},
        {"{\"id\": 1, \"op\": \"set\", \"object\": \"GameController\", \"component\": \"TestCounter\", "
         "\"field\": \"target\", \"value\": \"Nobody\"}",
         "TestCounter.target: no active object named \"Nobody\""},
        {"{\"id\": 1, \"op\": \"set\", \"class\": \"TestCounter\", \"field\": \"total\", \"value\": 1.5}",
         "TestCounter.total: expected a whole number"},
        {"{\"id\": 1, \"op\": \"step\", \"frames\": -1}", "\"frames\" must be a whole number from 0 to"},
        {"{\"id\": 1, \"op\": \"step\", \"frames\": 2.5}", "\"frames\" must be a whole number"},
        {"{\"id\": 1, \"op\": \"step\", \"frames\": \"3\"}", "\"frames\" must be a whole number"},
        {"{\"id\": 1, \"op\": \"pointer\", \"phase\": \"hover\", \"x\": 1, \"y\": 2}", "\"phase\" must be"},
        {"{\"id\": 1, \"op\": \"pointer\", \"phase\": \"down\", \"y\": 2}", "missing \"x\""},
        {"{\"id\": 1, \"op\": \"pointer\", \"phase\": \"down\", \"x\": 1, \"y\": 2, \"finger\": 10}",
         "\"finger\" must be a whole number from 0 to 9"},
        {"{\"id\": 1, \"op\": \"key\", \"key\": \"space\", \"down\": true}", "\"key\" must be"},
        {"{\"id\": 1, \"op\": \"key\", \"key\": \"left\"}", "\"down\" must be true"},
        {"{\"id\": 1, \"op\": \"call\", \"object\": \"GameController\"}", "missing \"operation\""},
        {"{\"id\": 1, \"op\": \"load_scene\"}", "missing \"scene\""},
        {"{\"id\": 1, \"op\": \"tap_point\", \"object\": \"Slot1\"}",
         "tap_point is not available in this run"},
        {"{\"id\": 1, \"op\": \"screenshot\", \"path\": \"shot.png\"}",
         "screenshot is not available in this run"},
        {"{\"id\": 1, \"op\": \"store\", \"set\": [1]}", "\"set\" must be an object"},
        {"{\"id\": 1, \"op\": \"store\", \"set\": {\"level\": 18446744073709551615}}",
         "\"level\" must be a 32-bit whole number, got 18446744073709551615"},
        {"{\"id\": 1, \"op\": \"store\", \"set\": {\"level\": 2147483648}}", "must be a 32-bit whole number"},
        {"{\"id\": 1, \"op\": \"pointer\", \"phase\": \"down\", \"x\": 1e39, \"y\": 2}",
         "\"x\" must be a number from -3.4e38 to 3.4e38, got 1e+39"},
        {"{\"id\": 1, \"op\": \"pointer\", \"phase\": \"down\", \"x\": 1, \"y\": -1e39}",
         "\"y\" must be a number from"},
        {"{\"id\": 1, \"op\": \"set\", \"object\": \"GameController\", \"component\": \"TestCounter\", "
         "\"field\": \"offset\", \"value\": [1e39, 0, 0]}",
         "TestCounter.offset: expected a list of 3 numbers, each a number from -3.4e38 to 3.4e38"},
        {"{\"op\": \"step\", \"frames\": 1e400}", "malformed request: a number out of range"},
        {"{\"op\": \"hello\"}" + std::string(1, '\0') + "{\"op\": \"quit\"}",
         "malformed request: a NUL byte at offset 15"},
        {std::string(70000, '[') + std::string(70000, ']'),
         "malformed request: arrays and objects nest deeper than 128 levels"},
        {"{\"op\": \"hello\", \"id\": " + std::string(70000, '[') + std::string(70000, ']') + "}",
         "arrays and objects nest deeper than 128 levels"},
        {"{\"op\": " + std::string(70000, '[') + std::string(70000, ']') + "}",
         "arrays and objects nest deeper than 128 levels"},
        {"{\"op\": \"set\", \"object\": \"GameController\", \"component\": \"TestCounter\", \"field\": "
         "\"steps\", \"value\": " +
             std::string(70000, '[') + std::string(70000, ']') + "}",
         "arrays and objects nest deeper than 128 levels"},
        {"{\"op\": \"store\", \"set\": {\"level\": " + std::string(70000, '[') + std::string(70000, ']') +
             "}}",
         "arrays and objects nest deeper than 128 levels"},
    };
    for (const Case& c : cases) {
        // One driver takes the lines one after another, so each refusal must also leave it able to
        // answer the next.
        const json answer = json::parse(driver->handle(c.line));
        EXPECT_EQ(answer["ok"], false) << c.line;
        EXPECT_NE(answer.value("error", "").find(c.error), std::string::npos)
            << c.line << "\n  got: " << answer.value("error", "") << "\n  expected: " << c.error;
        // Goes by the text of the line: where it holds this id, the refusal must carry it too, so
        // a script can match the answer to its request. Lines without it are checked for the error
        // alone.
        if (c.line.find("\"id\": 1") != std::string::npos) {
            EXPECT_EQ(answer["id"], 1) << c.line;
        }
    }
    // 2 is the value from the scene, so none of the refused set requests got through.
    EXPECT_EQ(get("GameController", "TestCounter", "count"), 2) << "refused requests change nothing";
    // The refused step requests ran no frames either, since this one is the first.
    EXPECT_EQ(ok({{"op", "step"}})["frame"], 1);
    EXPECT_FALSE(driver->quitRequested());
}

TEST_F(DriverTest, AnswersStayOneLineOfValidJsonWhateverTheRequestHolds) {
    // The doubled backslashes send JSON escapes, so the request is valid and its name and id hold
    // a line break and a NUL once parsed. Answers are read line by line, so a raw line break in
    // one would split it in two.
    const std::string answer =
        driver->handle("{\"op\": \"find\", \"name\": \"a\\nb\\u0000\", \"id\": \"\\n\"}");
    EXPECT_EQ(answer.find('\n'), std::string::npos);
    EXPECT_EQ(json::parse(answer)["id"], "\n");
    // The bytes FF and FE cannot occur in UTF-8. Copied unchanged into the error text, they would
    // make the answer invalid as JSON.
    const std::string invalidUtf8 = driver->handle("{\"op\": \"\xff\xfe\"}");
    EXPECT_EQ(invalidUtf8.find('\n'), std::string::npos);
    // With exceptions turned off, parse returns a discarded value for invalid text, which makes a
    // plain expectation possible.
    EXPECT_FALSE(json::parse(invalidUtf8, nullptr, false).is_discarded());
}

TEST_F(DriverTest, QuitIsAnsweredThenRequested) {
    EXPECT_FALSE(driver->quitRequested());
    ok({{"op", "quit"}, {"id", 9}});
    // The driver answers and sets a flag; it does not end anything itself, so the answer can still
    // be delivered before the caller stops.
    EXPECT_TRUE(driver->quitRequested());
}

// A stand-in for the camera module's projection: every object at (10, 20), depth 3.
class FixedProjection final : public ScreenProjection {
public:
    bool project(SceneObject, Vec3& screen) const override {
        screen = Vec3(10, 20, 3);
        return true;
    }
    // Refuses Slot3 and accepts the rest, so one projection serves both the success and the
    // failure of tap_point.
    Status tapPoint(SceneObject object, Vec2& point) const override {
        if (object.name() == "Slot3") {
            return Status::failure("Slot1 covers it");
        }
        point = Vec2(10, 20);
        return {};
    }
};

TEST_F(DriverTest, ModulesPlugInAProjectionAndTheirOwnRequests) {
    FixedProjection projection;
    engine->setFacility<ScreenProjection>(&projection);
    // The same field was null without a projection. Now it holds what project wrote, x, y and
    // depth.
    EXPECT_EQ(ok({{"op", "find"}, {"name", "Slot1"}})["objects"][0]["screen"], json::array({10, 20, 3}));
    const json tap = ok({{"op", "tap_point"}, {"object", "Slot1"}});
    EXPECT_EQ(tap["x"], 10);
    EXPECT_EQ(tap["y"], 20);
    // The driver puts the object's path before the reason the projection gave.
    EXPECT_EQ(error({{"op", "tap_point"}, {"object", "Slot3"}}), "/Board/Slot3: Slot1 covers it");
    // The projection is a local of this test and the engine has only its address, so it is
    // unplugged while it still exists.
    engine->setFacility<ScreenProjection>(nullptr);

    // A handler reads its arguments from the request, adds its fields to the answer and returns a
    // Status. The driver adds ok and the id, and a failed Status becomes the error text.
    driver->addOp("echo", [](const json& request, json& answer) {
        std::string text;
        if (Status s = Driver::stringArgument(request, "text", text); !s.ok()) {
            return s;
        }
        answer["text"] = text;
        return Status{};
    });
    EXPECT_EQ(ok({{"op", "echo"}, {"text", "hi"}, {"id", 2}})["text"], "hi");
    EXPECT_EQ(error({{"op", "echo"}}), "missing \"text\" (a string)");
    // Checks nothing itself: at throws when "n" is missing and get<int> when it is not a number.
    // The driver must turn that exception into a "bad request" answer, and the next request shows
    // that it still works.
    driver->addOp("careless", [](const json& request, json& answer) {
        answer["n"] = request.at("n").get<int>();
        return Status{};
    });
    EXPECT_NE(error({{"op", "careless"}, {"n", "one"}}).find("bad request: "), std::string::npos);
    EXPECT_EQ(ok({{"op", "careless"}, {"n", 1}})["n"], 1);
    // The name already exists and is answered as not available until a module supplies it. Adding
    // an operation under that name takes the place of the refusal.
    driver->addOp("screenshot", [](const json&, json& answer) {
        answer["written"] = true;
        return Status{};
    });
    EXPECT_EQ(ok({{"op", "screenshot"}, {"path", "x.png"}})["written"], true);
}

} // namespace
} // namespace sq
