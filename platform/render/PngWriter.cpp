#define STB_IMAGE_WRITE_IMPLEMENTATION
#include "platform/render/PngWriter.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <stb_image_write.h>
#include <sys/stat.h>

namespace sq {

Status PngWriter::write(const std::string& path, const RgbaImage& image) {
    const size_t expected = static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4;
    if (image.width <= 0 || image.height <= 0 || image.pixels.size() != expected) {
        return Status::failure("cannot write " + path + ": the picture is " + std::to_string(image.width) +
                               "x" + std::to_string(image.height) + " with " +
                               std::to_string(image.pixels.size()) +
                               " bytes; it needs width * height * 4 bytes");
    }
    // Encode in memory, then write and close with every result checked: a full disk fails the
    // write or the close, never a "written" file of 0 bytes
    int size = 0;
    const std::unique_ptr<unsigned char, decltype(&std::free)> png(
        stbi_write_png_to_mem(image.pixels.data(), image.width * 4, image.width, image.height, 4, &size),
        &std::free);
    if (png == nullptr) {
        return Status::failure("cannot write " + path + ": the picture could not be encoded");
    }
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        return Status::failure("cannot write " + path + " (" + std::strerror(errno) +
                               "): check that its folder exists and is writable");
    }
    const bool wrote =
        std::fwrite(png.get(), 1, static_cast<size_t>(size), file) == static_cast<size_t>(size) &&
        std::fflush(file) == 0;
    const int error = wrote ? 0 : errno;
    struct stat info;
    const bool regular = ::fstat(fileno(file), &info) == 0 && S_ISREG(info.st_mode);
    const bool closed = std::fclose(file) == 0;
    if (!wrote || !closed) {
        // A partial picture is not left behind as if it were one (a device stays as it is)
        if (regular) {
            std::remove(path.c_str());
        }
        return Status::failure("cannot write " + path + " (" + std::strerror(wrote ? errno : error) +
                               "): free some space on the device or choose another folder");
    }
    return Status::success();
}

} // namespace sq
