/*
 * Builds scenes and template copies from JSON content folders and checks the objects, the create
 * calls, the log lines and the error texts that come out. The ContentTest cases use the "good"
 * folder as it is; the ContentErrorTest cases write or copy a folder under the temporary
 * directory, spoil something in it and open it afresh. Content is first opened through
 * ContentLibrary::open, then built by buildScene, instantiate or a scene load in the engine. The
 * journal of Probe calls and the trace buffer outlive a single engine, so tests empty them before
 * the part they measure.
 */
#include "platform/core/Euler.h"
#include "platform/core/Trace.h"
#include "tests/platform/scene/SceneFixture.h"

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace sq {
namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

// GoogleTest makes a new fixture for each test, so each starts with its own engine and an empty
// scene. A test that wants the scene from the files calls loadMain() first; the template tests
// build straight into the empty one.
class ContentTest : public SceneFixture {
protected:
    ContentTest() : SceneFixture(openContent("good")) {}

    // Scene 0 is the first entry of the build list. The ASSERT macros need a function that returns
    // void, and on failure they leave this helper, not the test that called it.
    void loadMain() { ASSERT_TRUE(engine_.content().buildScene(0, scene()).ok()); }
    // A path that leads nowhere gives null here, so a test can check the pointer before it reads
    // the fields.
    Probe* probeAt(const std::string& path) {
        const SceneObject object = scene().findByPath(path);
        return object.valid() ? object.getComponent<Probe>() : nullptr;
    }
};

TEST_F(ContentTest, SceneFieldsReferencesAndInactiveObjects) {
    loadMain();
    const Probe* controller = probeAt("/Controller");
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(controller->label, "main");
    EXPECT_EQ(controller->count, 2) << "2.0 is a whole number";
    EXPECT_EQ(controller->target, scene().findByPath("/Board/Slot1"));
    EXPECT_EQ(controller->targets, (std::vector<SceneObject>{scene().findByPath("/Board/Slot1"),
                                                             scene().findByPath("/Board/Slot2")}));
    EXPECT_EQ(scene().findWithTag("GameController"), controller->object());
    EXPECT_EQ(scene().findByPath("/Board").position(), Vec3(1, 2, 3));
    // Slot1 reports the same place as its parent Board: position() includes the placement of the
    // parents.
    EXPECT_EQ(scene().findByPath("/Board/Slot1").position(), Vec3(1, 2, 3));

    // Slot2 is inactive: not found, not created
    EXPECT_FALSE(scene().findByName("Slot2").valid());
    EXPECT_EQ(scene().findAllWithTag("Slot").size(), 1u);
    const Lines created = takeJournal();
    // A journal entry is the object's name, a colon and the call, so counting equal strings counts
    // the calls that one object received.
    EXPECT_EQ(std::count(created.begin(), created.end(), "Slot2:create"), 0);
    EXPECT_EQ(std::count(created.begin(), created.end(), "Slot1:create"), 1);
}

// An instance in a scene: its own name and placement, "set" overrides, nested templates, and
// references inside each template pointing into this copy
TEST_F(ContentTest, TemplateInstancesInAScene) {
    loadMain();
    const SceneObject crate = scene().findByPath("/BigCrate");
    ASSERT_TRUE(crate.valid());
    EXPECT_EQ(crate.position(), Vec3(5, 0, 0));
    // The instance carries its own name, BigCrate, while templateName() still tells which template
    // it was made from.
    EXPECT_EQ(crate.templateName(), "Crate");
    const Probe* crateProbe = crate.getComponent<Probe>();
    EXPECT_EQ(crateProbe->label, "crate");
    EXPECT_EQ(crateProbe->speed, 3.0f) << "the instance's set wins over the template's value";
    // The crate holds two objects called Lid, its own and the one in the nested box. The reference
    // has to reach the inner one, so the whole path counts and not just the last name.
    EXPECT_EQ(crateProbe->target, scene().findByPath("/BigCrate/Inner/Lid"));
    EXPECT_EQ(probeAt("/BigCrate/Lid")->label, "open");
    EXPECT_EQ(probeAt("/BigCrate/Inner")->label, "box");
    EXPECT_EQ(probeAt("/BigCrate/Inner")->target, scene().findByPath("/BigCrate/Inner/Lid"));
    EXPECT_EQ(probeAt("/BigCrate/Inner/Lid")->target, scene().findByPath("/BigCrate/Inner"))
        << "\".\" is the root of the template the reference was written in";
}

TEST_F(ContentTest, CopiesOfATemplateAreNamedPlacedAndPointIntoThemselves) {
    Trace::global().setBuffering(true);
    // The trace is shared by the whole process. Draining it here throws away events from earlier
    // work, so the list taken below holds only what happens from now on.
    Trace::global().drain();
    const SceneObject first =
        engine_.content().instantiate(scene(), TemplateRef{"Box"}, {1, 0, 0}, kIdentity);
    const SceneObject parent = scene().createObject("Shelf");
    const SceneObject second = engine_.content().instantiate(scene(), TemplateRef{"Box"}, {0, 0, 7},
                                                             quatFromEuler({0, 90, 0}), parent);
    const auto events = Trace::global().drain();
    // Switched off before the ASSERT lines: a failing ASSERT returns at once and would leave
    // buffering on for the tests that follow.
    Trace::global().setBuffering(false);

    ASSERT_TRUE(first.valid());
    ASSERT_TRUE(second.valid());
    EXPECT_EQ(first.name(), "Box(Clone)");
    EXPECT_EQ(first.position(), Vec3(1, 0, 0));
    EXPECT_EQ(second.parent(), parent);
    EXPECT_NEAR(second.position().z, 7.0f, 1e-5f);
    EXPECT_NEAR(second.eulerAngles().y, 90.0f, 1e-3f);
    // Each copy must point at its own Lid. The check that the two Lids differ is needed as well,
    // since a single shared Lid would satisfy both comparisons.
    EXPECT_EQ(first.getComponent<Probe>()->target, first.find("Lid"));
    EXPECT_EQ(second.getComponent<Probe>()->target, second.find("Lid"));
    EXPECT_NE(first.find("Lid"), second.find("Lid"));
    // Both copies got their create calls before instantiate returned
    EXPECT_EQ(takeJournal("Box(Clone):create").size(), 2u);

    std::vector<std::string> created;
    for (const auto& event : events) {
        if (event["kind"] == "create") {
            created.push_back(event["name"]);
        }
    }
    // Shelf was made while events were being gathered, yet it is not expected here, and neither
    // are the Lids: one create event for each copied box is the whole list.
    EXPECT_EQ(created, (Lines{"Box(Clone)", "Box(Clone)"}));
}

TEST_F(ContentTest, VariantStartsFromItsBaseWithItsOverrides) {
    const SceneObject red = engine_.content().instantiate(scene(), TemplateRef{"RedBox"}, {}, kIdentity);
    ASSERT_TRUE(red.valid());
    EXPECT_EQ(red.name(), "RedBox(Clone)");
    EXPECT_EQ(red.getComponent<Probe>()->label, "red");
    // The variant switches the Lid off, and the reference it takes over from Box must still lead
    // to the Lid of this copy.
    EXPECT_FALSE(red.find("Lid").activeSelf());
    EXPECT_EQ(red.getComponent<Probe>()->target, red.find("Lid"));
}

TEST_F(ContentTest, MissingTemplateCopyIsEmptyAndLogged) {
    // An unknown name gives back an invalid object instead of throwing, so callers have to check
    // valid(). Nothing half made may stay in the scene.
    EXPECT_FALSE(engine_.content().instantiate(scene(), TemplateRef{"Nope"}, {}, kIdentity).valid());
    EXPECT_EQ(scene().objectCount(), 0u);
}

// TIMES copies of OPEN, then of CLOSE: a document nested TIMES deep.
std::string nested(const std::string& open, int times, const std::string& close) {
    // For example nested("[", 3, "]") gives "[[[]]]". CLOSE must undo exactly one OPEN, as "]}"
    // does for an object with an open list of children. With "{"a": " the innermost value is
    // missing, so such a text is not valid JSON; the depth limit has to be reported ahead of that.
    std::string text;
    for (int i = 0; i < times; ++i) {
        text += open;
    }
    for (int i = 0; i < times; ++i) {
        text += close;
    }
    return text;
}

// Each broken file gives one message naming the file, the object path and the field, and leaves an
// empty scene behind: never half a scene
TEST(ContentErrorTest, BrokenFilesGiveOneExactMessageAndNothingIsBuilt) {
    // The JSON below names the class "Probe", which must be registered before a scene that uses it
    // can be built.
    Probe::registerClasses();
    setLogToStderr(false);
    const std::string good = std::string(SQUEAKY_SOURCE_DIR) + "/tests/content/scene/good";
    // The process id keeps two test runs on the same machine from deleting each other's folder.
    const fs::path folder = fs::temp_directory_path() / ("squeaky-content-" + std::to_string(::getpid()));
    const std::string dir = folder.string();
    // The path as the messages print it: the expected text of each case that breaks the scene file
    // starts with it.
    const std::string main = dir + "/scenes/Main.json";

    struct Case {
        const char* what;
        const char* file; // relative to the content folder
        // Replaces the whole file, so it has to be a complete document apart from the one mistake
        // under test.
        std::string text;
        // Compared in full, punctuation included: a change to the wording in the content code has
        // to be made here too.
        std::string message;
    };
    // A sound object placed ahead of the broken one, so that the failure comes when part of the
    // scene has already been read. That gives the checks for an empty scene and an empty journal
    // something to catch. The trailing comma lets the next object follow directly.
    const std::string okFirst = R"({"name": "Fine", "components": [{"class": "Probe"}]}, )";
    // An index in a message counts from zero and counts null entries: of the five targets, "Slot4"
    // is targets[4]. "/?" stands for an object whose name cannot be read. Numbers fail at
    // different stages: 1e400 does not fit a double, so parsing stops and no object path is known,
    // whereas 1e39 and 3.5e38 parse well but exceed the float limit of about 3.4e38, so the
    // message can name the field. In the same way 3000000000 is a whole number, but above
    // 2147483647.
    const Case cases[] = {
        {"unknown class", "scenes/Main.json",
         R"({"objects": [)" + okFirst + R"({"name": "A", "components": [{"class": "Nope"}]}]})",
         main + ": /A: no component class \"Nope\""},
        {"unknown field", "scenes/Main.json",
         R"({"objects": [)" + okFirst + R"({"name": "A", "components": [{"class": "Probe", "colour": 1}]}]})",
         main + ": /A/Probe: no field \"colour\" on Probe (fields: label, count, speed, target, targets)"},
        {"wrong value type", "scenes/Main.json",
         R"({"objects": [{"name": "A", "components": [{"class": "Probe", "speed": "fast"}]}]})",
         main + ": /A/Probe.speed: expected a number from -3.4e38 to 3.4e38, got \"fast\""},
        {"reference to a missing object", "scenes/Main.json",
         R"({"objects": [{"name": "GameController", "children": [{"name": "Slot0"}], "components": [
             {"class": "Probe", "targets": ["/GameController/Slot0", null, "/GameController/Slot0",
                                            "/GameController/Slot0", "Slot4"]}]}]})",
         main +
             ": /GameController/Probe.targets[4]: no object \"Slot4\" (paths in a scene start at its root, "
             "like \"/Root/Child\")"},
        {"missing template", "scenes/Main.json", R"({"objects": [{"template": "Nope", "name": "Thing"}]})",
         main + ": /Thing: no template \"Nope\" (expected " + dir + "/templates/Nope.json)"},
        {"template nesting itself", "templates/Loop.json",
         R"({"name": "Loop", "children": [{"template": "Loop"}]})",
         dir +
             "/templates/Loop.json: templates nest deeper than 16 levels (does a template contain itself?)"},
        {"name with ..", "scenes/Main.json", R"({"objects": [{"template": "../secret"}]})",
         main + ": /../secret: \"../secret\" is not a resource name (no \"..\", slashes or leading dots: "
                "names are looked up inside the content folder only)"},
        {"name with a slash", "scenes/Main.json", R"({"objects": [{"template": "sub/Box", "name": "B"}]})",
         main + ": /B: \"sub/Box\" is not a resource name (no \"..\", slashes or leading dots: names are "
                "looked up inside the content folder only)"},
        {"whole number out of range", "scenes/Main.json",
         R"({"objects": [{"name": "A", "components": [{"class": "Probe", "count": 3000000000}]}]})",
         main + ": /A/Probe.count: expected a whole number from -2147483648 to 2147483647, got 3000000000"},
        {"fraction for a whole number", "scenes/Main.json",
         R"({"objects": [{"name": "A", "components": [{"class": "Probe", "count": 1.5}]}]})",
         main + ": /A/Probe.count: expected a whole number, got 1.5"},
        {"wrong active type", "scenes/Main.json", R"({"objects": [{"name": "A", "active": 1}]})",
         main + ": /A.active: expected true or false"},
        {"unknown object key", "scenes/Main.json", R"({"objects": [{"name": "A", "postion": [0, 0, 0]}]})",
         main + ": /A: unknown key \"postion\""},
        {"unknown key in a variant", "templates/Loop.json", R"({"base": "Box", "postion": [0, 0, 0]})",
         dir + "/templates/Loop.json: unknown key \"postion\""},
        {"variant name that is not a string", "templates/Loop.json", R"({"base": "Box", "name": 5})",
         dir + "/templates/Loop.json: \"name\" must be a string, got 5"},
        {"template name that is not a string", "templates/Loop.json", R"({"name": 5})",
         dir + "/templates/Loop.json: /?: \"name\" must be a string, got 5"},
        {"child name that is not a string", "scenes/Main.json",
         R"({"objects": [{"name": "A", "children": [{"name": {"x": 1}}]}]})",
         main + ": /A/?: \"name\" must be a string, got {\"x\":1}"},
        {"instance name that is not a string", "scenes/Main.json",
         R"({"objects": [{"template": "Box", "name": [1]}]})",
         main + ": /?: \"name\" must be a string, got [1]"},
        {"children of a variant that are not a list", "templates/Loop.json",
         R"({"base": "Box", "children": {"name": "X"}})",
         dir + "/templates/Loop.json: /Box.children: expected a list"},
        {"number beyond a double", "scenes/Main.json",
         R"({"objects": [{"name": "A", "components": [{"class": "Probe", "count": 1e400}]}]})",
         main +
             ": a number out of range ([json.exception.out_of_range.406] number overflow parsing '1e400')"},
        {"number beyond a float", "scenes/Main.json",
         R"({"objects": [{"name": "A", "components": [{"class": "Probe", "speed": -1e39}]}]})",
         main + ": /A/Probe.speed: expected a number from -3.4e38 to 3.4e38, got -1e+39"},
        {"position beyond a float", "scenes/Main.json",
         R"({"objects": [{"name": "A", "position": [0, 1e39, 0]}]})",
         main + ": /A.position: expected a list of 3 numbers, each a number from -3.4e38 to 3.4e38, got "
                "[0,1e+39,0]"},
        {"variant scale beyond a float", "templates/Loop.json", R"({"base": "Box", "scale": [1, 1, 3.5e38]})",
         dir +
             "/templates/Loop.json: /Box.scale: expected a list of 3 numbers, each a number from -3.4e38 to "
             "3.4e38, got [1,1,3.5e+38]"},
        {"set value beyond a float", "scenes/Main.json",
         R"({"objects": [{"template": "Box", "set": {"#Probe.speed": 1e39}}]})",
         main + ": /Box.set /Box/Probe.speed: expected a number from -3.4e38 to 3.4e38, got 1e+39"},
        {"children nested 5,000 deep", "templates/Loop.json",
         nested(R"({"name": "N", "children": [)", 5000, "]}"),
         dir + "/templates/Loop.json: arrays and objects nest deeper than 128 levels"},
        {"a deep position", "scenes/Main.json",
         R"({"objects": [{"name": "A", "position": )" + nested("[", 100000, "]") + "}]}",
         main + ": arrays and objects nest deeper than 128 levels"},
        {"a deep comment", "scenes/Main.json",
         R"({"comment": )" + nested("{\"a\": ", 100000, "}") + R"(, "objects": []})",
         main + ": arrays and objects nest deeper than 128 levels"},
        {"name starting with ~", "scenes/Main.json", R"({"objects": [{"template": "~root", "name": "B"}]})",
         main + ": /B: \"~root\" is not a resource name (no \"..\", slashes or leading dots: names are "
                "looked up inside the content folder only)"},
        {"name starting with a dot", "scenes/Main.json",
         R"({"objects": [{"template": ".hidden", "name": "B"}]})",
         main + ": /B: \".hidden\" is not a resource name (no \"..\", slashes or leading dots: names are "
                "looked up inside the content folder only)"},
        {"name with a backslash", "scenes/Main.json", R"({"objects": [{"template": "a\\b", "name": "B"}]})",
         main + ": /B: \"a\\b\" is not a resource name (no \"..\", slashes or leading dots: names are "
                "looked up inside the content folder only)"},
        {"name with a control character", "scenes/Main.json",
         R"({"objects": [{"template": "Box\u0007", "name": "B"}]})",
         main + ": /B: a resource name with a control character"},
        {"asset bindings not an object", "scenes/Main.json", R"({"assets": [], "objects": []})",
         main + ": assets: expected an object (a scene binds names per kind folder: \"assets\": {\"clips\": "
                "{\"CameraStart\": \"MyCameraStart\"}})"},
        {"binding of an unknown kind folder", "scenes/Main.json",
         R"({"assets": {"sounds": {"Ding": "Box"}}, "objects": []})",
         main + ": assets.sounds: not a kind folder (one of templates, materials, clips, animsets, pictures, "
                "particles)"},
        {"kind folder's bindings not an object", "scenes/Main.json",
         R"({"assets": {"templates": ["Box"]}, "objects": []})",
         main +
             ": assets.templates: expected {\"<name>\": \"<file name>\", ...} (a scene binds names per kind "
             "folder: \"assets\": {\"clips\": {\"CameraStart\": \"MyCameraStart\"}})"},
        {"bound name not a resource name", "scenes/Main.json",
         R"({"assets": {"templates": {"../Box": "Box"}}, "objects": []})",
         main + ": assets.templates.../Box: \"../Box\" is not a resource name (no \"..\", slashes or leading "
                "dots: names are looked up inside the content folder only)"},
        {"binding target not a string", "scenes/Main.json",
         R"({"assets": {"templates": {"Crate": 3}}, "objects": []})",
         main + ": assets.templates.Crate: expected the file name of a template, got 3"},
        {"binding target not a resource name", "scenes/Main.json",
         R"({"assets": {"templates": {"Crate": "sub/Box"}}, "objects": []})",
         main + ": assets.templates.Crate: \"sub/Box\" is not a resource name (no \"..\", slashes or leading "
                "dots: names are looked up inside the content folder only)"},
        {"binding to a missing file", "scenes/Main.json",
         R"({"assets": {"templates": {"Crate": "Nope"}}, "objects": []})",
         main + ": assets.templates.Crate: no template \"Nope\" (expected " + dir + "/templates/Nope.json)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from a new copy. Otherwise the broken Loop.json of one case would still
        // be there for the next.
        fs::remove_all(folder);
        fs::copy(good, folder, fs::copy_options::recursive);
        // The stream is a temporary: it is flushed and closed at the end of this statement, before
        // the folder is opened below.
        std::ofstream(folder / c.file) << c.text;
        // buildScene(0) builds Main, so a case that breaks the Loop template needs a Main that
        // uses it.
        if (std::string(c.file) != "scenes/Main.json") {
            std::ofstream(main) << R"({"objects": [{"template": "Loop"}]})";
        }
        Status status;
        Engine engine(ContentLibrary::open(dir, status));
        // Opening must succeed even with the broken file in place; the mistake is reported when
        // the scene is built.
        ASSERT_TRUE(status.ok()) << status.error;
        // The journal is shared by all the cases. Cleared just before the build, it can hold only
        // calls made by this one.
        journal().clear();

        const Status built = engine.content().buildScene(0, engine.scene());
        EXPECT_EQ(built.error, c.message);
        EXPECT_EQ(engine.scene().objectCount(), 0u);
        EXPECT_TRUE(journal().empty()) << "no create call for a scene that was taken back";
    }

    // Malformed JSON names the file; a scene load that cannot parse leaves the running scene
    fs::remove_all(folder);
    // Main is whole again in this copy and only Game1 is broken, so one scene can run while the
    // other is refused.
    fs::copy(good, folder, fs::copy_options::recursive);
    std::ofstream(dir + "/scenes/Game1.json") << "{\"objects\": [";
    Status status;
    Engine engine(ContentLibrary::open(dir, status));
    engine.setFixedFrameTime(true);
    const Status broken = engine.content().canBuildScene(1);
    // rfind with position 0 can match only at the very start, so this asks whether the text begins
    // with the prefix. What follows the bracket is left open.
    EXPECT_EQ(broken.error.rfind(dir + "/scenes/Game1.json: not valid JSON (", 0), 0u) << broken.error;
    engine.loadScene("Main");
    // Carries out the load of Main at once, without a frame, so that a scene is running when Game1
    // is asked for.
    engine.applyPendingLoad();
    engine.loadScene("Game1");
    // The load of Game1 is taken up during this frame. It fails, and both the scene name and the
    // objects must still be those of Main.
    engine.runFrame(0.0f);
    EXPECT_EQ(engine.sceneName(), "Main");
    EXPECT_TRUE(engine.scene().findByName("Controller").valid());

    // A scene that parses but cannot be built leaves the running scene too
    std::ofstream(dir + "/scenes/Game1.json")
        << R"({"objects": [{"name": "A", "components": [{"class": "Nope"}]}]})";
    // Opened anew after the file was rewritten: the first engine's library was opened while
    // Game1.json was still cut short. Game1 now parses, and it is the unknown class that stops it.
    Engine second(ContentLibrary::open(dir, status));
    second.setFixedFrameTime(true);
    second.loadScene("Main");
    second.applyPendingLoad();
    second.loadScene("Game1");
    second.runFrame(0.0f);
    EXPECT_EQ(second.sceneName(), "Main");
    EXPECT_TRUE(second.scene().findByName("Controller").valid());

    // The same verdicts, each time asked, when the trial builds go ahead on a thread; scenes out of
    // the build list are refused as before
    Engine ahead(ContentLibrary::open(dir, status));
    ahead.content().checkScenesAhead(0);
    // Scene 1 is asked for twice because a verdict must not be used up by the first answer. Scene
    // 0 can be built, while 2 and -1 lie just outside the two ends of the build list.
    for (const int index : {1, 1, 0, 2, -1}) {
        SCOPED_TRACE(index);
        // The second engine never called checkScenesAhead, so its answers serve as the measure:
        // the same error text, whichever way the verdict was reached.
        EXPECT_EQ(ahead.content().canBuildScene(index).error, second.content().canBuildScene(index).error);
    }
    fs::remove_all(folder);
}

TEST(ContentErrorTest, BrokenBuildListNamesTheFile) {
    const fs::path folder = fs::temp_directory_path() / ("squeaky-build-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    // The folder gets a build.json and nothing else, so these refusals have to come from reading
    // the build list, not from a scene file.
    fs::create_directories(folder);
    // The second string is what must follow the path of build.json. Entries count from zero, so in
    // ["Main", 3] the number is scenes[1]. The last text opens 1000 lists, far past the limit of
    // 128 levels.
    const std::pair<std::string, std::string> cases[] = {
        {R"({"scenes": []})", ": expected {\"scenes\": [\"Main\", \"Game1\", ...]}"},
        {R"({"scenes": ["Main", 3]})", ": scenes[1]: expected a scene name"},
        {R"({"scenes": ["../Main"]})", ": scenes[0]: \"../Main\" is not a resource name"},
        {R"({"scenes": ["Main"], "scene": ["Game1"]})",
         ": unknown key \"scene\" (the build list has \"scenes\" and an optional \"comment\")"},
        {"{\"scenes\": " + std::string(1000, '[') + std::string(1000, ']') + "}",
         ": arrays and objects nest deeper than 128 levels"},
    };
    for (const auto& [text, message] : cases) {
        // Opening the stream for writing empties the file first, so the text of the case before is
        // gone and the folder can be used again.
        std::ofstream(folder / "build.json") << text;
        Status status;
        // A refused folder gives a null library, with the reason in the status.
        EXPECT_EQ(ContentLibrary::open(folder.string(), status), nullptr);
        // Only the beginning is compared: the text may go on after the part given in the table.
        EXPECT_EQ(status.error.rfind((folder / "build.json").string() + message, 0), 0u) << status.error;
    }
    Status status;
    EXPECT_EQ(ContentLibrary::open((folder / "missing").string(), status), nullptr);
    // With no folder at all, the message has to name the option that chooses it.
    EXPECT_NE(status.error.find("--content"), std::string::npos);
    fs::remove_all(folder);
}

// A file that cannot be followed (a symbolic link to itself) is one log line, and the rest of the
// content opens and builds
TEST(ContentErrorTest, ASymbolicLinkLoopIsLoggedAndSkipped) {
    Probe::registerClasses();
    const fs::path folder = fs::temp_directory_path() / ("squeaky-loop-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::copy(std::string(SQUEAKY_SOURCE_DIR) + "/tests/content/scene/good", folder,
             fs::copy_options::recursive);
    // The target is relative to the folder the link lies in, so Loop.json points at itself.
    // Whoever opens it is sent round until the system gives up with the error text expected below.
    fs::create_symlink("Loop.json", folder / "templates" / "Loop.json");
    Trace::global().setBuffering(true);
    Trace::global().drain();
    // This silences stderr only. The same log lines still reach the trace buffer, which is where
    // the test reads them.
    setLogToStderr(false);
    Status status;
    Engine engine(ContentLibrary::open(folder.string(), status));
    setLogToStderr(true);
    ASSERT_TRUE(status.ok()) << status.error;
    Lines logged;
    for (const nlohmann::json& event : Trace::global().drain()) {
        // value() gives an empty string for an event without a kind, so it is passed over. Plain
        // [] must not be used for a key that may be missing from a const object.
        if (event.value("kind", "") == "log") {
            logged.push_back(event["text"].get<std::string>());
        }
    }
    Trace::global().setBuffering(false);
    // The whole list is compared, so a second log line would fail the test just as a missing one
    // would.
    EXPECT_EQ(logged, Lines{(folder / "templates" / "Loop.json").string() +
                            ": skipped, it cannot be opened (Too many levels of symbolic links)"});
    // The skipped file counts as absent, not as broken: the library does not offer Loop, and
    // checkAll() has no complaint about it.
    EXPECT_FALSE(engine.content().hasAsset(AssetKind::Template, "Loop"));
    EXPECT_TRUE(engine.content().checkAll().empty());
    EXPECT_TRUE(engine.content().buildScene(0, engine.scene()).ok());
    // Removes the link itself without following it, so the loop does no harm here.
    fs::remove_all(folder);
}

} // namespace
} // namespace sq
