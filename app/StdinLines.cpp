#include "app/StdinLines.h"

#include <cerrno>
#include <poll.h>
#include <unistd.h>

namespace sq {

bool StdinLines::takeLine(std::string& line) {
    const std::size_t end = buffer_.find('\n');
    if (end == std::string::npos) {
        return false;
    }
    line.assign(buffer_, 0, end);
    buffer_.erase(0, end + 1);
    return true;
}

bool StdinLines::poll(std::string& line) {
    if (takeLine(line)) {
        return true;
    }
    // Read what is there; a poll with no wait keeps the frame loop going.
    while (!ended_) {
        pollfd input{STDIN_FILENO, POLLIN, 0};
        if (::poll(&input, 1, 0) <= 0 || (input.revents & (POLLIN | POLLHUP)) == 0) {
            break;
        }
        char chunk[4096];
        const ssize_t got = ::read(STDIN_FILENO, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            ended_ = true;
            break;
        }
        buffer_.append(chunk, static_cast<std::size_t>(got));
        if (takeLine(line)) {
            return true;
        }
    }
    // A last line without a line break still counts.
    if (ended_ && !buffer_.empty()) {
        line.swap(buffer_);
        buffer_.clear();
        return true;
    }
    return false;
}

} // namespace sq
