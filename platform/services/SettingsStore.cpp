/*
 * Keeps the settings in a map and moves whole records between it and the file system. Getters and
 * setters touch only memory; load() replaces the map from the current record or its backup, and
 * save() writes the map through a temporary file and renames. The two share currentIsDamaged_, by
 * which a failed load tells the next save not to turn a bad record into the backup. File system
 * calls report failure as negative errno values, which become log text and Status messages here.
 */
#include "platform/services/SettingsStore.h"

#include "platform/core/Log.h"
#include "platform/core/Trace.h"

#include <cerrno>
#include <cstring>
#include <nlohmann/json.hpp>

namespace sq {

namespace {

// Settings files never get near this; a larger one is not ours
constexpr int kMaxDamagedCopies = 1000;

// Takes the negative errno value that the file system returns and flips its sign for strerror.
std::string errorText(int error) {
    return std::strerror(-error);
}

// A refused key goes into a message someone reads on a terminal: printable characters only
std::string printable(std::string_view text) {
    std::string out(text.substr(0, kSettingsKeyMaxLength));
    for (char& c : out) {
        // char may be signed, in which case bytes from 0x80 up would compare as negative without
        // the cast.
        if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7f) {
            c = '?';
        }
    }
    return out;
}

} // namespace

// An empty folder means the current directory. Trailing slashes are dropped, so "saves//" gives
// "saves/settings.store", but a lone "/" is kept.
SettingsStore::SettingsStore(std::string folder, FileSystem& fileSystem)
    : folder_(folder.empty() ? std::string(".") : std::move(folder)), fileSystem_(fileSystem) {
    while (folder_.size() > 1 && folder_.back() == '/') {
        folder_.pop_back();
    }
    path_ = folder_ + "/settings.store";
    backupPath_ = path_ + ".bak";
    temporaryPath_ = path_ + ".tmp";
}

void SettingsStore::load() {
    values_.clear();
    currentIsDamaged_ = false;
    // The current record first, then the previous good one
    if (fileSystem_.exists(path_) && loadRecord(path_)) {
        return;
    }
    // Neither file is there, as on a first run: the store stays empty and nothing is logged.
    if (!fileSystem_.exists(backupPath_)) {
        return;
    }
    // Also reached when settings.store is simply missing, as after a crash between the two renames
    // in save(). If the backup fails too, it is set aside in turn and the store stays empty.
    if (loadRecord(backupPath_)) {
        logLine("settings: using the previous good copy " + backupPath_);
    }
}

bool SettingsStore::loadRecord(const std::string& file) {
    std::string bytes;
    const int readResult = fileSystem_.readFile(file, bytes);
    if (readResult < 0) {
        setAside(file, readResult == -EINVAL  ? "not a regular file"
                       : readResult == -EFBIG ? "larger than " + std::to_string(FileSystem::kMaxReadBytes) +
                                                    " bytes, not a settings record"
                                              : "cannot be read (" + errorText(readResult) + ")");
        return false;
    }
    // decodeSettings leaves values_ empty on failure, so a bad record leaves no partial settings
    // behind.
    const Status decoded = decodeSettings(bytes, values_);
    if (!decoded.ok()) {
        setAside(file, decoded.error);
        return false;
    }
    return true;
}

// Tries damaged-1, damaged-2 and so on, so an earlier copy is not overwritten. When the file has
// to stay where it is, the flag is raised, but only for settings.store: a bad backup does not
// count.
void SettingsStore::setAside(const std::string& file, const std::string& reason) {
    // The first free damaged-N name; the file is renamed, never deleted
    for (int n = 1; n <= kMaxDamagedCopies; ++n) {
        const std::string aside = file + ".damaged-" + std::to_string(n);
        if (fileSystem_.exists(aside)) {
            continue;
        }
        const int renamed = fileSystem_.rename(file, aside);
        if (renamed == 0) {
            logLine("settings: " + file + " is damaged (" + reason + "); set aside as " + aside);
            return;
        }
        logLine("settings: " + file + " is damaged (" + reason + ") and cannot be set aside (" +
                errorText(renamed) + "); check the permissions of " + folder_);
        // The old value is kept in the expression because load() may call this again for the
        // backup, which must not clear a flag raised for the current record.
        currentIsDamaged_ = currentIsDamaged_ || file == path_;
        return;
    }
    logLine("settings: " + file + " is damaged (" + reason + "); not set aside, " + folder_ +
            " already holds " + std::to_string(kMaxDamagedCopies) + " damaged copies: remove some");
    currentIsDamaged_ = currentIsDamaged_ || file == path_;
}

Status SettingsStore::save() {
    nlohmann::json traced = nlohmann::json::object();
    for (const auto& [key, value] : values_) {
        traced[key] = value;
    }
    // Recorded before any storage work, so the event appears even when the save fails.
    Trace::global().event("store", {{"values", traced}});

    const int madeFolder = fileSystem_.makeFolder(folder_);
    if (madeFolder < 0) {
        return failSave("cannot create the folder " + folder_, madeFolder);
    }
    Status written = writeTemporary(encodeSettings(values_));
    if (!written.ok()) {
        // A failed write can leave a partial temporary file.
        fileSystem_.removeFile(temporaryPath_);
        return written;
    }
    // Keep the current record as the previous good copy, then put the new one in its place
    const bool keepsBackup = !currentIsDamaged_ && fileSystem_.exists(path_);
    if (keepsBackup) {
        const int keptBackup = fileSystem_.rename(path_, backupPath_);
        if (keptBackup < 0) {
            fileSystem_.removeFile(temporaryPath_);
            return failSave("cannot keep the previous copy as " + backupPath_, keptBackup);
        }
    }
    const int replaced = fileSystem_.rename(temporaryPath_, path_);
    if (replaced < 0) {
        // Put the old record back where it was (load() would find it in .bak otherwise)
        fileSystem_.removeFile(temporaryPath_);
        if (keepsBackup) {
            fileSystem_.rename(backupPath_, path_);
        }
        return failSave("cannot rename " + temporaryPath_ + " to " + path_, replaced);
    }
    // settings.store now holds the record just written, so the next save may keep it as the
    // backup.
    currentIsDamaged_ = false;
    // Make the renames durable; until then a power loss may bring the old record back
    const int folderFd = fileSystem_.openFolder(folder_);
    // From here on the new record is already in place; a failure reports that it may not last
    // through a power loss, and nothing is rolled back.
    if (folderFd < 0) {
        return failSave("cannot open the folder " + folder_ + " to flush the new record to disk", folderFd);
    }
    const int flushed = fileSystem_.fsync(folderFd);
    // Closed before the flush result is looked at, so the descriptor is released on both paths.
    fileSystem_.close(folderFd);
    if (flushed < 0) {
        return failSave(
            "cannot flush the folder " + folder_ + "; the new record may not survive a power loss", flushed);
    }
    return Status::success();
}

// Leaves the temporary file behind on failure; save() removes it.
Status SettingsStore::writeTemporary(const std::string& record) {
    const int fd = fileSystem_.openForWrite(temporaryPath_);
    if (fd < 0) {
        return failSave("cannot create " + temporaryPath_, fd);
    }
    // Write it all (short writes go on where they stopped), flush to the disk, close
    std::size_t done = 0;
    while (done < record.size()) {
        // If 60 of 100 bytes go out, the next call offers the remaining 40 from offset 60.
        const long wrote = fileSystem_.write(fd, record.data() + done, record.size() - done);
        if (wrote <= 0) {
            fileSystem_.close(fd);
            // A write of zero bytes carries no error code, so it is reported as EIO; carrying on
            // would risk looping without progress.
            return failSave("cannot write " + temporaryPath_, wrote < 0 ? static_cast<int>(wrote) : -EIO);
        }
        done += static_cast<std::size_t>(wrote);
    }
    // The data must reach the disk before save() renames the file, or a power loss could leave the
    // new name on incomplete contents.
    const int flushed = fileSystem_.fsync(fd);
    if (flushed < 0) {
        fileSystem_.close(fd);
        return failSave("cannot flush " + temporaryPath_, flushed);
    }
    const int closed = fileSystem_.close(fd);
    if (closed < 0) {
        return failSave("cannot close " + temporaryPath_, closed);
    }
    return Status::success();
}

// Chooses a hint the user can act on from the error code, then puts the same message in the log
// and the returned Status.
Status SettingsStore::failSave(const std::string& what, int error) {
    const std::string hint = error == -ENOSPC ? "free some space on the device and try again"
                             : error == -EACCES || error == -EPERM || error == -EROFS
                                 ? "make " + folder_ + " writable by this user, or pass another --data-dir"
                                 : "check the storage device and save again";
    const std::string message = "settings not saved: " + what + " (" + errorText(error) + "); " + hint;
    logLine(message);
    return Status::failure(message);
}

int SettingsStore::getInt(std::string_view key) const {
    // The map's std::less<> compares a string_view directly, so no temporary std::string is built.
    const auto found = values_.find(key);
    return found == values_.end() ? 0 : found->second;
}

Status SettingsStore::setInt(std::string_view key, int value) {
    // Refusing bad keys here keeps a '=' or line break out of the record, which decodeBody could
    // not read back.
    if (!isValidSettingsKey(key)) {
        return Status::failure("settings key \"" + printable(key) +
                               "\" refused: use 1 to 64 characters of A-Z a-z 0-9 . _ -");
    }
    const auto found = values_.find(key);
    if (found != values_.end()) {
        found->second = value;
    } else {
        values_.emplace(std::string(key), value);
    }
    return Status::success();
}

bool SettingsStore::hasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

void SettingsStore::deleteAll() {
    values_.clear();
}

std::vector<std::string> SettingsStore::keys() const {
    std::vector<std::string> out;
    out.reserve(values_.size());
    for (const auto& entry : values_) {
        out.push_back(entry.first);
    }
    return out;
}

} // namespace sq
