/*
 * Starts a child process with its standard input and output on pipes and its standard error in a
 * scratch file. The caller alternates write and readLine, or goes straight to finish, which also
 * returns whatever readLine had buffered but not handed out. A pid_ of 0 means no child is left to
 * wait for, so the destructor calls finish only when the test has not.
 */
#include "tests/support/SqueakyProcess.h"

#include "tests/support/TextFiles.h"

#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>

extern char** environ;

namespace sq {

namespace {

void closeFd(int& fd) {
    if (fd >= 0) {
        close(fd);
        fd = -1;
    }
}

} // namespace

SqueakyProcess::SqueakyProcess(const std::string& binary, const std::vector<std::string>& args,
                               const std::vector<std::string>& environment) {
    // Without this, writing to a child that has already exited would kill the test process; now
    // write returns an error. The setting holds for the whole process.
    std::signal(SIGPIPE, SIG_IGN);
    static int count = 0;
    errPath_ = scratchPath("stderr-" + std::to_string(++count) + ".txt");
    int in[2];
    int out[2];
    if (pipe(in) != 0 || pipe(out) != 0) {
        ADD_FAILURE() << "pipe failed";
        return;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addopen(&actions, 2, errPath_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // The child keeps only descriptors 0, 1 and 2. If it also held in[1], its own standard input
    // would never reach its end.
    for (const int fd : {in[0], in[1], out[0], out[1]}) {
        posix_spawn_file_actions_addclose(&actions, fd);
    }
    // A cross build's squeaky runs under the build's emulator, which is then the program started.
#ifdef SQUEAKY_LAUNCHER
    const std::string program = SQUEAKY_LAUNCHER;
    std::vector<std::string> argvText{program, binary};
#else
    const std::string& program = binary;
    std::vector<std::string> argvText{binary};
#endif
    argvText.insert(argvText.end(), args.begin(), args.end());
    // These pointers lead into the strings of argvText, which must not change until the spawn is
    // done.
    std::vector<char*> argv;
    for (std::string& a : argvText) {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);
    std::vector<std::string> envText = environment;
    std::vector<char*> env;
    for (std::string& e : envText) {
        env.push_back(e.data());
    }
    env.push_back(nullptr);
    const int spawned = posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(),
                                    environment.empty() ? environ : env.data());
    posix_spawn_file_actions_destroy(&actions);
    // The child's ends are closed here too: while the test held out[1], reading the output would
    // never come to an end.
    close(in[0]);
    close(out[1]);
    input_ = in[1];
    output_ = out[0];
    if (spawned != 0) {
        ADD_FAILURE() << "cannot start " << binary;
        pid_ = 0;
        closeFd(input_);
        closeFd(output_);
    }
}

SqueakyProcess::~SqueakyProcess() {
    if (started()) {
        finish();
    }
    std::filesystem::remove(errPath_);
}

bool SqueakyProcess::write(const std::string& text) {
    std::size_t written = 0;
    while (input_ >= 0 && written < text.size()) {
        const ssize_t n = ::write(input_, text.data() + written, text.size() - written);
        if (n <= 0) {
            break;
        }
        // A pipe may take only part of the text, so the loop goes on from what is already in.
        written += static_cast<std::size_t>(n);
    }
    return written == text.size();
}

std::string SqueakyProcess::readLine() {
    for (;;) {
        // One read can bring several lines or a part of one: from "a\nb\nc" this call returns "a",
        // and "b\nc" waits in buffer_.
        const auto end = buffer_.find('\n');
        if (end != std::string::npos) {
            std::string line = buffer_.substr(0, end);
            buffer_.erase(0, end + 1);
            return line;
        }
        char chunk[65536];
        const ssize_t n = output_ >= 0 ? read(output_, chunk, sizeof chunk) : 0;
        if (n <= 0) {
            return std::exchange(buffer_, {});
        }
        buffer_.append(chunk, static_cast<std::size_t>(n));
    }
}

ChildRun SqueakyProcess::finish() {
    ChildRun run;
    // A child that reads its input to the end sees that end only now.
    closeFd(input_);
    run.out = std::exchange(buffer_, {});
    char chunk[65536];
    // Reading comes before waitpid, since a child blocked on a full output pipe would never exit.
    for (ssize_t n; output_ >= 0 && (n = read(output_, chunk, sizeof chunk)) > 0;) {
        run.out.append(chunk, static_cast<std::size_t>(n));
    }
    closeFd(output_);
    if (started()) {
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = 0;
        // A child ended by a signal has no exit code and gives -1.
        run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    run.err = sq::readTextFile(errPath_);
    return run;
}

ChildRun runSqueaky(const std::string& binary, const std::vector<std::string>& args, const std::string& input,
                    const std::vector<std::string>& environment) {
    SqueakyProcess process(binary, args, environment);
    process.write(input);
    return process.finish();
}

std::string scratchPath(const std::string& name) {
    const std::string path = testing::TempDir() + "squeaky-" + std::to_string(getpid()) + "-" + name;
    std::filesystem::remove_all(path);
    return path;
}

} // namespace sq
