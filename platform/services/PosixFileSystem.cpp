#include "platform/services/PosixFileSystem.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace sq {

namespace {

int resultOrErrno(int result) {
    return result < 0 ? -errno : result;
}

} // namespace

PosixFileSystem& PosixFileSystem::instance() {
    static PosixFileSystem fileSystem;
    return fileSystem;
}

int PosixFileSystem::openForWrite(const std::string& path) {
    int fd;
    do {
        fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        return -errno;
    }
    // A stale file left by an older build may carry a wider mode; the settings are the user's alone
    if (::fchmod(fd, 0600) < 0) {
        const int error = errno;
        ::close(fd);
        return -error;
    }
    return fd;
}

long PosixFileSystem::write(int fd, const void* data, std::size_t size) {
    ssize_t written;
    do {
        written = ::write(fd, data, size);
    } while (written < 0 && errno == EINTR);
    return written < 0 ? -errno : static_cast<long>(written);
}

int PosixFileSystem::fsync(int fd) {
    return resultOrErrno(::fsync(fd));
}

// A failed close is reported but never retried: on Linux the descriptor is gone either way
int PosixFileSystem::close(int fd) {
    return resultOrErrno(::close(fd));
}

int PosixFileSystem::rename(const std::string& from, const std::string& to) {
    return resultOrErrno(::rename(from.c_str(), to.c_str()));
}

int PosixFileSystem::removeFile(const std::string& path) {
    return resultOrErrno(::unlink(path.c_str()));
}

int PosixFileSystem::openFolder(const std::string& path) {
    return resultOrErrno(::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
}

int PosixFileSystem::makeFolder(const std::string& path) {
    if (::mkdir(path.c_str(), 0700) == 0 || errno == EEXIST) {
        return 0;
    }
    return -errno;
}

int PosixFileSystem::readFile(const std::string& path, std::string& out) {
    // Non-blocking, so that opening a FIFO returns at once; then only a regular file of a sane size
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) {
        return -errno;
    }
    struct stat info;
    if (::fstat(fd, &info) < 0) {
        const int error = errno;
        ::close(fd);
        return -error;
    }
    if (!S_ISREG(info.st_mode) || info.st_size > kMaxReadBytes) {
        ::close(fd);
        return S_ISREG(info.st_mode) ? -EFBIG : -EINVAL;
    }
    out.clear();
    char buffer[4096];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            const int error = errno;
            ::close(fd);
            return -error;
        }
        if (got == 0) {
            break;
        }
        // A file that grows while it is read is cut off at the cap too
        if (out.size() + static_cast<std::size_t>(got) > static_cast<std::size_t>(kMaxReadBytes)) {
            ::close(fd);
            return -EFBIG;
        }
        out.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(fd);
    return 0;
}

bool PosixFileSystem::exists(const std::string& path) {
    struct stat info;
    return ::lstat(path.c_str(), &info) == 0;
}

} // namespace sq
