#pragma once
// The game's materials by name, loaded from content/materials/<Name>.json the first time a name is
// asked for, then shared: every renderer that names a material gets the same one, so setting a
// property through any of them shows on all. Materials made by code (MaterialLibrary::create) are
// found by name the same way. Look names up when a component is created, not every frame. A name
// the running scene binds to another file ("assets" in the scene) is that file's material.
#include "platform/render/MaterialLibrary.h"
#include "platform/render/scene/RenderTextures.h"

#include <functional>
#include <string>
#include <string_view>

namespace sq {

class ContentLibrary;

class Materials {
public:
    // Makes a texture of a content picture; the interface module provides it.
    using PictureTextures = std::function<TextureHandle(const std::string& picture)>;

    Materials(ContentLibrary& content, MaterialLibrary& library, RenderTextures& renderTextures)
        : content_(content), library_(library), renderTextures_(renderTextures) {}

    // The material called `name`, loading it when new; nullptr (and a logged reason) when there is
    // no such material or its file is broken.
    Material* get(std::string_view name);
    MaterialHandle handle(std::string_view name);
    // As handle(), with the reason instead of a log line.
    Status load(std::string_view name, MaterialHandle* handle);

    void setPictureTextures(PictureTextures pictureTextures) {
        pictureTextures_ = std::move(pictureTextures);
    }
    MaterialLibrary& library() { return library_; }

private:
    ContentLibrary& content_;
    MaterialLibrary& library_;
    RenderTextures& renderTextures_;
    PictureTextures pictureTextures_;
};

} // namespace sq
