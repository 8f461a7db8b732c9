/*
 * Prints lines to standard error unless silenced; logLine also records them in the trace.
 */
#include "platform/core/Log.h"

#include "platform/core/Trace.h"

#include <cstdio>
#include <string>

namespace sq {

namespace {
bool gToStderr = true;
}

void setLogToStderr(bool on) {
    gToStderr = on;
}

void logLine(std::string_view text) {
    logUntraced(text);
    Trace::global().event("log", {{"text", std::string(text)}});
}

void logUntraced(std::string_view text) {
    if (gToStderr) {
        // The explicit length is needed because a string_view may lack a terminating NUL.
        std::fprintf(stderr, "%.*s\n", static_cast<int>(text.size()), text.data());
    }
}

} // namespace sq
