#pragma once
// The game's window and its OpenGL ES 3.0 context, on SDL. Input is not handled here: the app
// layer polls SDL's events itself and reaches the window through sdlWindow().
//
// Offscreen runs (tests, screenshots, CI) use SDL's "offscreen" video driver: an EGL context on
// Mesa's software renderer with no display server. Opening the window makes its context current.
#include "platform/core/Result.h"

#include <memory>
#include <string>

struct SDL_Window;

namespace sq {

struct WindowSettings {
    std::string title = "Squeaky";
    int width = 540; // portrait 9:16
    int height = 960;
    bool resizable = true;
    bool highDpi = true;
    bool vsync = true;
    bool offscreen = false; // SDL's offscreen driver, whatever SDL_VIDEODRIVER says
};

class SdlWindow {
public:
    // Opens the window with a current GL ES 3.0 context; a failure says why in one line.
    static Status open(const WindowSettings& settings, std::unique_ptr<SdlWindow>* window);

    // Opening in steps (WindowBackend::start): startVideo() starts SDL's video and asks for the
    // context open() makes, loadGlDriver() loads the GL driver (on any one thread, while no other
    // calls SDL's video), and each is undone by its own stop or unload once the window is open
    // (it holds both itself) or when it is never opened.
    static Status startVideo(const WindowSettings& settings);
    static void stopVideo();
    static bool loadGlDriver();
    static void unloadGlDriver();
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // Size of the GL drawable in pixels (larger than the window's on high-DPI screens).
    void drawableSize(int* width, int* height) const;
    void swap();

    SDL_Window* sdlWindow() const { return window_; }

private:
    SdlWindow(SDL_Window* window, void* context) : window_(window), context_(context) {}
    SDL_Window* window_;
    void* context_; // SDL_GLContext
};

} // namespace sq
