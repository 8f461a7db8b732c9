#include "platform/render/ViewFrustum.h"

#include <algorithm>
#include <cmath>

namespace sq {

ViewFrustum::ViewFrustum(const Mat4& viewProjection) {
    // Each plane is the last row of the matrix plus or minus one of the others (glm is column major).
    const auto row = [&](int r) {
        return Vec4(viewProjection[0][r], viewProjection[1][r], viewProjection[2][r], viewProjection[3][r]);
    };
    const Vec4 w = row(3);
    for (int axis = 0; axis < 3; ++axis) {
        planes_[static_cast<size_t>(2 * axis)] = w + row(axis);
        planes_[static_cast<size_t>(2 * axis + 1)] = w - row(axis);
    }
    // Unit normals make the offset a distance; a degenerate plane (a lens of no angle) keeps all.
    for (Vec4& plane : planes_) {
        const float length = glm::length(Vec3(plane));
        plane = length > 1e-20f && std::isfinite(length) ? plane / length : Vec4(0.0f, 0.0f, 0.0f, 1.0f);
    }
}

bool ViewFrustum::touches(const BoundingSphere& sphere) const {
    // A little slack for the rounding of the planes and of the sphere itself.
    const float reach = sphere.radius * 1.0001f + 1e-5f;
    for (const Vec4& plane : planes_) {
        if (glm::dot(Vec3(plane), sphere.centre) + plane.w < -reach) {
            return false;
        }
    }
    return true;
}

BoundingSphere transformed(const BoundingSphere& local, const Mat4& model) {
    const float scale = std::sqrt(
        std::max({glm::dot(Vec3(model[0]), Vec3(model[0])), glm::dot(Vec3(model[1]), Vec3(model[1])),
                  glm::dot(Vec3(model[2]), Vec3(model[2]))}));
    return {Vec3(model * Vec4(local.centre, 1.0f)), local.radius * scale};
}

} // namespace sq
