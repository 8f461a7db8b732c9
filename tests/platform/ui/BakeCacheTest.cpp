// Baked files between runs: what was written is read back, anything else misses.
#include "platform/ui/BakeCache.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace sq {
namespace {

// Drives a BakeCache against real files in the test temp directory and checks when a read hits and
// when it misses. freshFolder deletes what an earlier run left and returns a path at which nothing
// exists, so the cache has to create the folder itself. Damage is done behind the cache's back, to
// the file that pathOf names.
std::string freshFolder(const std::string& name) {
    const std::string folder = testing::TempDir() + "bake_" + name;
    std::filesystem::remove_all(folder);
    return folder;
}

TEST(BakeCache, WhatIsWrittenIsReadBackUnderItsKindAndKeyOnly) {
    const BakeCache cache(freshFolder("round"));
    // The zero and the value above 127 would expose text handling that stops at a zero byte or
    // mangles high bytes.
    const std::vector<uint8_t> bytes{1, 2, 3, 250, 0, 7};
    ASSERT_TRUE(cache.write("picture", 42, bytes).ok());
    std::vector<uint8_t> read;
    ASSERT_TRUE(cache.read("picture", 42, read));
    EXPECT_EQ(read, bytes);
    EXPECT_FALSE(cache.read("picture", 43, read)) << "another key";
    EXPECT_FALSE(cache.read("atlas", 42, read)) << "another kind";
    EXPECT_FALSE(std::filesystem::exists(cache.pathOf("picture", 42) + ".part")) << "no half file left";
}

TEST(BakeCache, DamagedFilesMissAndAreWrittenAgain) {
    const std::vector<uint8_t> bytes(100, 9);
    struct Case {
        const char* name;
        void (*damage)(const std::string& path);
    } cases[] = {
        {"cut short",
         [](const std::string& p) { std::filesystem::resize_file(p, std::filesystem::file_size(p) - 10); }},
        {"a byte changed",
         [](const std::string& p) {
             // Opening with in and out together keeps the contents; out alone would truncate the
             // file and repeat the empty case.
             std::fstream f(p, std::ios::in | std::ios::out | std::ios::binary);
             f.seekp(static_cast<std::streamoff>(std::filesystem::file_size(p) - 5));
             f.put('x');
         }},
        {"bytes added",
         [](const std::string& p) { std::ofstream(p, std::ios::app | std::ios::binary) << "tail"; }},
        {"not a baked file", [](const std::string& p) { std::ofstream(p, std::ios::trunc) << "hello"; }},
        {"empty", [](const std::string& p) { std::ofstream(p, std::ios::trunc); }},
    };
    for (const Case& c : cases) {
        const BakeCache cache(freshFolder("damaged"));
        ASSERT_TRUE(cache.write("atlas", 7, bytes).ok());
        c.damage(cache.pathOf("atlas", 7));
        std::vector<uint8_t> read;
        EXPECT_FALSE(cache.read("atlas", 7, read)) << c.name;
        // A damaged file must not stand in the way of its own replacement, so the same key is
        // written and read once more.
        ASSERT_TRUE(cache.write("atlas", 7, bytes).ok()) << c.name;
        EXPECT_TRUE(cache.read("atlas", 7, read) && read == bytes) << c.name << ": written again";
    }
}

TEST(BakeCache, WithoutAFolderNothingIsKeptAndAnUnwritableOneSaysSo) {
    const BakeCache off;
    EXPECT_TRUE(off.write("picture", 1, std::vector<uint8_t>{1}).ok());
    std::vector<uint8_t> read;
    EXPECT_FALSE(off.read("picture", 1, read));

    // Nothing exists at this path yet, so it can become a plain file; no directory can then be
    // made below it and the write has to fail.
    const std::string blocker = freshFolder("blocked");
    std::ofstream(blocker) << "a file where the folder should be";
    const BakeCache blocked(blocker + "/baked");
    const Status status = blocked.write("picture", 1, std::vector<uint8_t>{1});
    ASSERT_FALSE(status.ok());
    EXPECT_NE(status.error.find(blocker), std::string::npos) << status.error;
}

TEST(BakeCache, TheHashFollowsEveryByteAndItsOrder) {
    EXPECT_NE(bakeHash("ab"), bakeHash("ba"));
    EXPECT_NE(bakeHash("a"), bakeHash("a", 1));
    // Equal results mean that a literal's terminating zero is not hashed.
    EXPECT_EQ(bakeHash("picture"), bakeHash(std::string("picture")));
}

} // namespace
} // namespace sq
