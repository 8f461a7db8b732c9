// SDL2 is opened when the run first calls into it (a window, its sound device, the user's data
// folder), not when the process starts: a headless run never loads it, nor the fifty-odd libraries
// it brings (X11, Wayland, PulseAudio, ALSA, D-Bus...), which took most of a short run's start.
//
// Each SDL function the game calls is defined here, with SDL's own declaration, and forwards to
// the library's; the address is looked up at its first call. When the library cannot be opened
// (or lacks a function), a call fails as SDL's own calls fail (SDL_InitSubSystem -1, no window, no
// device, no folder) and SDL_GetError says why, so the callers' messages name it.
#include <SDL.h>
#include <dlfcn.h>
#include <string>

namespace {

constexpr const char* kLibrary = "libSDL2-2.0.so.0";

struct Library {
    void* handle = nullptr;
    std::string fault; // why it could not be opened
};

const Library& library() {
    static const Library opened = [] {
        Library l;
        l.handle = dlopen(kLibrary, RTLD_NOW | RTLD_LOCAL);
        if (l.handle == nullptr) {
            const char* why = dlerror();
            l.fault = std::string("cannot open ") + kLibrary + " (" + (why != nullptr ? why : "not found") +
                      "); install SDL2";
        }
        return l;
    }();
    return opened;
}

// The library's function NAME, of the type of our own definition of it; nullptr when missing.
template <class Function> Function* lookUp(Function*, const char* name) {
    const Library& l = library();
    return l.handle == nullptr ? nullptr : reinterpret_cast<Function*>(dlsym(l.handle, name));
}

} // namespace

// Forwards NAME(ARGS) to the library, or gives FALLBACK without it.
#define SQUEAKY_SDL_FORWARD(name, fallback, ...)                                                             \
    static auto* const real = lookUp(&name, #name);                                                          \
    if (real == nullptr) {                                                                                   \
        return fallback;                                                                                     \
    }                                                                                                        \
    return real(__VA_ARGS__)

extern "C" {

const char* SDL_GetError(void) {
    static auto* const real = lookUp(&SDL_GetError, "SDL_GetError");
    if (real == nullptr) {
        return library().handle == nullptr ? library().fault.c_str() : "SDL_GetError is missing";
    }
    return real();
}

int SDL_InitSubSystem(Uint32 flags) {
    SQUEAKY_SDL_FORWARD(SDL_InitSubSystem, -1, flags);
}

Uint32 SDL_WasInit(Uint32 flags) {
    SQUEAKY_SDL_FORWARD(SDL_WasInit, 0, flags);
}

void SDL_QuitSubSystem(Uint32 flags) {
    SQUEAKY_SDL_FORWARD(SDL_QuitSubSystem, void(), flags);
}

SDL_bool SDL_SetHint(const char* name, const char* value) {
    SQUEAKY_SDL_FORWARD(SDL_SetHint, SDL_FALSE, name, value);
}

SDL_bool SDL_SetHintWithPriority(const char* name, const char* value, SDL_HintPriority priority) {
    SQUEAKY_SDL_FORWARD(SDL_SetHintWithPriority, SDL_FALSE, name, value, priority);
}

SDL_bool SDL_ResetHint(const char* name) {
    SQUEAKY_SDL_FORWARD(SDL_ResetHint, SDL_FALSE, name);
}

void SDL_free(void* memory) {
    SQUEAKY_SDL_FORWARD(SDL_free, void(), memory);
}

char* SDL_GetPrefPath(const char* organisation, const char* application) {
    SQUEAKY_SDL_FORWARD(SDL_GetPrefPath, nullptr, organisation, application);
}

// The window and its GL context
SDL_Window* SDL_CreateWindow(const char* title, int x, int y, int w, int h, Uint32 flags) {
    SQUEAKY_SDL_FORWARD(SDL_CreateWindow, nullptr, title, x, y, w, h, flags);
}

void SDL_DestroyWindow(SDL_Window* window) {
    SQUEAKY_SDL_FORWARD(SDL_DestroyWindow, void(), window);
}

void SDL_GetWindowSize(SDL_Window* window, int* w, int* h) {
    SQUEAKY_SDL_FORWARD(SDL_GetWindowSize, void(), window, w, h);
}

int SDL_SetWindowFullscreen(SDL_Window* window, Uint32 flags) {
    SQUEAKY_SDL_FORWARD(SDL_SetWindowFullscreen, -1, window, flags);
}

int SDL_GL_LoadLibrary(const char* path) {
    SQUEAKY_SDL_FORWARD(SDL_GL_LoadLibrary, -1, path);
}

void SDL_GL_UnloadLibrary(void) {
    SQUEAKY_SDL_FORWARD(SDL_GL_UnloadLibrary, void());
}

int SDL_GL_SetAttribute(SDL_GLattr attribute, int value) {
    SQUEAKY_SDL_FORWARD(SDL_GL_SetAttribute, -1, attribute, value);
}

SDL_GLContext SDL_GL_CreateContext(SDL_Window* window) {
    SQUEAKY_SDL_FORWARD(SDL_GL_CreateContext, nullptr, window);
}

void SDL_GL_DeleteContext(SDL_GLContext context) {
    SQUEAKY_SDL_FORWARD(SDL_GL_DeleteContext, void(), context);
}

void SDL_GL_GetDrawableSize(SDL_Window* window, int* w, int* h) {
    SQUEAKY_SDL_FORWARD(SDL_GL_GetDrawableSize, void(), window, w, h);
}

int SDL_GL_SetSwapInterval(int interval) {
    SQUEAKY_SDL_FORWARD(SDL_GL_SetSwapInterval, -1, interval);
}

void SDL_GL_SwapWindow(SDL_Window* window) {
    SQUEAKY_SDL_FORWARD(SDL_GL_SwapWindow, void(), window);
}

// Events
int SDL_PollEvent(SDL_Event* event) {
    SQUEAKY_SDL_FORWARD(SDL_PollEvent, 0, event);
}

int SDL_WaitEventTimeout(SDL_Event* event, int timeout) {
    SQUEAKY_SDL_FORWARD(SDL_WaitEventTimeout, 0, event, timeout);
}

// The sound device
SDL_AudioDeviceID SDL_OpenAudioDevice(const char* device, int isCapture, const SDL_AudioSpec* desired,
                                      SDL_AudioSpec* obtained, int allowedChanges) {
    SQUEAKY_SDL_FORWARD(SDL_OpenAudioDevice, 0, device, isCapture, desired, obtained, allowedChanges);
}

void SDL_PauseAudioDevice(SDL_AudioDeviceID device, int pauseOn) {
    SQUEAKY_SDL_FORWARD(SDL_PauseAudioDevice, void(), device, pauseOn);
}

void SDL_LockAudioDevice(SDL_AudioDeviceID device) {
    SQUEAKY_SDL_FORWARD(SDL_LockAudioDevice, void(), device);
}

void SDL_UnlockAudioDevice(SDL_AudioDeviceID device) {
    SQUEAKY_SDL_FORWARD(SDL_UnlockAudioDevice, void(), device);
}

void SDL_CloseAudioDevice(SDL_AudioDeviceID device) {
    SQUEAKY_SDL_FORWARD(SDL_CloseAudioDevice, void(), device);
}

} // extern "C"
