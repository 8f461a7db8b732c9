#pragma once
// The handful of system calls the settings store makes, behind one seam so that a test can stop
// the save after any call (a simulated crash) or make a call fail with ENOSPC or EIO.
//
// Every call returns 0 (or a descriptor / byte count) on success and -errno on failure, exactly
// one system call's worth of work, so that "stop after call N" means what it says.
#include <cstddef>
#include <string>

namespace sq {

class FileSystem {
public:
    virtual ~FileSystem() = default;

    // Creates or truncates PATH for writing, readable and writable by the user only (mode 0600);
    // returns a descriptor. Never follows a symbolic link at PATH.
    virtual int openForWrite(const std::string& path) = 0;
    // Writes up to SIZE bytes; returns how many were written (a short count is not an error).
    virtual long write(int fd, const void* data, std::size_t size) = 0;
    virtual int fsync(int fd) = 0;
    virtual int close(int fd) = 0;
    // Replaces TO with FROM in one step (both in the same folder).
    virtual int rename(const std::string& from, const std::string& to) = 0;
    virtual int removeFile(const std::string& path) = 0;
    // Opens a folder so that fsync() can make its entries (a rename) durable.
    virtual int openFolder(const std::string& path) = 0;
    // Creates the folder with mode 0700; an existing folder is success.
    virtual int makeFolder(const std::string& path) = 0;
    // The largest file readFile reads (a settings record is a few kilobytes).
    static constexpr long kMaxReadBytes = 1 << 20;
    // Reads the whole file into OUT; -ENOENT when there is none, -EINVAL when PATH is not a regular
    // file (a FIFO, a device, a folder: never waited on or read), -EFBIG when it holds more than
    // kMaxReadBytes.
    virtual int readFile(const std::string& path, std::string& out) = 0;
    virtual bool exists(const std::string& path) = 0;
};

} // namespace sq
