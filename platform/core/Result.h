#pragma once
// What building something from content returns: success, or one message saying what is wrong.
#include <string>
#include <utility>

namespace sq {

struct Status {
    std::string error; // empty when it worked

    bool ok() const { return error.empty(); }
    static Status success() { return {}; }
    static Status failure(std::string message) { return {std::move(message)}; }
};

} // namespace sq
