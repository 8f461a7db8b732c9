#pragma once
// Request lines from standard input without blocking the frame loop (driven windowed runs): each
// poll reads what has arrived and hands back one complete line at a time.
#include <string>

namespace sq {

class StdinLines {
public:
    StdinLines() { buffer_.reserve(4096); }

    // True with the next complete line in LINE (without its line break); false when none has
    // arrived yet or the input has ended.
    bool poll(std::string& line);
    // True once the input has ended and every line has been handed out.
    bool ended() const { return ended_ && buffer_.empty(); }

private:
    bool takeLine(std::string& line);

    std::string buffer_;
    bool ended_ = false;
};

} // namespace sq
