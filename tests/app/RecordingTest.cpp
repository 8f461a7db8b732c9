// Reading a record file: frames without input, in the recorder's spelling or any other, come out
// as the JSON values say.
#include "app/Recording.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace sq {
namespace {

std::string writeRecord(const std::string& name, const std::vector<std::string>& frames) {
    const std::string path = (std::filesystem::temp_directory_path() / name).string();
    std::ofstream file(path);
    file << R"({"record":"squeaky","version":1,"seed":7,"scene":"0","screen":[540,960]})"
         << "\n";
    for (const std::string& line : frames) {
        file << line << "\n";
    }
    return path;
}

// The same kind of frame is written with an exponent, extra spaces, swapped keys, a screen, an
// event and a very long fraction. The JSON library parses each line again to give the expected
// values, so a new spelling needs only a new line in the list.
TEST(Recording, FramesHaveTheTimesTheirJsonGivesInEverySpelling) {
    const std::vector<std::string> frames = {
        R"({"frame":1,"dt":0.0166666675,"events":[]})",
        R"({"frame":2,"dt":0,"events":[]})",
        R"({"frame":3,"dt":0.1,"events":[]})",
        R"({"frame":4,"dt":1e-2,"events":[]})",
        R"({"frame":5, "dt": 0.02, "events": []})",
        R"({"frame":6,"dt":0.333333343,"events":[]})",
        R"({"frame":7,"dt":0.0333333351,"events":[],"screen":[800,600]})",
        R"({"frame":8,"dt":0.05,"events":[{"op":"pointer","phase":"down","x":3,"y":4}]})",
        R"({"dt":0.25,"frame":9,"events":[]})",
        R"({"frame":10,"dt":0.00000000000000000000000000000000000000000001,"events":[]})",
    };
    Recording record;
    ASSERT_TRUE(readRecording(writeRecord("squeaky-recording-spellings.jsonl", frames), record).ok());
    ASSERT_EQ(record.frames.size(), frames.size());
    for (std::size_t i = 0; i < frames.size(); ++i) {
        SCOPED_TRACE(frames[i]);
        const nlohmann::json line = nlohmann::json::parse(frames[i]);
        // The comparison is exact: the reader must give the very float that comes from parsing dt
        // as a double and narrowing it.
        EXPECT_EQ(record.frames[i].frameSeconds, static_cast<float>(line["dt"].get<double>()));
        EXPECT_EQ(record.frames[i].events.size(), line["events"].size());
        EXPECT_EQ(record.frames[i].screen.has_value(), line.contains("screen"));
    }
}

TEST(Recording, PlainFramesAreRefusedAsAnyOther) {
    const struct {
        const char* line;
        const char* message;
    } cases[] = {
        {R"({"frame":2,"dt":0.016,"events":[]})", ":2: expected frame 1"},
        {R"({"frame":01,"dt":0.016,"events":[]})", ":2: not valid JSON"},
        {R"({"frame":1,"dt":0.34,"events":[]})", ":2: \"dt\" must be the frame time"},
        {R"({"frame":1,"dt":00.1,"events":[]})", ":2: not valid JSON"},
        {R"({"frame":1,"dt":0.,"events":[]})", ":2: not valid JSON"},
        {R"({"frame":1,"dt":0.016,"events":[]}x)", ":2: not valid JSON"},
    };
    for (const auto& bad : cases) {
        SCOPED_TRACE(bad.line);
        Recording record;
        const Status status =
            readRecording(writeRecord("squeaky-recording-refused.jsonl", {bad.line}), record);
        ASSERT_FALSE(status.ok());
        // Only a part of the error is compared, as the text before it depends on the temporary
        // folder.
        EXPECT_NE(status.error.find(bad.message), std::string::npos) << status.error;
    }
}

} // namespace
} // namespace sq
