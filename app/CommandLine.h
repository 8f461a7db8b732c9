#pragma once
// Reads the command line into AppOptions. --help prints the options and a bad command line one
// line on standard error; both end the run with the exit code given back.
#include "app/AppOptions.h"

#include <optional>

namespace sq {

// The exit code when the run ends here (0 after --help, 2 for a bad command line), else nothing.
std::optional<int> parseCommandLine(int argc, const char* const* argv, AppOptions& options);

} // namespace sq
