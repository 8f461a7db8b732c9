#pragma once
// Where the mixer's samples go: a sound device that pulls them from its own thread, or nothing.
// The game thread calls lock()/unlock() around every change to the mixer, and advance() once a
// frame; a device's thread calls the mixer only between attach() and the backend's destruction.
namespace sq {

class Mixer;

class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    // The output's samples a second, known from construction.
    virtual int outputRate() const = 0;
    // From now on the backend pulls the mix from MIXER, which outlives it.
    virtual void attach(Mixer& mixer) = 0;
    virtual void lock() = 0;
    virtual void unlock() = 0;
    // Paused, the device stops pulling (and the sounds stand still) until resumed.
    virtual void setPaused(bool paused) = 0;
    // The frame's real seconds, on the game thread; a backend without a device mixes them here.
    virtual void advance(double /*seconds*/) {}
};

} // namespace sq
