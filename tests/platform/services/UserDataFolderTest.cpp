/*
 * Points XDG_DATA_HOME at a temporary folder and checks that userDataFolder succeeds, returns the
 * path beneath it and has created that directory.
 */
#include "platform/services/UserDataFolder.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

namespace sq {
namespace {

TEST(UserDataFolderTest, IsTheGamesFolderUnderTheUsersDataHome) {
    namespace fs = std::filesystem;
    const fs::path home = fs::temp_directory_path() / ("squeaky-home-" + std::to_string(::getpid()));
    // A folder left under the same process id could satisfy the is_directory check by itself.
    fs::remove_all(home);
    fs::create_directories(home);
    ::setenv("XDG_DATA_HOME", home.c_str(), 1);

    std::string folder;
    const Status status = userDataFolder(folder);
    ASSERT_TRUE(status.ok()) << status.error;
    EXPECT_EQ(folder, (home / "squeaky" / "squeaky").string());
    EXPECT_TRUE(fs::is_directory(folder));
    fs::remove_all(home);
}

} // namespace
} // namespace sq
