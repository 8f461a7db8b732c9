#include "platform/services/AdSimulator.h"

#include "platform/core/Trace.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace sq {
namespace {

// Writes down every outcome as one short line; a test may hook a reaction to any of them
class RecordingListener final : public AdListener {
public:
    std::vector<std::string> heard;
    std::function<void(const std::string&)> react;

    void onAdInitializationComplete() override { note("initialised"); }
    void onAdInitializationFailed(AdInitializationError, std::string_view message) override {
        note("initialisation failed: " + std::string(message));
    }
    void onAdLoaded(std::string_view unit) override { note("loaded " + std::string(unit)); }
    void onAdFailedToLoad(std::string_view unit, AdLoadError error, std::string_view) override {
        note("load failed " + std::string(unit) +
             (error == AdLoadError::NoFill ? " no fill" : " not initialised"));
    }
    void onAdShowStart(std::string_view unit) override { note("show start " + std::string(unit)); }
    void onAdShowClick(std::string_view unit) override { note("click " + std::string(unit)); }
    void onAdShowComplete(std::string_view unit, AdCompletion completion) override {
        note("show complete " + std::string(unit) +
             (completion == AdCompletion::Completed ? "" : " skipped"));
    }
    void onAdShowFailed(std::string_view unit, AdShowError error, std::string_view) override {
        const char* why = error == AdShowError::NotReady         ? " not ready"
                          : error == AdShowError::AlreadyShowing ? " already showing"
                          : error == AdShowError::NotInitialized ? " not initialised"
                                                                 : " internal";
        note("show failed " + std::string(unit) + why);
    }

    // What was heard since the last call
    std::vector<std::string> take() {
        std::vector<std::string> out;
        out.swap(heard);
        return out;
    }

private:
    void note(const std::string& line) {
        heard.push_back(line);
        if (react) {
            react(line);
        }
    }
};

using Lines = std::vector<std::string>;
constexpr float kFrame = 1.0f / 60.0f;

class AdSimulatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        Trace::global().setBuffering(true);
        Trace::global().drain();
        headless_.setListener(&listener_);
        windowed_.setListener(&listener_);
    }
    void TearDown() override { Trace::global().setBuffering(false); }

    // Runs frames for SECONDS of real time
    void run(AdSimulator& ads, float seconds) {
        for (float t = 0.0f; t < seconds; t += kFrame) {
            ads.update(kFrame);
        }
    }
    void initializeAndLoad(AdSimulator& ads, const char* unit) {
        ads.initialize("1234567", true);
        ads.load(unit);
        run(ads, 1.0f);
        ASSERT_EQ(listener_.take(), (Lines{"initialised", std::string("loaded ") + unit}));
    }

    RecordingListener listener_;
    AdSimulator headless_{true};
    AdSimulator windowed_{false};
};

TEST_F(AdSimulatorTest, InitialisationAndLoadCompleteAfterTheirTimesAndNeverInsideTheCall) {
    EXPECT_TRUE(headless_.isSupported());
    headless_.initialize("1234567", true);
    headless_.load("Interstitial");
    EXPECT_TRUE(listener_.take().empty());
    EXPECT_FALSE(headless_.isInitialized());

    headless_.update(AdSimulator::kInitializationSeconds - 0.01f);
    EXPECT_TRUE(listener_.take().empty());
    headless_.update(0.02f);
    EXPECT_EQ(listener_.take(), Lines{"initialised"});
    EXPECT_TRUE(headless_.isInitialized());

    // The load counts from the end of initialisation
    headless_.update(AdSimulator::kLoadSeconds - 0.03f);
    EXPECT_TRUE(listener_.take().empty());
    headless_.update(0.04f);
    EXPECT_EQ(listener_.take(), Lines{"loaded Interstitial"});
}

TEST_F(AdSimulatorTest, ImmediateOutcomesWaitForTheNextUpdate) {
    headless_.load("Interstitial");
    headless_.show("Interstitial");
    EXPECT_TRUE(listener_.take().empty());
    headless_.update(0.0f);
    EXPECT_EQ(listener_.take(), (Lines{"load failed Interstitial not initialised",
                                       "show failed Interstitial not initialised"}));
}

TEST_F(AdSimulatorTest, WhatTheListenerAsksForComesInALaterUpdate) {
    initializeAndLoad(headless_, "Interstitial");
    // Showing a second time from inside the completion: refused, but only in the next update
    listener_.react = [this](const std::string& line) {
        if (line == "show complete Interstitial") {
            headless_.show("Interstitial");
        }
    };
    headless_.show("Interstitial");
    headless_.update(5.0f);
    EXPECT_EQ(listener_.take(), (Lines{"show start Interstitial", "show complete Interstitial"}));
    headless_.update(0.0f);
    EXPECT_EQ(listener_.take(), Lines{"show failed Interstitial not ready"});
}

TEST_F(AdSimulatorTest, HeadlessShowClosesInTheNextUpdateAndUsesTheAdvertUp) {
    initializeAndLoad(headless_, "Interstitial");
    headless_.show("Interstitial");
    EXPECT_TRUE(headless_.isShowing()) << "the engine pauses game time from the frame of the show";
    headless_.update(kFrame);
    EXPECT_EQ(listener_.take(), (Lines{"show start Interstitial", "show complete Interstitial"}));
    EXPECT_FALSE(headless_.isShowing());

    headless_.show("Interstitial");
    headless_.update(kFrame);
    EXPECT_EQ(listener_.take(), Lines{"show failed Interstitial not ready"});
}

TEST_F(AdSimulatorTest, WindowedAdvertStaysUntilClosed) {
    initializeAndLoad(windowed_, "Interstitial");
    windowed_.closeShown();
    windowed_.show("Interstitial");
    windowed_.show("Interstitial");
    run(windowed_, 3.0f);
    EXPECT_EQ(listener_.take(),
              (Lines{"show start Interstitial", "show failed Interstitial already showing"}));
    EXPECT_TRUE(windowed_.isShowing());
    EXPECT_EQ(windowed_.shownUnit(), "Interstitial");

    windowed_.clickShown();
    windowed_.closeShown(AdCompletion::Skipped);
    windowed_.closeShown();
    EXPECT_TRUE(windowed_.isShowing());
    windowed_.update(kFrame);
    EXPECT_EQ(listener_.take(), (Lines{"click Interstitial", "show complete Interstitial skipped"}));
    EXPECT_FALSE(windowed_.isShowing());
}

TEST_F(AdSimulatorTest, InjectedFailuresComeFirstThenTheServiceRecovers) {
    struct Case {
        const char* name;
        std::function<void(AdSimulator&)> inject;
    };
    const Case cases[] = {
        {"by call",
         [](AdSimulator& ads) {
             ads.failNextLoads(2);
             ads.failNextShows(1);
         }},
        {"by settings",
         [](AdSimulator& ads) {
             ads.applySettings({{"ads.failNextLoads", 2}, {"ads.failNextShows", 1}});
         }},
    };
    for (const Case& injection : cases) {
        SCOPED_TRACE(injection.name);
        AdSimulator ads(true);
        ads.setListener(&listener_);
        injection.inject(ads);
        ads.initialize("1234567", true);
        run(ads, 1.0f);
        listener_.take();
        for (int attempt = 0; attempt < 3; ++attempt) {
            ads.load("Interstitial");
            run(ads, 1.0f);
        }
        EXPECT_EQ(listener_.take(), (Lines{"load failed Interstitial no fill",
                                           "load failed Interstitial no fill", "loaded Interstitial"}));
        ads.show("Interstitial");
        ads.update(kFrame);
        EXPECT_FALSE(ads.isShowing());
        ads.show("Interstitial");
        ads.update(kFrame);
        EXPECT_EQ(listener_.take(), (Lines{"show failed Interstitial internal", "show start Interstitial",
                                           "show complete Interstitial"}));
    }
}

TEST_F(AdSimulatorTest, EmptyGameIdFailsInitialisation) {
    headless_.initialize("", true);
    headless_.update(kFrame);
    const Lines heard = listener_.take();
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].rfind("initialisation failed: the game id is empty", 0), 0u) << heard[0];
    EXPECT_FALSE(headless_.isInitialized());
}

TEST_F(AdSimulatorTest, EveryCallAndOutcomeIsTraced) {
    initializeAndLoad(headless_, "Interstitial");
    headless_.show("Interstitial");
    headless_.update(kFrame);
    std::vector<std::pair<std::string, std::string>> calls;
    for (const auto& event : Trace::global().drain()) {
        if (event["kind"] == "ad") {
            calls.emplace_back(event["call"], event["unit"]);
        }
    }
    const std::vector<std::pair<std::string, std::string>> expected = {{"initialise", ""},
                                                                       {"load", "Interstitial"},
                                                                       {"initialisationComplete", ""},
                                                                       {"loaded", "Interstitial"},
                                                                       {"show", "Interstitial"},
                                                                       {"showStart", "Interstitial"},
                                                                       {"showComplete", "Interstitial"}};
    EXPECT_EQ(calls, expected);
}

} // namespace
} // namespace sq
