#pragma once
// What a field needs from its surroundings while it is read from content or from the driver:
// references to scene objects (a path in content, an id from the driver) and asset names.
#include "platform/core/Result.h"
#include "platform/scene/AssetRef.h"
#include "platform/scene/SceneObject.h"

#include <nlohmann/json.hpp>

namespace sq {

class FieldContext {
public:
    virtual ~FieldContext() = default;
    // null gives an empty handle; anything that names no object is an error naming it.
    virtual Status resolveObject(const nlohmann::json& value, SceneObject& out) = 0;
    virtual Status checkAsset(AssetKind kind, const std::string& name) = 0;
};

// For values that may hold no references (placements, class-wide fields).
class NullFieldContext : public FieldContext {
public:
    Status resolveObject(const nlohmann::json& v, SceneObject& out) override {
        out = {};
        return v.is_null() ? Status{} : Status::failure("object references are not allowed here");
    }
    Status checkAsset(AssetKind, const std::string&) override { return {}; }
};

} // namespace sq
