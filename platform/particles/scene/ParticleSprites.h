#pragma once
// Draws the live particles: each frame, one camera-facing sprite per particle of every system
// the Particles stage advances (so a system on an inactive object shows nothing), at its world
// position with its size and colour. Sprites carry no texture: the renderer draws them as soft
// round dots. Particles of size 0 or fully transparent are left out.
#include "platform/render/scene/RenderContributor.h"

namespace sq {

class ParticleSystems;

class ParticleSprites final : public RenderContributor {
public:
    explicit ParticleSprites(const ParticleSystems& systems) : systems_(systems) {}

    void contribute(RenderFrame& frame, const CameraView& mainCamera) override;

private:
    const ParticleSystems& systems_;
};

} // namespace sq
