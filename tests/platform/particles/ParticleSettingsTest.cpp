// Reading particle settings from content: every key lands in its field, and each kind of bad
// value gets a message that names the key.
#include "platform/particles/ParticleSettings.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace sq::test {
namespace {

// Checks parseParticleSettings from both sides: the first two tests read good JSON and compare the
// stored values, while the parameterised suite reads one faulty document per case and compares the
// error text. JSON text goes through nlohmann first, then the parser fills a ParticleSettings and
// reports through a Status. Each test builds its own settings, so no state is shared and order
// does not matter. The message comparison is exact, so a change of wording in the parser has to be
// made here too.
TEST(ParticleSettingsParse, ReadsEveryKey) {
    // nlohmann's parse throws on malformed text, so a typo in this literal ends the test with an
    // exception and never reaches the Status check.
    const nlohmann::json json = nlohmann::json::parse(R"({
        "duration": 2, "looping": false, "playOnAwake": false, "startDelay": 0.25,
        "startLifetime": [1, 2], "startSpeed": -3, "startSize": [0.1, 0.4],
        "startColor": [[1, 0, 0, 1], "#00FF0080"], "gravityModifier": 0.5, "simulationSpace": "world",
        "maxParticles": 64,
        "emission": {"rateOverTime": 12.5, "bursts": [{"time": 0, "count": 3}, {"time": 1.5, "count": 7}]},
        "shape": {"kind": "box", "angle": 10, "radius": 2, "size": [1, 2, 3], "length": 4},
        "colorOverLifetime": [{"t": 0, "color": "#FFFFFF"}, {"t": 1, "color": [0, 0, 0, 0]}],
        "sizeOverLifetime": [{"t": 0.5, "value": 2}],
        "collision": {"enabled": true, "mode": "kill", "bounce": 0.5, "dampen": 0.1, "lifetimeLoss": 0.2,
                      "radiusScale": 0.75, "includeTriggers": true}
    })");
    ParticleSettings s;
    const Status status = parseParticleSettings(json, s);
    // Stops here on failure, since the field checks below would only add noise to the parser's own
    // message.
    ASSERT_TRUE(status.ok()) << status.error;
    EXPECT_EQ(s.duration, 2.0f);
    EXPECT_FALSE(s.looping);
    EXPECT_FALSE(s.playOnAwake);
    EXPECT_EQ(s.startDelay, 0.25f);
    EXPECT_EQ(s.startLifetime.min, 1.0f);
    EXPECT_EQ(s.startLifetime.max, 2.0f);
    // A single number fills both ends of a range: -3 gives min and max of -3. Speed may be
    // negative, whereas a startLifetime of 0 is refused in the error cases.
    EXPECT_EQ(s.startSpeed.min, -3.0f);
    EXPECT_EQ(s.startSpeed.max, -3.0f);
    // 0.4 has no exact binary form; the exact comparison works because the stored value must be
    // the same float as the literal 0.4f.
    EXPECT_EQ(s.startSize.max, 0.4f);
    EXPECT_EQ(s.startColor.first, (Color{1, 0, 0, 1}));
    // The two ends may use different notations, here a channel list and then a hex string. Hex
    // pairs are divided by 255, so the alpha 80 is 128 / 255, about 0.502.
    EXPECT_EQ(s.startColor.second, (Color{0, 1, 0, 128.0f / 255.0f}));
    EXPECT_EQ(s.gravityModifier, 0.5f);
    EXPECT_EQ(s.simulationSpace, SimulationSpace::World);
    EXPECT_EQ(s.maxParticles, 64);
    EXPECT_EQ(s.emission.rateOverTime, 12.5f);
    // Must be an ASSERT, because indexing bursts[1] in a shorter vector is undefined behaviour.
    ASSERT_EQ(s.emission.bursts.size(), 2u);
    EXPECT_EQ(s.emission.bursts[1].time, 1.5f);
    EXPECT_EQ(s.emission.bursts[1].count, 7);
    EXPECT_EQ(s.shape.kind, EmitterShapeKind::Box);
    EXPECT_EQ(s.shape.angle, 10.0f);
    EXPECT_EQ(s.shape.radius, 2.0f);
    EXPECT_EQ(s.shape.size, Vec3(1, 2, 3));
    EXPECT_EQ(s.shape.length, 4.0f);
    ASSERT_EQ(s.colorOverLifetime.size(), 2u);
    EXPECT_EQ(s.colorOverLifetime[1].color, (Color{0, 0, 0, 0}));
    // One key in the middle of the range is enough; a list need not start at t = 0 or end at t =
    // 1.
    ASSERT_EQ(s.sizeOverLifetime.size(), 1u);
    EXPECT_EQ(s.sizeOverLifetime[0].t, 0.5f);
    EXPECT_EQ(s.sizeOverLifetime[0].value, 2.0f);
    EXPECT_TRUE(s.collision.enabled);
    EXPECT_EQ(s.collision.mode, ParticleCollisionMode::Kill);
    EXPECT_EQ(s.collision.bounce, 0.5f);
    EXPECT_EQ(s.collision.dampen, 0.1f);
    EXPECT_EQ(s.collision.lifetimeLoss, 0.2f);
    EXPECT_EQ(s.collision.radiusScale, 0.75f);
    EXPECT_TRUE(s.collision.includeTriggers);
}

// Three plain numbers are read as one colour, not as a list of colours. The missing alpha becomes
// 1, and the result (0.5, 0.25, 1, 1) is stored at both ends.
TEST(ParticleSettingsParse, OneColourServesAsBothEnds) {
    ParticleSettings s;
    ASSERT_TRUE(parseParticleSettings(nlohmann::json::parse(R"({"startColor": [0.5, 0.25, 1]})"), s).ok());
    EXPECT_EQ(s.startColor.first, (Color{0.5f, 0.25f, 1.0f, 1.0f}));
    EXPECT_EQ(s.startColor.second, s.startColor.first);
}

// Holds bare pointers, which is fine for string literals because they last for the whole run; text
// built at run time would dangle.
struct ErrorCase {
    const char* json;
    const char* message;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ErrorCase. It makes a failing case show its JSON.
void PrintTo(const ErrorCase& c, std::ostream* out) {
    *out << c.json;
}

class ParticleSettingsError : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(ParticleSettingsError, NamesTheBadKey) {
    ParticleSettings settings;
    // A marker for partial writes. Some cases carry a valid duration of 1 or 2 beside the bad key,
    // so a parser that stored values as it went would leave that number here instead of 3.
    settings.duration = 3.0f;
    const Status status = parseParticleSettings(nlohmann::json::parse(GetParam().json), settings);
    EXPECT_EQ(status.error, GetParam().message);
    EXPECT_EQ(settings.duration, 3.0f) << "a failed read leaves the settings as they were";
}

// Cases have no name generator, so GoogleTest numbers them by position and inserting one shifts
// the numbers after it. Paths in messages count list entries from 0: with counts 1 and -2, the
// second burst is named emission.bursts[1].count. Limits are tried at their edges too: a burst at
// time 2 with duration 2 is refused, because the time must be below the duration. Key names are
// case-sensitive, as startLifeTime shows, and its message lists the accepted keys, so adding a
// setting means extending that text.
INSTANTIATE_TEST_SUITE_P(
    Particles, ParticleSettingsError,
    ::testing::Values(
        ErrorCase{R"([1, 2])",
                  "particle settings: expected a JSON object {\"startLifetime\": ..., ...}, got array"},
        ErrorCase{R"({"duration": 1, "startLifetime": "long"})",
                  "startLifetime: expected a number or [min, max]"},
        ErrorCase{R"({"startLifetime": [1, 2, 3]})", "startLifetime: expected a number or [min, max]"},
        ErrorCase{R"({"startLifetime": 0})", "startLifetime: must be more than 0 (got 0)"},
        ErrorCase{R"({"startSize": [2, 1]})", "startSize: min is above max in [2,1]; write [min, max]"},
        ErrorCase{R"({"duration": 0})", "duration: must be at least 0.01 (got 0)"},
        ErrorCase{R"({"looping": 1})", "looping: expected true or false"},
        ErrorCase{
            R"({"startLifeTime": 2})",
            "startLifeTime: not a setting here; the keys are duration, looping, playOnAwake, startDelay, "
            "startLifetime, startSpeed, startSize, startColor, gravityModifier, simulationSpace, "
            "maxParticles, "
            "emission, shape, colorOverLifetime, sizeOverLifetime, collision, renderShape, paperAspect, "
            "startRotation, rotationSpeed, flipSpeed"},
        ErrorCase{R"({"renderShape": "star"})",
                  "renderShape: expected one of \"dot\", \"paper\" (got \"star\")"},
        ErrorCase{R"({"paperAspect": 0})", "paperAspect: must be more than 0 (got 0)"},
        ErrorCase{R"({"flipSpeed": [-1, 2]})", "flipSpeed: must be at least 0 (got [-1,2])"},
        ErrorCase{R"({"startColor": "#12345"})", "startColor: expected a colour as [r, g, b, a] with "
                                                 "channels 0..1 or \"#RRGGBB\" / \"#RRGGBBAA\", "
                                                 "or two such colours to pick between"},
        ErrorCase{R"({"startColor": [1, 2, 0, 1]})", "startColor: expected a colour as [r, g, b, a] with "
                                                     "channels 0..1 or \"#RRGGBB\" / \"#RRGGBBAA\", "
                                                     "or two such colours to pick between"},
        ErrorCase{R"({"simulationSpace": "screen"})",
                  "simulationSpace: expected one of \"local\", \"world\" (got \"screen\")"},
        ErrorCase{R"({"maxParticles": 2.5})", "maxParticles: expected a whole number"},
        ErrorCase{R"({"maxParticles": 1000000})", "maxParticles: must be from 0 to 100000 (got 1000000)"},
        ErrorCase{R"({"emission": 10})", "emission: expected an object {...}"},
        ErrorCase{R"({"emission": {"rate": 10}})",
                  "emission.rate: not a setting here; the keys are rateOverTime, bursts"},
        ErrorCase{R"({"emission": {"rateOverTime": -1}})",
                  "emission.rateOverTime: must be at least 0 (got -1)"},
        ErrorCase{R"({"emission": {"bursts": [{"time": 0, "count": 1}, {"time": 0.5, "count": -2}]}})",
                  "emission.bursts[1].count: must be from 0 to 100000 (got -2)"},
        ErrorCase{R"({"emission": {"bursts": [3]}})", "emission.bursts[0]: expected an object {...}"},
        ErrorCase{R"({"duration": 2, "emission": {"bursts": [{"time": 2, "count": 1}]}})",
                  "emission.bursts[0].time: 2 is past the end of the cycle (duration 2); use a time below "
                  "duration"},
        ErrorCase{
            R"({"shape": {"kind": "cube"}})",
            "shape.kind: expected one of \"cone\", \"sphere\", \"box\", \"edge\", \"point\" (got \"cube\")"},
        ErrorCase{R"({"shape": {"angle": 120}})", "shape.angle: must be from 0 to 90 (got 120)"},
        ErrorCase{R"({"shape": {"size": [1, 2]}})", "shape.size: expected [x, y, z], each at least 0"},
        ErrorCase{R"({"colorOverLifetime": [{"t": 1.5, "color": "#FFFFFF"}]})",
                  "colorOverLifetime[0].t: must be from 0 to 1 (got 1.5)"},
        ErrorCase{R"({"colorOverLifetime": [{"t": 0, "color": "red"}]})",
                  "colorOverLifetime[0].color: expected a colour as [r, g, b, a] with channels 0..1 or "
                  "\"#RRGGBB\" / "
                  "\"#RRGGBBAA\""},
        ErrorCase{R"({"sizeOverLifetime": [{"t": 0.6, "value": 1}, {"t": 0.2, "value": 0}]})",
                  "sizeOverLifetime[1].t: keys must go in increasing t order; move this key before t = 0.6"},
        ErrorCase{R"({"sizeOverLifetime": {"t": 0, "value": 1}})",
                  "sizeOverLifetime: expected a list [{...}, ...]"},
        ErrorCase{R"({"collision": {"mode": "stick"}})",
                  "collision.mode: expected one of \"kill\", \"bounce\" (got \"stick\")"},
        ErrorCase{R"({"collision": {"dampen": 2}})", "collision.dampen: must be from 0 to 1 (got 2)"},
        ErrorCase{R"({"collision": {"includeTriggers": "yes"}})",
                  "collision.includeTriggers: expected true or false"}));

} // namespace
} // namespace sq::test
