/*
 * Parses the command line, which may end the process with its own exit code, then runs the
 * application.
 */
#include "app/Application.h"
#include "app/CommandLine.h"

int main(int argc, char** argv) {
    sq::AppOptions options;
    if (const std::optional<int> exitCode = sq::parseCommandLine(argc, argv, options)) {
        return *exitCode;
    }
    sq::Application application(std::move(options));
    return application.run();
}
