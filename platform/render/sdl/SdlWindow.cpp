/*
 * Brings up SDL's video, a window and its OpenGL ES 3.0 context, and takes them down in reverse
 * order. SDL counts the starts of its video subsystem, so open() adds a hold of its own to one a
 * caller may already have from startVideo(), and the destructor gives back just that one. When a
 * later step of open() fails, the earlier ones are undone before it returns.
 */
#include "platform/render/sdl/SdlWindow.h"

#include <SDL2/SDL.h>

namespace sq {

namespace {

Status noDisplay(const char* what) {
    return Status::failure(std::string("cannot open the game window (") + what + ": " + SDL_GetError() +
                           "); without a display run with --headless, or set SDL_VIDEODRIVER=offscreen");
}

} // namespace

Status SdlWindow::startVideo(const WindowSettings& settings) {
    // Checked before SDL is touched, so this failure leaves nothing for stopVideo() to undo.
    if (settings.width <= 0 || settings.height <= 0) {
        return Status::failure("window size " + std::to_string(settings.width) + "x" +
                               std::to_string(settings.height) +
                               " is not valid: give both sides in pixels, above 0");
    }
    if (settings.offscreen) {
        // Override priority is needed to beat the SDL_VIDEODRIVER environment variable; a hint of
        // normal priority would lose to it.
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    }
    const int initialised = SDL_InitSubSystem(SDL_INIT_VIDEO);
    // Done before the result is checked, so a failed start does not leave the hint set.
    if (settings.offscreen) {
        SDL_ResetHint(SDL_HINT_VIDEODRIVER); // a later window chooses its own driver again
    }
    if (initialised != 0) {
        return noDisplay("no video driver");
    }
    // Asked for before the driver loads: some video drivers pick EGL or GLX by the profile
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    // SDL takes GL attributes only once video is initialised and uses these sizes when it creates
    // the window, so they belong between the two.
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    return Status::success();
}

void SdlWindow::stopVideo() {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool SdlWindow::loadGlDriver() {
    // A null path means the platform's default GL library. SDL counts loads, so a window opened
    // later shares this one.
    return SDL_GL_LoadLibrary(nullptr) == 0;
}

void SdlWindow::unloadGlDriver() {
    SDL_GL_UnloadLibrary();
}

Status SdlWindow::open(const WindowSettings& settings, std::unique_ptr<SdlWindow>* window) {
    if (Status status = startVideo(settings); !status.ok()) {
        return status;
    }
    Uint32 flags = SDL_WINDOW_OPENGL;
    if (settings.resizable) {
        flags |= SDL_WINDOW_RESIZABLE;
    }
    if (settings.highDpi) {
        flags |= SDL_WINDOW_ALLOW_HIGHDPI;
    }
    SDL_Window* sdlWindow = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                             SDL_WINDOWPOS_CENTERED, settings.width, settings.height, flags);
    if (sdlWindow == nullptr) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return noDisplay("no window");
    }
    SDL_GLContext context = SDL_GL_CreateContext(sdlWindow);
    if (context == nullptr) {
        SDL_DestroyWindow(sdlWindow);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return noDisplay("no OpenGL ES 3.0 context");
    }
    // Vsync is a wish: offscreen and some drivers cannot, and the frame loop copes either way.
    SDL_GL_SetSwapInterval(settings.vsync ? 1 : 0);
    window->reset(new SdlWindow(sdlWindow, context));
    return Status::success();
}

SdlWindow::~SdlWindow() {
    // The context goes before the window it draws to, and the video both depend on goes last.
    SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void SdlWindow::drawableSize(int* width, int* height) const {
    SDL_GL_GetDrawableSize(window_, width, height);
}

void SdlWindow::swap() {
    SDL_GL_SwapWindow(window_);
}

} // namespace sq
