#include "platform/services/Haptics.h"

#include "platform/core/Trace.h"

#include <gtest/gtest.h>

namespace sq {
namespace {

class HapticsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Haptics::resetToProcessStart();
        Trace::global().setBuffering(true);
        Trace::global().drain();
    }
    void TearDown() override {
        Trace::global().setBuffering(false);
        Haptics::resetToProcessStart();
    }

    std::vector<nlohmann::json> pulses() {
        std::vector<nlohmann::json> out;
        for (auto& event : Trace::global().drain()) {
            if (event["kind"] == "haptic") {
                out.push_back({{"pulse", event["pulse"]}, {"delivered", event["delivered"]}});
            }
        }
        return out;
    }
    void everyPulse() {
        haptics_.light();
        haptics_.heavy();
        haptics_.selection();
        haptics_.warning();
    }

    Haptics haptics_;
};

TEST_F(HapticsTest, SwitchDecidesDeliveryOfEveryPulse) {
    EXPECT_TRUE(Haptics::enabled()) << "on at process start";
    const bool settings[] = {true, false, true};
    for (const bool on : settings) {
        SCOPED_TRACE(on ? "on" : "off");
        Haptics::setEnabled(on);
        everyPulse();
        EXPECT_EQ(pulses(), (std::vector<nlohmann::json>{{{"pulse", "light"}, {"delivered", on}},
                                                         {{"pulse", "heavy"}, {"delivered", on}},
                                                         {{"pulse", "selection"}, {"delivered", on}},
                                                         {{"pulse", "warning"}, {"delivered", on}}}));
    }
}

TEST_F(HapticsTest, SwitchIsProcessWideAndResets) {
    Haptics::setEnabled(false);
    Haptics another;
    another.light();
    EXPECT_EQ(pulses().at(0)["delivered"], false);
    Haptics::resetToProcessStart();
    EXPECT_TRUE(Haptics::enabled());
}

} // namespace
} // namespace sq
