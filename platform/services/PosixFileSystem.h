#pragma once
// The file system seam over the real POSIX calls. Stateless: one instance serves the process.
#include "platform/services/FileSystem.h"

namespace sq {

class PosixFileSystem final : public FileSystem {
public:
    static PosixFileSystem& instance();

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
};

} // namespace sq
