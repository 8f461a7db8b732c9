#pragma once
// The player's settings: integers by key, kept in memory and written to storage only by save().
//
// Files, all in the caller's folder:
//   settings.store             the current record (see SettingsRecord.h for its layout)
//   settings.store.bak         the previous good record, kept when a newer one is saved
//   settings.store.tmp         a save in progress; never read
//   settings.store.damaged-N   a record that failed to load, set aside for a person to look at
//
// A save writes the temporary file, fsyncs it, moves the current record to .bak, renames the
// temporary file over the current one and fsyncs the folder. A crash at any point leaves a
// loadable record (the old or the new one) in settings.store or, between the two renames, in
// settings.store.bak alone, which load() falls back to.
#include "platform/core/Result.h"
#include "platform/services/FileSystem.h"
#include "platform/services/SettingsRecord.h"

#include <string>
#include <string_view>
#include <vector>

namespace sq {

class SettingsStore {
public:
    // Nothing is read until load(). FOLDER is the caller's data folder (--data-dir or the user's
    // data folder); it is created with mode 0700 by the first save when it does not exist.
    // FILESYSTEM must outlive the store.
    SettingsStore(std::string folder, FileSystem& fileSystem);

    // Replaces the values in memory with the record on storage. A damaged record (unreadable,
    // empty, truncated, bad checksum, other version) is renamed to settings.store.damaged-N, one
    // log line says so, and the previous good copy is loaded instead, else the store is empty.
    // Never fails: the game always starts.
    void load();

    // Writes every value as the new record. On failure (disk full, I/O error, unwritable folder)
    // the record on storage is the one before, a log line says what went wrong and the Status
    // says how to fix it. Records a `store` trace event with the values either way.
    Status save();

    // 0 when the key is missing (or could never be stored).
    int getInt(std::string_view key) const;
    // Refuses (and changes nothing) a key outside 1-64 characters of A-Z a-z 0-9 . _ -
    Status setInt(std::string_view key, int value);
    bool hasKey(std::string_view key) const;
    // Empties the store in memory; storage changes at the next save().
    void deleteAll();
    // Every key, in ascending order.
    std::vector<std::string> keys() const;
    const SettingsValues& values() const { return values_; }

    const std::string& path() const { return path_; }

private:
    // Reads FILE into values_; false (and FILE set aside) when it is damaged.
    bool loadRecord(const std::string& file);
    void setAside(const std::string& file, const std::string& reason);
    Status writeTemporary(const std::string& record);
    Status failSave(const std::string& what, int error);

    std::string folder_;
    std::string path_;
    std::string backupPath_;
    std::string temporaryPath_;
    FileSystem& fileSystem_;
    SettingsValues values_;
    // A damaged settings.store that could not be set aside is never kept as the .bak: the
    // previous good copy stays
    bool currentIsDamaged_ = false;
};

} // namespace sq
