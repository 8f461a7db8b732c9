/*
 * Stamps events with the clock last given to setClock and writes them to the open file, the drain
 * buffer or both; with neither in use an event is dropped.
 */
#include "platform/core/Trace.h"

namespace sq {

Trace& Trace::global() {
    static Trace instance;
    return instance;
}

bool Trace::open(const std::string& path, std::string& error) {
    close();
    file_ = std::fopen(path.c_str(), "w");
    if (file_ == nullptr) {
        error = "cannot write the trace file \"" + path + "\"";
        return false;
    }
    return true;
}

void Trace::close() {
    if (file_ != nullptr) {
        std::fclose(file_);
        file_ = nullptr;
    }
}

void Trace::event(std::string_view kind, nlohmann::json fields) {
    if (file_ == nullptr && !buffering_) {
        return;
    }
    // The stamp goes in first, so a field named frame, time or kind replaces it.
    nlohmann::json line = {{"frame", frame_}, {"time", time_}, {"kind", kind}};
    if (fields.is_object()) {
        for (auto& [key, value] : fields.items()) {
            line[key] = std::move(value);
        }
    }
    if (file_ != nullptr) {
        const std::string text = line.dump() + "\n";
        std::fwrite(text.data(), 1, text.size(), file_);
        // Flushed per event, so the file is complete up to the last event even if the process
        // dies.
        std::fflush(file_);
    }
    if (buffering_) {
        buffer_.push_back(std::move(line));
    }
}

std::vector<nlohmann::json> Trace::drain() {
    std::vector<nlohmann::json> out;
    out.swap(buffer_);
    return out;
}

} // namespace sq
