#include "platform/services/LinkOpener.h"

#include "platform/core/Log.h"
#include "platform/core/Trace.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <thread>
#include <unistd.h>

namespace sq {
namespace {

using namespace std::string_literals;

TEST(LinkOpenerCheckTest, AcceptsOnlyWellFormedHttpsAndMailtoLinks) {
    const std::string accepted[] = {
        "https://example.com",
        "https://example.com/",
        "https://play.example.com/store/apps/details?id=com.example.squeaky&hl=en#reviews",
        "https://sub.example.co.uk:8443/a%20b",
        "mailto:help@example.com",
        "mailto:help@example.com?subject=Squeaky%20help&body=Hi",
    };
    for (const std::string& url : accepted) {
        EXPECT_TRUE(LinkOpener::check(url).ok()) << url << ": " << LinkOpener::check(url).error;
    }
    const std::string refused[] = {
        "",
        "javascript:alert(1)",
        "file:///etc/passwd",
        "http://example.com",
        "https://x; rm -rf",
        "https://x;rm${IFS}-rf",
        "-https://example.com",
        "--help",
        "HTTPS://example.com",
        " https://example.com",
        "https://",
        "https:///path",
        "https:example.com",
        "https://user:pass@example.com",
        "https://evil.com\\@example.com",
        "https://exa mple.com",
        "https://example.com/\n",
        "https://example.com/\r\nX: y",
        "https://example.com/\x01",
        "https://example.com/\x7f",
        "https://example.com/\0tail"s,
        "https://example.com/caf\xc3\xa9",
        "https://example.com/'quoted'",
        "https://example.com/\"quoted\"",
        "https://example.com/`id`",
        "https://example.com/a|b",
        "https://example.com/%zz",
        "https://example.com/%4",
        "https://-example.com",
        "https://example..com",
        "https://example.com:",
        "https://example.com:80a",
        "https://ex_ample.com",
        "mailto:",
        "mailto:nobody",
        "mailto:@example.com",
        "mailto:someone@",
        "mailto:-oProxyCommand=x@example.com",
        "mailto:a@example.com?attach=/etc/passwd",
        "mailto:a@example.com?subject=Hi&attach=/etc/passwd",
        "mailto:a@example.com?Subject=Hi",
        "mailto:a@example.com?cc=b@example.com",
        "https://example.com/" + std::string(LinkOpener::kMaxLinkLength, 'a'),
    };
    for (const std::string& url : refused) {
        const Status status = LinkOpener::check(url);
        EXPECT_FALSE(status.ok()) << url;
    }
}

class LinkOpenerTest : public ::testing::Test {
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
    std::vector<nlohmann::json> events(const char* kind) {
        std::vector<nlohmann::json> out;
        for (auto& event : Trace::global().drain()) {
            if (event["kind"] == kind) {
                out.push_back(event);
            }
        }
        return out;
    }
};

TEST_F(LinkOpenerTest, DryRunTracesAcceptedAndRefusedLinksAndLogsRefusals) {
    LinkOpener links(LinkOpener::Mode::DryRun);
    EXPECT_TRUE(links.open("https://example.com/rate").ok());
    EXPECT_FALSE(links.open("javascript:alert(1)\x1b[2J").ok());
    EXPECT_EQ(links.openersRunning(), 0u);

    const auto traced = Trace::global().drain();
    std::vector<nlohmann::json> linkEvents;
    std::vector<std::string> logged;
    for (const auto& event : traced) {
        if (event["kind"] == "link") {
            linkEvents.push_back({{"url", event["url"]}, {"opened", event["opened"]}});
        } else if (event["kind"] == "log") {
            logged.push_back(event["text"]);
        }
    }
    EXPECT_EQ(linkEvents,
              (std::vector<nlohmann::json>{{{"url", "https://example.com/rate"}, {"opened", true}},
                                           {{"url", "javascript:alert(1)\x1b[2J"}, {"opened", false}}}));
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_EQ(logged[0].rfind("link not opened: ", 0), 0u) << logged[0];
    EXPECT_EQ(logged[0].find('\x1b'), std::string::npos) << "control characters never reach the terminal";
}

// A stand-in xdg-open on PATH writes down its arguments: the link arrives whole, as one argument,
// with no shell in between, and the opener is reaped without the game waiting on it
TEST_F(LinkOpenerTest, OpensWithAnArgumentListAndReapsTheOpener) {
    namespace fs = std::filesystem;
    const fs::path folder = fs::temp_directory_path() / ("squeaky-links-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    const fs::path record = folder / "arguments";
    {
        std::ofstream script(folder / "xdg-open");
        script << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > '" << record.string() << "'\n";
    }
    fs::permissions(folder / "xdg-open", fs::perms::owner_all);
    const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    ::setenv("PATH", (folder.string() + ":" + oldPath).c_str(), 1);

    const std::string url = "https://example.com/a;b$(touch%20pwned)&c=1";
    LinkOpener links(LinkOpener::Mode::Open);
    const Status status = links.open(url);
    ::setenv("PATH", oldPath.c_str(), 1);
    ASSERT_TRUE(status.ok()) << status.error;

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (links.openersRunning() > 0 && std::chrono::steady_clock::now() < deadline) {
        links.update();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(links.openersRunning(), 0u);
    std::ifstream in(record);
    std::string count, argument;
    std::getline(in, count);
    std::getline(in, argument);
    EXPECT_EQ(count, "1");
    EXPECT_EQ(argument, url);
    EXPECT_FALSE(fs::exists(fs::current_path() / "pwned"));
    fs::remove_all(folder);
    EXPECT_EQ(events("link").at(0)["opened"], true);
}

} // namespace
} // namespace sq
