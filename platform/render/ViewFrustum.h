#pragma once
// The part of the world a camera's view-projection shows, as six planes facing inward, for
// leaving out of a pass what cannot colour any of its pixels. The test is conservative: a sphere
// is out only when it lies wholly beyond one plane, so whatever shows a pixel is always kept.
// A sphere with a non-finite centre or radius is kept (the draw decides what it shows).
#include "platform/core/Math.h"

#include <array>

namespace sq {

struct BoundingSphere {
    Vec3 centre{0.0f};
    float radius = 0.0f;
};

class ViewFrustum {
public:
    // Clip space of `viewProjection` (x, y, z within -w..w, as GL clips), planes in world space.
    explicit ViewFrustum(const Mat4& viewProjection);

    bool touches(const BoundingSphere& sphere) const;

private:
    std::array<Vec4, 6> planes_; // (unit normal, offset): inside where dot(normal, p) + offset >= 0
};

// The sphere holding `local` once moved by `model`: its centre moved, its radius grown by the
// largest axis scale (the sign of a mirrored axis does not matter).
BoundingSphere transformed(const BoundingSphere& local, const Mat4& model);

} // namespace sq
