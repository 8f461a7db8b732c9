/*
 * Checks that material properties written by name come back both by name and through their
 * accessors, that kinds survive a trip to text and back, and that a library's handles lead to one
 * shared material. The library cases call create first, since it fills in the handle that get
 * later turns into a pointer. Refusals are told apart by a piece of their error text.
 */
#include "platform/render/MaterialLibrary.h"

#include <gtest/gtest.h>

namespace sq {
namespace {

TEST(MaterialTest, PropertiesSetThroughOneHandleAreSeenByAll) {
    MaterialLibrary library;
    MaterialHandle water;
    ASSERT_TRUE(library.create("Water", MaterialKind::Water, &water).ok());
    const MaterialHandle found = library.find("Water");
    ASSERT_EQ(found, water);

    // Writes go through the handle from create and the reads below through the one from find, so a
    // copy made by either lookup would show old values.
    library.get(water)->setFloat("_WaveSpeed", 2.5f);
    library.get(water)->setFloat("_GradientNoise", 0.25f);
    library.get(water)->setFloat("_Glossiness", 0.7f);
    library.get(water)->setColor("_EdgeColor", Color{0, 1, 0, 1});
    const Material& seen = *library.get(found);
    EXPECT_EQ(seen.waveSpeed(), 2.5f);
    EXPECT_EQ(seen.getFloat("_WaveSpeed"), 2.5f);
    EXPECT_EQ(seen.gradientNoise(), 0.25f);
    EXPECT_EQ(seen.getFloat("_Glossiness"), 0.7f);
    // The second argument is what comes back for a name that was never set.
    EXPECT_EQ(seen.getFloat("_Missing", -1.0f), -1.0f);
    EXPECT_EQ(seen.color("_EdgeColor"), (Color{0, 1, 0, 1}));
    EXPECT_LT(seen.baseColor().a, 1.0f); // water is translucent unless told otherwise
    EXPECT_TRUE(seen.blended());
}

TEST(MaterialTest, FixedSlotsAnswerByName) {
    Material liquid(MaterialKind::LiquidMix);
    liquid.setColor("Color_F131E86B", Color{1, 0, 0, 1});
    liquid.setColor("_Color", Color{0.5f, 0.5f, 0.5f, 1});
    liquid.setTexture("_MainTex", TextureHandle{3});
    liquid.setTexture("_Mask", TextureHandle{4});
    EXPECT_EQ(liquid.liquidTint(), (Color{1, 0, 0, 1}));
    EXPECT_EQ(liquid.color("Color_F131E86B"), liquid.liquidTint());
    EXPECT_EQ(liquid.baseColor(), (Color{0.5f, 0.5f, 0.5f, 1}));
    EXPECT_EQ(liquid.mainTexture(), TextureHandle{3});
    EXPECT_EQ(liquid.texture("_Mask"), TextureHandle{4});
    EXPECT_FALSE(liquid.texture("_Other").valid());
    EXPECT_FALSE(liquid.blended());
}

TEST(MaterialTest, KindsByName) {
    for (const MaterialKind kind : {MaterialKind::Lit, MaterialKind::Unlit, MaterialKind::Transparent,
                                    MaterialKind::Water, MaterialKind::LiquidMix}) {
        // Starting at Lit means a parse that wrote nothing would still match in the Lit round, so
        // the ok() check matters there.
        MaterialKind parsed = MaterialKind::Lit;
        ASSERT_TRUE(materialKindFromName(materialKindName(kind), &parsed).ok());
        EXPECT_EQ(parsed, kind);
    }
    MaterialKind parsed = MaterialKind::Lit;
    const Status unknown = materialKindFromName("glass", &parsed);
    EXPECT_NE(unknown.error.find("\"glass\""), std::string::npos);
    EXPECT_NE(unknown.error.find("liquidMix"), std::string::npos);
}

TEST(MaterialLibraryTest, RefusesEmptyAndDuplicateNames) {
    MaterialLibrary library;
    MaterialHandle handle;
    ASSERT_TRUE(library.create("Red", MaterialKind::Lit, &handle).ok());
    // Kept across a hundred more creations: storage that moved its elements while growing would
    // leave this pointer dangling.
    const Material* before = library.get(handle);
    EXPECT_NE(library.create("Red", MaterialKind::Unlit, nullptr).error.find("already exists"),
              std::string::npos);
    EXPECT_NE(library.create("", MaterialKind::Unlit, nullptr).error.find("no name"), std::string::npos);
    for (int i = 0; i < 100; ++i) {
        std::string name = "material";
        name += std::to_string(i);
        ASSERT_TRUE(library.create(std::move(name), MaterialKind::Lit, nullptr).ok());
    }
    EXPECT_EQ(library.get(handle), before); // materials keep their address as the library grows
    EXPECT_EQ(library.get(MaterialHandle{}), nullptr);
    // Only 101 materials exist here, Red and the hundred from the loop, so 5000 is past the end.
    EXPECT_EQ(library.get(MaterialHandle{5000}), nullptr);
}

} // namespace
} // namespace sq
