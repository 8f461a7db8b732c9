#pragma once
// The trace: one JSON line per observable event, stamped with the frame and game time.
// Events go to the --trace file (when one is open) and to a buffer the driver drains.
// Adding a kind: document its fields in docs/driver.md.
#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace sq {

class Trace {
public:
    static Trace& global();

    // Opens FILE for writing; returns false with a message when it cannot be opened.
    bool open(const std::string& path, std::string& error);
    void close();

    void setClock(long frame, double time) {
        frame_ = frame;
        time_ = time;
    }
    // Records an event of `kind`; `fields` must be a JSON object (or null for none).
    void event(std::string_view kind, nlohmann::json fields = nullptr);

    // Whether the driver collects events; off, the buffer is not filled.
    void setBuffering(bool on) { buffering_ = on; }
    std::vector<nlohmann::json> drain();

private:
    std::FILE* file_ = nullptr;
    long frame_ = 0;
    double time_ = 0.0;
    bool buffering_ = false;
    std::vector<nlohmann::json> buffer_;
};

} // namespace sq
