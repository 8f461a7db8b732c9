/*
 * Queues animation requests and plays them on scene objects once per frame. A public call goes
 * through request into pending_; runStage later moves due entries into records of running_, writes
 * their values to the objects and calls the collected completions. Records are referred to by
 * index from order_ (who advances, and when), bySlot_ (who owns an object's channel) and
 * freeRunning_ (what may be reused), so these three must change together. A record may enter
 * freeRunning_ only once order_ no longer holds it, or two tweens would share it.
 */
#include "platform/tween/Tweens.h"

#include "platform/core/Euler.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace sq {

namespace {

// Game time is summed from float frame times; the tolerance keeps "0.5 s" at 30 frames of 1/60 s.
constexpr double kTolerance = 1e-5;

// False for NaN as well as for either infinity, in any one component.
bool finite(Vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Index by TweenChannel, for messages.
constexpr const char* kChannelNames[] = {"moveX",   "moveLocal",     "rotateTo",      "rotateBy",
                                         "scaleTo", "shakePosition", "shakeRotation", "shakeScale"};
// A channel added without a name stops the build here. The order of the names is not checked, so
// keep it the same as in the enum.
static_assert(std::size(kChannelNames) == static_cast<std::size_t>(TweenChannel::Count));

// Shakes have a resting value instead of an end value: they return to it both when they finish and
// when another request takes over.
bool isShake(TweenChannel channel) {
    return channel == TweenChannel::ShakePosition || channel == TweenChannel::ShakeRotation ||
           channel == TweenChannel::ShakeScale;
}

} // namespace

Tweens::Tweens(Engine& engine) : engine_(engine) {}

// The engine takes ownership through the unique_ptr and hands back the base type, hence the cast.
// The facility entry is a plain pointer to that same object.
Tweens& Tweens::install(Engine& engine) {
    auto& tweens =
        static_cast<Tweens&>(engine.addSystem(std::make_unique<Tweens>(engine), {FrameStage::Tweens}));
    engine.setFacility<Tweens>(&tweens);
    return tweens;
}

// Requests

bool Tweens::accepts(SceneObject object, Vec3 value, const char* what) const {
    // An empty object, or one from another scene, is turned down without a log line; only bad
    // values are reported.
    if (!object.valid() || object.scene() != &engine_.scene()) {
        return false;
    }
    if (!finite(value)) {
        logLine(std::string("tween ") + what + " on \"" + object.name() +
                "\" was given a value that is not a finite number; pass finite values (request dropped)");
        return false;
    }
    return true;
}

TweenRequest Tweens::request(TweenChannel channel, SceneObject object, Vec3 value, float time,
                             const char* what) {
    if (!accepts(object, value, what)) {
        // kNone is past the end of any queue, so pendingValues finds nothing for this handle and
        // its setters have no effect.
        return TweenRequest(this, kNone, 0);
    }
    Pending& entry = pending_.emplace_back();
    entry.values.channel = channel;
    entry.values.object = object.id();
    entry.values.value = value;
    // Channel and object must be filled in before this call, because checkedSeconds reads them for
    // its message.
    entry.values.time = checkedSeconds(time, "time", entry.values);
    entry.requestedAt = engine_.time().time;
    // Serials start at 1 and are not reused, while queue positions are. The pair lets a handle
    // notice that its position now holds a different request.
    entry.serial = nextSerial_++;
    return TweenRequest(this, static_cast<std::uint32_t>(pending_.size() - 1), entry.serial);
}

// Shared by the time of a request and the delay of a handle; `which` names the one at fault. For
// example -0.5 is logged and becomes 0, so a tween with that time completes as it starts.
float Tweens::checkedSeconds(float seconds, const char* which, const TweenValues& values) const {
    if (std::isfinite(seconds) && seconds >= 0.0f) {
        return seconds;
    }
    logLine(std::string("tween ") + kChannelNames[static_cast<std::size_t>(values.channel)] + " on \"" +
            engine_.scene().handle(values.object).name() + "\": " + which + " " + std::to_string(seconds) +
            " s is negative or not a number; give 0 or more seconds (taken as 0)");
    return 0.0f;
}

// y and z are fixed at 0 so that two moves to the same x compare equal in TweenValues.
TweenRequest Tweens::moveX(SceneObject object, float worldX, float time) {
    return request(TweenChannel::MoveX, object, Vec3(worldX, 0.0f, 0.0f), time, "moveX");
}

TweenRequest Tweens::moveXFrom(SceneObject object, float worldX, float time) {
    // The present x is read here, before requestFrom moves the object. With the object at x = 5
    // and worldX = 2, it jumps to 2 and the queued tween goes to 5.
    return requestFrom(TweenChannel::MoveX, object, Vec3(worldX, 0.0f, 0.0f),
                       Vec3(object.position().x, 0.0f, 0.0f), time, "moveXFrom",
                       [](SceneObject& o, Vec3 from) {
                           Vec3 position = o.position();
                           position.x = from.x;
                           o.setPosition(position);
                       });
}

TweenRequest Tweens::requestFrom(TweenChannel channel, SceneObject object, Vec3 from, Vec3 current,
                                 float time, const char* what, void (*place)(SceneObject&, Vec3)) {
    // The object goes to `from` at once, and the tween takes it back to where it stood
    if (!accepts(object, from, what)) {
        return TweenRequest(this, kNone, 0);
    }
    TweenRequest made = request(channel, object, current, time, what);
    // The object is moved only if the request was queued. When `current` is not finite, request
    // drops it and the object stays where it is, rather than being left at `from` with no tween to
    // bring it back.
    if (made.index_ != kNone) {
        place(object, from);
    }
    return made;
}

TweenRequest Tweens::moveLocal(SceneObject object, Vec3 localPosition, float time) {
    return request(TweenChannel::MoveLocal, object, localPosition, time, "moveLocal");
}

TweenRequest Tweens::moveLocalFrom(SceneObject object, Vec3 localPosition, float time) {
    return requestFrom(TweenChannel::MoveLocal, object, localPosition, object.localPosition(), time,
                       "moveLocalFrom", [](SceneObject& o, Vec3 from) { o.setLocalPosition(from); });
}

TweenRequest Tweens::rotateTo(SceneObject object, Vec3 worldDegrees, float time) {
    return request(TweenChannel::RotateTo, object, worldDegrees, time, "rotateTo");
}

TweenRequest Tweens::rotateFrom(SceneObject object, Vec3 worldDegrees, float time) {
    return requestFrom(TweenChannel::RotateTo, object, worldDegrees, object.eulerAngles(), time, "rotateFrom",
                       [](SceneObject& o, Vec3 from) { o.setEulerAngles(from); });
}

TweenRequest Tweens::rotateBy(SceneObject object, Vec3 ownAxesDegrees, float time) {
    return request(TweenChannel::RotateBy, object, ownAxesDegrees, time, "rotateBy");
}

TweenRequest Tweens::scaleTo(SceneObject object, Vec3 localScale, float time) {
    return request(TweenChannel::ScaleTo, object, localScale, time, "scaleTo");
}

TweenRequest Tweens::scaleFrom(SceneObject object, Vec3 localScale, float time) {
    return requestFrom(TweenChannel::ScaleTo, object, localScale, object.localScale(), time, "scaleFrom",
                       [](SceneObject& o, Vec3 from) { o.setLocalScale(from); });
}

TweenRequest Tweens::shakePosition(SceneObject object, Vec3 amount, float time) {
    return request(TweenChannel::ShakePosition, object, amount, time, "shakePosition");
}

TweenRequest Tweens::shakeRotation(SceneObject object, Vec3 amountDegrees, float time) {
    return request(TweenChannel::ShakeRotation, object, amountDegrees, time, "shakeRotation");
}

TweenRequest Tweens::shakeScale(SceneObject object, Vec3 amount, float time) {
    return request(TweenChannel::ShakeScale, object, amount, time, "shakeScale");
}

// The pointer goes into pending_, so it holds only until the queue next grows or shrinks; callers
// use it at once.
TweenValues* Tweens::pendingValues(std::uint32_t index, std::uint64_t serial) {
    if (index >= pending_.size() || pending_[index].serial != serial) {
        return nullptr;
    }
    return &pending_[index].values;
}

// Equal texts give equal ids, which lets TweenValues compare completions as plain ints. An id is
// the position in names_, so entries must not be removed or reordered; a scene unload keeps them
// too.
int Tweens::internName(std::string_view operation) {
    if (const auto it = nameIds_.find(operation); it != nameIds_.end()) {
        return it->second;
    }
    const int id = static_cast<int>(names_.size());
    names_.emplace_back(operation);
    nameIds_.emplace(std::string(operation), id);
    return id;
}

bool Tweens::isRunning(SceneObject object, TweenChannel channel) const {
    return object.valid() && findRunning(object.id(), channel) != kNone;
}

// The frame

void Tweens::runStage(FrameStage stage) {
    if (stage != FrameStage::Tweens) {
        return;
    }
    // Advancing comes before starting, so a new tween is not moved on in the frame it starts.
    advanceRunning(engine_.time().deltaTime);
    callCompletions();
    startDue(engine_.time().time);
    // Requests made by these completions wait for the next frame's stage. A zero-time tween whose
    // completion asks for it again therefore runs once a frame and does not loop here for ever.
    callCompletions();
}

// The index lists are emptied along with running_, since they point into it. nextSerial_ goes on
// counting, so a handle from the old scene cannot match a request of the new one.
void Tweens::sceneUnloading() {
    pending_.clear();
    running_.clear();
    freeRunning_.clear();
    order_.clear();
    liveCount_ = 0;
    completions_.clear();
    for (ChannelSlots& slots : bySlot_) {
        slots.fill(kNone);
    }
}

void Tweens::advanceRunning(float deltaTime) {
    // Walk in start order, keeping the tweens that go on; stopped ones give their record back here.
    std::size_t kept = 0;
    // Compacts order_ in place: with records 4, 7, 2 and 7 finishing, 4 and 2 remain in that
    // order. Completions are only collected here, so running_ does not grow and the reference to
    // the record stays good.
    for (std::size_t i = 0; i < order_.size(); ++i) {
        const std::uint32_t index = order_[i];
        Running& tween = running_[index];
        // start stopped this tween and already cleared its slot and lowered liveCount_. Calling
        // release would count it twice.
        if (!tween.live) {
            freeRunning_.push_back(index);
            continue;
        }
        const SceneObject object = engine_.scene().handle(tween.values.object);
        if (!object.valid()) {
            release(index);
            continue;
        }
        tween.elapsed += static_cast<double>(deltaTime);
        // Past this test the time is greater than the elapsed time, so the division below is never
        // by zero and the progress stays under 1.
        if (tween.elapsed + kTolerance >= static_cast<double>(tween.values.time)) {
            applyEnd(tween, object);
            if (tween.values.completionName != kNoCompletion) {
                completions_.push_back({tween.values.completionObject, tween.values.completionName});
            }
            release(index);
            continue;
        }
        apply(tween, object, static_cast<float>(tween.elapsed / static_cast<double>(tween.values.time)));
        order_[kept++] = index;
    }
    order_.resize(kept);
}

void Tweens::startDue(double now) {
    // Start, in request order, the requests whose delay has passed; the others keep their order.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < pending_.size(); ++i) {
        // Measured from the request, not summed per frame: requested at 10.0 with a delay of 0.2,
        // it starts in the first stage where now reaches 10.2, less the tolerance.
        if (now - pending_[i].requestedAt + kTolerance < static_cast<double>(pending_[i].values.delay)) {
            // Moving an entry forward changes its index, so a handle kept from an earlier frame
            // then fails the serial check.
            pending_[kept++] = pending_[i];
            continue;
        }
        start(pending_[i].values);
    }
    pending_.resize(kept);
}

void Tweens::start(const TweenValues& values) {
    const SceneObject object = engine_.scene().handle(values.object);
    if (!object.valid()) {
        return;
    }

    // The rule: an identical request leaves the running tween alone, any other takes over
    if (const std::uint32_t current = findRunning(values.object, values.channel); current != kNone) {
        Running& running = running_[current];
        // Delay, easing and completion count as well: the same move with another completion name
        // is a different tween and takes over.
        if (running.values == values) {
            return;
        }
        // The resting value must be back before the new tween reads its start. If a shake around 0
        // stood at 0.3, the next one would otherwise rest at 0.3, and repeated shakes would drift.
        // Other channels are left where they are, so the new tween continues from there.
        if (isShake(values.channel)) {
            applyEnd(running, object);
        }
        // The record is not put in freeRunning_ yet because order_ still lists it; advanceRunning
        // frees it in the next frame.
        running.live = false;
        --liveCount_;
        slotFor(values.object, values.channel) = kNone;
    }

    // Take a record and the start values
    std::uint32_t index;
    if (!freeRunning_.empty()) {
        index = freeRunning_.back();
        freeRunning_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(running_.size());
        running_.emplace_back();
    }
    Running& tween = running_[index];
    // A reused record still holds the last tween's elapsed time and start values, so it is reset
    // in full.
    tween = Running{};
    tween.values = values;
    tween.live = true;
    switch (values.channel) {
    case TweenChannel::MoveX:
        tween.from.x = object.position().x;
        tween.to.x = values.value.x;
        break;
    case TweenChannel::MoveLocal:
        tween.from = object.localPosition();
        tween.to = values.value;
        break;
    case TweenChannel::ShakePosition:
        tween.from = object.localPosition();
        break;
    case TweenChannel::RotateTo:
        tween.from = object.eulerAngles();
        for (int axis = 0; axis < 3; ++axis) {
            // `to` may leave the usual range of angles. From 350 to a requested 10 the shorter
            // turn is +20, so `to` is 370 and the object does not swing back through 180.
            tween.to[axis] = tween.from[axis] + deltaDegrees(tween.from[axis], values.value[axis]);
        }
        break;
    case TweenChannel::RotateBy:
    case TweenChannel::ShakeRotation:
        tween.fromRotation = object.localRotation();
        break;
    case TweenChannel::ScaleTo:
        tween.from = object.localScale();
        tween.to = values.value;
        break;
    case TweenChannel::ShakeScale:
        tween.from = object.localScale();
        break;
    case TweenChannel::Count:
        break;
    }

    // A zero-time tween is done as it starts
    if (values.time <= 0.0f) {
        // For a shake this writes back the value just read, so a zero-time shake shows nothing.
        applyEnd(tween, object);
        if (values.completionName != kNoCompletion) {
            completions_.push_back({values.completionObject, values.completionName});
        }
        // This record never entered order_, bySlot_ or liveCount_, so it is freed directly;
        // release would lower a count that was not raised.
        tween.live = false;
        freeRunning_.push_back(index);
        return;
    }
    slotFor(values.object, values.channel) = index;
    order_.push_back(index);
    ++liveCount_;
}

void Tweens::apply(const Running& tween, SceneObject object, float progress) const {
    // Shakes: a fresh offset within the evenly shrinking amplitude, drawn x, y, z in that order
    if (isShake(tween.values.channel)) {
        Random& random = Random::global();
        // Three separate statements fix the draw order, as C++ leaves the evaluation order of
        // function arguments open. All three are drawn even if an axis has amount 0.
        const float x = random.range(-1.0f, 1.0f);
        const float y = random.range(-1.0f, 1.0f);
        const float z = random.range(-1.0f, 1.0f);
        // With an amount of 0.4 and progress 0.25 the offset lies within 0.3 either way.
        const Vec3 offset = tween.values.value * (1.0f - progress) * Vec3(x, y, z);
        if (tween.values.channel == TweenChannel::ShakePosition) {
            object.setLocalPosition(tween.from + offset);
        } else if (tween.values.channel == TweenChannel::ShakeRotation) {
            object.setLocalRotation(tween.fromRotation * quatFromEuler(offset));
        } else {
            object.setLocalScale(tween.from + offset);
        }
        return;
    }

    // Moves, turns and scales: along the curve from the start value to the end value
    const float eased = evaluateEasing(tween.values.ease, progress);
    const Vec3 step = tween.from + (tween.to - tween.from) * eased;
    switch (tween.values.channel) {
    case TweenChannel::MoveX: {
        // The position is read afresh each frame, so y and z changes made elsewhere during the
        // tween are kept.
        Vec3 position = object.position();
        position.x = step.x;
        object.setPosition(position);
        return;
    }
    case TweenChannel::MoveLocal:
        object.setLocalPosition(step);
        return;
    case TweenChannel::RotateTo:
        object.setEulerAngles(step);
        return;
    case TweenChannel::RotateBy:
        // The angles are scaled before they become a quaternion, so a turn of 720 degrees really
        // goes round twice. Multiplying from the start rotation each time keeps rounding errors
        // from adding up.
        object.setLocalRotation(tween.fromRotation * quatFromEuler(tween.values.value * eased));
        return;
    case TweenChannel::ScaleTo:
        object.setLocalScale(step);
        return;
    case TweenChannel::ShakePosition:
    case TweenChannel::ShakeRotation:
    case TweenChannel::ShakeScale:
    case TweenChannel::Count:
        return;
    }
}

// Writes the requested value itself, not the last eased step, so neither rounding nor the curve
// affects where the object ends. RotateTo uses the angles as given: 10 in the example of start,
// not 370.
void Tweens::applyEnd(const Running& tween, SceneObject object) const {
    switch (tween.values.channel) {
    case TweenChannel::MoveX: {
        Vec3 position = object.position();
        position.x = tween.values.value.x;
        object.setPosition(position);
        return;
    }
    case TweenChannel::MoveLocal:
        object.setLocalPosition(tween.values.value);
        return;
    case TweenChannel::RotateTo:
        object.setEulerAngles(tween.values.value);
        return;
    case TweenChannel::RotateBy:
        object.setLocalRotation(tween.fromRotation * quatFromEuler(tween.values.value));
        return;
    case TweenChannel::ScaleTo:
        object.setLocalScale(tween.values.value);
        return;
    case TweenChannel::ShakePosition:
        object.setLocalPosition(tween.from);
        return;
    case TweenChannel::ShakeRotation:
        object.setLocalRotation(tween.fromRotation);
        return;
    case TweenChannel::ShakeScale:
        object.setLocalScale(tween.from);
        return;
    case TweenChannel::Count:
        return;
    }
}

void Tweens::release(std::uint32_t index) {
    Running& tween = running_[index];
    std::uint32_t& slot = slotFor(tween.values.object, tween.values.channel);
    // The slot may belong to another tween by now: when an object is removed and its index reused,
    // a tween on the new object can claim the slot before the old record is released.
    if (slot == index) {
        slot = kNone;
    }
    tween.live = false;
    --liveCount_;
    freeRunning_.push_back(index);
}

void Tweens::callCompletions() {
    // Completions may request tweens (queued) or destroy objects (at the end of the frame).
    for (std::size_t i = 0; i < completions_.size(); ++i) {
        // The entry is copied and size() is read again each round, since the called operation may
        // change the list, for example by unloading the scene.
        const Completion completion = completions_[i];
        const SceneObject target = engine_.scene().handle(completion.target);
        if (target.valid()) {
            target.callOperation(names_[static_cast<std::size_t>(completion.name)]);
        }
    }
    completions_.clear();
}

// Grows the table to reach the object, with new rows all kNone. The reference holds only until a
// later call grows it again.
std::uint32_t& Tweens::slotFor(ObjectId object, TweenChannel channel) {
    if (object.index >= bySlot_.size()) {
        ChannelSlots empty;
        empty.fill(kNone);
        bySlot_.resize(object.index + 1, empty);
    }
    return bySlot_[object.index][static_cast<std::size_t>(channel)];
}

std::uint32_t Tweens::findRunning(ObjectId object, TweenChannel channel) const {
    if (object.index >= bySlot_.size()) {
        return kNone;
    }
    const std::uint32_t index = bySlot_[object.index][static_cast<std::size_t>(channel)];
    // The slot is only a hint. Comparing the whole id rejects a tween left from an earlier object
    // that had the same index.
    if (index == kNone || !running_[index].live || !(running_[index].values.object == object)) {
        return kNone;
    }
    return index;
}

} // namespace sq
