#include "tests/platform/services/FakeFileSystem.h"

#include <cerrno>

namespace sq {

int FakeFileSystem::begin(const char* name) {
    ++callsMade_;
    if (callsLeft_ == 0) {
        return -EIO;
    }
    if (callsLeft_ > 0) {
        --callsLeft_;
    }
    if (failingCall_ == name && failingSkip_-- == 0) {
        failingCall_.clear();
        return -failingError_;
    }
    return 0;
}

void FakeFileSystem::losePower() {
    for (auto& [path, file] : files) {
        file.data = file.durable;
    }
    open_.clear();
}

int FakeFileSystem::openForWrite(const std::string& path) {
    if (const int error = begin("openForWrite")) {
        return error;
    }
    files[path].data.clear();
    open_[nextFd_] = path;
    return nextFd_++;
}

long FakeFileSystem::write(int fd, const void* data, std::size_t size) {
    if (const int error = begin("write")) {
        return error;
    }
    files[open_.at(fd)].data.append(static_cast<const char*>(data), size);
    return static_cast<long>(size);
}

int FakeFileSystem::fsync(int fd) {
    if (const int error = begin("fsync")) {
        return error;
    }
    const std::string& path = open_.at(fd);
    if (!path.empty()) {
        files[path].durable = files[path].data;
    }
    return 0;
}

int FakeFileSystem::close(int fd) {
    if (const int error = begin("close")) {
        return error;
    }
    open_.erase(fd);
    return 0;
}

int FakeFileSystem::rename(const std::string& from, const std::string& to) {
    if (const int error = begin("rename")) {
        return error;
    }
    const auto found = files.find(from);
    if (found == files.end()) {
        return -ENOENT;
    }
    File moved = std::move(found->second);
    files.erase(found);
    files[to] = std::move(moved);
    return 0;
}

int FakeFileSystem::removeFile(const std::string& path) {
    if (const int error = begin("removeFile")) {
        return error;
    }
    return files.erase(path) == 1 ? 0 : -ENOENT;
}

int FakeFileSystem::openFolder(const std::string&) {
    if (const int error = begin("openFolder")) {
        return error;
    }
    open_[nextFd_] = "";
    return nextFd_++;
}

int FakeFileSystem::makeFolder(const std::string&) {
    return begin("makeFolder");
}

int FakeFileSystem::readFile(const std::string& path, std::string& out) {
    const auto found = files.find(path);
    if (found == files.end()) {
        return -ENOENT;
    }
    out = found->second.data;
    return 0;
}

bool FakeFileSystem::exists(const std::string& path) {
    return files.count(path) == 1;
}

} // namespace sq
