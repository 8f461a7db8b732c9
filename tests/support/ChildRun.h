#pragma once
// What a finished child process left: how it ended and what it wrote.
#include <string>

namespace sq {

struct ChildRun {
    // Its exit status; -1 when it did not exit by itself or never started.
    int exitCode = -1;
    // Its standard output and standard error.
    std::string out;
    std::string err;
};

} // namespace sq
