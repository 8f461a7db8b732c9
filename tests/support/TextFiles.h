#pragma once
// Reading what a test's child process or the game left behind: whole files and their lines.
#include <string>
#include <vector>

namespace sq {

// The whole file at PATH; empty when it cannot be read.
std::string readTextFile(const std::string& path);
// TEXT split at its newlines, without them.
std::vector<std::string> splitLines(const std::string& text);

} // namespace sq
