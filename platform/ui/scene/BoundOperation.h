#pragma once
// An operation bound in content to an object: {"object": "/Path/To/Object", "operation": "Name"}.
// Calling it runs the operation on every component of that object that has it (a button's onClick).
#include "platform/scene/FieldTraits.h"

#include <string>

namespace sq {

struct BoundOperation {
    SceneObject object;
    std::string operation;

    // False (and a log line naming both) when the object is gone or nothing on it has the operation.
    bool call() const;
};

template <> struct FieldTraits<BoundOperation> {
    static Status read(const nlohmann::json& v, BoundOperation& out, FieldContext& ctx);
    static nlohmann::json write(const BoundOperation& v);
};

} // namespace sq
