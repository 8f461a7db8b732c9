// The renderer in a scene, headless: the frame built from cameras and mesh renderers, picking
// through Camera, materials from content, contributors.
#include "platform/core/Euler.h"
#include "platform/core/Log.h"
#include "platform/render/scene/Camera.h"
#include "platform/render/scene/MainCameraProjection.h"
#include "platform/render/scene/MeshRenderer.h"
#include "platform/render/scene/RenderInstall.h"
#include "platform/render/scene/RenderSystem.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/ContentLibrary.h"
#include "tests/support/AllocationCounter.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace sq {
namespace {

// Moves its object to x = 5 in its start
class PlaceOnStart : public Component {
public:
    static void describe(ClassBuilder<PlaceOnStart>&) {}
    void start() override { object().setPosition(Vec3(5, 0, 0)); }
};

// In its start, makes an object with a renderer whose own start places it
class SpawnOnStart : public Component {
public:
    static void describe(ClassBuilder<SpawnOnStart>&) {}
    void start() override {
        // Both components are added while a start is running, so the starts of the new object are
        // still due when this one returns. That gap is what the tests using this class look at.
        SceneObject made = scene().createObject("Made");
        scene()
            .addComponent<MeshRenderer>(made, *ComponentRegistry::global().find("MeshRenderer"))
            ->setMaterials({{"Coral"}});
        scene().addComponent<PlaceOnStart>(made, *ComponentRegistry::global().find("PlaceOnStart"));
    }
};

std::unique_ptr<ContentLibrary> renderContent() {
    Status status;
    // A failed open is reported through a non-fatal expectation, so the caller still receives
    // whatever pointer came back. SQUEAKY_SOURCE_DIR makes the path independent of the working
    // directory.
    auto content = ContentLibrary::open(std::string(SQUEAKY_SOURCE_DIR) + "/tests/content/render", status);
    EXPECT_TRUE(status.ok()) << status.error;
    return content;
}

class RenderSceneTest : public testing::Test {
protected:
    // Without a backend the frames are built and can be read from system_->frame(), but are shown
    // nowhere. The render system is looked up after installRender, which puts it into the engine.
    // Logging to stderr is a switch for the whole process, so the destructor turns it on again for
    // the tests that follow.
    RenderSceneTest() : engine_(renderContent()) {
        setLogToStderr(false);
        engine_.setFixedFrameTime(true);
        installRender(engine_, nullptr);
        system_ = engine_.facility<RenderSystem>();
    }
    ~RenderSceneTest() override { setLogToStderr(true); }

    Scene& scene() { return engine_.scene(); }
    void frame() { engine_.runFrame(0.0f); }

    // The class name must be registered and must belong to T: find returns null for an unknown
    // name, and the result is dereferenced at once.
    template <class T> T* add(SceneObject object, const char* className) {
        return scene().addComponent<T>(object, *ComponentRegistry::global().find(className));
    }
    // Leaves the mesh at the component's default; a test that needs a particular one calls setMesh
    // on the result. Each material given adds one draw.
    MeshRenderer* renderer(const char* name, Vec3 position, std::vector<MaterialRef> materials) {
        SceneObject object = scene().createObject(name);
        object.setPosition(position);
        auto* meshRenderer = add<MeshRenderer>(object, "MeshRenderer");
        meshRenderer->setMaterials(std::move(materials));
        return meshRenderer;
    }
    // The default tag makes the camera a candidate for Camera::main; pass another tag to keep it
    // out.
    Camera* camera(const char* name, Vec3 position, Vec3 euler, const char* tag = "MainCamera") {
        SceneObject object = scene().createObject(name);
        object.setTag(tag);
        object.setPosition(position);
        object.setEulerAngles(euler);
        return add<Camera>(object, "Camera");
    }

    Engine engine_;
    // Borrowed from engine_, which owns it, so it is valid only as long as the engine.
    RenderSystem* system_ = nullptr;
    std::vector<std::string> calls_;
};

// A render texture has about the pixels the screen shows it at, and never more than 512 a side
TEST_F(RenderSceneTest, RenderTexturesFollowTheScreen) {
    // The sizes below the limit keep one ratio to the screen's width: 384/540 and 192/270 are both
    // about 0.71. The last row tells width from height: 0.71 of 960 is about 683, cut to 512,
    // while a size that followed the height of 540 would give 216.
    const struct {
        Vec2 screen;
        int side;
    } cases[] = {
        {{540, 960}, 384}, {{1080, 1920}, 512}, {{1440, 2560}, 512}, {{270, 480}, 192}, {{960, 540}, 512}};
    for (const auto& c : cases)
        EXPECT_EQ(RenderTextures::side(c.screen), c.side) << c.screen.x << "x" << c.screen.y;
    // Has to come before the texture is first asked for, because that first get fixes its size.
    engine_.input().setScreenSize({540, 960});
    const TextureHandle made = system_->renderTextures().get("SmallWindow");
    EXPECT_EQ(system_->renderTextures().size(made), Vec2(384, 384));
    engine_.input().setScreenSize({1080, 1920});
    EXPECT_EQ(system_->renderTextures().size(system_->renderTextures().get("SmallWindow")), Vec2(384, 384))
        << "made once, it keeps its size";
}

TEST_F(RenderSceneTest, SceneFromContentFillsTheFrame) {
    // loadScene only leaves the load pending; applyPendingLoad carries it out, so the frame below
    // already sees the new scene.
    engine_.loadScene(0);
    engine_.applyPendingLoad();
    frame();
    const RenderFrame& built = system_->frame();

    // The mirror camera draws into its texture; the main one (depth 1) after it, on the screen.
    ASSERT_EQ(built.cameras.size(), 2u);
    // Asking by name again gives the handle the camera already draws into, so this lookup makes no
    // second texture.
    const TextureHandle mirror = system_->renderTextures().get("MirrorView");
    EXPECT_EQ(built.cameras[0].target, mirror);
    EXPECT_FALSE(built.cameras[1].target.valid());
    EXPECT_FLOAT_EQ(built.cameras[1].camera.fovYDegrees, 50.0f);
    EXPECT_FLOAT_EQ(built.cameras[1].camera.viewport.width, 1080.0f);
    EXPECT_FLOAT_EQ(built.cameras[0].camera.viewport.width, 512.0f) << "the largest render texture";
    // 0xF7 is 247, so about 0.969 is expected. The tolerance is smaller than one step of an
    // eight-bit channel, about 0.004, so a neighbouring value would fail.
    EXPECT_NEAR(built.cameras[1].clearColor.b, 0xF7 / 255.0f, 1e-3f);

    // Three draws; the crate's stands where its object does, with its shadow on the floor under it.
    ASSERT_EQ(built.items.size(), 3u);
    const SceneObject crate = scene().findByName("Crate");
    // A draw item doesn't carry its object's name, so the crate's is found by its mesh. This needs
    // the crate to be the only rounded box in the test scene.
    const auto crateItem = std::find_if(built.items.begin(), built.items.end(), [&](const DrawItem& item) {
        return item.mesh == system_->assets().meshes.find("roundedBox");
    });
    ASSERT_NE(crateItem, built.items.end());
    EXPECT_EQ(crateItem->model, crate.localToWorld());
    const Material* coral = system_->assets().materials.get(crateItem->material);
    ASSERT_NE(coral, nullptr);
    EXPECT_NEAR(coral->baseColor().r, 1.0f, 1e-3f);
    ASSERT_EQ(built.shadows.size(), 1u);
    EXPECT_EQ(built.shadows[0].position, Vec3(1, 0, 0));
    EXPECT_FLOAT_EQ(built.shadows[0].radius, 0.6f);

    // The mirror's material shows the mirror camera's texture; water got its wave settings.
    EXPECT_EQ(engine_.facility<Materials>()->get("MirrorGlass")->mainTexture(), mirror);
    const Material* water = engine_.facility<Materials>()->get("Water");
    EXPECT_FLOAT_EQ(water->getFloat("_WaveSpeed"), 1.5f);
    EXPECT_FLOAT_EQ(water->getFloat("_GradientNoise"), 0.8f);
    EXPECT_TRUE(water->blended());
}

TEST_F(RenderSceneTest, RayThroughAPointsProjectionHitsIt) {
    // A camera turned and moved by a parent, so its world pose is derived.
    SceneObject rig = scene().createObject("Rig");
    rig.setPosition(Vec3(2, 1, -3));
    rig.setEulerAngles(Vec3(0, 30, 0));
    Camera* main = camera("Main Camera", Vec3(0), Vec3(0));
    main->object().setParent(rig, false);
    // The local pose is set after parenting, so it replaces whatever position and rotation
    // setParent left behind.
    main->object().setLocalPosition(Vec3(0, 4, -5));
    main->object().setLocalEulerAngles(Vec3(35, -10, 5));
    ASSERT_EQ(Camera::main(scene()), main);

    for (const Vec3 target : {Vec3(0, 0, 0), Vec3(1.5f, 0.25f, 2), Vec3(-3, 2, 6)}) {
        const Vec3 screen = main->worldToScreenPoint(target);
        EXPECT_GT(screen.z, 0.0f);
        const Camera::Ray ray = main->screenPointToRay(Vec2(screen));
        // The projection gives the distance along the ray to the point nearest the target, and the
        // length checked next is how far the ray misses it. This holds only while the ray's
        // direction has unit length.
        const float along = glm::dot(target - ray.origin, ray.direction);
        EXPECT_LT(glm::length(ray.origin + ray.direction * along - target), 1e-3f);
        // The z from worldToScreenPoint is the depth, so handing the whole vector back must return
        // the starting point, where a ray only fixes a line.
        EXPECT_LT(glm::length(main->screenToWorldPoint(screen) - target), 1e-3f);
    }
    // The view follows the screen size the input reports.
    engine_.input().setScreenSize(Vec2(540, 960));
    EXPECT_FLOAT_EQ(main->view().viewport.height, 960.0f);
}

TEST_F(RenderSceneTest, MainCameraIsTheEnabledOneTaggedMainCamera) {
    EXPECT_EQ(Camera::main(scene()), nullptr);
    camera("Side", Vec3(0), Vec3(0), "Untagged");
    EXPECT_EQ(Camera::main(scene()), nullptr);
    Camera* main = camera("Main Camera", Vec3(0), Vec3(0));
    EXPECT_EQ(Camera::main(scene()), main);
    main->setEnabled(false);
    EXPECT_EQ(Camera::main(scene()), nullptr);
    // Enabled again first, so that the inactive object is the only reason left for finding no
    // camera.
    main->setEnabled(true);
    main->object().setActive(false);
    EXPECT_EQ(Camera::main(scene()), nullptr);
}

TEST_F(RenderSceneTest, MaterialChangeIsSeenByEveryRendererUsingIt) {
    MeshRenderer* first = renderer("First", Vec3(0), {{"Coral"}});
    MeshRenderer* second = renderer("Second", Vec3(2, 0, 0), {{"Coral"}, {"Liquid"}});
    ASSERT_EQ(first->materialCount(), 1);
    ASSERT_EQ(second->materialCount(), 2);
    first->material(0)->setColor("_Color", Color{0, 1, 0, 1});
    EXPECT_EQ(second->material(0)->color("_Color"), (Color{0, 1, 0, 1}));
    EXPECT_EQ(engine_.facility<Materials>()->get("Coral"), second->material(0));
    // Index 2 is one past the second renderer's two materials and gives null.
    EXPECT_EQ(second->material(2), nullptr);
    EXPECT_NEAR(second->material(1)->liquidTint().g, 0.83f, 1e-4f);

    frame();
    // Each material draws the mesh once; both renderers point at the one shared material.
    ASSERT_EQ(system_->frame().items.size(), 3u);
    // Items 0 and 1 are the two Coral draws, one from each renderer, which leaves Liquid as item
    // 2.
    EXPECT_EQ(system_->frame().items[0].material, system_->frame().items[1].material);

    // Replaces the whole list: the second renderer goes from two draws to one, so with the first
    // renderer's draw the frame has two.
    second->setMaterials({{"Water"}});
    frame();
    EXPECT_EQ(system_->frame().items.size(), 2u);
    EXPECT_EQ(second->material(0)->kind(), MaterialKind::Water);
}

TEST_F(RenderSceneTest, OnlyActiveEnabledRenderersDraw) {
    MeshRenderer* kept = renderer("Kept", Vec3(0), {{"Coral"}});
    MeshRenderer* hidden = renderer("Hidden", Vec3(1, 0, 0), {{"Coral"}});
    MeshRenderer* switchedOff = renderer("Off", Vec3(2, 0, 0), {{"Coral"}});
    MeshRenderer* removed = renderer("Removed", Vec3(3, 0, 0), {{"Coral"}});
    hidden->object().setActive(false);
    switchedOff->setEnabled(false);
    scene().destroy(removed->object());
    frame(); // the removal happens at the end of this frame
    frame();
    ASSERT_EQ(system_->frame().items.size(), 1u);
    // Every renderer here stands at a different x, so the matrix shows which of the four is left.
    EXPECT_EQ(system_->frame().items[0].model, kept->object().localToWorld());

    hidden->object().setActive(true);
    switchedOff->setEnabled(true);
    frame();
    // The hidden and the disabled one return beside the kept one; the destroyed one does not.
    EXPECT_EQ(system_->frame().items.size(), 3u);
}

// An object made by another's start waits for its own start (the next frame) before it is drawn,
// so no frame shows it where it was made rather than where its start puts it
TEST_F(RenderSceneTest, ObjectsAreDrawnOnlyOnceTheirStartHasRun) {
    // The registry is shared by the whole process and another test registers the same classes, so
    // whichever runs first does it. Asking for one name is enough because the two are added
    // together.
    if (ComponentRegistry::global().find("PlaceOnStart") == nullptr) {
        ComponentRegistry::global().add<PlaceOnStart>("PlaceOnStart");
        ComponentRegistry::global().add<SpawnOnStart>("SpawnOnStart");
    }
    renderer("Here", Vec3(0), {{"Coral"}});
    add<SpawnOnStart>(scene().createObject("Spawner"), "SpawnOnStart");
    frame();
    ASSERT_EQ(system_->frame().items.size(), 1u) << "the made object waits for its start";
    frame();
    ASSERT_EQ(system_->frame().items.size(), 2u);
    // Column 3 of the matrix holds the translation. The object was made without a position of its
    // own, so x = 5 can only come from PlaceOnStart.
    EXPECT_EQ(Vec3(system_->frame().items[1].model[3]), Vec3(5, 0, 0)) << "drawn where its start put it";

    // One that waits on a disabled component is not hidden for ever: that start comes when it is enabled
    MeshRenderer* idle = renderer("Idle", Vec3(1, 0, 0), {{"Coral"}});
    // Disabled before any frame runs, so its start is not due and the renderer beside it must not
    // wait for it.
    add<PlaceOnStart>(idle->object(), "PlaceOnStart")->setEnabled(false);
    frame();
    // The three draws are Here, the object made by the spawner, and Idle.
    EXPECT_EQ(system_->frame().items.size(), 3u);
}

// Counts what a window would do with the frames it gets
class CountingBackend : public RenderBackend {
public:
    RenderAssets& assets() override { return assets_; }
    void drawFrame(const RenderFrame& frame) override { shown.push_back(frame.items.size()); }
    // Frames that are drawn but not shown arrive here, so the two counters together tell where
    // each frame went.
    void prepareFrame(const RenderFrame&) override { ++prepared; }
    Vec2 drawableSize() const override { return {540.0f, 960.0f}; }
    Status requestScreenshot(std::string) override { return Status::success(); }

    std::vector<size_t> shown; // the draws of each frame shown
    int prepared = 0;

private:
    RenderAssets assets_;
};

// A loaded scene is drawn once unshown, and its first frames stay unshown while a start made by
// another start is still due: the first frame shown has the made object placed. Before the run's
// first frame is shown there is nothing to draw behind, so nothing is drawn unshown.
TEST(RenderSceneLoad, TheFirstFrameShownHasEveryDueStartRun) {
    if (ComponentRegistry::global().find("PlaceOnStart") == nullptr) {
        ComponentRegistry::global().add<PlaceOnStart>("PlaceOnStart");
        ComponentRegistry::global().add<SpawnOnStart>("SpawnOnStart");
    }
    setLogToStderr(false);
    CountingBackend window;
    // Declared after the window so that it is destroyed first: the engine's renderer holds a
    // pointer to that backend.
    Engine engine(renderContent());
    engine.setFixedFrameTime(true);
    installRender(engine, &window);
    Scene& scene = engine.scene();
    RenderSystem& renderer = *engine.facility<RenderSystem>();
    // Each spawner needs two frames to settle: in the first its start makes the object, in the
    // second that object's own start places it. The spawner has no renderer, so it adds one draw
    // in all.
    const auto spawner = [&](const char* name) {
        scene.addComponent<SpawnOnStart>(scene.createObject(name),
                                         *ComponentRegistry::global().find("SpawnOnStart"));
    };

    // The run's first scene: held, not drawn
    spawner("Spawner");
    // Tells the renderer that a scene has been loaded without loading one. The spawner is added
    // before the call, as a loaded scene would already have its objects.
    renderer.sceneLoaded();
    engine.runFrame(0.0f);
    EXPECT_TRUE(window.shown.empty()) << "the made object's start is still due";
    engine.runFrame(0.0f);
    // The held frame left no entry, so the list has a single frame with a single draw, the made
    // object.
    EXPECT_EQ(window.shown, std::vector<size_t>{1});
    EXPECT_EQ(window.prepared, 0) << "no frame to draw behind yet";

    // Later frames are shown whatever waits: only a new scene's first ones are held
    spawner("Later");
    // The first of these two frames leaves an object waiting for its start, yet both are shown,
    // taking the count from one to three.
    engine.runFrame(0.0f);
    engine.runFrame(0.0f);
    EXPECT_EQ(window.shown.size(), 3u);

    // A scene loaded after that is drawn behind the last frame shown, its held frames too
    spawner("Next");
    renderer.sceneLoaded();
    // This draw comes from sceneLoaded itself, before any frame has run.
    EXPECT_EQ(window.prepared, 1) << "drawn once behind the last frame";
    // Runs the start of Next and leaves the made object's start due, so the frame goes to
    // prepareFrame and the shown count stays at three. The frame after it has nothing left to wait
    // for.
    engine.runFrame(0.0f);
    EXPECT_EQ(window.shown.size(), 3u) << "held";
    EXPECT_EQ(window.prepared, 2);
    engine.runFrame(0.0f);
    EXPECT_EQ(window.shown.size(), 4u);
    setLogToStderr(true);
}

TEST_F(RenderSceneTest, ObjectsMoveTheirDrawsAndShadowsFade) {
    MeshRenderer* ball = renderer("Ball", Vec3(0, 0.5f, 0), {{"Coral"}});
    ball->setMesh("sphere");
    ball->castShadow = true;
    // The shadow takes its height from this field and its x and z from the object, so it stays at
    // 0.1 however high the ball goes.
    ball->floorHeight = 0.1f;
    frame();
    ASSERT_EQ(system_->frame().shadows.size(), 1u);
    const float nearFloor = system_->frame().shadows[0].opacity;
    EXPECT_EQ(system_->frame().shadows[0].position, Vec3(0, 0.1f, 0));

    ball->object().setPosition(Vec3(1, 2.5f, 3));
    frame();
    EXPECT_EQ(Vec3(system_->frame().items[0].model[3]), Vec3(1, 2.5f, 3));
    EXPECT_EQ(system_->frame().shadows[0].position, Vec3(1, 0.1f, 3));
    EXPECT_LT(system_->frame().shadows[0].opacity, nearFloor);
    EXPECT_GT(system_->frame().shadows[0].opacity, 0.0f);
    // The ball has now been 0.4, 2.4 and 9.9 above its floor: the shadow weakens with height and
    // is fully gone at the last. It keeps its entry in the list, with opacity 0.
    ball->object().setPosition(Vec3(1, 10, 3));
    frame();
    EXPECT_EQ(system_->frame().shadows[0].opacity, 0.0f);
}

TEST_F(RenderSceneTest, BadNamesAreReportedAndDrawNothing) {
    MeshRenderer* teapot = renderer("Teapot", Vec3(0), {{"Coral"}});
    // The name is well formed but no such mesh exists, so it is accepted here and draws nothing.
    // The renderer below is the reverse case, a usable mesh with a material that can't be found.
    teapot->setMesh("teapot");
    renderer("Nothing", Vec3(0), {{"NoSuchMaterial"}});
    frame();
    EXPECT_TRUE(system_->frame().items.empty());

    struct Case {
        const char* material;
        const char* message;
    };
    // Each material fails for a different reason, and the message must name the key or value at
    // fault. In HugeFloat, 1e39 is an ordinary double but is beyond the largest float, about
    // 3.4e38, so it is refused rather than turned into infinity.
    const Case cases[] = {
        {"Misspelt", "\"colour\": unknown key"},
        {"BadFloat", "\"floats\": \"_WaveSpeed\": expected a number"},
        {"BadKind", "\"kind\": unknown material kind \"glass\""},
        {"NoSuchMaterial", "material \"NoSuchMaterial\""},
        {"HugeFloat", "\"floats\": \"_WaveSpeed\": expected a number from -3.4e38 to 3.4e38, got 1e+39"},
        {"HugeColor", "\"color\": expected a colour [r, g, b, a]"},
        {"PathPicture", "\"picture\": \"../../etc/passwd\" is not a resource name"},
    };
    for (const Case& c : cases) {
        // A new handle for every case, so one left over from an earlier round can't hide a failed
        // load that wrote to it.
        MaterialHandle handle;
        const Status status = engine_.facility<Materials>()->load(c.material, &handle);
        EXPECT_NE(status.error.find(c.message), std::string::npos) << status.error;
        EXPECT_FALSE(handle.valid());
    }
    MaterialHandle misspelt;
    // This material was already refused in the loop, so the second try also shows that a failed
    // load is reported again.
    const Status status = engine_.facility<Materials>()->load("Misspelt", &misspelt);
    EXPECT_NE(status.error.find("materials/Misspelt.json"), std::string::npos)
        << "names the file: " << status.error;

    // A mesh is named by the content's rules for names too; a refused name leaves the one before
    const FieldDesc* mesh = teapot->componentClass().field("mesh");
    NullFieldContext none;
    for (const char* name : {"../../etc/passwd", "~root", ".hidden", "a\\b", "box\x01"}) {
        EXPECT_FALSE(mesh->read(*teapot, name, none).ok()) << name;
        EXPECT_EQ(teapot->mesh, "teapot");
    }

    // The content check finds the broken files too.
    const std::vector<std::string> faults = engine_.content().checkAll();
    // NoSuchMaterial is left out because it has no file for the check to find.
    for (const char* broken : {"Misspelt", "BadFloat", "BadKind", "HugeFloat", "HugeColor", "PathPicture"}) {
        EXPECT_TRUE(std::any_of(faults.begin(), faults.end(), [&](const std::string& line) {
            return line.find(broken) != std::string::npos;
        })) << broken;
    }
}

class Recorder : public RenderContributor {
public:
    // Keeps a reference to the caller's list, so several recorders can write to one list and show
    // their order. The list must outlive them.
    Recorder(std::vector<std::string>& calls, const char* name) : calls_(calls), name_(name) {}
    void contribute(RenderFrame& frame, const CameraView& mainCamera) override {
        calls_.push_back(name_);
        seenPosition = mainCamera.position;
        // One quad for each call, so the number of quads in a frame equals the number of
        // contributors that ran.
        frame.interfaceQuads.push_back(InterfaceQuad{});
    }
    Vec3 seenPosition{0.0f};

private:
    std::vector<std::string>& calls_;
    const char* name_;
};

TEST_F(RenderSceneTest, ContributorsAddInOrderWithTheMainCamera) {
    std::vector<std::string> calls;
    Recorder particles(calls, "particles"), interface(calls, "interface");
    system_->addContributor(&particles);
    system_->addContributor(&interface);
    // A second add of the same pointer must not run it twice, nor move it behind the other one.
    system_->addContributor(&particles); // once is enough
    camera("Main Camera", Vec3(0, 2, -4), Vec3(10, 0, 0));
    frame();
    EXPECT_EQ(calls, (std::vector<std::string>{"particles", "interface"}));
    EXPECT_EQ(interface.seenPosition, Vec3(0, 2, -4));
    EXPECT_EQ(system_->frame().interfaceQuads.size(), 2u);

    system_->removeContributor(&particles);
    // Emptied so that the list holds only the calls of the next frame.
    calls.clear();
    frame();
    EXPECT_EQ(calls, (std::vector<std::string>{"interface"}));
    EXPECT_EQ(system_->frame().interfaceQuads.size(), 1u) << "each frame starts empty";
}

// Stands in for physics: spheres on objects, the nearest one along the ray is hit.
struct SphereWorld {
    std::vector<std::pair<SceneObject, float>> spheres;
    // Returns a default SceneObject when nothing is hit, which compares unequal to the objects
    // under test.
    SceneObject cast(const CameraView::Ray& ray) const {
        SceneObject nearest;
        float nearestDistance = 1e30f;
        for (const auto& [object, radius] : spheres) {
            const Vec3 toCentre = object.position() - ray.origin;
            // The distance along the ray to the point nearest the centre; Pythagoras then gives
            // the squared miss. From (0, 0, -5) looking along +z, a centre at (0, 0, 2) gives
            // along = 7 and a miss of 0. The direction must have unit length.
            const float along = glm::dot(toCentre, ray.direction);
            const float missSquared = glm::dot(toCentre, toCentre) - along * along;
            // A sphere whose centre lies behind the origin is passed over. Hits are ranked by the
            // nearest point to the centre, not by where the ray enters, which is enough for
            // spheres that stand well apart.
            if (along > 0.0f && missSquared <= radius * radius && along < nearestDistance) {
                nearest = object;
                nearestDistance = along;
            }
        }
        return nearest;
    }
};

TEST_F(RenderSceneTest, ProjectionForTheDriverUsesTheMainCamera) {
    ScreenProjection* projection = engine_.facility<ScreenProjection>();
    ASSERT_NE(projection, nullptr);
    SceneObject target = scene().createObject("Target");
    target.setPosition(Vec3(0.5f, 1, 2));
    Vec3 screen;
    // project answers with a plain bool, while tapPoint returns a status whose text says what is
    // missing.
    EXPECT_FALSE(projection->project(target, screen)) << "no main camera yet";
    Vec2 point;
    EXPECT_NE(projection->tapPoint(target, point).error.find("MainCamera"), std::string::npos);

    Camera* main = camera("Main Camera", Vec3(0, 1, -5), Vec3(0));
    ASSERT_TRUE(projection->project(target, screen));
    EXPECT_EQ(screen, main->worldToScreenPoint(target.position()));
    // Without physics the tap point is the projection itself.
    ASSERT_TRUE(projection->tapPoint(target, point).ok());
    EXPECT_EQ(point, Vec2(screen));

    SceneObject behind = scene().createObject("Behind");
    // The camera stands at z = -5 looking along +z, so z = -8 is three units behind it.
    behind.setPosition(Vec3(0, 1, -8));
    EXPECT_NE(projection->tapPoint(behind, point).error.find("behind the main camera"), std::string::npos);
    SceneObject aside = scene().createObject("Aside");
    // 50 to the side at a depth of 7 is about 82 degrees off the view axis, far outside the
    // picture.
    aside.setPosition(Vec3(50, 1, 2));
    EXPECT_NE(projection->tapPoint(aside, point).error.find("off screen"), std::string::npos);

    // The interface answers for its own elements.
    SceneObject button = scene().createObject("Button");
    // Both callbacks return nullopt for an object that isn't theirs, which hands the question on
    // to the main camera. The second one wraps a Status, so the interface can also claim an
    // element and still refuse the tap.
    engine_.facility<MainCameraProjection>()->setInterface(
        [button](SceneObject object) {
            return object == button ? std::optional<Vec2>(Vec2(540, 100)) : std::nullopt;
        },
        [button](SceneObject object, Vec2& at) -> std::optional<Status> {
            if (object != button) {
                return std::nullopt;
            }
            at = Vec2(540, 100);
            return Status::success();
        });
    ASSERT_TRUE(projection->project(button, screen));
    // An interface element has no depth, so z is 0.
    EXPECT_EQ(screen, Vec3(540, 100, 0));
    ASSERT_TRUE(projection->tapPoint(button, point).ok());
    EXPECT_EQ(point, Vec2(540, 100));
    // Asked again with the interface in place: an ordinary object must still be projected by the
    // camera.
    ASSERT_TRUE(projection->project(target, screen));
    EXPECT_EQ(screen, main->worldToScreenPoint(target.position()));
}

TEST_F(RenderSceneTest, TapPointFindsWhereTheObjectIsHitFirst) {
    ScreenProjection* projection = engine_.facility<ScreenProjection>();
    Camera* main = camera("Main Camera", Vec3(0, 0, -5), Vec3(0));
    SceneObject back = scene().createObject("Back");
    // Shield and back stand on the camera's axis at distances 5 and 7, so the middle of back is
    // seen through the middle of shield.
    back.setPosition(Vec3(0, 0, 2));
    SceneObject shield = scene().createObject("Shield");
    shield.setPosition(Vec3(0, 0, 0));
    SceneObject bare = scene().createObject("Bare");
    bare.setPosition(Vec3(1.5f, 2.5f, 1)); // nothing behind it
    SphereWorld world;
    // Captures the world by reference, so the spheres set for each case take effect without
    // installing the ray cast again.
    engine_.facility<MainCameraProjection>()->setRayCast(
        [&world](const CameraView::Ray& ray) { return world.cast(ray); });

    struct Case {
        const char* what;
        float backRadius, shieldRadius;
        SceneObject object;
        const char* error; // nullptr: a point is found
    };
    // Rays reach back up to a slope of about 1/7 = 0.14 off the axis. A shield of radius 0.1
    // blocks only about 0.1/5 = 0.02, so a point beside the middle works. With radii 0.5 and 2 it
    // is 0.07 against 0.4, and no ray gets past. Bare is never given a sphere, so no ray can hit
    // it.
    const Case cases[] = {
        {"in the clear", 1.0f, 0.0f, back, nullptr},
        {"half behind a small shield", 1.0f, 0.1f, back, nullptr},
        {"wholly behind a big shield", 0.5f, 2.0f, back, "covered by \"Shield\" (/Shield)"},
        {"without a collider", 1.0f, 0.0f, bare, "give it an enabled collider"},
    };
    for (const Case& c : cases) {
        world.spheres = {{back, c.backRadius}, {shield, c.shieldRadius}};
        Vec2 point(-1.0f);
        const Status status = projection->tapPoint(c.object, point);
        if (c.error == nullptr) {
            ASSERT_TRUE(status.ok()) << c.what << ": " << status.error;
            // Casts through the point found instead of expecting a fixed pixel, since any point
            // where the object is hit first will do.
            EXPECT_EQ(world.cast(main->screenPointToRay(point)), c.object) << c.what;
        } else {
            EXPECT_NE(status.error.find(c.error), std::string::npos) << c.what << ": " << status.error;
        }
    }
}

TEST_F(RenderSceneTest, SteadyFrameBuildsWithoutAllocating) {
    engine_.loadScene(0);
    engine_.applyPendingLoad();
    for (int i = 0; i < 20; ++i) {
        MeshRenderer* crate = renderer("Crate", Vec3(static_cast<float>(i), 0, 0), {{"Coral"}, {"Water"}});
        crate->castShadow = true;
    }
    Recorder contributor(calls_, "interface");
    system_->addContributor(&contributor);
    frame(); // the first frame sizes the lists
    // The recorder adds a name in each render below, and a growing list would be counted as an
    // allocation. Clearing keeps the capacity, so the three names fit.
    calls_.reserve(16);
    calls_.clear();
    // Counts from here on, so everything that sets up the scene and the lists has to come before
    // it.
    const AllocationCounter allocations;
    for (int i = 0; i < 3; ++i) {
        // Runs the render stage alone, so allocations in the other stages of a frame don't count.
        system_->runStage(FrameStage::Render);
    }
    EXPECT_EQ(allocations.count(), 0);
    // The loaded scene brings 3 draws and the 20 crates bring two each, one per material: 3 + 40 =
    // 43.
    EXPECT_EQ(system_->frame().items.size(), 43u);
}

TEST_F(RenderSceneTest, HeadlessScreenshotSaysWhatToDo) {
    // The fixture installs no backend, so nothing can take the picture, and the refusal has to
    // come back in the status.
    const Status status = system_->requestScreenshot("/tmp/shot.png");
    EXPECT_NE(status.error.find("not --headless"), std::string::npos) << status.error;
}

} // namespace
} // namespace sq
