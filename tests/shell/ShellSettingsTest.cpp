// The game's settings file: what it fills in, what it leaves at the defaults, and the one message
// a broken file gives.
#include "shell/ShellSettings.h"

#include <cstdio>
#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

namespace sq {
namespace {

using ::testing::HasSubstr;

// Reads settings from JSON files and checks both the filled-in object and the returned status. One
// test reads the game's own file; the others write a small temporary file first, which the fixture
// removes after each test.
class ShellSettingsTest : public ::testing::Test {
protected:
    // Also runs when the test wrote no file; the failed removal is ignored.
    ~ShellSettingsTest() override { std::remove(file.c_str()); }
    // The temporary stream closes at the end of the statement, so the text is on disk before read
    // opens the file.
    void write(const std::string& text) { std::ofstream(file) << text; }

    // The process id keeps test processes running side by side from overwriting each other's file.
    std::string file = "/tmp/shell-settings-" + std::to_string(getpid()) + ".json";
};

TEST_F(ShellSettingsTest, TheGamesFileSetsEveryIdentifierAndLink) {
    ShellSettings settings;
    ASSERT_TRUE(ShellSettings::read(SQUEAKY_SOURCE_DIR "/content/settings.json", settings).ok());
    EXPECT_FALSE(settings.androidGameId.empty());
    EXPECT_FALSE(settings.iOSGameId.empty());
    EXPECT_EQ(settings.interstitialAndroid, "Interstitial_Android");
    EXPECT_EQ(settings.interstitialIOS, "Interstitial_iOS");
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test.
    EXPECT_EQ(settings.supportLink.rfind("mailto:", 0), 0u);
    for (const std::string* link :
         {&settings.privacyLink, &settings.mardelLink, &settings.tovikLink, &settings.nuborLink}) {
        EXPECT_EQ(link->rfind("https://", 0), 0u) << *link;
    }
}

TEST_F(ShellSettingsTest, MissingKeysKeepTheirDefaults) {
    write(R"({"links": {"support": "mailto:a@b.example"}})");
    ShellSettings settings;
    ASSERT_TRUE(ShellSettings::read(file, settings).ok());
    EXPECT_EQ(settings.supportLink, "mailto:a@b.example");
    EXPECT_EQ(settings.interstitialAndroid, "Interstitial_Android");
    EXPECT_TRUE(settings.privacyLink.empty());
    EXPECT_TRUE(settings.androidGameId.empty());
}

TEST_F(ShellSettingsTest, ABrokenFileSaysWhatIsWrong) {
    struct Case {
        const char* text; // nullptr: no file
        const char* message;
    };
    // Ordered from the outside in: no file, unparsable text, wrong top level, wrong section, wrong
    // single value.
    const Case cases[] = {{nullptr, "cannot be read"},
                          {"{\"ads\": ", "not valid JSON"},
                          {"[1, 2]", "not a JSON object"},
                          {R"({"ads": "x"})", "\"ads\" must be an object of strings"},
                          {R"({"links": {"privacy": 3}})", "links.privacy must be a string, got 3"}};
    for (const Case& c : cases) {
        // Clears the previous case's file, so a case without text really meets a missing one.
        std::remove(file.c_str());
        if (c.text != nullptr) {
            write(c.text);
        }
        ShellSettings settings;
        const Status status = ShellSettings::read(file, settings);
        EXPECT_THAT(status.error, HasSubstr(c.message)) << (c.text ? c.text : "no file");
        // Whatever the cause, the message must also name the file.
        EXPECT_THAT(status.error, HasSubstr(file));
    }
}

} // namespace
} // namespace sq
