// The shell end to end through the driver's requests, the way tools and tests outside the
// process see it: a stored record set up, start-up from scene 0, the class-wide fields read and
// written, a level won, and the record and trace that result.
#include "platform/driver/Driver.h"

#include "ShellFixture.h"

#include <gmock/gmock.h>

namespace sq::test {
namespace {

class ShellDriverTest : public ShellFixture {
protected:
    nlohmann::json ask(const nlohmann::json& request) {
        const nlohmann::json answer = nlohmann::json::parse(driver.handle(request.dump()));
        EXPECT_TRUE(answer.value("ok", false)) << request.dump() << " -> " << answer.dump();
        return answer;
    }
    nlohmann::json get(const char* className, const char* field) {
        return ask({{"op", "get"}, {"class", className}, {"field", field}})["value"];
    }

    Driver driver{*engine, "test"};
};

TEST_F(ShellDriverTest, StoredLevel7StartsFromThePoolAndAWinIsSavedAndShown) {
    ask({{"op", "store"}, {"set", {{"Level", 7}, {"GameID", 6}, {"MG3", 2}}}});
    ask({{"op", "load_scene"}, {"scene", 0}});
    const nlohmann::json started = ask({{"op", "step"}, {"frames", 4}});
    const int game = started["scene"]["index"];
    EXPECT_GE(game, 1);
    EXPECT_LE(game, 7);
    EXPECT_EQ(get("Achievement", "level"), 7);
    EXPECT_EQ(get("Achievement", "gameID"), game);
    EXPECT_EQ(get("Achievement", "sceneList").size(), 6u);

    ask({{"op", "call"}, {"object", "GameController"}, {"operation", "Win"}});
    ask({{"op", "step"}, {"frames", 400}});
    const nlohmann::json values = ask({{"op", "store"}})["values"];
    EXPECT_EQ(values["Level"], 8);
    EXPECT_EQ(values["GameID"], game);
    EXPECT_EQ(values["MG" + std::to_string(game)], game == 3 ? 3 : 2);

    // The advert shown, then the drawn scene loaded, in the trace
    std::vector<std::string> sequence;
    const nlohmann::json trace = ask({{"op", "trace"}});
    for (const nlohmann::json& e : trace["events"]) {
        if (e["kind"] == "ad" && e["call"] == "show") {
            sequence.push_back("show " + e["unit"].get<std::string>());
        } else if (e["kind"] == "scene") {
            sequence.push_back("scene " + std::to_string(e["index"].get<int>()));
        }
    }
    ASSERT_EQ(sequence.size(), 4u);
    EXPECT_EQ(sequence[0], "scene 0");
    EXPECT_EQ(sequence[1], "scene " + std::to_string(game));
    EXPECT_EQ(sequence[2], "show Interstitial_Android");
    EXPECT_EQ(sequence[3], "scene " + std::to_string(get("Achievement", "sceneNum").get<int>()));
}

TEST_F(ShellDriverTest, ClassWideSwitchSetThroughTheDriverShowsInTheNextPanel) {
    ask({{"op", "set"}, {"class", "Buttons_Vibro"}, {"field", "onoff"}, {"value", true}});
    ask({{"op", "load_scene"}, {"scene", "Shell"}});
    ask({{"op", "step"}, {"frames", 2}}); // loaded at the end of the first, started in the second
    ask({{"op", "call"}, {"object", "SettingsButton"}, {"operation", "OpenSettings"}});
    ask({{"op", "step"}, {"frames", 1}});
    const nlohmann::json off = ask({{"op", "find"}, {"name", "Off"}})["objects"];
    ASSERT_EQ(off.size(), 1u);
    EXPECT_EQ(off[0]["active"], true);
    EXPECT_TRUE(ask({{"op", "find"}, {"name", "On"}})["objects"].empty());
    EXPECT_FALSE(Haptics::enabled());
}

} // namespace
} // namespace sq::test
