#include "platform/services/SettingsStore.h"

#include "platform/core/Log.h"
#include "platform/core/Trace.h"
#include "platform/services/Crc32.h"
#include "platform/services/PosixFileSystem.h"
#include "tests/platform/services/FakeFileSystem.h"

#include <climits>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace sq {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

const SettingsValues kOld = {{"level", 3}, {"sound", 1}};
const SettingsValues kNew = {{"level", 4}, {"sound", 0}, {"vibration", 1}};

SettingsValues loadedValues(const std::string& folder, FileSystem& fileSystem) {
    SettingsStore store(folder, fileSystem);
    store.load();
    return store.values();
}

Status saveValues(const SettingsValues& values, const std::string& folder, FileSystem& fileSystem) {
    SettingsStore store(folder, fileSystem);
    store.load();
    store.deleteAll();
    for (const auto& [key, value] : values) {
        EXPECT_TRUE(store.setInt(key, value).ok());
    }
    return store.save();
}

std::vector<std::string> logLines() {
    std::vector<std::string> lines;
    for (const auto& event : Trace::global().drain()) {
        if (event["kind"] == "log") {
            lines.push_back(event["text"]);
        }
    }
    return lines;
}

// Traces are read back, logs kept off the terminal
class SettingsStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        setLogToStderr(false);
        Trace::global().setBuffering(true);
        Trace::global().drain();
    }
    void TearDown() override {
        Trace::global().setBuffering(false);
        setLogToStderr(true);
    }
};

// The crash table: the save of kNew over kOld stops after each of its calls, the power goes, and
// the next start must find one record or the other, never a damaged file.
TEST_F(SettingsStoreTest, CrashAtEveryStepOfASaveLeavesTheOldOrTheNewRecord) {
    FakeFileSystem settled;
    ASSERT_TRUE(saveValues({{"level", 2}}, "/data", settled).ok());
    ASSERT_TRUE(saveValues(kOld, "/data", settled).ok());

    FakeFileSystem measured = settled;
    const int before = measured.callsMade();
    ASSERT_TRUE(saveValues(kNew, "/data", measured).ok());
    const int callsInASave = measured.callsMade() - before;
    ASSERT_GE(callsInASave, 7); // make folder, open, write, fsync, close, 2 renames, folder open/fsync/close

    for (int calls = 0; calls <= callsInASave; ++calls) {
        SCOPED_TRACE("crash after call " + std::to_string(calls));
        FakeFileSystem crashed = settled;
        crashed.crashAfter(calls);
        const bool saved = saveValues(kNew, "/data", crashed).ok();
        crashed.losePower();
        crashed.crashAfter(-1);

        const SettingsValues found = loadedValues("/data", crashed);
        EXPECT_TRUE(found == kOld || found == kNew);
        if (saved) {
            EXPECT_EQ(found, kNew) << "a save reported as done must survive the crash";
        }
        for (const auto& [path, file] : crashed.files) {
            EXPECT_EQ(path.find("damaged"), std::string::npos) << path << " should not have been damaged";
        }
        // And the game goes on saving from there
        ASSERT_TRUE(saveValues(kNew, "/data", crashed).ok());
        EXPECT_EQ(loadedValues("/data", crashed), kNew);
    }
}

// A failed write leaves the record on storage as it was and says so
TEST_F(SettingsStoreTest, FailedWriteKeepsTheOldFileAndReportsFailure) {
    struct Case {
        const char* call;
        int skip; // calls of that name that go through first
        int error;
        const char* hint;
    };
    const Case cases[] = {
        {"makeFolder", 0, EACCES, "writable"},   {"openForWrite", 0, ENOSPC, "free some space"},
        {"write", 0, ENOSPC, "free some space"}, {"write", 0, EIO, "storage device"},
        {"fsync", 0, EIO, "storage device"},     {"close", 0, EIO, "storage device"},
        {"rename", 0, EIO, "storage device"}, // keeping the previous copy
        {"rename", 1, EROFS, "writable"},     // putting the new record in place
    };
    for (const Case& failure : cases) {
        SCOPED_TRACE(std::string(failure.call) + " #" + std::to_string(failure.skip + 1) + " fails with " +
                     std::strerror(failure.error));
        FakeFileSystem disk;
        ASSERT_TRUE(saveValues(kOld, "/data", disk).ok());
        const std::string before = disk.files.at("/data/settings.store").data;
        logLines();

        disk.failNext(failure.call, failure.error, failure.skip);
        const Status status = saveValues(kNew, "/data", disk);

        EXPECT_FALSE(status.ok());
        EXPECT_NE(status.error.find(failure.hint), std::string::npos) << status.error;
        EXPECT_EQ(disk.files.at("/data/settings.store").data, before);
        EXPECT_EQ(disk.files.count("/data/settings.store.tmp"), 0u);
        EXPECT_EQ(logLines(), std::vector<std::string>{status.error});
        EXPECT_EQ(loadedValues("/data", disk), kOld);
    }
}

// A damaged record that cannot be renamed aside must not push the good copy out of .bak
TEST_F(SettingsStoreTest, DamagedRecordThatCannotBeSetAsideNeverBecomesTheBackup) {
    FakeFileSystem disk;
    ASSERT_TRUE(saveValues(kOld, "/data", disk).ok());
    ASSERT_TRUE(saveValues(kNew, "/data", disk).ok());
    disk.files.at("/data/settings.store").data = "junk";
    disk.failNext("rename", EACCES);

    SettingsStore store("/data", disk);
    store.load();
    EXPECT_EQ(store.values(), kOld);
    EXPECT_NE(logLines().at(0).find("cannot be set aside"), std::string::npos);
    ASSERT_TRUE(store.setInt("level", 9).ok());
    ASSERT_TRUE(store.save().ok());

    EXPECT_EQ(disk.files.at("/data/settings.store.bak").data, encodeSettings(kOld));
    EXPECT_EQ(loadedValues("/data", disk).at("level"), 9);
}

// On the real file system, in a fresh folder per test
class SettingsStoreOnDiskTest : public SettingsStoreTest {
protected:
    void SetUp() override {
        SettingsStoreTest::SetUp();
        root_ = fs::temp_directory_path() / ("squeaky-services-" + std::to_string(::getpid()) + "-" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root_);
        fs::create_directories(root_);
        folder_ = (root_ / "data").string();
    }
    void TearDown() override {
        fs::remove_all(root_);
        SettingsStoreTest::TearDown();
    }

    std::string file(const char* name) const { return folder_ + "/" + name; }
    std::string contents(const std::string& path) const {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    void overwrite(const std::string& path, const std::string& bytes) const {
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    }

    fs::path root_;
    std::string folder_;
    FileSystem& disk_ = PosixFileSystem::instance();
};

TEST_F(SettingsStoreOnDiskTest, ValuesRoundTripAndMissingKeysReadZero) {
    SettingsStore store(folder_, disk_);
    store.load();
    EXPECT_EQ(store.getInt("level"), 0);
    EXPECT_FALSE(store.hasKey("level"));
    ASSERT_TRUE(store.setInt("level", 7).ok());
    ASSERT_TRUE(store.setInt("ads.failNextLoads", -1).ok());
    ASSERT_TRUE(store.setInt("best_time-3", INT_MAX).ok());
    ASSERT_TRUE(store.setInt("A", INT_MIN).ok());
    ASSERT_TRUE(store.setInt("level", 8).ok());
    ASSERT_TRUE(store.save().ok());

    SettingsStore reopened(folder_, disk_);
    reopened.load();
    EXPECT_EQ(reopened.values(), store.values());
    EXPECT_EQ(reopened.getInt("level"), 8);
    EXPECT_EQ(reopened.getInt("missing"), 0);
    EXPECT_EQ(reopened.keys(), (std::vector<std::string>{"A", "ads.failNextLoads", "best_time-3", "level"}));
    EXPECT_EQ(reopened.path(), file("settings.store"));

    reopened.deleteAll();
    EXPECT_TRUE(reopened.keys().empty());
    EXPECT_EQ(reopened.getInt("level"), 0);
}

TEST_F(SettingsStoreOnDiskTest, SaveKeepsThePreviousCopyTracesTheValuesAndIsPrivate) {
    ASSERT_TRUE(saveValues(kOld, folder_, disk_).ok());
    ASSERT_TRUE(saveValues(kNew, folder_, disk_).ok());

    EXPECT_EQ(contents(file("settings.store")), encodeSettings(kNew));
    EXPECT_EQ(contents(file("settings.store.bak")), encodeSettings(kOld));
    EXPECT_FALSE(fs::exists(file("settings.store.tmp")));
    struct stat info;
    ASSERT_EQ(::stat(folder_.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    ASSERT_EQ(::stat(file("settings.store").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    std::vector<nlohmann::json> stores;
    for (auto& event : Trace::global().drain()) {
        if (event["kind"] == "store") {
            stores.push_back(event["values"]);
        }
    }
    ASSERT_EQ(stores.size(), 2u);
    EXPECT_EQ(stores[1], (nlohmann::json{{"level", 4}, {"sound", 0}, {"vibration", 1}}));
}

TEST_F(SettingsStoreOnDiskTest, RecordIsReadableText) {
    ASSERT_TRUE(saveValues({{"sound", 1}, {"level", -2}}, folder_, disk_).ok());
    const std::string text = contents(file("settings.store"));
    EXPECT_EQ(text.substr(text.find('\n') + 1), "level=-2\nsound=1\n");
    EXPECT_EQ(text.rfind("squeaky-settings 1 17 ", 0), 0u) << text;
}

std::string recordWithBody(int version, const std::string& body) {
    char checksum[9];
    std::snprintf(checksum, sizeof checksum, "%08x", static_cast<unsigned>(crc32(body)));
    return "squeaky-settings " + std::to_string(version) + " " + std::to_string(body.size()) + " " +
           checksum + "\n" + body;
}

// Each damaged record loads the previous good copy, is set aside under a new name and logged, and
// the next start is quiet
TEST_F(SettingsStoreOnDiskTest, DamagedRecordIsSetAsideAndThePreviousCopyLoads) {
    const std::string good = encodeSettings(kNew);
    std::string bitFlipped = good;
    bitFlipped[bitFlipped.size() - 3] ^= 0x04;
    const std::pair<const char*, std::string> damages[] = {
        {"truncated", good.substr(0, good.size() - 4)},
        {"cut inside the header", good.substr(0, 12)},
        {"bit flipped", bitFlipped},
        {"empty", ""},
        {"another version", recordWithBody(2, "level=4\nsound=0\nvibration=1\n")},
        {"garbage", std::string("\x89PNG\r\n\x1a\n\0\0\0", 11)},
        {"bad line under a good checksum", recordWithBody(1, "level=4\nsound\n")},
        {"keys out of order under a good checksum", recordWithBody(1, "sound=0\nlevel=4\n")},
        {"value out of range under a good checksum", recordWithBody(1, "level=99999999999\n")},
    };
    for (const auto& [damage, bytes] : damages) {
        SCOPED_TRACE(damage);
        fs::remove_all(folder_);
        ASSERT_TRUE(saveValues(kOld, folder_, disk_).ok());
        ASSERT_TRUE(saveValues(kNew, folder_, disk_).ok());
        overwrite(file("settings.store"), bytes);
        logLines();

        EXPECT_EQ(loadedValues(folder_, disk_), kOld);
        EXPECT_EQ(contents(file("settings.store.damaged-1")), bytes);
        EXPECT_FALSE(fs::exists(file("settings.store")));
        const std::vector<std::string> logged = logLines();
        ASSERT_EQ(logged.size(), 2u);
        EXPECT_NE(logged[0].find("damaged"), std::string::npos) << logged[0];
        EXPECT_NE(logged[1].find("previous good copy"), std::string::npos) << logged[1];

        EXPECT_EQ(loadedValues(folder_, disk_), kOld);
        EXPECT_EQ(logLines().size(), 1u) << "the second start only says it uses the copy";
    }
}

TEST_F(SettingsStoreOnDiskTest, BothCopiesDamagedGivesAnEmptyStoreAndKeepsBoth) {
    ASSERT_TRUE(saveValues(kOld, folder_, disk_).ok());
    ASSERT_TRUE(saveValues(kNew, folder_, disk_).ok());
    overwrite(file("settings.store.damaged-1"), "an older damaged copy");
    overwrite(file("settings.store"), "junk");
    overwrite(file("settings.store.bak"), "");

    SettingsStore store(folder_, disk_);
    store.load();
    EXPECT_TRUE(store.values().empty());
    EXPECT_EQ(contents(file("settings.store.damaged-1")), "an older damaged copy");
    EXPECT_EQ(contents(file("settings.store.damaged-2")), "junk");
    EXPECT_TRUE(fs::exists(file("settings.store.bak.damaged-1")));
    EXPECT_EQ(logLines().size(), 2u);

    ASSERT_TRUE(store.setInt("level", 1).ok());
    ASSERT_TRUE(store.save().ok());
    EXPECT_EQ(loadedValues(folder_, disk_), (SettingsValues{{"level", 1}}));
}

// Whatever stands in the record's place that is not a settings file is set aside unread: a start
// never waits on a FIFO nor reads a device or a huge file to the end
TEST_F(SettingsStoreOnDiskTest, UnreadableRecordIsSetAside) {
    struct Case {
        const char* what;
        std::function<void(const std::string& path)> make;
        const char* reason;
    };
    const Case cases[] = {
        {"a folder", [](const std::string& path) { fs::create_directory(path); }, "not a regular file"},
        {"a FIFO", [](const std::string& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); },
         "not a regular file"},
        {"a link to a device", [](const std::string& path) { fs::create_symlink("/dev/zero", path); },
         "cannot be read (Too many levels of symbolic links)"},
        {"a file of 2 MiB",
         [](const std::string& path) { std::ofstream(path, std::ios::binary) << std::string(2 << 20, 'x'); },
         "larger than 1048576 bytes, not a settings record"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(folder_);
        ASSERT_TRUE(saveValues(kOld, folder_, disk_).ok());
        ASSERT_TRUE(saveValues(kNew, folder_, disk_).ok());
        fs::remove(file("settings.store"));
        c.make(file("settings.store"));
        logLines();

        EXPECT_EQ(loadedValues(folder_, disk_), kOld);
        EXPECT_TRUE(fs::symlink_status(file("settings.store.damaged-1")).type() != fs::file_type::not_found);
        const std::vector<std::string> logged = logLines();
        ASSERT_FALSE(logged.empty());
        EXPECT_NE(logged[0].find(std::string("is damaged (") + c.reason + ")"), std::string::npos)
            << logged[0];
    }
}

TEST_F(SettingsStoreOnDiskTest, KeysThatWouldBreakTheFormatAreRefused) {
    SettingsStore store(folder_, disk_);
    const std::string refused[] = {"",     "a=b",     "two words", "line\nbreak", "tab\t",
                                   "ключ", "nul\0x"s, "a/b",       "#comment",    std::string(65, 'k')};
    for (const std::string& key : refused) {
        SCOPED_TRACE(key);
        const Status status = store.setInt(key, 1);
        EXPECT_FALSE(status.ok());
        EXPECT_NE(status.error.find("A-Z a-z 0-9 . _ -"), std::string::npos);
        EXPECT_EQ(status.error.find('\n'), std::string::npos);
    }
    EXPECT_TRUE(store.values().empty());
    EXPECT_TRUE(store.setInt(std::string(64, 'k'), 1).ok());
}

TEST(Crc32Test, MatchesTheStandardCheckValue) {
    EXPECT_EQ(crc32("123456789"), 0xCBF43926u);
    EXPECT_EQ(crc32(""), 0u);
}

} // namespace
} // namespace sq
