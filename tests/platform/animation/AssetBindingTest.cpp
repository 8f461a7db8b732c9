// Scenes of one run that bind the same names to files of their own (tests/content/bindings):
// Left and Right each bind "Slide", "Mood", "Paint", "Badge" and "Prop" to their own clip,
// animation set, material, picture and template; Plain binds nothing and plays the file "Slide".
// What each scene plays, paints and copies is its own, in whatever order they load, though the
// facilities' caches outlive the scenes.
#include "AnimationFakes.h"
#include "platform/animation/scene/Animation.h"
#include "platform/animation/scene/Animator.h"
#include "platform/animation/scene/InstallAnimation.h"
#include "platform/render/scene/MeshRenderer.h"
#include "platform/render/scene/RenderInstall.h"
#include "platform/scene/ContentLibrary.h"
#include "platform/scene/Engine.h"
#include "platform/ui/scene/InstallUi.h"
#include "platform/ui/scene/UISystem.h"

#include <gtest/gtest.h>

namespace sq {
namespace {

TEST(AssetBindingTest, EachSceneGetsItsOwnAssetOfABoundName) {
    test::LogCapture log;
    Status status;
    Engine engine(ContentLibrary::open(SQUEAKY_SOURCE_DIR "/tests/content/bindings", status));
    ASSERT_TRUE(status.ok()) << status.error;
    installRender(engine, nullptr);
    installUi(engine);
    installAnimation(engine);
    engine.setFixedFrameTime(true);

    struct Case {
        const char* scene;
        float slideEnd;    // where its "Slide" leaves the slider
        const char* state; // the default state of its "Mood"
        float red;         // of its "Paint"
        float badgeWidth;  // of its "Badge"
        const char* part;  // the child of its "Prop"
    };
    // Left again after Right: the clip, set, material and picture cached for Left are found again
    const Case cases[] = {
        {"Left", 2.0f, "Calm", 1.0f, 10.0f, "LeftPart"},
        {"Right", 3.0f, "Busy", 0.0f, 20.0f, "RightPart"},
        {"Left", 2.0f, "Calm", 1.0f, 10.0f, "LeftPart"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        engine.loadScene(std::string_view(c.scene));
        engine.applyPendingLoad();
        ASSERT_EQ(engine.sceneName(), c.scene);
        Scene& scene = engine.scene();
        Trace::global().drain();
        for (int i = 0; i < 40; ++i) {
            engine.runFrame(0.0f);
        }

        // The clip plays under the name the scene's objects use, from the bound file
        const SceneObject slider = scene.findByName("Slider");
        EXPECT_FLOAT_EQ(slider.localPosition().x, c.slideEnd);
        EXPECT_EQ(slider.getComponent<Animation>()->currentClip(), "Slide");
        int slideStarts = 0;
        for (const nlohmann::json& event : Trace::global().drain()) {
            slideStarts += event.value("kind", "") == "clip" && event.value("clip", "") == "Slide" ? 1 : 0;
        }
        EXPECT_EQ(slideStarts, 2) << "the slider's clip and the figure's state clip, traced as \"Slide\"";

        // The animation set's own states, whose clip name goes through the bindings as well
        const SceneObject figure = scene.findByName("Figure");
        EXPECT_EQ(figure.getComponent<Animator>()->currentState(), c.state);
        EXPECT_FLOAT_EQ(figure.localPosition().x, c.slideEnd);

        const Material* paint = scene.findByName("Wall").getComponent<MeshRenderer>()->material(0);
        ASSERT_NE(paint, nullptr);
        EXPECT_FLOAT_EQ(paint->color(Material::kColor).r, c.red);

        const UiPicture* badge = engine.facility<UISystem>()->picture(PictureRef{"Badge"});
        ASSERT_NE(badge, nullptr);
        EXPECT_FLOAT_EQ(badge->size.x, c.badgeWidth);

        // The template, placed by the scene file and copied while the scene runs
        EXPECT_TRUE(scene.findByName("Prop").find(c.part).valid());
        const SceneObject copy =
            engine.content().instantiate(scene, TemplateRef{"Prop"}, Vec3(0.0f), kIdentity);
        ASSERT_TRUE(copy.valid());
        EXPECT_EQ(copy.name(), "Prop(Clone)");
        EXPECT_TRUE(copy.find(c.part).valid());
    }

    // A scene that binds nothing has the file of the name itself
    engine.loadScene(std::string_view("Plain"));
    engine.applyPendingLoad();
    for (int i = 0; i < 40; ++i) {
        engine.runFrame(0.0f);
    }
    EXPECT_FLOAT_EQ(engine.scene().findByName("Slider").localPosition().x, 1.0f);
    EXPECT_EQ(engine.content().resolve(AssetKind::Clip, "Slide"), "Slide");
    EXPECT_FALSE(engine.content().hasAsset(AssetKind::Template, "Prop"));
}

} // namespace
} // namespace sq
