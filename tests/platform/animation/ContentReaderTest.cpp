/*
 * Checks the two parsers that turn JSON into animation clips and animation sets. Each takes parsed
 * JSON and an object to fill, and returns a status whose error text starts with the path of the
 * offending key, such as curves[2].keys[0].t. Good content is checked field by field, with
 * defaults for what is left out, while bad content comes in tables of JSON and expected message
 * start. A failed read must leave the object it was given as it was, which the tables check with a
 * marker name.
 */
#include "platform/animation/AnimationSetReader.h"
#include "platform/animation/ClipReader.h"

#include <gtest/gtest.h>

namespace sq {
namespace {

TEST(ClipReader, ReadsEveryKey) {
    AnimationClip clip;
    // The events are deliberately out of order, with two at the same time, and only the middle
    // curve key has an interpolation of its own. Both matter to the checks below.
    const Status status = parseClip(nlohmann::json::parse(R"({
        "name": "LidOpen", "length": 2, "wrap": "pingpong",
        "curves": [{"path": "Lid/Hinge", "property": "material.Tint.b", "interp": "smooth",
                    "keys": [{"t": 0, "v": 1}, {"t": 1, "v": 2, "interp": "constant"}, {"t": 2, "v": 0}]}],
        "events": [{"time": 1.5, "operation": "Late"}, {"time": 0.5, "operation": "Early"},
                   {"time": 0.5, "operation": "AlsoEarly"}]})"),
                                    clip);
    ASSERT_TRUE(status.ok()) << status.error;
    EXPECT_EQ(clip.name, "LidOpen");
    EXPECT_FLOAT_EQ(clip.length, 2.0f);
    EXPECT_EQ(clip.wrap, WrapMode::PingPong);
    ASSERT_EQ(clip.curves.size(), 1u);
    EXPECT_EQ(clip.curves[0].path, "Lid/Hinge");
    // The last part of the property name picks the colour channel: r, g, b and a are 0 to 3, so b
    // gives 2. The extra parentheses are needed because the preprocessor would otherwise split the
    // macro's arguments at the commas inside the braces.
    EXPECT_EQ(clip.curves[0].property, (AnimatedProperty{PropertyKind::MaterialColor, 2, "Tint"}));
    const auto& keys = clip.curves[0].curve.keys();
    ASSERT_EQ(keys.size(), 3u);
    // The first key names no interpolation and takes the curve's "smooth". The second names its
    // own, which wins over the curve's.
    EXPECT_EQ(keys[0].interp, Interpolation::Smooth);
    EXPECT_EQ(keys[1].interp, Interpolation::Constant);
    ASSERT_EQ(clip.events.size(), 3u);
    // The events at 0.5 s move ahead of the one at 1.5 s that was written first, but keep their
    // own order. This takes a stable sort: events at one time fire in the order the content lists
    // them.
    EXPECT_EQ(clip.events[0].operation, "Early") << "events sorted by time, content order kept on ties";
    EXPECT_EQ(clip.events[1].operation, "AlsoEarly");
    EXPECT_EQ(clip.events[2].operation, "Late");
}

TEST(ClipReader, Defaults) {
    AnimationClip clip;
    const Status status = parseClip(nlohmann::json::parse(R"({"name": "Pop",
        "curves": [{"property": "scale.x", "keys": [{"t": 0, "v": 1}, {"t": 0.4, "v": 2}]}],
        "events": [{"time": 0.75, "operation": "Done"}]})"),
                                    clip);
    ASSERT_TRUE(status.ok()) << status.error;
    EXPECT_EQ(clip.wrap, WrapMode::Once);
    // No length is given, so it is the larger of the last key time, 0.4, and the last event time,
    // 0.75. Looking at the curves alone would cut off the event.
    EXPECT_FLOAT_EQ(clip.length, 0.75f) << "up to the latest key or event";
    EXPECT_EQ(clip.curves[0].path, "");
    EXPECT_EQ(clip.curves[0].curve.keys()[0].interp, Interpolation::Linear);
}

TEST(ClipReader, PropertyNames) {
    // An empty expected value means that the name must be refused. Otherwise the number is the
    // axis or colour channel: x, y and z are 0 to 2, and r, g, b and a are 0 to 3. A material name
    // with no channel is a float, but "material.Tint.q" is refused and not taken for a float
    // called "Tint.q".
    struct Case {
        const char* name;
        std::optional<AnimatedProperty> expected;
    } const cases[] = {
        {"position.z", AnimatedProperty{PropertyKind::Position, 2, {}}},
        {"rotation.y", AnimatedProperty{PropertyKind::Rotation, 1, {}}},
        {"scale.x", AnimatedProperty{PropertyKind::Scale, 0, {}}},
        {"active", AnimatedProperty{PropertyKind::Active, 0, {}}},
        {"material.Glow", AnimatedProperty{PropertyKind::MaterialFloat, 0, "Glow"}},
        {"material.Tint.a", AnimatedProperty{PropertyKind::MaterialColor, 3, "Tint"}},
        {"image.color.g", AnimatedProperty{PropertyKind::ImageColor, 1, {}}},
        {"image.alpha", AnimatedProperty{PropertyKind::ImageColor, 3, {}}},
        {"position.w", std::nullopt},
        {"position", std::nullopt},
        {"material.", std::nullopt},
        {"material.Tint.q", std::nullopt},
        {"image.color.x", std::nullopt},
        {"colour", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(parseAnimatedProperty(c.name), c.expected) << c.name;
        if (c.expected) {
            // Turns the parsed property back into text, which must give the name it came from. The
            // exception is "image.alpha", a second spelling of channel 3 of the image colour,
            // which comes back as "image.color.a".
            EXPECT_EQ(animatedPropertyName(*c.expected),
                      std::string(c.name) == "image.alpha" ? "image.color.a" : c.name);
        }
    }
}

// Holds plain pointers and owns no text, so a string built at run time must outlive the table that
// points into it.
struct ErrorCase {
    const char* content;
    const char* expected; // the start of the message
};

TEST(ClipReader, ErrorsNameTheBadKey) {
    const char* const curveOk = R"({"property": "position.x", "keys": [{"t": 0, "v": 0}]})";
    // Two good curves stand before the bad one, so the message has to carry the index 2. An error
    // that always named the first curve would pass the other cases but not this one. The bad time
    // is the string "0", which must not be converted to a number.
    const std::string thirdCurveBad = std::string(R"({"name": "A", "curves": [)") + curveOk + "," + curveOk +
                                      R"(, {"property": "position.x", "keys": [{"t": "0", "v": 0}]}]})";
    // Each row breaks one rule. The loop row has no length, key or event, so its length comes out
    // as 0 and the error names length although the content never mentions it. Key times must
    // strictly increase, so two keys at 1 are refused. 1e300 is a valid JSON number but too large
    // for a float.
    const ErrorCase cases[] = {
        {R"([1, 2])", "content: expected an object"},
        {R"({"length": 1})", "name: missing"},
        {R"({"name": 5})", "name: expected a string"},
        {R"({"name": ""})", "name: empty"},
        {R"({"name": "A", "length": -1})", "length: must be 0 or more"},
        {R"({"name": "A", "length": "1"})", "length: expected a number"},
        {R"({"name": "A", "wrap": "bounce"})", "wrap: \"bounce\" is not a wrap mode; use once, loop"},
        {R"({"name": "A", "wrap": "loop"})", "length: a loop clip needs a length above 0"},
        {R"({"name": "A", "lenght": 1})", "lenght: unknown key; the keys here are name, length"},
        {R"({"name": "A", "curves": {}})", "curves: expected an array"},
        {R"({"name": "A", "curves": [3]})", "curves[0]: expected an object"},
        {thirdCurveBad.c_str(), "curves[2].keys[0].t: expected a number"},
        {R"({"name": "A", "curves": [{"keys": [{"t": 0, "v": 0}]}]})", "curves[0].property: missing"},
        {R"({"name": "A", "curves": [{"property": "spin", "keys": [{"t": 0, "v": 0}]}]})",
         "curves[0].property: \"spin\" is not an animated property"},
        {R"({"name": "A", "curves": [{"property": "scale.x"}]})", "curves[0].keys: missing"},
        {R"({"name": "A", "curves": [{"property": "scale.x", "keys": []}]})", "curves[0].keys: empty"},
        {R"({"name": "A", "curves": [{"property": "scale.x", "keys": [{"t": 0}]}]})",
         "curves[0].keys[0].v: missing"},
        {R"({"name": "A", "curves": [{"property": "scale.x", "interp": "cubic", "keys": [{"t": 0, "v": 0}]}]})",
         "curves[0].interp: \"cubic\" is not an interpolation"},
        {R"({"name": "A", "curves": [{"property": "scale.x", "keys": [{"t": 0, "v": 0, "interp": 1}]}]})",
         "curves[0].keys[0].interp: expected a string"},
        {R"({"name": "A", "curves": [{"property": "scale.x", "keys": [{"t": 1, "v": 0}, {"t": 1, "v": 2}]}]})",
         "curves[0].keys[1].t: must be later than the previous key's t (1)"},
        {R"({"name": "A", "events": [{"operation": "Go"}]})", "events[0].time: missing"},
        {R"({"name": "A", "events": [{"time": 0, "operation": ""}]})", "events[0].operation: empty"},
        {R"({"name": "A", "length": 1, "events": [{"time": 0, "operation": "Go"}, {"time": 1.5, "operation": "Go"}]})",
         "events[1].time: 1.5 is past the clip's length 1"},
        {R"({"name": "A", "length": 1e300})", "length: out of range"},
    };
    for (const ErrorCase& c : cases) {
        AnimationClip clip;
        // A marker that no row's content uses as its name, so any partial write of the name would
        // show.
        clip.name = "untouched";
        const Status status = parseClip(nlohmann::json::parse(c.content), clip);
        ASSERT_FALSE(status.ok()) << c.content;
        // Searching backwards from position 0 can match only at the very start, so this is a
        // "starts with" test. The expected text may therefore stop early, as the wrap row does
        // after "use once, loop".
        EXPECT_EQ(status.error.rfind(c.expected, 0), 0u) << "got: " << status.error << "\nfor: " << c.content;
        EXPECT_EQ(clip.name, "untouched") << "a failed read leaves the clip alone";
    }
}

TEST(AnimationSetReader, ReadsEveryKeyAndDefaults) {
    AnimationSet set;
    // The default is the second state, so a reader that just took the first would fail. Only one
    // state gives a speed, and "any" is used as a transition's source without being a listed
    // state.
    Status status = parseAnimationSet(nlohmann::json::parse(R"({"name": "Customer", "default": "Walk",
        "states": [{"name": "Idle", "clip": "IdleClip"}, {"name": "Walk", "clip": "WalkClip", "speed": 1.5}],
        "transitions": [{"from": "any", "trigger": "idle", "to": "Idle"}]})"),
                                      set);
    ASSERT_TRUE(status.ok()) << status.error;
    EXPECT_EQ(set.defaultState, "Walk");
    // A state without a speed plays at 1, not at 0, which would hold it still.
    EXPECT_FLOAT_EQ(set.states[0].speed, 1.0f);
    EXPECT_FLOAT_EQ(set.states[1].speed, 1.5f);
    ASSERT_EQ(set.transitions.size(), 1u);
    EXPECT_EQ(set.transitions[0].from, "any");

    // Reads into the set that the first read filled. The empty transitions below therefore also
    // show that a successful read replaces the old content and does not add to it.
    status = parseAnimationSet(nlohmann::json::parse(R"({"name": "Two", "states": [{"name": "B", "clip": "b"},
                                                        {"name": "A", "clip": "a"}]})"),
                               set);
    ASSERT_TRUE(status.ok()) << status.error;
    EXPECT_EQ(set.defaultState, "B") << "default: the first state";
    EXPECT_TRUE(set.transitions.empty());
}

TEST(AnimationSetReader, ErrorsNameTheBadKey) {
    // State names must be unique, and every name used elsewhere must be one of them. "any" is
    // reserved: it may stand as the source of a transition, but may neither name a state nor be a
    // target. A missing "default" is no error, while one that names no state is.
    const ErrorCase cases[] = {
        {R"("Customer")", "content: expected an object"},
        {R"({"states": [{"name": "A", "clip": "a"}]})", "name: missing"},
        {R"({"name": "S"})", "states: missing"},
        {R"({"name": "S", "states": []})", "states: empty"},
        {R"({"name": "S", "states": [{"clip": "a"}]})", "states[0].name: missing"},
        {R"({"name": "S", "states": [{"name": "A"}]})", "states[0].clip: missing"},
        {R"({"name": "S", "states": [{"name": "any", "clip": "a"}]})",
         "states[0].name: \"any\" cannot name a state"},
        {R"({"name": "S", "states": [{"name": "A", "clip": "a"}, {"name": "A", "clip": "b"}]})",
         "states[1].name: \"A\" names two states"},
        {R"({"name": "S", "states": [{"name": "A", "clip": "a", "speed": -1}]})",
         "states[0].speed: must be 0 or more"},
        {R"({"name": "S", "states": [{"name": "A", "clip": "a", "sped": 2}]})",
         "states[0].sped: unknown key"},
        {R"({"name": "S", "default": "B", "states": [{"name": "A", "clip": "a"}]})",
         "default: \"B\" is not a state of this set"},
        {R"({"name": "S", "states": [{"name": "A", "clip": "a"}], "transitions": [{"from": "B", "trigger": "t", "to": "A"}]})",
         "transitions[0].from: \"B\" is not a state of this set; use one of the names under \"states\" or "
         "\"any\""},
        {R"({"name": "S", "states": [{"name": "A", "clip": "a"}], "transitions": [{"from": "A", "trigger": "t", "to": "any"}]})",
         "transitions[0].to: \"any\" is not a state"},
        {R"({"name": "S", "states": [{"name": "A", "clip": "a"}], "transitions": [{"from": "A", "to": "A"}]})",
         "transitions[0].trigger: missing"},
    };
    for (const ErrorCase& c : cases) {
        AnimationSet set;
        // As with clips, the marker must survive each failed read, including those where the name
        // and the states were fine and only a transition was wrong.
        set.name = "untouched";
        const Status status = parseAnimationSet(nlohmann::json::parse(c.content), set);
        ASSERT_FALSE(status.ok()) << c.content;
        EXPECT_EQ(status.error.rfind(c.expected, 0), 0u) << "got: " << status.error << "\nfor: " << c.content;
        EXPECT_EQ(set.name, "untouched");
    }
}

} // namespace
} // namespace sq
