// One line of a --record file after a good header, read as --replay reads the whole file.
#include "app/Recording.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string path =
        (std::filesystem::temp_directory_path() / ("squeaky-fuzz-record-" + std::to_string(::getpid())))
            .string();
    {
        std::ofstream file(path, std::ios::binary | std::ios::trunc);
        file << R"({"record":"squeaky","version":1,"seed":1,"scene":"0","screen":[540,960]})" << '\n';
        file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    sq::Recording recording;
    (void)sq::readRecording(path, recording);
    return 0;
}
