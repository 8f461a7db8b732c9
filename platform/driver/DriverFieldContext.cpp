/*
 * Turns the JSON value that names an object into a SceneObject, choosing by its JSON type between
 * id, path and name. resolveObject accepts null as the empty reference and passes everything else
 * to findObject; asset names go straight to the content library.
 */
#include "platform/driver/DriverFieldContext.h"

#include "platform/scene/ContentLibrary.h"
#include "platform/scene/Scene.h"

namespace sq {

Status DriverFieldContext::findObject(const Scene& scene, const nlohmann::json& name, SceneObject& out) {
    out = {};
    // An id: only a whole, non-negative number can be one.
    if (name.is_number_unsigned() || (name.is_number_integer() && name.get<std::int64_t>() >= 0)) {
        // An id whose handle is not valid is cleared again, so the caller never keeps that handle.
        out = scene.handle(ObjectId::fromPacked(name.get<std::uint64_t>()));
        if (!out.valid()) {
            out = {};
            return Status::failure("no object with id " + name.dump() +
                                   " (find reports the ids of live objects)");
        }
        return {};
    }
    // Reached by -1, 1.5 or true, and by null when findObject is called directly. A quoted "12" is
    // a string, so it is searched as a name, not an id.
    if (!name.is_string()) {
        return Status::failure("an object is named by its id, a \"/Root/Child\" path or a name, got " +
                               name.dump());
    }
    const std::string text = name.get<std::string>();
    if (!text.empty() && text[0] == '/') {
        out = scene.findByPath(text);
        if (!out.valid()) {
            return Status::failure("no object at path \"" + text + "\" (paths start at a root object)");
        }
        return {};
    }
    out = scene.findByName(text);
    if (!out.valid()) {
        return Status::failure("no active object named \"" + text +
                               "\" (an inactive one is reached by its id or path)");
    }
    return {};
}

Status DriverFieldContext::resolveObject(const nlohmann::json& value, SceneObject& out) {
    if (value.is_null()) {
        out = {};
        return {};
    }
    return findObject(scene_, value, out);
}

Status DriverFieldContext::checkAsset(AssetKind kind, const std::string& name) {
    return content_.checkAsset(kind, name);
}

} // namespace sq
