// Event timing: time runs on from play without wrapping within one advance, so an event at clip
// time e sits at run time lap * length + e (forward) or lap * length + (length - e) (the way back
// of a ping-pong); an advance fires the events whose run time lies in (time before, time after].
// Between advances the time is wrapped back into one lap (one round trip for ping-pong) so that it
// keeps its precision in a clip that loops for hours. Where a ping-pong turns, the event at the
// turning point belongs to the leg that ends there, so it fires once.
#include "platform/animation/ClipPlayer.h"

#include "platform/core/Log.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace sq {

void ClipPlayer::addClip(std::shared_ptr<const AnimationClip> clip, AnimationTargetResolver& resolver,
                         std::string_view name) {
    assert(clip != nullptr && "addClip needs a clip");
    assert((clip->length > 0.0f || (clip->wrap != WrapMode::Loop && clip->wrap != WrapMode::PingPong)) &&
           "a loop or ping-pong clip needs a length above 0");
    ClipBinding binding(*clip, resolver);
    fired_.reserve(std::max(fired_.capacity(), 2 * clip->events.size()));

    // Replace a clip of the same name in place, stopping it if it was playing
    std::string held(name.empty() ? std::string_view(clip->name) : name);
    const auto found = indexByName_.find(held);
    if (found != indexByName_.end()) {
        if (current_ == static_cast<int>(found->second)) {
            stop();
        }
        clips_[found->second] = {std::move(clip), std::move(binding), std::move(held)};
        return;
    }
    indexByName_.emplace(held, clips_.size());
    clips_.push_back({std::move(clip), std::move(binding), std::move(held)});
}

bool ClipPlayer::hasClip(std::string_view name) const {
    return indexByName_.find(name) != indexByName_.end();
}

PlayResult ClipPlayer::play(std::string_view name) {
    const auto found = indexByName_.find(name);
    if (found == indexByName_.end()) {
        if (reportedMissing_.insert(std::string(name)).second) {
            logLine("clip player: no clip named '" + std::string(name) +
                    "'; add it to the player's clips or fix the name");
        }
        return PlayResult::Missing;
    }
    const int index = static_cast<int>(found->second);
    if (index == current_ && !ended_) {
        return PlayResult::AlreadyPlaying;
    }
    current_ = index;
    time_ = 0.0f;
    fresh_ = true;
    ended_ = false;
    return PlayResult::Started;
}

void ClipPlayer::stop() {
    current_ = -1;
    ended_ = false;
    fresh_ = false;
}

bool ClipPlayer::isPlaying(std::string_view name) const {
    return isPlaying() && currentClip() == name;
}

bool ClipPlayer::isPlaying() const {
    return current_ >= 0 && !ended_;
}

std::string_view ClipPlayer::currentClip() const {
    return current_ >= 0 ? std::string_view(clips_[static_cast<std::size_t>(current_)].name)
                         : std::string_view();
}

void ClipPlayer::advance(float dt, AnimationSink& sink) {
    assert(dt >= 0.0f && "advance takes the frame's elapsed time, 0 or more");
    fired_.clear();
    if (current_ < 0) {
        return;
    }
    HeldClip& held = clips_[static_cast<std::size_t>(current_)];
    const AnimationClip& clip = *held.clip;

    // An ended clamp clip holds its end pose; an ended once clip leaves the object alone
    if (ended_) {
        if (clip.wrap == WrapMode::Clamp) {
            held.binding.evaluate(clip.length, sink);
        }
        return;
    }
    const float poseTime = moveTime(clip, dt);
    held.binding.evaluate(poseTime, sink);
}

float ClipPlayer::moveTime(const AnimationClip& clip, float dt) {
    const float from = time_;
    const float to = time_ + dt;
    const float length = clip.length;
    const bool includeStart = fresh_;
    fresh_ = false;

    // A clip with no length has no laps to go round (content cannot make one)
    const WrapMode wrap = length > 0.0f ? clip.wrap : WrapMode::Once;
    switch (wrap) {
    case WrapMode::Once:
    case WrapMode::Clamp: {
        // One pass, ending at the length
        const float end = std::min(to, length);
        passForward(clip, 0.0f, from, end, includeStart, false);
        ended_ = to >= length;
        time_ = end;
        return end;
    }
    case WrapMode::Loop: {
        // Every lap this advance reaches, each firing its own events from 0 to the length
        const int lastLap = static_cast<int>(std::floor(to / length));
        for (int lap = 0; lap <= lastLap; ++lap) {
            passForward(clip, static_cast<float>(lap) * length, from, to, includeStart && lap == 0, false);
        }
        time_ = std::fmod(to, length);
        return time_;
    }
    case WrapMode::PingPong: {
        // Legs of one length each: even legs run forward, odd legs back
        const int firstLeg = static_cast<int>(std::floor(from / length));
        const int lastLeg = static_cast<int>(std::floor(to / length));
        for (int leg = firstLeg; leg <= lastLeg; ++leg) {
            const float legStart = static_cast<float>(leg) * length;
            if (leg % 2 == 0) {
                passForward(clip, legStart, from, to, includeStart && leg == 0, leg > 0);
            } else {
                passBackward(clip, legStart + length, from, to);
            }
        }
        const float roundTrip = 2.0f * length;
        time_ = std::fmod(to, roundTrip);
        return time_ <= length ? time_ : roundTrip - time_;
    }
    }
    return time_;
}

void ClipPlayer::passForward(const AnimationClip& clip, float base, float from, float to, bool includeFrom,
                             bool skipZero) {
    const float low = from - base;
    const float high = to - base;
    const auto byTime = [](const ClipEvent& event, float time) { return event.time < time; };
    const auto timeBefore = [](float time, const ClipEvent& event) { return time < event.time; };
    auto it = includeFrom ? std::lower_bound(clip.events.begin(), clip.events.end(), low, byTime)
                          : std::upper_bound(clip.events.begin(), clip.events.end(), low, timeBefore);
    for (; it != clip.events.end() && it->time <= high; ++it) {
        if (skipZero && it->time == 0.0f) {
            continue;
        }
        fired_.push_back({currentClip(), it->operation, it->time});
    }
}

void ClipPlayer::passBackward(const AnimationClip& clip, float base, float from, float to) {
    const float low = base - to;
    const float high = base - from;
    const auto byTime = [](const ClipEvent& event, float time) { return event.time < time; };
    auto it = std::lower_bound(clip.events.begin(), clip.events.end(), high, byTime);
    while (it != clip.events.begin()) {
        --it;
        if (it->time < low) {
            break;
        }
        if (it->time == clip.length) {
            continue;
        }
        fired_.push_back({currentClip(), it->operation, it->time});
    }
}

} // namespace sq
