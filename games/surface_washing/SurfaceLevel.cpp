/*
 * Runs the two-step washing flow shared by both levels. A derived start calls startLevel first,
 * since createFoamTool needs the kit found there. Sensors then raise Count while a step flag is
 * set, and update compares it with the derived class's threshold. Reaching it in the foam step
 * leads through a timed hand-over into the wash step; reaching it in the wash step leads into
 * completion. The sequences switch the step flags, so their order decides when contacts count.
 */
#include "games/surface_washing/SurfaceLevel.h"

#include "games/surface_washing/SurfaceKit.h"
#include "games/surface_washing/SurfaceTip.h"
#include "platform/animation/scene/Animation.h"
#include "platform/core/Log.h"
#include "platform/particles/scene/ParticleSystem.h"
#include "platform/scene/Engine.h"
#include "platform/tween/Tweens.h"
#include "shell/Achievement.h"
#include "shell/KitList.h"

#include <string>

namespace sq {

namespace {

// The hand-over between the steps: the foam tool shrinks, the wash tool waits, then slides in.
constexpr float kFoamToolShrinkTime = 0.5f;
constexpr float kWashToolWait = 1.0f;
constexpr float kWashToolSlideTime = 1.0f;
// The wash step opens before the new tool has settled: its slide ends 1 + 1 = 2 s after it is
// made, while step2 comes on at 1.5 s.
constexpr float kHandOver = 1.5f;
// At the end the wash tool slides out and goes; the foam finishes six times as fast.
constexpr float kWashToolLeaveTime = 0.4f;
constexpr float kWashToolLife = 2.0f;
constexpr float kFinishingSpeed = 6.0f;

// ACTION on each object tagged TAG. The list is copied first: deactivating an object takes it out
// of its tag's list.
template <class Action> void forEachTagged(Scene& scene, const char* tag, Action action) {
    const std::vector<ObjectId> tagged = scene.findAllWithTag(tag);
    for (const ObjectId id : tagged) {
        action(scene.handle(id));
    }
}

} // namespace

// variant_ is kept as a reference, so the variant passed in has to outlive the controller.
SurfaceLevel::SurfaceLevel(const SurfaceVariant& variant)
    : LevelController(variant.level), variant_(variant) {}

void SurfaceLevel::onCreate() {
    Achievement::gameID = variant_.level;
}

// --- Start ---

void SurfaceLevel::startLevel() {
    loadAds();
    const SceneObject controller = scene().findWithTag("GameController");
    spawnKit_ = controller.getComponent<SurfaceKit>();
    tip_ = controller.getComponent<SurfaceTip>();
}

void SurfaceLevel::createFoamTool() {
    if (const SurfaceKit* spawnKit = kit()) {
        create(spawnKit->foamTool(), variant_.foamToolAt);
    }
}

SceneObject SurfaceLevel::createFromList(const std::vector<TemplateRef>& list, int index, Vec3 at,
                                         const char* listName) {
    const TemplateRef* element = kitElement(list, index);
    // An index outside the list and an unfilled element end the same way: a log line and an empty
    // handle for the caller.
    if (element == nullptr || element->empty()) {
        logLine(std::string(componentClass().name) + "." + listName + " has no element " +
                std::to_string(index) + " (it holds " + std::to_string(list.size()) +
                "): nothing is made for it; fill it in the scene");
        return {};
    }
    return create(*element, at);
}

// --- The progress check ---

void SurfaceLevel::update() {
    const int foam = foamThreshold();
    // Contacts past the threshold are dropped, not carried over: with a threshold of 5, a Count of
    // 6 still becomes 0, and the wash step counts from the start.
    if (step1 && foam > 0 && Count >= foam) {
        startSequence(setStep2Sequence());
        Count = 0;
    }
    const int wash = washThreshold();
    if (step2 && wash > 0 && Count >= wash) {
        startSequence(levelCompleteSequence());
        Count = 0;
    }
}

void SurfaceLevel::playCamera(const char* clip) {
    if (Animation* camera = scene().findWithTag("MainCamera").getComponent<Animation>()) {
        camera->play(clip);
    }
}

// --- The foam step ---

void SurfaceLevel::setStep1() {
    step1 = true;
    playCamera("CameraStart");
    killCloud();
}

// --- The hand-over and the wash step ---

Sequence SurfaceLevel::setStep2Sequence() {
    // With both step flags off, sensor entries during the hand-over add nothing to Count.
    step1 = false;
    forEachTagged(scene(), "Bubbles", [](SceneObject bubbles) {
        if (ParticleSystem* system = bubbles.getComponent<ParticleSystem>()) {
            system->play();
        }
    });

    Tweens* tweens = engine().facility<Tweens>();
    const SceneObject foamTool = scene().findByName(variant_.foamToolName);
    if (tweens != nullptr && foamTool) {
        tweens->scaleTo(foamTool, Vec3(0.0f), kFoamToolShrinkTime).ease(Ease::InCirc);
    }

    whoop();

    if (const SurfaceKit* spawnKit = kit()) {
        // The tool is made at its resting place because moveXFrom starts at washToolEnterX and
        // ends at the x the tool already has. Without the tween facility it simply stands there.
        const SceneObject washTool = create(spawnKit->washTool(), variant_.washToolAt);
        if (tweens != nullptr && washTool) {
            tweens->moveXFrom(washTool, variant_.washToolEnterX, kWashToolSlideTime)
                .delay(kWashToolWait)
                .ease(Ease::OutQuint);
        }
    }
    if (SurfaceTip* tip = tip_.get()) {
        tip->createTip2();
    }

    co_await waitSeconds(kHandOver);
    step2 = true;
}

void SurfaceLevel::whoop() {
    const SurfaceKit* spawnKit = kit();
    if (spawnKit == nullptr) {
        return;
    }
    create(spawnKit->whoop, Vec3(0.0f));
    // An empty confetti list leaves out the burst; the popup is still made.
    if (!spawnKit->confetti.empty()) {
        create(spawnKit->confetti[0], variant_.praiseConfettiAt);
    }
}

// --- Completion ---

Sequence SurfaceLevel::levelCompleteSequence() {
    step2 = false;
    levelComplete = true;

    forEachTagged(scene(), "Bubbles", [](SceneObject bubbles) {
        if (ParticleSystem* system = bubbles.getComponent<ParticleSystem>()) {
            system->stop();
            system->setSimulationSpeed(kFinishingSpeed);
        }
    });
    forEachTagged(scene(), "Dirt", [](SceneObject dirt) { dirt.setActive(false); });
    if (ParticleSystem* twinkles = scene().findByName("Twinkles").getComponent<ParticleSystem>()) {
        twinkles->play();
    }

    const SceneObject washTool = scene().findByName(variant_.washToolName);
    if (washTool) {
        if (Tweens* tweens = engine().facility<Tweens>()) {
            tweens->moveX(washTool, variant_.washToolLeaveX, kWashToolLeaveTime).ease(Ease::InQuad);
        }
        // Kept outside the tween check so that the tool goes even without the tween facility. With
        // it, 2 s leaves 1.6 s after the 0.4 s slide.
        scene().destroy(washTool, kWashToolLife);
    }

    co_await waitSeconds(0.0f);
    playCamera("CameraEnd");
    startClosingSequences();
}

} // namespace sq
