#pragma once
// The tween facility: animates scene objects over game time on request. Components reach it with
// engine().facility<Tweens>(); the app installs it once with Tweens::install(engine).
//
// A request is queued and carried out in the Tweens stage of the frame (after the timed
// sequences, before animation). Per frame, in this order:
//   1 running tweens advance by the frame's game time; a tween whose time has run sets its exact
//     end value and is done; a tween whose object was removed is dropped silently
//   2 the completions of step 1 are called, in the order the tweens started
//   3 requests whose delay has passed start, in the order they were requested (those made by
//     step 2's completions included); a zero-time tween completes as it starts
//   4 the completions of step 3 are called
// A tween started in a frame sits at its start value in that frame and has run T seconds T
// seconds later, when it completes. A request with delay d starts in the first Tweens stage at
// which d seconds have passed since the request.
//
// To requests take their start value when they start. From requests put the object at the given
// value at once, inside the request call, and then run as a to request back to the value it had
// before the call. By requests (rotateBy) turn by an amount from where the object is at the start.
//
// One tween runs per object and channel (TweenChannel). When a request starts while a tween of
// its channel runs on the object: a request equal in every value (TweenValues) is dropped and the
// running tween goes on; any other stops the running tween (no completion; a shake puts its start
// value back first) and takes over. Channels run side by side.
//
// Shakes move the value by an offset drawn from Random::global() within +-amount per axis every
// frame, around the value the object had when the shake started; the amplitude shrinks evenly
// from the full amount to 0 over the time, so a shake asked for every frame trembles without
// pause, and the start value is put back at the end. A shake's easing only takes part in the
// comparison of requests. Shake offsets are in the object's local values (parent space);
// rotation offsets turn about the object's own axes.
//
// A completion may request tweens (they start as step 3 says) and destroy objects (removed at the
// end of the frame); it runs on the game thread like everything else here.
//
// Tweens go on while their object is inactive. A scene load drops every tween and request.
//
// Per frame this allocates nothing once its pools have grown to the scene's needs, and finds the
// running tween of an object and channel through an index by object slot.
#include "platform/core/Math.h"
#include "platform/scene/Engine.h"
#include "platform/scene/StringMap.h"
#include "platform/tween/TweenRequest.h"
#include "platform/tween/TweenValues.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace sq {

class Tweens final : public EngineSystem {
public:
    explicit Tweens(Engine& engine);

    // Adds the facility to the engine's Tweens stage and makes it engine.facility<Tweens>().
    static Tweens& install(Engine& engine);

    // Requests. Times are seconds of game time; a negative or non-finite time or delay is logged
    // and taken as 0; a request with a non-finite value is logged and dropped.
    TweenRequest moveX(SceneObject object, float worldX, float time);
    TweenRequest moveXFrom(SceneObject object, float worldX, float time);
    TweenRequest moveLocal(SceneObject object, Vec3 localPosition, float time);
    TweenRequest moveLocalFrom(SceneObject object, Vec3 localPosition, float time);
    TweenRequest rotateTo(SceneObject object, Vec3 worldDegrees, float time);
    TweenRequest rotateFrom(SceneObject object, Vec3 worldDegrees, float time);
    TweenRequest rotateBy(SceneObject object, Vec3 ownAxesDegrees, float time);
    TweenRequest scaleTo(SceneObject object, Vec3 localScale, float time);
    TweenRequest scaleFrom(SceneObject object, Vec3 localScale, float time);
    TweenRequest shakePosition(SceneObject object, Vec3 amount, float time);
    TweenRequest shakeRotation(SceneObject object, Vec3 amountDegrees, float time);
    TweenRequest shakeScale(SceneObject object, Vec3 amount, float time);

    // Whether a tween of `channel` runs on the object now (not counting requests still waiting).
    bool isRunning(SceneObject object, TweenChannel channel) const;
    std::size_t runningCount() const { return liveCount_; }
    std::size_t waitingCount() const { return pending_.size(); }

    void runStage(FrameStage stage) override;
    void sceneUnloading() override;

private:
    friend class TweenRequest;

    struct Pending {
        TweenValues values;
        double requestedAt = 0.0;
        std::uint64_t serial = 0;
    };
    struct Running {
        TweenValues values;
        Vec3 from{0.0f};     // start value; a shake's resting value
        Vec3 to{0.0f};       // end value; RotateTo: start plus the shorter turns
        Quat fromRotation{}; // RotateBy and ShakeRotation start
        double elapsed = 0.0;
        bool live = false;
    };
    struct Completion {
        ObjectId target;
        int name;
    };
    static constexpr std::uint32_t kNone = 0xFFFFFFFFu;
    using ChannelSlots = std::array<std::uint32_t, static_cast<std::size_t>(TweenChannel::Count)>;

    // Whether a request on the object goes ahead: the object lives in this engine's scene and the
    // value is finite (a non-finite one is logged).
    bool accepts(SceneObject object, Vec3 value, const char* what) const;
    TweenRequest request(TweenChannel channel, SceneObject object, Vec3 value, float time, const char* what);
    TweenRequest requestFrom(TweenChannel channel, SceneObject object, Vec3 from, Vec3 current, float time,
                             const char* what, void (*place)(SceneObject&, Vec3));
    TweenValues* pendingValues(std::uint32_t index, std::uint64_t serial);
    int internName(std::string_view operation);
    float checkedSeconds(float seconds, const char* which, const TweenValues& values) const;

    void advanceRunning(float deltaTime);
    void startDue(double now);
    void start(const TweenValues& values);
    void apply(const Running& tween, SceneObject object, float progress) const;
    void applyEnd(const Running& tween, SceneObject object) const;
    void release(std::uint32_t index);
    void callCompletions();
    std::uint32_t& slotFor(ObjectId object, TweenChannel channel);
    std::uint32_t findRunning(ObjectId object, TweenChannel channel) const;

    Engine& engine_;
    std::vector<Pending> pending_;
    std::uint64_t nextSerial_ = 1;
    std::vector<Running> running_;
    std::vector<std::uint32_t> freeRunning_;
    std::vector<std::uint32_t> order_; // running tweens in start order, and stopped ones until freed
    std::size_t liveCount_ = 0;
    std::vector<ChannelSlots> bySlot_; // by ObjectId::index: the running tween of each channel
    std::vector<Completion> completions_;
    StringMap<int> nameIds_;
    std::vector<std::string> names_;
};

} // namespace sq
