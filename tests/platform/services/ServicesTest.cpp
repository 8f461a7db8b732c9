#include "platform/services/Services.h"

#include "platform/core/Log.h"
#include "platform/core/Trace.h"
#include "platform/services/PosixFileSystem.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

namespace sq {
namespace {

class RecordingListener final : public AdListener {
public:
    std::vector<std::string> heard;
    void onAdInitializationComplete() override { heard.push_back("initialised"); }
    void onAdInitializationFailed(AdInitializationError, std::string_view) override {}
    void onAdLoaded(std::string_view) override { heard.push_back("loaded"); }
    void onAdFailedToLoad(std::string_view, AdLoadError, std::string_view) override {
        heard.push_back("failed");
    }
    void onAdShowStart(std::string_view) override {}
    void onAdShowClick(std::string_view) override {}
    void onAdShowComplete(std::string_view, AdCompletion) override {}
    void onAdShowFailed(std::string_view, AdShowError, std::string_view) override {}
};

// A run starts from the store on disk, including the advert failures a test wrote into it
TEST(ServicesTest, StartsFromTheStoredSettingsAndTheirAdvertFailures) {
    namespace fs = std::filesystem;
    setLogToStderr(false);
    const std::string folder =
        (fs::temp_directory_path() / ("squeaky-run-" + std::to_string(::getpid()))).string();
    fs::remove_all(folder);
    {
        SettingsStore setUp(folder, PosixFileSystem::instance());
        ASSERT_TRUE(setUp.setInt("ads.failNextLoads", 1).ok());
        ASSERT_TRUE(setUp.setInt("level", 5).ok());
        ASSERT_TRUE(setUp.save().ok());
    }

    Services services({folder, true}, PosixFileSystem::instance());
    EXPECT_EQ(services.store.getInt("level"), 5);
    EXPECT_EQ(services.store.path(), folder + "/settings.store");
    EXPECT_FALSE(services.device.isIPhone());
    EXPECT_TRUE(services.links.open("https://example.com").ok()) << "headless runs only pretend to open";
    EXPECT_EQ(services.links.openersRunning(), 0u);

    RecordingListener listener;
    services.ads->setListener(&listener);
    services.ads->initialize("1234567", true);
    services.ads->load("Interstitial");
    services.ads->update(1.0f);
    services.ads->load("Interstitial");
    services.ads->update(1.0f);
    EXPECT_EQ(listener.heard, (std::vector<std::string>{"initialised", "failed", "loaded"}));

    // The driver's store request writes new failures and hands them on
    ASSERT_TRUE(services.store.setInt("ads.failNextLoads", 1).ok());
    services.applyTestSettings();
    services.ads->load("Interstitial");
    services.ads->update(1.0f);
    EXPECT_EQ(listener.heard.back(), "failed");

    Trace::global().setBuffering(true);
    services.analytics.initialize();
    EXPECT_TRUE(services.analytics.isInitialized());
    const auto events = Trace::global().drain();
    Trace::global().setBuffering(false);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]["kind"], "analytics");
    EXPECT_EQ(events[0]["call"], "initialise");
    fs::remove_all(folder);
    setLogToStderr(true);
}

} // namespace
} // namespace sq
