#include "app/window/SdlFrameSource.h"

#include "app/RunRecorder.h"
#include "app/window/AdvertOverlay.h"
#include "app/window/WindowPixels.h"
#include "platform/render/sdl/WindowBackend.h"
#include "platform/scene/Engine.h"

#include <SDL2/SDL.h>
#include <algorithm>
#include <thread>

namespace sq {

SdlFrameSource::SdlFrameSource(WindowBackend& window, Engine& engine, const SdlFrameSourceSettings& settings)
    : window_(window), engine_(engine), settings_(settings) {
    if (settings_.fullscreen) {
        SDL_SetWindowFullscreen(window_.window().sdlWindow(), SDL_WINDOW_FULLSCREEN_DESKTOP);
    }
    // One touch counts once: as a finger, not also as SDL's imitation mouse.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
}

bool SdlFrameSource::nextFrame(float& realSeconds) {
    if (settings_.frames.has_value()) {
        if (*settings_.frames <= 0) {
            return false;
        }
        --*settings_.frames;
    }
    // Pace: vsync normally holds the frame in the swap, and a frame that comes a little early
    // then is not held again (it would miss the next vertical blank). One that comes clearly
    // early (no vsync, offscreen, or a target below the display's rate) sleeps to the target.
    // Frames before the first one shown (held unshown while starts are due) are not paced: the
    // screen is still empty, and the first frame should come as soon as it can.
    const Clock::duration target = std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double>(1.0 / std::max(1, engine_.time().targetFrameRate)));
    if (!firstFrame_ && window_.framesShown() > 0 &&
        Clock::now() < lastFrame_ + target - std::chrono::milliseconds(2)) {
        std::this_thread::sleep_until(lastFrame_ + target);
    }
    // A minimised window shows nothing: wait for its events instead of spinning.
    if (minimised_ && !quit_) {
        SDL_WaitEventTimeout(nullptr, 100);
    }
    const Clock::time_point now = Clock::now();
    realSeconds = firstFrame_ ? std::chrono::duration<float>(target).count()
                              : std::chrono::duration<float>(now - lastFrame_).count();
    lastFrame_ = now;
    firstFrame_ = false;
    const bool wasActive = active();
    if (!pollEvents()) {
        return false;
    }
    // Back from the background (where a hidden window's frames may have been held for long):
    // the game goes on with one ordinary frame, not with the time it was away.
    if (!wasActive && active()) {
        realSeconds = std::chrono::duration<float>(target).count();
    }
    if (settings_.advert != nullptr) {
        settings_.advert->advance(realSeconds);
    }
    return true;
}

bool SdlFrameSource::pollEvents() {
    int width = 0, height = 0;
    window_.window().drawableSize(&width, &height);
    drawable_ = Vec2(static_cast<float>(width), static_cast<float>(height));
    SDL_GetWindowSize(window_.window().sdlWindow(), &width, &height);
    windowSize_ = Vec2(static_cast<float>(width), static_cast<float>(height));
    engine_.input().setScreenSize(drawable_);

    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        switch (event.type) {
        case SDL_QUIT:
            quit_ = true;
            break;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
            case SDL_WINDOWEVENT_FOCUS_LOST:
                focused_ = false;
                break;
            case SDL_WINDOWEVENT_FOCUS_GAINED:
                focused_ = true;
                break;
            case SDL_WINDOWEVENT_MINIMIZED:
                minimised_ = true;
                break;
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_MAXIMIZED:
            case SDL_WINDOWEVENT_SHOWN:
                minimised_ = false;
                break;
            case SDL_WINDOWEVENT_CLOSE:
                quit_ = true;
                break;
            default:
                break;
            }
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            if (event.key.keysym.sym == SDLK_ESCAPE) {
                quit_ = quit_ || event.type == SDL_KEYDOWN;
            } else if (event.key.repeat == 0) {
                handleKey(event.key.keysym.sym, event.type == SDL_KEYDOWN);
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (event.button.which != SDL_TOUCH_MOUSEID) {
                handleMouse(event.type, event.button.x, event.button.y, event.button.button);
            }
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which != SDL_TOUCH_MOUSEID && (event.motion.state & SDL_BUTTON_LMASK) != 0) {
                handleMouse(event.type, event.motion.x, event.motion.y, SDL_BUTTON_LEFT);
            }
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            handleFinger(event.type, event.tfinger.fingerId, event.tfinger.x, event.tfinger.y);
            break;
        default:
            break;
        }
    }
    return !quit_;
}

void SdlFrameSource::handleMouse(std::uint32_t type, int x, int y, int button) {
    if (button != SDL_BUTTON_LEFT) {
        return;
    }
    const Vec2 position = windowPointToPixels(x, y, windowSize_, drawable_);
    if (settings_.advert != nullptr && settings_.advert->showing()) {
        if (type == SDL_MOUSEBUTTONDOWN) {
            settings_.advert->click(position);
        }
        return;
    }
    InputEvent e;
    e.finger = 0;
    e.position = position;
    e.kind = type == SDL_MOUSEBUTTONDOWN ? InputEvent::Kind::PointerDown
             : type == SDL_MOUSEBUTTONUP ? InputEvent::Kind::PointerUp
                                         : InputEvent::Kind::PointerMove;
    queue(e);
}

void SdlFrameSource::handleFinger(std::uint32_t type, std::int64_t id, float x, float y) {
    // Fingers take the lowest free touch from 1 on; one beyond the ninth is left out.
    int slot = 0;
    for (int i = 1; i < Input::kMaxFingers && slot == 0; ++i) {
        if (fingerDown_[i] && fingerIds_[i] == id) {
            slot = i;
        }
    }
    if (slot == 0 && type == SDL_FINGERDOWN) {
        for (int i = 1; i < Input::kMaxFingers && slot == 0; ++i) {
            if (!fingerDown_[i]) {
                slot = i;
            }
        }
    }
    if (slot == 0) {
        return;
    }
    fingerDown_[slot] = type != SDL_FINGERUP;
    fingerIds_[slot] = id;
    // Finger positions are 0..1 across the window, from its top-left corner.
    const Vec2 position(x * drawable_.x, (1.0f - y) * drawable_.y);
    if (settings_.advert != nullptr && settings_.advert->showing()) {
        if (type == SDL_FINGERDOWN) {
            settings_.advert->click(position);
        }
        return;
    }
    InputEvent e;
    e.finger = slot;
    e.position = position;
    e.kind = type == SDL_FINGERDOWN ? InputEvent::Kind::PointerDown
             : type == SDL_FINGERUP ? InputEvent::Kind::PointerUp
                                    : InputEvent::Kind::PointerMove;
    queue(e);
}

void SdlFrameSource::handleKey(int key, bool down) {
    InputEvent e;
    e.kind = down ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp;
    switch (key) {
    case SDLK_LEFT:
        e.key = Key::Left;
        break;
    case SDLK_RIGHT:
        e.key = Key::Right;
        break;
    case SDLK_UP:
        e.key = Key::Up;
        break;
    case SDLK_DOWN:
        e.key = Key::Down;
        break;
    default:
        return;
    }
    queue(e);
}

void SdlFrameSource::queue(const InputEvent& event) {
    // The driver alone moves a driven game; a paused game drops its input anyway.
    if (!settings_.gameInput) {
        return;
    }
    engine_.input().queue(event);
    if (settings_.recorder != nullptr) {
        settings_.recorder->note(event);
    }
}

} // namespace sq
