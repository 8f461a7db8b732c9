// The window's frame source on SDL's offscreen driver, fed with SDL events as a desktop would send
// them: the mouse as the primary pointer and touch 0, fingers as touches 1 to 9, the arrow keys,
// pixel positions from the bottom-left, the pause while the window is in the background, and the
// ways a run ends.
#include "app/window/SdlFrameSource.h"

#include "app/Modules.h"
#include "app/window/WindowPause.h"
#include "platform/render/sdl/WindowBackend.h"
#include "platform/scene/ContentLibrary.h"
#include "platform/scene/Engine.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

namespace sq {
namespace {

const std::string kContent = SQUEAKY_SOURCE_DIR "/tests/content/desktop";

// Stands in for the services' system, which starts every frame's pause from the adverts (none here).
struct NoAdvert final : EngineSystem {
    explicit NoAdvert(Engine& engine) : engine(engine) {}
    // Clears the pause in each frame before WindowPause has its turn, so a pause from an earlier
    // frame does not linger once the window is back.
    void runStage(FrameStage) override { engine.setPaused(false); }
    Engine& engine;
};

struct WindowFrames : testing::Test {
    void SetUp() override {
        WindowSettings settings;
        settings.offscreen = true;
        ASSERT_TRUE(WindowBackend::open(settings, &window).ok());
        Status status;
        engine = std::make_unique<Engine>(ContentLibrary::open(kContent, status));
        ASSERT_TRUE(status.ok()) << status.error;
        // The engine gets a plain pointer and the fixture stays the owner, so the window has to
        // outlive the engine.
        engine->setFacility<RenderBackend>(window.get());
        installModules(*engine);
        engine->loadScene(0);
        engine->applyPendingLoad();
        source = std::make_unique<SdlFrameSource>(*window, *engine, SdlFrameSourceSettings{});
        // NoAdvert is added before WindowPause in the same stage. The other way round, it would
        // clear the pause that the window had just asked for.
        engine->addSystem(std::make_unique<NoAdvert>(*engine), {FrameStage::Services});
        engine->addSystem(std::make_unique<WindowPause>(*engine, *source), {FrameStage::Services});
        // SDL keeps one event queue for the whole process. Emptying it drops what opening the
        // window put there, so a test sees only the events it pushes.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    // Takes things down in the reverse order of their creation: the source refers to the engine
    // and the window, and the engine to the window. It also runs when an ASSERT stopped SetUp
    // halfway, where resetting an empty pointer does nothing.
    void TearDown() override {
        source.reset();
        engine.reset();
        window.reset();
    }

    // One frame of the loop; false when the source ended the run.
    bool frame() {
        // A frame that ends the run does not reach the engine, so game time stays where it was.
        float seconds = 0.0f;
        if (!source->nextFrame(seconds)) {
            return false;
        }
        engine->runFrame(seconds);
        return true;
    }
    Uint32 windowId() const { return SDL_GetWindowID(window->window().sdlWindow()); }
    // SDL copies the event into its queue and returns 1; 0 means an event filter dropped it. A
    // failure here leaves only this helper, and the test goes on.
    void push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }
    // Positions are window coordinates from the top-left, as SDL reports them; turning them over
    // is the source's work.
    void mouseButton(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        e.button.windowID = windowId();
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.x = x;
        e.button.y = y;
        push(e);
    }
    void mouseMotion(int x, int y) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.windowID = windowId();
        // Marks the left button as held during the movement, as SDL does for a drag.
        e.motion.state = SDL_BUTTON_LMASK;
        e.motion.x = x;
        e.motion.y = y;
        push(e);
    }
    // SDL gives finger positions as fractions of the window from 0 to 1, with y downwards, and not
    // in pixels as for the mouse.
    void finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        push(e);
    }
    void key(Uint32 type, SDL_Keycode code) {
        SDL_Event e{};
        e.type = type;
        e.key.windowID = windowId();
        e.key.keysym.sym = code;
        push(e);
    }
    void windowEvent(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.windowID = windowId();
        e.window.event = what;
        push(e);
    }

    std::unique_ptr<WindowBackend> window;
    std::unique_ptr<Engine> engine;
    std::unique_ptr<SdlFrameSource> source;
};

TEST_F(WindowFrames, TheMouseIsTouchZeroInDrawablePixelsFromTheBottomLeft) {
    ASSERT_TRUE(frame());
    const Input& input = engine->input();
    EXPECT_EQ(input.screenSize(), Vec2(540.0f, 960.0f));

    // The window's point (100, 200) from the top-left is the pixel centre (100.5, 759.5).
    mouseButton(SDL_MOUSEBUTTONDOWN, 100, 200);
    ASSERT_TRUE(frame());
    EXPECT_TRUE(input.pointerPressed());
    EXPECT_EQ(input.pointerPosition(), Vec2(100.5f, 759.5f));
    ASSERT_EQ(input.touches().size(), 1u);
    EXPECT_EQ(input.touches()[0].finger, 0);
    EXPECT_EQ(input.touches()[0].phase, TouchPhase::Began);

    mouseMotion(130, 180);
    ASSERT_TRUE(frame());
    ASSERT_EQ(input.touches().size(), 1u);
    EXPECT_EQ(input.touches()[0].phase, TouchPhase::Moved);
    // From (100, 200) to (130, 180) in the window is 30 to the right and 20 up; the smaller window
    // y gives a positive delta.
    EXPECT_EQ(input.touches()[0].delta, Vec2(30.0f, 20.0f)) << "movement in pixels, y up";

    mouseButton(SDL_MOUSEBUTTONUP, 130, 180);
    ASSERT_TRUE(frame());
    EXPECT_TRUE(input.pointerReleased());
    EXPECT_FALSE(input.pointerHeld());
}

TEST_F(WindowFrames, FingersAreTouchesFromOneAndTheArrowKeysAreHeld) {
    ASSERT_TRUE(frame());
    const Input& input = engine->input();
    finger(SDL_FINGERDOWN, 7001, 0.25f, 0.75f);
    finger(SDL_FINGERDOWN, 7002, 0.5f, 0.5f);
    key(SDL_KEYDOWN, SDLK_LEFT);
    ASSERT_TRUE(frame());
    ASSERT_EQ(input.touches().size(), 2u);
    EXPECT_EQ(input.touches()[0].finger, 1);
    // 0.25 * 540 = 135 across, and (1 - 0.75) * 960 = 240 up from the bottom.
    EXPECT_EQ(input.touches()[0].position, Vec2(135.0f, 240.0f));
    EXPECT_EQ(input.touches()[1].finger, 2);
    EXPECT_FALSE(input.pointerHeld()) << "a finger is not the mouse";
    EXPECT_TRUE(input.keyHeld(Key::Left));

    // The first finger lifts; a new one takes the free touch 1 again.
    finger(SDL_FINGERUP, 7001, 0.25f, 0.75f);
    key(SDL_KEYUP, SDLK_LEFT);
    ASSERT_TRUE(frame());
    // The lift had a frame of its own before this, so touch 1 is free again. The second finger is
    // still down and keeps touch 2, which makes two touches.
    finger(SDL_FINGERDOWN, 7003, 0.1f, 0.1f);
    ASSERT_TRUE(frame());
    ASSERT_EQ(input.touches().size(), 2u);
    EXPECT_EQ(input.touches()[0].finger, 1);
    EXPECT_EQ(input.touches()[0].phase, TouchPhase::Began);
    EXPECT_FALSE(input.keyHeld(Key::Left));
}

TEST_F(WindowFrames, InTheBackgroundGameTimeStandsAndInputIsDroppedUntilItIsBack) {
    ASSERT_TRUE(frame());
    windowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    ASSERT_TRUE(frame());
    // Read after the frame that handled the loss of focus, so the values are those of a game
    // already standing still.
    const double stopped = engine->time().time;
    const long frames = engine->time().frameCount;
    mouseButton(SDL_MOUSEBUTTONDOWN, 100, 200);
    for (int i = 0; i < 5; ++i) {
        ASSERT_TRUE(frame());
    }
    EXPECT_EQ(engine->time().time, stopped);
    EXPECT_EQ(engine->time().frameCount, frames);
    EXPECT_FALSE(engine->input().pointerHeld());

    // Both events arrive before the same frame: focus alone does not bring the game back while the
    // window is minimised.
    windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    windowEvent(SDL_WINDOWEVENT_MINIMIZED);
    ASSERT_TRUE(frame());
    EXPECT_EQ(engine->time().time, stopped) << "minimised counts as away too";

    windowEvent(SDL_WINDOWEVENT_RESTORED);
    ASSERT_TRUE(frame());
    EXPECT_GT(engine->time().time, stopped);
    // The time spent away must not be added in one jump when the game resumes.
    EXPECT_LT(engine->time().time, stopped + 0.1) << "it goes on from where it stopped";
}

TEST_F(WindowFrames, EscapeOrClosingTheWindowEndsTheRun) {
    ASSERT_TRUE(frame());
    key(SDL_KEYDOWN, SDLK_ESCAPE);
    EXPECT_FALSE(frame());

    // Sources of their own, asked for frames without the engine (its pause follows the first).
    float seconds = 0.0f;
    // The fixture's source has already ended its run, so each further way to end needs a new one.
    SdlFrameSource closing(*window, *engine, SdlFrameSourceSettings{});
    windowEvent(SDL_WINDOWEVENT_CLOSE);
    EXPECT_FALSE(closing.nextFrame(seconds));

    // The limit counts the frames handed out: two calls succeed and the third ends the run without
    // any event.
    SdlFrameSource counted(*window, *engine, SdlFrameSourceSettings{.frames = 2});
    EXPECT_TRUE(counted.nextFrame(seconds));
    EXPECT_TRUE(counted.nextFrame(seconds));
    EXPECT_FALSE(counted.nextFrame(seconds)) << "--frames 2";
}

} // namespace
} // namespace sq
