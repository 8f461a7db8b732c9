#pragma once
// The real squeaky executable as a child process of a test: started from an argument list (never
// through a shell), its standard input and output on pipes to the test, its standard error into a
// scratch file. A failure to start fails the current test. The tests pass the path of the
// executable, which their build gives them.
#include "tests/support/ChildRun.h"

#include <string>
#include <sys/types.h>
#include <vector>

namespace sq {

class SqueakyProcess {
public:
    // Starts BINARY with ARGS, in ENVIRONMENT ("NAME=value" entries) or, when that is empty, in the
    // test's own.
    SqueakyProcess(const std::string& binary, const std::vector<std::string>& args,
                   const std::vector<std::string>& environment = {});
    // Finishes the process if the test has not.
    ~SqueakyProcess();
    SqueakyProcess(const SqueakyProcess&) = delete;
    SqueakyProcess& operator=(const SqueakyProcess&) = delete;

    bool started() const { return pid_ != 0; }
    // Writes TEXT to its standard input; false when not all of it went in.
    bool write(const std::string& text);
    // The next line of its standard output, without the newline; at the end of the output, what is
    // left of it.
    std::string readLine();
    // Closes its standard input, reads its standard output to the end and waits for it to exit: the
    // exit code, the output not read yet and all of standard error.
    ChildRun finish();

private:
    pid_t pid_ = 0;
    int input_ = -1;
    int output_ = -1;
    std::string errPath_;
    std::string buffer_;
};

// Runs BINARY with ARGS to its end, INPUT on its standard input. The input is small: it fits the
// pipe before the process answers any of it.
ChildRun runSqueaky(const std::string& binary, const std::vector<std::string>& args,
                    const std::string& input = "", const std::vector<std::string>& environment = {});

// A scratch path in the temporary folder, NAME tagged with the process id of this test (ctest runs
// tests side by side), with nothing left at it.
std::string scratchPath(const std::string& name);

} // namespace sq
