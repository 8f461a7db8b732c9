/*
 * Binds clips parsed from JSON to a fake resolver and evaluates them into a recording sink, to
 * check where each curve's value ends up. The resolver turns paths into target numbers and
 * material names into ids, and the binding passes these on to the sink. Curves that find no target
 * or no such property are dropped at binding with a log line, while the rest still play.
 */
#include "platform/animation/ClipBinding.h"

#include "AnimationFakes.h"
#include "platform/animation/ClipReader.h"

#include <gtest/gtest.h>

namespace sq {
namespace {

using test::FakeResolver;
using test::RecordingSink;

AnimationClip clipFrom(const char* text) {
    AnimationClip clip;
    const Status status = parseClip(nlohmann::json::parse(text), clip);
    // EXPECT is used because ASSERT needs a function returning void; after a failure the clip is
    // still returned.
    EXPECT_TRUE(status.ok()) << status.error;
    return clip;
}

TEST(ClipBinding, EveryPropertyReachesItsChannel) {
    const AnimationClip clip = clipFrom(R"({"name": "All", "length": 1, "curves": [
        {"property": "position.y", "keys": [{"t": 0, "v": 0}, {"t": 1, "v": 2}]},
        {"path": "Lid", "property": "rotation.x", "keys": [{"t": 0, "v": 0}, {"t": 1, "v": -90}]},
        {"path": "Lid/Knob", "property": "scale.z", "keys": [{"t": 0, "v": 1}, {"t": 1, "v": 3}]},
        {"path": "Lid", "property": "active", "keys": [{"t": 0, "v": 0}, {"t": 0.6, "v": 1}]},
        {"property": "material.Glow", "keys": [{"t": 0, "v": 0}, {"t": 1, "v": 1}]},
        {"property": "material.Tint.g", "keys": [{"t": 0, "v": 1}, {"t": 1, "v": 0}]},
        {"path": "Lid/Knob", "property": "image.alpha", "keys": [{"t": 0, "v": 0.25}]},
        {"path": "Lid/Knob", "property": "image.color.r", "keys": [{"t": 0, "v": 0.75}]}
    ]})");
    FakeResolver resolver;
    // A target's number is its place in this list: 0 is the object itself, 1 the lid, 2 the knob.
    resolver.paths = {"", "Lid", "Lid/Knob"};
    ClipBinding binding(clip, resolver);
    RecordingSink sink;
    binding.evaluate(0.5f, sink);

    EXPECT_FLOAT_EQ(sink.at(PropertyKind::Position, 0, 1), 1.0f);
    EXPECT_FLOAT_EQ(sink.at(PropertyKind::Rotation, 1, 0), -45.0f);
    EXPECT_FLOAT_EQ(sink.at(PropertyKind::Scale, 2, 2), 2.0f);
    EXPECT_FLOAT_EQ(sink.at(PropertyKind::Active, 1), 0.0f) << "active steps at its keys";
    ASSERT_EQ(resolver.materialNames, (std::vector<std::string>{"Glow", "Tint"}));
    // The fake gives Glow id 100 and Tint id 101. The sink files a material value under id * 10 +
    // channel, so Glow lands at 1000 and Tint's green, channel 1, at 1011.
    EXPECT_FLOAT_EQ(sink.at(PropertyKind::MaterialFloat, 0, 100 * 10), 0.5f);
    EXPECT_FLOAT_EQ(sink.at(PropertyKind::MaterialColor, 0, 101 * 10 + 1), 0.5f);
    EXPECT_FLOAT_EQ(sink.at(PropertyKind::ImageColor, 2, 3), 0.25f);
    EXPECT_FLOAT_EQ(sink.at(PropertyKind::ImageColor, 2, 0), 0.75f);
    EXPECT_EQ(sink.writes, 8) << "one write per curve, and only the animated channels";

    // Exactly on the key at 0.6 the new value already holds.
    binding.evaluate(0.6f, sink);
    EXPECT_FLOAT_EQ(sink.at(PropertyKind::Active, 1), 1.0f);
}

TEST(ClipBinding, CurvesThatCannotBindAreSkippedWithOneLineEach) {
    test::LogCapture log;
    const AnimationClip clip = clipFrom(R"({"name": "Open", "length": 1, "curves": [
        {"path": "Lid/Hinge", "property": "rotation.x", "keys": [{"t": 0, "v": 10}]},
        {"path": "Lid/Hinge", "property": "rotation.y", "keys": [{"t": 0, "v": 10}]},
        {"property": "image.alpha", "keys": [{"t": 0, "v": 0}]},
        {"property": "position.x", "keys": [{"t": 0, "v": 4}]}
    ]})");
    FakeResolver resolver;
    resolver.missingKinds = {PropertyKind::ImageColor};
    ClipBinding binding(clip, resolver);
    RecordingSink sink;
    binding.evaluate(0.0f, sink);

    // Of the four curves just position.x binds: two name a path the resolver lacks, and the third
    // needs an image the object does not have.
    EXPECT_EQ(binding.boundCurveCount(), 1u);
    EXPECT_EQ(sink.writes, 1);
    EXPECT_FLOAT_EQ(sink.at(PropertyKind::Position), 4.0f);
    const std::vector<std::string> lines = log.lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_NE(lines[0].find("'Lid/Hinge'"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("rotation.x"), std::string::npos) << lines[0];
    // The clip says "image.alpha", but the log names the property in its parsed form, as channel a
    // of the image colour.
    EXPECT_NE(lines[2].find("image.color.a"), std::string::npos) << lines[2];
}

} // namespace
} // namespace sq
