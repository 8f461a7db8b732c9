// The services' frame stage: adverts advance on the frame clock and the game stands still while
// one is on screen.
#include "app/ServicesSystem.h"

#include "platform/core/Log.h"
#include "platform/scene/ContentLibrary.h"
#include "platform/services/PosixFileSystem.h"

#include <gtest/gtest.h>

namespace sq {
namespace {

class RecordingListener final : public AdListener {
public:
    void onAdInitializationComplete() override { initialized = true; }
    void onAdInitializationFailed(AdInitializationError, std::string_view) override {}
    void onAdLoaded(std::string_view) override { loaded = true; }
    void onAdFailedToLoad(std::string_view, AdLoadError, std::string_view) override {}
    void onAdShowStart(std::string_view) override {}
    void onAdShowClick(std::string_view) override {}
    void onAdShowComplete(std::string_view, AdCompletion) override { completed = true; }
    void onAdShowFailed(std::string_view, AdShowError, std::string_view) override {}

    bool initialized = false;
    bool loaded = false;
    bool completed = false;
};

TEST(ServicesSystem, AdvertsRunOnFrameTimeAndPauseTheGameWhileShown) {
    setLogToStderr(false);
    // Not headless: a shown advert stays until the player closes it (closeShown).
    Services services(ServicesOptions{testing::TempDir() + "services-system", false},
                      PosixFileSystem::instance());
    Engine engine(ContentLibrary::empty());
    engine.setFixedFrameTime(true);
    engine.addSystem(std::make_unique<ServicesSystem>(engine, services), {FrameStage::Services});
    RecordingListener listener;
    services.ads->setListener(&listener);

    // Initialisation and loading take their simulated times in frames of 1/60 s.
    services.ads->initialize("test", true);
    services.ads->load("interstitial");
    int frames = 0;
    while (!listener.loaded && frames < 120) {
        engine.runFrame(0.0f);
        ++frames;
    }
    ASSERT_TRUE(listener.loaded);
    const float simulated = AdSimulator::kInitializationSeconds + AdSimulator::kLoadSeconds;
    EXPECT_NEAR(frames / 60.0f, simulated, 2.0f / 60.0f);
    EXPECT_EQ(engine.time().frameCount, frames);

    // Shown: the game stands still (no game time, no frame count) until the advert is closed.
    services.ads->show("interstitial");
    const long before = engine.time().frameCount;
    const double timeBefore = engine.time().time;
    for (int i = 0; i < 5; ++i) {
        engine.runFrame(0.0f);
        EXPECT_TRUE(engine.paused());
    }
    EXPECT_EQ(engine.time().frameCount, before);
    EXPECT_EQ(engine.time().time, timeBefore);

    services.adSimulator->closeShown();
    engine.runFrame(0.0f);
    EXPECT_TRUE(listener.completed);
    EXPECT_FALSE(engine.paused());
    EXPECT_EQ(engine.time().frameCount, before + 1) << "the frame that delivers the close runs";
    services.ads->setListener(nullptr);
    setLogToStderr(true);
}

} // namespace
} // namespace sq
