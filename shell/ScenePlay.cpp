/*
 * Looks up an Animation or ParticleSystem, through a handle or by object name, and forwards one
 * call to it if it is there. The handle versions drop a miss silently, while the named ones report
 * it as false.
 */
#include "shell/ScenePlay.h"

#include "platform/animation/scene/Animation.h"
#include "platform/particles/scene/ParticleSystem.h"
#include "platform/scene/Scene.h"

namespace sq {

void play(const ComponentRef<Animation>& player, std::string_view clip) {
    if (Animation* animation = player.get()) {
        animation->play(clip);
    }
}

bool playOn(Scene& scene, std::string_view objectName, std::string_view clip) {
    // A missing object and an object without an Animation both end in the same null here, so one
    // test covers both.
    Animation* animation = scene.findByName(objectName).getComponent<Animation>();
    if (animation == nullptr) {
        return false;
    }
    animation->play(clip);
    // True tells that an Animation was found and asked to play, not that it has the clip.
    return true;
}

void playParticles(const ComponentRef<ParticleSystem>& system) {
    if (ParticleSystem* particles = system.get()) {
        particles->play();
    }
}

void stopParticles(const ComponentRef<ParticleSystem>& system) {
    if (ParticleSystem* particles = system.get()) {
        particles->stop();
    }
}

bool playParticlesOn(Scene& scene, std::string_view objectName) {
    ParticleSystem* particles = scene.findByName(objectName).getComponent<ParticleSystem>();
    if (particles == nullptr) {
        return false;
    }
    particles->play();
    return true;
}

bool stopParticlesOn(Scene& scene, std::string_view objectName) {
    ParticleSystem* particles = scene.findByName(objectName).getComponent<ParticleSystem>();
    if (particles == nullptr) {
        return false;
    }
    particles->stop();
    return true;
}

} // namespace sq
