// Interface fields read from content: the messages for bad values, and picture checks.
#include "platform/scene/FieldContext.h"
#include "tests/platform/ui/scene/UiFixture.h"

namespace sq {
namespace {

class ContentFieldsTest : public UiFixture {};

TEST_F(ContentFieldsTest, BadValuesNameWhatIsExpected) {
    // Each message is matched as a part of the error, so a case may leave off the ending, as most
    // do with the "got" text. The [0] in the onClick message is the index of the faulty entry in
    // the list.
    const struct {
        const char* className;
        const char* field;
        const char* value;
        const char* message;
    } cases[] = {
        {"Label", "alignment", R"("middle")", R"(expected one of "left", "center", "right", got "middle")"},
        {"Label", "verticalAlignment", R"("center")", R"(expected one of "top", "middle", "bottom")"},
        {"Canvas", "renderMode", R"("overlay")", R"(expected one of "screen", "camera", "world")"},
        {"Button", "onClick", R"([{"operation": 5}])",
         R"([0]: expected {"object": "/Path", "operation": "Name"})"},
        {"UIRect", "size", "[1]", "expected a list of 2 numbers"},
    };
    NullFieldContext context;
    const SceneObject object = scene().createObject("Thing");
    for (const auto& c : cases) {
        // Every case reads into a new component on the same object, so a bad value from one case
        // cannot affect the next.
        Component* component = scene().addComponent(object, cls(c.className));
        const FieldDesc* field = cls(c.className).field(c.field);
        ASSERT_NE(field, nullptr) << c.field;
        const Status status = field->read(*component, nlohmann::json::parse(c.value), context);
        EXPECT_NE(status.error.find(c.message), std::string::npos) << status.error;
    }
}

TEST_F(ContentFieldsTest, GoodValuesRoundTrip) {
    NullFieldContext context;
    const SceneObject object = scene().createObject("Thing");
    Component* label = scene().addComponent(object, cls("Label"));
    // Two different values are used so that a write() returning a fixed default could not pass for
    // both.
    for (const char* value : {R"("left")", R"("right")"}) {
        const nlohmann::json json = nlohmann::json::parse(value);
        ASSERT_TRUE(cls("Label").field("alignment")->read(*label, json, context).ok());
        EXPECT_EQ(cls("Label").field("alignment")->write(*label), json);
    }
}

TEST_F(ContentFieldsTest, ContentCheckReportsBrokenPictures) {
    const std::vector<std::string> faults = engine_.content().checkAll();
    // Exactly one fault is expected from all the content the engine checks, so adding another
    // broken picture to it would fail here. The message must give both the picture and the path to
    // the bad field.
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_NE(faults[0].find("broken"), std::string::npos) << faults[0];
    EXPECT_NE(faults[0].find("shapes[0].radius: expected a number"), std::string::npos) << faults[0];
}

} // namespace
} // namespace sq
