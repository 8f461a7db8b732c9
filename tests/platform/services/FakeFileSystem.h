#pragma once
// A file system in memory for the settings tests: it can die after any number of calls (the
// crash table), lose whatever was not fsynced when the power goes, and fail one call with an
// error of the test's choosing.
#include "platform/services/FileSystem.h"

#include <map>
#include <string>

namespace sq {

class FakeFileSystem final : public FileSystem {
public:
    struct File {
        std::string data;
        std::string durable; // what survives a power loss: the data at the last fsync
    };

    // After COUNT more calls every call fails with EIO: the process is gone.
    void crashAfter(int count) { callsLeft_ = count; }
    // The power goes: every file falls back to what was last fsynced.
    void losePower();
    // The call named NAME ("write", "fsync", "rename", ...) after SKIP such calls fails with -ERROR.
    void failNext(std::string name, int error, int skip = 0) {
        failingCall_ = std::move(name);
        failingError_ = error;
        failingSkip_ = skip;
    }
    int callsMade() const { return callsMade_; }

    std::map<std::string, File> files;

    int openForWrite(const std::string& path) override;
    long write(int fd, const void* data, std::size_t size) override;
    int fsync(int fd) override;
    int close(int fd) override;
    int rename(const std::string& from, const std::string& to) override;
    int removeFile(const std::string& path) override;
    int openFolder(const std::string& path) override;
    int makeFolder(const std::string& path) override;
    int readFile(const std::string& path, std::string& out) override;
    bool exists(const std::string& path) override;

private:
    // Counts the call; 0 when it may go ahead, else the error it returns
    int begin(const char* name);

    int callsLeft_ = -1;
    int callsMade_ = 0;
    std::string failingCall_;
    int failingError_ = 0;
    int failingSkip_ = 0;
    int nextFd_ = 3;
    std::map<int, std::string> open_; // descriptor -> path ("" for a folder)
};

} // namespace sq
