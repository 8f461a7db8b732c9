/*
 * Lets content name an object and an operation, and runs that pair on demand. read resolves the
 * object through the field context, write turns it back into JSON, and call logs a reason and
 * returns false when there is nothing to run.
 */
#include "platform/ui/scene/BoundOperation.h"

#include "platform/core/Log.h"
#include "platform/scene/Component.h"
#include "platform/scene/ComponentClass.h"

namespace sq {

bool BoundOperation::call() const {
    if (!object.valid()) {
        logLine("button: the object of operation \"" + operation + "\" is gone; bind a live object");
        return false;
    }
    // Looked up beforehand so that a misspelt name is logged and reported to the caller.
    bool found = false;
    for (const Component* component : object.components())
        found = found || component->hasOperation(operation);
    if (!found) {
        logLine("button: no component of " + object.path() + " has the operation \"" + operation +
                "\"; check the name or add the component");
        return false;
    }
    object.callOperation(operation);
    return true;
}

Status FieldTraits<BoundOperation>::read(const nlohmann::json& v, BoundOperation& out, FieldContext& ctx) {
    // The order of tests matters: indexing a const json object with a missing key is undefined, so
    // contains comes first.
    if (!v.is_object() || !v.contains("object") || !v.contains("operation") || !v["operation"].is_string())
        return Status::failure("expected {\"object\": \"/Path\", \"operation\": \"Name\"}, got " + v.dump());
    if (Status status = ctx.resolveObject(v["object"], out.object); !status.ok())
        return status;
    out.operation = v["operation"].get<std::string>();
    return {};
}

nlohmann::json FieldTraits<BoundOperation>::write(const BoundOperation& v) {
    return {{"object", objectIdJson(v.object)}, {"operation", v.operation}};
}

} // namespace sq
