#pragma once
// One scene object seen by its clips: the AnimationTargetResolver that finds the objects below it
// by relative path, and the AnimationSink that writes the clips' values onto them. Owned by the
// Animation or Animator component of that object.
//
// Targets are held as handles: a target removed from the scene takes no more writes. Rotation
// channels work on Euler angles that this object remembers per target, so a clip that turns only
// x leaves y and z as they were; when something else has turned the target since the last write
// (a tween, game code), the angles are read back from the target first.
//
// Material channels go to the first material of the target's MeshRenderer (a shared asset, so
// every renderer using it changes); a colour channel starts from the property's colour (white
// when it was never set). Image channels go to the target's Image (or Panel) colour.
#include "platform/animation/AnimationSink.h"
#include "platform/animation/AnimationTargetResolver.h"
#include "platform/render/scene/MeshRenderer.h"
#include "platform/scene/ComponentRef.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/scene/Image.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace sq {

class AnimatedObject final : public AnimationTargetResolver, public AnimationSink {
public:
    AnimatedObject() = default;
    explicit AnimatedObject(SceneObject root) : root_(root) {}

    SceneObject root() const { return root_; }

    // AnimationTargetResolver: a path resolves to the same index however often it is asked for.
    int resolve(std::string_view path) override;
    bool supports(int target, const AnimatedProperty& property) override;
    int materialPropertyId(std::string_view name) override;

    // AnimationSink
    void setPositionChannel(int target, int axis, float value) override;
    void setRotationChannel(int target, int axis, float degrees) override;
    void setScaleChannel(int target, int axis, float value) override;
    void setActive(int target, bool active) override;
    void setMaterialFloat(int target, int property, float value) override;
    void setMaterialColorChannel(int target, int property, int channel, float value) override;
    void setImageColorChannel(int target, int channel, float value) override;

private:
    struct Target {
        SceneObject object;
        ComponentRef<MeshRenderer> renderer; // found when a material curve binds
        ComponentRef<Image> image;           // found when an image curve binds
        Vec3 euler{0.0f};
        Quat written{kIdentity}; // the local rotation as this object last left it
        bool eulerKnown = false;
    };

    Material* firstMaterial(int target) const;

    SceneObject root_;
    std::vector<Target> targets_;
    std::unordered_map<std::string, int> targetByPath_;
    std::vector<std::string> materialProperties_;
};

} // namespace sq
