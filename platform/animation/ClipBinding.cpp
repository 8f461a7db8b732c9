/*
 * Resolves a clip's curves once into a flat list of targets and channels, then samples that list
 * at a given time and writes the values to a sink. The constructor does the lookups by name
 * through the resolver, and evaluate works only from what was stored. The stored entries point at
 * curves inside the clip, so the clip's curve list must not change while the binding is in use.
 */
#include "platform/animation/ClipBinding.h"

#include "platform/core/Log.h"

#include <string>
#include <unordered_map>

namespace sq {

ClipBinding::ClipBinding(const AnimationClip& clip, AnimationTargetResolver& resolver) {
    // Resolve each path once, however many curves share it
    std::unordered_map<std::string, int> targets;
    curves_.reserve(clip.curves.size());
    for (const ClipCurve& curve : clip.curves) {
        // A failed lookup is remembered as well: three curves on one missing path call resolve
        // once and still log three lines.
        auto [found, isNew] = targets.try_emplace(curve.path, -1);
        if (isNew) {
            found->second = resolver.resolve(curve.path);
        }
        const int target = found->second;
        const std::string property = animatedPropertyName(curve.property);
        if (target < 0) {
            logLine("clip '" + clip.name + "': skipping the " + property + " curve: no object at path '" +
                    curve.path + "' below the player's object; fix the path or add the object");
            continue;
        }
        // Asked for each curve rather than once per path, since one object may take a position but
        // have no image to color.
        if (!resolver.supports(target, curve.property)) {
            logLine("clip '" + clip.name + "': skipping the " + property + " curve: the object at path '" +
                    curve.path + "' has nothing to take it; give it a renderer, material property or image");
            continue;
        }

        // Intern the material property name now so frames pass a number
        BoundCurve bound;
        bound.curve = &curve.curve;
        bound.kind = curve.property.kind;
        bound.target = target;
        bound.channel = curve.property.channel;
        // The other kinds keep -1, which evaluate does not read for them.
        if (curve.property.kind == PropertyKind::MaterialFloat ||
            curve.property.kind == PropertyKind::MaterialColor) {
            bound.materialProperty = resolver.materialPropertyId(curve.property.materialProperty);
        }
        curves_.push_back(bound);
    }
}

void ClipBinding::evaluate(float time, AnimationSink& sink) {
    // Taken by reference so that each curve is handed its entry's own cursor, not that of a copy.
    for (BoundCurve& bound : curves_) {
        // The active flag steps; every other channel follows its curve's interpolation
        if (bound.kind == PropertyKind::Active) {
            // A value of exactly 0.5 counts as on, 0.49 as off.
            sink.setActive(bound.target, bound.curve->evaluateStepped(time, bound.cursor) >= 0.5f);
            continue;
        }
        const float value = bound.curve->evaluate(time, bound.cursor);
        switch (bound.kind) {
        case PropertyKind::Position:
            sink.setPositionChannel(bound.target, bound.channel, value);
            break;
        case PropertyKind::Rotation:
            sink.setRotationChannel(bound.target, bound.channel, value);
            break;
        case PropertyKind::Scale:
            sink.setScaleChannel(bound.target, bound.channel, value);
            break;
        case PropertyKind::MaterialFloat:
            sink.setMaterialFloat(bound.target, bound.materialProperty, value);
            break;
        case PropertyKind::MaterialColor:
            sink.setMaterialColorChannel(bound.target, bound.materialProperty, bound.channel, value);
            break;
        case PropertyKind::ImageColor:
            sink.setImageColorChannel(bound.target, bound.channel, value);
            break;
        case PropertyKind::Active:
            break;
        }
    }
}

} // namespace sq
