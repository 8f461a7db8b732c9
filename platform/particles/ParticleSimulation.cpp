// Particle simulation. Design notes:
// - Time: every step is dt x simulation speed; emission walks the cycle in segments that end at
//   the cycle's end, so bursts and looping see each cycle once even when one update spans several.
// - Emission by rate carries the owed fraction of a particle in double precision, and counts a
//   particle as owed a hair (1e-4) early, so that 60 float steps of 1/60 s at 10 per second give
//   exactly 10 and not 9.
// - A particle born during an update is placed where the emitter was at its birth (world space:
//   the pose is blended from the last update's to this one's) and aged for the rest of the update
//   through the same move-and-collide path as every other particle.
// - Collision casts the particle's move, lengthened by its radius, and on a hit puts the particle
//   back a radius (plus a little skin) off the surface: the rest of that move is dropped.
// - At most one event per particle per update, and births in one update never exceed the free
//   slots at its start, so the event buffer reserved for twice the maximum never grows.
#include "platform/particles/ParticleSimulation.h"

#include "platform/core/Random.h"
#include "platform/core/StableMath.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <numbers>

namespace sq {

namespace {

constexpr float kGravity = 9.81f;
constexpr double kRateSlack = 1e-4;
constexpr float kSkin = 1e-4f;
// A looping cycle crossed more often than this in one update stops emitting for the rest of it:
// only a stalled frame with a huge simulation speed gets there.
constexpr int kMaxCyclesPerUpdate = 1000;

struct ShapePoint {
    Vec3 position;
    Vec3 direction;
};

Vec3 randomDirection(Random& random) {
    const float z = random.range(-1.0f, 1.0f);
    const float angle = random.range(0.0f, 2.0f * std::numbers::pi_v<float>);
    const float ring = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return {ring * std::cos(angle), ring * std::sin(angle), z};
}

// A birth point and direction in the emitter's frame.
ShapePoint sampleShape(const EmitterShape& shape, Random& random) {
    switch (shape.kind) {
    case EmitterShapeKind::Cone: {
        // Uniform over the base disc; the direction leans out from +z by angle x the distance out.
        const float out = std::sqrt(random.value());
        const float around = random.range(0.0f, 2.0f * std::numbers::pi_v<float>);
        const Vec2 radial(std::cos(around), std::sin(around));
        const float lean = glm::radians(shape.angle) * out;
        return {Vec3(radial * (out * shape.radius), 0.0f), Vec3(radial * std::sin(lean), std::cos(lean))};
    }
    case EmitterShapeKind::Sphere: {
        const Vec3 direction = randomDirection(random);
        return {direction * (shape.radius * std::cbrt(random.value())), direction};
    }
    case EmitterShapeKind::Box: {
        const Vec3 cell(random.value(), random.value(), random.value());
        return {(cell - 0.5f) * shape.size, Vec3(0.0f, 0.0f, 1.0f)};
    }
    case EmitterShapeKind::Edge:
        return {Vec3((random.value() - 0.5f) * shape.length, 0.0f, 0.0f), Vec3(0.0f, 1.0f, 0.0f)};
    case EmitterShapeKind::Point:
        return {Vec3(0.0f), randomDirection(random)};
    }
    return {Vec3(0.0f), Vec3(0.0f, 0.0f, 1.0f)};
}

Vec4 toVec4(const Color& color) {
    return {color.r, color.g, color.b, color.a};
}

// How far through its life a particle is, 0 at birth to 1 at death.
float lifeFraction(const Particle& particle) {
    const float lived =
        particle.startLifetime > 0.0f ? 1.0f - particle.remainingLifetime / particle.startLifetime : 1.0f;
    return std::isfinite(lived) ? lived : 1.0f;
}

Color toColor(Vec4 value) {
    return {value.x, value.y, value.z, value.w};
}

EmitterPose blendPoses(const EmitterPose& from, const EmitterPose& to, float blend) {
    return {glm::mix(from.position, to.position, blend), stableSlerp(from.rotation, to.rotation, blend),
            glm::mix(from.scale, to.scale, blend)};
}

float nonNegative(float value) {
    return value > 0.0f ? value : 0.0f;
}

} // namespace

ParticleSimulation::ParticleSimulation(ParticleSettings settings) : settings_(std::move(settings)) {
    // Settings made in code skip the reader's checks; a cycle of no length would never end
    settings_.duration = std::max(settings_.duration, kMinParticleDuration);
    colorOverLifetime_.bake(settings_.colorOverLifetime,
                            [](const ColorKey& key) { return toVec4(key.color); });
    sizeOverLifetime_.bake(settings_.sizeOverLifetime, [](const SizeKey& key) { return key.value; });
    std::stable_sort(settings_.emission.bursts.begin(), settings_.emission.bursts.end(),
                     [](const ParticleBurst& a, const ParticleBurst& b) { return a.time < b.time; });
    rateOverTime_ = nonNegative(settings_.emission.rateOverTime);
    setMaxParticles(settings_.maxParticles);
}

void ParticleSimulation::play() {
    if (playing_) {
        return;
    }
    playing_ = true;
    delayLeft_ = settings_.startDelay;
    cycleTime_ = 0.0f;
    nextBurst_ = 0;
    rateCarry_ = 0.0;
    hasPreviousPose_ = false;
}

void ParticleSimulation::stop() {
    playing_ = false;
}

void ParticleSimulation::setRateOverTime(float rate) {
    rateOverTime_ = nonNegative(rate);
}

void ParticleSimulation::setSimulationSpeed(float speed) {
    simulationSpeed_ = nonNegative(speed);
}

void ParticleSimulation::setMaxParticles(int maxParticles) {
    maxParticles_ = std::clamp(maxParticles, 0, kParticleCapacityLimit);
    if (static_cast<std::size_t>(maxParticles_) > particles_.size()) {
        particles_.resize(maxParticles_);
        collisionEvents_.reserve(2 * static_cast<std::size_t>(maxParticles_));
    }
    count_ = std::min(count_, maxParticles_);
}

std::span<Particle> ParticleSimulation::particles() {
    settleLooks();
    return {particles_.data(), static_cast<std::size_t>(count_)};
}

std::span<const Particle> ParticleSimulation::particles() const {
    settleLooks();
    return {particles_.data(), static_cast<std::size_t>(count_)};
}

Vec3 ParticleSimulation::worldPosition(const Particle& particle) const {
    return toWorldPoint(particle.position);
}

void ParticleSimulation::update(float dt, const EmitterPose& pose, const ParticleCollisionWorld* world) {
    collisionEvents_.clear();
    looksStale_ = true;
    const float step = std::isfinite(dt) ? nonNegative(dt) * simulationSpeed_ : 0.0f;

    // This update's frame: the pose, the last pose to blend births from, gravity in our space
    previousPose_ = hasPreviousPose_ ? pose_ : pose;
    pose_ = pose;
    hasPreviousPose_ = true;
    const Vec3 worldGravity(0.0f, -kGravity * settings_.gravityModifier, 0.0f);
    gravity_ = fromWorldVector(worldGravity);

    advanceExisting(step, world);
    if (playing_) {
        emit(step, world);
    }
}

void ParticleSimulation::advanceExisting(float step, const ParticleCollisionWorld* world) {
    // A dead particle's slot takes the last one, which has not moved yet this update
    int index = 0;
    while (index < count_) {
        if (advance(particles_[index], step, world)) {
            ++index;
        } else {
            particles_[index] = particles_[count_ - 1];
            --count_;
        }
    }
}

void ParticleSimulation::emit(float step, const ParticleCollisionWorld* world) {
    int budget = maxParticles_ - count_;
    float left = step;
    float segmentStart = 0.0f; // seconds into this update

    // Start delay first: nothing is born until it has run out
    if (delayLeft_ > 0.0f) {
        const float waited = std::min(delayLeft_, left);
        delayLeft_ -= waited;
        left -= waited;
        segmentStart += waited;
        if (delayLeft_ > 0.0f) {
            return;
        }
    }

    // Walk the cycle in segments that end at most at the cycle's end
    for (int cycles = 0; cycles < kMaxCyclesPerUpdate; ++cycles) {
        const float untilEnd = settings_.duration - cycleTime_;
        const bool reachesEnd = left >= untilEnd;
        const float segment = reachesEnd ? untilEnd : left;
        const float cycleEnd = cycleTime_ + segment;
        if (emissionEnabled_) {
            emitByRate(segment, segmentStart, step, budget, world);
        }
        emitBursts(cycleTime_, cycleEnd, reachesEnd, segmentStart, step, budget, world);
        left -= segment;
        segmentStart += segment;
        if (!reachesEnd) {
            cycleTime_ = cycleEnd;
            return;
        }
        cycleTime_ = 0.0f;
        nextBurst_ = 0;
        if (!settings_.looping) {
            playing_ = false;
            return;
        }
        if (left <= 0.0f) {
            return;
        }
    }
}

void ParticleSimulation::emitByRate(float segment, float segmentStart, float step, int& budget,
                                    const ParticleCollisionWorld* world) {
    if (rateOverTime_ <= 0.0f) {
        return;
    }
    const double owedBefore = rateCarry_;
    rateCarry_ += static_cast<double>(rateOverTime_) * segment;
    const double whole = std::floor(rateCarry_ + kRateSlack);
    rateCarry_ -= whole;
    // The k-th new particle is born when the owed amount crosses k; those past the free slots are dropped
    const double births = std::min(whole, static_cast<double>(budget));
    for (double k = 1.0; k <= births; k += 1.0) {
        const double sinceStart =
            std::clamp((k - owedBefore) / rateOverTime_, 0.0, static_cast<double>(segment));
        spawn(segmentStart + static_cast<float>(sinceStart), step, budget, world);
    }
}

void ParticleSimulation::emitBursts(float cycleStart, float cycleEnd, bool reachesEnd, float segmentStart,
                                    float step, int& budget, const ParticleCollisionWorld* world) {
    // Bursts are in time order and the segments of a cycle follow each other, so the next burst
    // due is always at nextBurst_; one passed while emission is off is skipped, not saved up
    const std::vector<ParticleBurst>& bursts = settings_.emission.bursts;
    while (nextBurst_ < bursts.size() && (reachesEnd || bursts[nextBurst_].time < cycleEnd)) {
        const ParticleBurst& burst = bursts[nextBurst_];
        ++nextBurst_;
        if (!emissionEnabled_) {
            continue;
        }
        const float bornAt = segmentStart + std::max(0.0f, burst.time - cycleStart);
        const int births = std::min(burst.count, budget);
        for (int i = 0; i < births; ++i) {
            spawn(bornAt, step, budget, world);
        }
    }
}

void ParticleSimulation::spawn(float bornAt, float step, int& budget, const ParticleCollisionWorld* world) {
    assert(budget > 0 && count_ < maxParticles_ &&
           "births are bounded by the free slots at the start of emission");
    --budget;

    // Start values, drawn in a fixed order so that a seed gives the same effect
    Random& random = Random::global();
    Particle& particle = particles_[count_];
    const float lifetime = random.range(settings_.startLifetime.min, settings_.startLifetime.max);
    const float speed = random.range(settings_.startSpeed.min, settings_.startSpeed.max);
    particle.startSize = random.range(settings_.startSize.min, settings_.startSize.max);
    particle.startColor = toColor(
        glm::mix(toVec4(settings_.startColor.first), toVec4(settings_.startColor.second), random.value()));
    const ShapePoint birth = sampleShape(settings_.shape, random);
    particle.remainingLifetime = lifetime;
    particle.startLifetime = lifetime;
    // Paper draws its spin after everything else, so dots keep the random sequence they always had
    if (settings_.renderShape == ParticleRenderShape::Paper) {
        particle.rotationDegrees = random.range(settings_.startRotation.min, settings_.startRotation.max);
        particle.rotationSpeed = random.range(settings_.rotationSpeed.min, settings_.rotationSpeed.max);
        particle.flipSpeed = random.range(settings_.flipSpeed.min, settings_.flipSpeed.max);
        particle.flipTurns = random.value();
    } else {
        particle.rotationDegrees = particle.rotationSpeed = particle.flipTurns = particle.flipSpeed = 0.0f;
    }

    // Place it: in the emitter's frame for local space, where the emitter was at birth for world space
    if (settings_.simulationSpace == SimulationSpace::Local) {
        particle.position = birth.position;
        particle.velocity = birth.direction * speed;
    } else {
        const float blend = step > 0.0f ? std::clamp(bornAt / step, 0.0f, 1.0f) : 1.0f;
        const EmitterPose at = blendPoses(previousPose_, pose_, blend);
        particle.position = at.transformPoint(birth.position);
        particle.velocity = at.rotation * birth.direction * speed;
    }
    // Collision reads the size (as the last update left it); otherwise it waits with the colour
    if (settings_.collision.enabled) {
        refreshSize(particle);
    }

    // Age it by the rest of the update; one that dies on the way never takes its slot
    if (advance(particle, nonNegative(step - bornAt), world)) {
        ++count_;
    }
}

bool ParticleSimulation::advance(Particle& particle, float seconds, const ParticleCollisionWorld* world) {
    particle.remainingLifetime -= seconds;
    if (!(particle.remainingLifetime > 0.0f)) {
        return false;
    }
    particle.velocity += gravity_ * seconds;
    // A dot's turn and flip stay 0 (they would come out 0 anyway)
    if (particle.rotationDegrees != 0.0f || particle.rotationSpeed != 0.0f) {
        particle.rotationDegrees =
            std::fmod(particle.rotationDegrees + particle.rotationSpeed * seconds, 360.0f);
    }
    if (particle.flipTurns != 0.0f || particle.flipSpeed != 0.0f) {
        particle.flipTurns = std::fmod(particle.flipTurns + particle.flipSpeed * seconds, 1.0f);
    }
    const Vec3 from = particle.position;
    particle.position += particle.velocity * seconds;
    if (settings_.collision.enabled && world != nullptr && !collide(particle, from, *world)) {
        return false;
    }
    if (settings_.collision.enabled) {
        refreshSize(particle);
    }
    return true;
}

bool ParticleSimulation::collide(Particle& particle, Vec3 from, const ParticleCollisionWorld& world) {
    const ParticleCollisionSettings& collision = settings_.collision;

    // Cast the move in the world, reaching a radius past its end
    const Vec3 worldFrom = toWorldPoint(from);
    const Vec3 worldTo = toWorldPoint(particle.position);
    const float length = glm::length(worldTo - worldFrom);
    if (!(length > 0.0f)) {
        return true;
    }
    const Vec3 direction = (worldTo - worldFrom) / length;
    const float radius = 0.5f * particle.size * collision.radiusScale;
    ParticleHit hit;
    if (!world.segmentCast(worldFrom, worldTo + direction * radius, collision.includeTriggers, hit)) {
        return true;
    }

    // Report it, then kill or bounce
    const Vec3 velocity = toWorldVector(particle.velocity);
    assert(collisionEvents_.size() < collisionEvents_.capacity() &&
           "events are bounded by twice the maximum");
    collisionEvents_.push_back({hit.colliderUserValue, hit.point, hit.normal, velocity});
    if (collision.mode == ParticleCollisionMode::Kill) {
        return false;
    }
    const float into = glm::dot(velocity, hit.normal);
    Vec3 bounced = velocity;
    if (into < 0.0f) {
        const Vec3 normalPart = hit.normal * into;
        bounced = (velocity - normalPart - normalPart * collision.bounce) * (1.0f - collision.dampen);
    }
    particle.position = fromWorldPoint(hit.point + hit.normal * (radius + kSkin));
    particle.velocity = fromWorldVector(bounced);
    particle.remainingLifetime -= collision.lifetimeLoss * particle.startLifetime;
    return particle.remainingLifetime > 0.0f;
}

void ParticleSimulation::refreshSize(Particle& particle) const {
    particle.size = particle.startSize * sizeOverLifetime_.at(lifeFraction(particle));
}

void ParticleSimulation::settleLooks() const {
    if (!looksStale_) {
        return;
    }
    looksStale_ = false;
    for (int i = 0; i < count_; ++i) {
        Particle& particle = particles_[i];
        refreshSize(particle);
        particle.color = toColor(toVec4(particle.startColor) * colorOverLifetime_.at(lifeFraction(particle)));
    }
}

Vec3 ParticleSimulation::toWorldPoint(Vec3 point) const {
    return settings_.simulationSpace == SimulationSpace::Local ? pose_.transformPoint(point) : point;
}

Vec3 ParticleSimulation::toWorldVector(Vec3 vector) const {
    return settings_.simulationSpace == SimulationSpace::Local ? pose_.transformVector(vector) : vector;
}

Vec3 ParticleSimulation::fromWorldPoint(Vec3 point) const {
    return settings_.simulationSpace == SimulationSpace::Local ? pose_.inverseTransformPoint(point) : point;
}

Vec3 ParticleSimulation::fromWorldVector(Vec3 vector) const {
    return settings_.simulationSpace == SimulationSpace::Local ? pose_.inverseTransformVector(vector)
                                                               : vector;
}

} // namespace sq
