/*
 * Hands out shared materials by name, building one from its content file when the library does not
 * have it yet. load() does the work and returns the reason for a failure; handle() logs that
 * reason, and get() turns the handle into a pointer. The library itself is the cache, so a built
 * material is found there on the next request.
 */
#include "platform/render/scene/Materials.h"

#include "platform/core/Log.h"
#include "platform/render/scene/MaterialSettings.h"
#include "platform/scene/ContentLibrary.h"

namespace sq {

Status Materials::load(std::string_view name, MaterialHandle* handle) {
    // Kept under the file's name, which the running scene may bind `name` to
    const std::string_view file = content_.resolve(AssetKind::Material, name);
    if (const MaterialHandle known = library_.find(file); known.valid()) {
        *handle = known;
        return Status::success();
    }
    const std::string askedName(name);
    const std::string fileName(file);
    Status status;
    const nlohmann::json* document = content_.document(AssetKind::Material, askedName, status);
    if (document == nullptr) {
        return Status::failure("material \"" + askedName + "\": " + status.error);
    }
    MaterialSettings settings;
    // Read in full before the library is touched, so a broken file leaves no half-built material
    // there and a later request reads it again.
    if (status = MaterialSettings::read(*document, &settings); !status.ok()) {
        return Status::failure(content_.assetPath(AssetKind::Material, askedName) + ": " + status.error);
    }

    // Build it from the settings.
    MaterialHandle created;
    if (status = library_.create(fileName, settings.kind, &created); !status.ok()) {
        return status;
    }
    Material& material = *library_.get(created);
    // Set only when the file gives a colour; otherwise the material keeps the one it was created
    // with.
    if (settings.color) {
        material.setColor(Material::kColor, *settings.color);
    }
    for (const auto& [property, value] : settings.floats) {
        material.setFloat(property, value);
    }
    for (const auto& [property, value] : settings.colors) {
        material.setColor(property, value);
    }
    // A render texture wins when the file names both; the picture is then ignored.
    if (!settings.renderTexture.empty()) {
        material.setTexture(Material::kMainTexture, renderTextures_.get(settings.renderTexture));
    } else if (!settings.picture.empty()) {
        if (pictureTextures_) {
            material.setTexture(Material::kMainTexture, pictureTextures_(settings.picture));
        } else {
            // The load still succeeds, without the picture. The material is in the library by now,
            // so setting the hook later does not add the picture to it.
            logLine("material \"" + fileName + "\" shows picture \"" + settings.picture +
                    "\" but no module makes textures of pictures: install the interface module first");
        }
    }
    *handle = created;
    return Status::success();
}

MaterialHandle Materials::handle(std::string_view name) {
    MaterialHandle found;
    if (const Status status = load(name, &found); !status.ok()) {
        logLine(status.error);
    }
    // load() writes the handle only on success, so after a failure this is still the default one.
    return found;
}

Material* Materials::get(std::string_view name) {
    return library_.get(handle(name));
}

} // namespace sq
