/*
 * Keeps textures in a growing vector whose positions are their handles. Each one starts at
 * revision 1, and creating or updating one also moves a library-wide change count, which tells
 * releasePixels() whether there is anything new to free. Pictures arrive as bytes or as a painter
 * that pixels() runs on first request, while render targets hold only a size. Checks come before
 * any change, so a failed call leaves the library as it was.
 */
#include "platform/render/TextureLibrary.h"

#include <string>

namespace sq {

namespace {

Status checkSize(int width, int height) {
    if (width <= 0 || height <= 0 || width > TextureLibrary::kMaxSize || height > TextureLibrary::kMaxSize) {
        return Status::failure("texture size " + std::to_string(width) + "x" + std::to_string(height) +
                               " is out of range: each side must be 1.." +
                               std::to_string(TextureLibrary::kMaxSize));
    }
    return Status::success();
}

// The size is checked first, so the product below has positive factors of at most 8192 and cannot
// overflow a 64-bit size_t. A 2x3 picture needs 2 * 3 * 4 = 24 bytes.
Status checkPixels(int width, int height, std::span<const uint8_t> rgba) {
    if (Status size = checkSize(width, height); !size.ok()) {
        return size;
    }
    const size_t expected = static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
    if (rgba.size() != expected) {
        return Status::failure("texture of " + std::to_string(width) + "x" + std::to_string(height) +
                               " got " + std::to_string(rgba.size()) + " bytes; RGBA8 needs " +
                               std::to_string(expected));
    }
    return Status::success();
}

} // namespace

Status TextureLibrary::create(int width, int height, std::span<const uint8_t> rgba, TextureHandle* handle,
                              bool mipmaps) {
    if (Status valid = checkPixels(width, height, rgba); !valid.ok()) {
        return valid;
    }
    return createFrom(width, height, std::vector<uint8_t>(rgba.begin(), rgba.end()), handle, mipmaps);
}

// The buffer is moved from only after the checks pass, so on failure the caller still has its
// bytes.
Status TextureLibrary::createFrom(int width, int height, std::vector<uint8_t>&& rgba, TextureHandle* handle,
                                  bool mipmaps) {
    if (Status valid = checkPixels(width, height, rgba); !valid.ok()) {
        return valid;
    }
    Entry entry;
    entry.image = RgbaImage{width, height, std::move(rgba)};
    entry.width = width;
    entry.height = height;
    entry.mipmaps = mipmaps;
    entry.revision = 1;
    entries_.push_back(std::move(entry));
    ++changeCount_;
    // The entry is already in the vector, so its index is the count minus one: the first texture
    // gets index 0.
    if (handle != nullptr) {
        *handle = TextureHandle::fromIndex(textureCount() - 1);
    }
    return Status::success();
}

// Only the size can be checked here; the byte count is checked in pixels() once the painter has
// run. Until then the entry has its dimensions but no pixels.
Status TextureLibrary::createPainted(int width, int height, Painter paint, TextureHandle* handle,
                                     bool mipmaps) {
    if (Status size = checkSize(width, height); !size.ok()) {
        return size;
    }
    Entry entry;
    entry.image.width = width;
    entry.image.height = height;
    entry.width = width;
    entry.height = height;
    entry.mipmaps = mipmaps;
    entry.revision = 1;
    entry.painter = std::move(paint);
    entries_.push_back(std::move(entry));
    ++changeCount_;
    if (handle != nullptr) {
        *handle = TextureHandle::fromIndex(textureCount() - 1);
    }
    return Status::success();
}

Status TextureLibrary::update(TextureHandle handle, int width, int height, std::span<const uint8_t> rgba) {
    if (!handle.valid() || handle.index() >= entries_.size()) {
        return Status::failure("texture update got an empty or unknown handle: create the texture first");
    }
    Entry& entry = entries_[handle.index()];
    if (entry.renderTarget) {
        return Status::failure("texture " + std::to_string(handle.id) +
                               " is a render target: its camera draws it, pixels cannot be set");
    }
    if (Status valid = checkPixels(width, height, rgba); !valid.ok()) {
        return valid;
    }
    entry.image.width = width;
    entry.image.height = height;
    entry.image.pixels.assign(rgba.begin(), rgba.end());
    // A painter still waiting would otherwise run at the next pixels() call and paint over the new
    // bytes.
    entry.painter = nullptr;
    entry.width = width;
    entry.height = height;
    // The mipmaps choice made at creation stays; the new revision marks this entry as changed, and
    // the count below marks the library.
    ++entry.revision;
    ++changeCount_;
    return Status::success();
}

Status TextureLibrary::createRenderTarget(int width, int height, TextureHandle* handle) {
    if (Status size = checkSize(width, height); !size.ok()) {
        return size;
    }
    Entry entry;
    entry.width = width;
    entry.height = height;
    entry.renderTarget = true;
    entry.revision = 1;
    entries_.push_back(std::move(entry));
    ++changeCount_;
    if (handle != nullptr) {
        *handle = TextureHandle::fromIndex(textureCount() - 1);
    }
    return Status::success();
}

void TextureLibrary::releasePixels() {
    // Nothing was added or updated since the last release, so the walk over the entries is
    // skipped. Both counts start at 0, which covers an empty library too.
    if (releasedAtChange_ == changeCount_) {
        return;
    }
    releasedAtChange_ = changeCount_;
    for (Entry& entry : entries_) {
        // Assigning a new vector gives the memory back, where clear() would keep the capacity.
        // Painters are left alone, so a picture not yet painted can still be painted later.
        entry.image.pixels = std::vector<uint8_t>();
    }
}

// The pointer leads into the vector and may dangle once another texture is created.
const TextureLibrary::Entry* TextureLibrary::get(TextureHandle handle) const {
    return handle.valid() && handle.index() < entries_.size() ? &entries_[handle.index()] : nullptr;
}

// Not const, because the first request may paint. Painting moves neither the revision nor the
// change count. Once painted pixels are released, the painter is gone and later calls return the
// image with its size but no bytes.
const RgbaImage& TextureLibrary::pixels(TextureHandle handle) {
    static const RgbaImage kNone;
    if (!handle.valid() || handle.index() >= entries_.size()) {
        return kNone;
    }
    Entry& entry = entries_[handle.index()];
    if (entry.painter) {
        // Painted once; the wrong number of bytes is a painter's fault, shown as a clear picture
        const Painter paint = std::move(entry.painter);
        // A moved-from std::function may still hold a target, so it is emptied explicitly to keep
        // the painter from running twice.
        entry.painter = nullptr;
        // The painter must not create textures in this library: the vector could reallocate and
        // leave `entry` dangling.
        paint(entry.image.pixels);
        const size_t expected = static_cast<size_t>(entry.width) * static_cast<size_t>(entry.height) * 4;
        if (entry.image.pixels.size() != expected) {
            // Zero in all four channels is transparent, and the buffer then matches the stated
            // size for whoever reads it.
            entry.image.pixels.assign(expected, 0);
        }
    }
    return entry.image;
}

} // namespace sq
