/*
 * Finds a screen point that taps an object by casting rays from the main camera until one meets
 * that object first. tapPoint gathers the object's colliders, candidatePoints turns each into
 * screen points under a single camera view, and the physics system answers a ray for each point on
 * screen. What the loop notes on the way (in front, on screen, covered by what) chooses the
 * failure text at the end. Objects with no collider go to the fallback when one is set.
 */
#include "platform/physics/scene/PhysicsTapPoints.h"

#include "platform/physics/scene/Collider.h"
#include "platform/physics/scene/PhysicsSystem.h"
#include "platform/render/scene/Camera.h"
#include "platform/scene/Engine.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace sq {

namespace {

std::string quoted(const std::string& name) {
    return "\"" + name + "\"";
}

std::string pixels(Vec2 point) {
    return "(" + std::to_string(std::lround(point.x)) + ", " + std::to_string(std::lround(point.y)) + ")";
}

// Half-open on both axes: a viewport 800 wide at x = 0 takes 0 up to, but not including, 800.
bool onScreen(const CameraView& view, Vec2 p) {
    return p.x >= view.viewport.x && p.y >= view.viewport.y && p.x < view.viewport.x + view.viewport.width &&
           p.y < view.viewport.y + view.viewport.height;
}

// The centre's projection first, then a grid over the on-screen part of the projected bounds,
// nearest the centre first. Empty when the collider is wholly behind the camera.
std::vector<Vec2> candidatePoints(const CameraView& view, const Collider& collider) {
    std::vector<Vec2> points;
    const Vec3 centre = view.worldToScreen(collider.worldCenter());
    // A point behind the camera has a negative depth, and dividing by it mirrors the point on
    // screen, so only depths past the near plane count, here and for the corners below.
    if (centre.z > view.nearPlane) {
        points.push_back(Vec2(centre));
    }
    Vec3 min, max;
    collider.worldBounds(min, max);
    // Inverted limits, so the first corner in front sets both; numeric_limits::min() would not do
    // for `high`, being the smallest positive float.
    Vec2 low(std::numeric_limits<float>::max());
    Vec2 high(-std::numeric_limits<float>::max());
    bool anyInFront = false;
    for (int corner = 0; corner < 8; ++corner) {
        // Each bit of `corner` picks min or max on one axis: corner 5 (binary 101) is max.x,
        // min.y, max.z.
        const Vec3 world((corner & 1) != 0 ? max.x : min.x, (corner & 2) != 0 ? max.y : min.y,
                         (corner & 4) != 0 ? max.z : min.z);
        const Vec3 screen = view.worldToScreen(world);
        if (screen.z > view.nearPlane) {
            low = glm::min(low, Vec2(screen));
            high = glm::max(high, Vec2(screen));
            anyInFront = true;
        }
    }
    if (!anyInFront) {
        return points;
    }
    const Vec2 screenLow(view.viewport.x, view.viewport.y);
    // One pixel short of the far edge, because onScreen excludes the edge itself: width 800 clamps
    // to 799.
    const Vec2 screenHigh = screenLow + Vec2(view.viewport.width, view.viewport.height) - Vec2(1.0f);
    // Clamping bounds that miss the viewport would flatten them onto its edge, where the object
    // does not show. The centre, if projected, stays in the list so that tapPoint can report where
    // the object is.
    if (glm::any(glm::lessThan(high, screenLow)) || glm::any(glm::greaterThan(low, screenHigh))) {
        return points;
    }
    low = glm::clamp(low, screenLow, screenHigh);
    high = glm::clamp(high, screenLow, screenHigh);
    const Vec2 middle = points.empty() ? 0.5f * (low + high) : points.front();
    std::vector<Vec2> grid;
    for (const float fy : {0.1f, 0.3f, 0.5f, 0.7f, 0.9f}) {
        for (const float fx : {0.1f, 0.3f, 0.5f, 0.7f, 0.9f}) {
            // Fractions of a tenth and up keep points off the rectangle's border: from x 100 to
            // 300 the columns are 120, 160, 200, 240 and 280.
            grid.push_back(glm::mix(low, high, Vec2(fx, fy)));
        }
    }
    // Stable, so points at equal distance keep their row order and the same view gives the same
    // tap point.
    std::stable_sort(grid.begin(), grid.end(), [middle](Vec2 a, Vec2 b) {
        return glm::distance(a, middle) < glm::distance(b, middle);
    });
    points.insert(points.end(), grid.begin(), grid.end());
    return points;
}

} // namespace

// With a fallback set, its answer stands even for objects that have colliders. Otherwise `screen`
// is written only when there is a main camera and a valid object.
bool PhysicsTapPoints::project(SceneObject object, Vec3& screen) const {
    if (fallback_ != nullptr) {
        return fallback_->project(object, screen);
    }
    const Camera* camera = Camera::main(engine_.scene());
    if (camera == nullptr || !object.valid()) {
        return false;
    }
    screen = camera->worldToScreenPoint(object.position());
    return true;
}

Status PhysicsTapPoints::tapPoint(SceneObject object, Vec2& point) const {
    // The object's own colliders; objects without any get the earlier answer
    std::vector<const Collider*> colliders;
    bool anyCollider = false;
    if (object.valid()) {
        for (const Component* component : object.components()) {
            if (const auto* collider = dynamic_cast<const Collider*>(component)) {
                // Kept apart from `colliders`: an object whose colliders are all out of the world
                // gets its own failure below instead of the fallback's answer.
                anyCollider = true;
                if (collider->inWorld()) {
                    colliders.push_back(collider);
                }
            }
        }
    }
    if (!anyCollider) {
        if (fallback_ != nullptr) {
            return fallback_->tapPoint(object, point);
        }
        return Status::failure(object.valid() ? quoted(object.name()) + " has no collider: add one to tap it"
                                              : "no such object: it was removed or never existed");
    }
    const std::string name = quoted(object.name());
    if (colliders.empty()) {
        return Status::failure(name +
                               "'s colliders are disabled or its object is inactive: enable one to tap it");
    }
    const Camera* camera = Camera::main(engine_.scene());
    if (camera == nullptr) {
        return Status::failure("no main camera: tag the scene's camera object \"MainCamera\"");
    }
    const CameraView view = camera->view();

    // Rays through each candidate point until one meets this object first
    std::vector<std::string> coverers;
    bool anyInFront = false;
    bool anyOnScreen = false;
    // Read only when no candidate was on screen. Grid points are clamped to the viewport, so it
    // then holds a collider's projected centre.
    Vec2 lastProjected(0.0f);
    int tried = 0;
    for (const Collider* collider : colliders) {
        const std::vector<Vec2> candidates = candidatePoints(view, *collider);
        anyInFront = anyInFront || !candidates.empty();
        for (const Vec2 candidate : candidates) {
            lastProjected = candidate;
            if (!onScreen(view, candidate)) {
                continue;
            }
            anyOnScreen = true;
            ++tried;
            const CameraView::Ray ray = view.rayThrough(candidate);
            const std::optional<PhysicsHit> hit = physics_.raycast(ray.origin, ray.direction);
            // Candidates come from the bounding box, so a ray near its corner can pass a round
            // collider and meet nothing. Such a point counts as tried but names no coverer.
            if (!hit) {
                continue;
            }
            const SceneObject hitObject = hit->collider->object();
            // Compares objects, not colliders: meeting another collider of the same object is a
            // success too.
            if (hitObject == object) {
                point = candidate;
                return Status::success();
            }
            const std::string cover = quoted(hitObject.name());
            if (std::find(coverers.begin(), coverers.end(), cover) == coverers.end()) {
                coverers.push_back(cover);
            }
        }
    }

    // The order of these checks matters: each message relies on the earlier ones having been ruled
    // out.
    if (!anyInFront) {
        return Status::failure(name +
                               " is behind the main camera: move it or the camera so that it is in view");
    }
    if (!anyOnScreen) {
        return Status::failure(name + " is off screen (its collider projects near " + pixels(lastProjected) +
                               "): move it or the camera so that it is in view");
    }
    if (coverers.empty()) {
        return Status::failure("no ray from the main camera meets " + name + "'s collider at the " +
                               std::to_string(tried) + " points tried: make the collider larger");
    }
    std::string list = coverers.front();
    for (std::size_t i = 1; i < coverers.size(); ++i) {
        // Two names read "A" and "B", three read "A", "B" and "C".
        list += (i + 1 == coverers.size() ? " and " : ", ") + coverers[i];
    }
    return Status::failure(list + (coverers.size() == 1 ? " covers " : " cover ") + name +
                           " at every point tried (" + std::to_string(tried) +
                           "): move the object or what is in front of it, or disable that collider");
}

} // namespace sq
