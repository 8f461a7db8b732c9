#pragma once
// Shared set-up of the particle tests: settings written as JSON, and running a simulation for a
// while at a fixed frame time.
#include "platform/particles/ParticleSimulation.h"

#include <cmath>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string_view>

namespace sq::test {

// Settings from JSON laid over `base`; a parse failure fails the test that asked.
inline ParticleSettings settingsFrom(std::string_view overrides, std::string_view base = "{}") {
    nlohmann::json json = nlohmann::json::parse(base);
    json.merge_patch(nlohmann::json::parse(overrides));
    ParticleSettings settings;
    const Status status = parseParticleSettings(json, settings);
    EXPECT_TRUE(status.ok()) << status.error;
    return settings;
}

// Updates `frames` times with frame time dt.
inline void runFrames(ParticleSimulation& simulation, int frames, float dt, const EmitterPose& pose = {},
                      const ParticleCollisionWorld* world = nullptr) {
    for (int i = 0; i < frames; ++i) {
        simulation.update(dt, pose, world);
    }
}

// Updates for `seconds` (rounded to whole frames) at frame time dt.
inline void runFor(ParticleSimulation& simulation, float seconds, float dt = 1.0f / 60.0f,
                   const EmitterPose& pose = {}, const ParticleCollisionWorld* world = nullptr) {
    runFrames(simulation, static_cast<int>(std::lround(seconds / dt)), dt, pose, world);
}

} // namespace sq::test
