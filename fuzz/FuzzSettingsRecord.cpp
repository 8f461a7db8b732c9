// A settings.store file as the store reads it. The values of a record that loads must save and
// load back unchanged, else the fuzzer stops with the input. (A record may spell a number with
// leading zeros and still load: the reader is lenient there, the writer never writes one.)
#include "platform/services/SettingsRecord.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view file(reinterpret_cast<const char*>(data), size);
    sq::SettingsValues values;
    if (!sq::decodeSettings(file, values).ok()) {
        return 0;
    }
    sq::SettingsValues again;
    if (!sq::decodeSettings(sq::encodeSettings(values), again).ok() || again != values) {
        std::abort();
    }
    return 0;
}
