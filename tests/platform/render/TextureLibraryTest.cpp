/*
 * Drives the store of RGBA8 pictures through its handles, with no window open. Pixels come in as
 * bytes through create and update, or from a painter that runs when pixels() first asks for them,
 * and releasePixels drops them again. Each picture has a revision and the library a change count:
 * an update raises both, a release leaves both alone.
 */
#include "platform/render/TextureLibrary.h"

#include <gtest/gtest.h>

namespace sq {
namespace {

TEST(TextureLibraryTest, UpdatesMoveRevisionAndChangeCount) {
    TextureLibrary library;
    const std::vector<uint8_t> pixels(2 * 3 * 4, 200);
    TextureHandle picture;
    ASSERT_TRUE(library.create(2, 3, pixels, &picture).ok());
    // Both numbers are copied out before the update, because get() is asked again afterwards and
    // then shows the new values.
    const uint64_t revision = library.get(picture)->revision;
    const uint64_t changes = library.changeCount();

    // An update may change the size under the same handle: the picture goes from 2 x 3 (24 bytes)
    // to 4 x 4 (64 bytes).
    const std::vector<uint8_t> larger(4 * 4 * 4, 10);
    ASSERT_TRUE(library.update(picture, 4, 4, larger).ok());
    EXPECT_GT(library.get(picture)->revision, revision);
    EXPECT_GT(library.changeCount(), changes);
    EXPECT_EQ(library.get(picture)->width, 4);
    EXPECT_EQ(library.get(picture)->image.pixels, larger);
}

TEST(TextureLibraryTest, ReleasedPicturesKeepSizeAndRevisionAndLaterPixels) {
    TextureLibrary library;
    TextureHandle first, second;
    ASSERT_TRUE(library.create(2, 3, std::vector<uint8_t>(2 * 3 * 4, 200), &first).ok());
    ASSERT_TRUE(library.create(1, 1, std::vector<uint8_t>(4, 7), &second).ok());
    const uint64_t revision = library.get(first)->revision;
    const uint64_t changes = library.changeCount();

    // Only the bytes go. A release must not look like an edit, so revision and change count are
    // compared with the values read before it.
    library.releasePixels();
    EXPECT_TRUE(library.get(first)->image.pixels.empty());
    EXPECT_TRUE(library.get(second)->image.pixels.empty());
    EXPECT_EQ(library.get(first)->width, 2);
    EXPECT_EQ(library.get(first)->height, 3);
    EXPECT_EQ(library.get(first)->revision, revision);
    EXPECT_EQ(library.changeCount(), changes);

    const std::vector<uint8_t> later(4, 9);
    ASSERT_TRUE(library.update(second, 1, 1, later).ok());
    EXPECT_EQ(library.get(second)->image.pixels, later);
    library.releasePixels();
    EXPECT_TRUE(library.get(second)->image.pixels.empty());
}

TEST(TextureLibraryTest, PaintedPicturesPaintOnceWhenTheirPixelsAreAskedFor) {
    TextureLibrary library;
    int painted = 0;
    TextureHandle picture, replaced, faulty;
    // Counts its own runs through the captured reference and gives 2 * 3 * 4 = 24 bytes, the right
    // amount for the 2 x 3 pictures below.
    const auto paint = [&](std::vector<uint8_t>& rgba) {
        ++painted;
        rgba.assign(2 * 3 * 4, 50);
    };
    ASSERT_TRUE(library.createPainted(2, 3, paint, &picture, true).ok());
    ASSERT_TRUE(library.createPainted(2, 3, paint, &replaced).ok());
    EXPECT_EQ(library.get(picture)->width, 2);
    EXPECT_EQ(library.get(picture)->height, 3);
    EXPECT_TRUE(library.get(picture)->mipmaps);
    EXPECT_EQ(painted, 0) << "nothing painted before the pixels are wanted";

    EXPECT_EQ(library.pixels(picture).pixels, std::vector<uint8_t>(24, 50));
    EXPECT_EQ(library.pixels(picture).width, 2);
    // Asking again must hand back the painted pixels without a second run of the painter.
    library.pixels(picture);
    EXPECT_EQ(painted, 1);
    // Pixels set before the painter ran win over it
    ASSERT_TRUE(library.update(replaced, 1, 1, std::vector<uint8_t>(4, 9)).ok());
    EXPECT_EQ(library.pixels(replaced).pixels, std::vector<uint8_t>(4, 9));
    EXPECT_EQ(painted, 1);
    // A painter that gives the wrong number of bytes leaves a clear picture of the right size
    ASSERT_TRUE(library
                    .createPainted(
                        2, 2, [](std::vector<uint8_t>& rgba) { rgba.assign(3, 255); }, &faulty)
                    .ok());
    // A 2 x 2 picture needs 16 bytes and the painter gave 3, so the answer is 16 zeros and none of
    // its 255s.
    EXPECT_EQ(library.pixels(faulty).pixels, std::vector<uint8_t>(16, 0));
    EXPECT_FALSE(library.createPainted(0, 2, paint, nullptr).ok());
    EXPECT_TRUE(library.pixels(TextureHandle{}).pixels.empty());
}

TEST(TextureLibraryTest, BadInputIsRefusedWithAReason) {
    TextureLibrary library;
    TextureHandle target;
    ASSERT_TRUE(library.createRenderTarget(64, 32, &target).ok());
    EXPECT_TRUE(library.get(target)->renderTarget);

    const std::vector<uint8_t> pixels(16, 0);
    struct Case {
        const char* what;
        Status status;
        const char* message;
    };
    // The calls run in order while the table is being filled, all on the one library. The 16 bytes
    // are too few for 4 x 4, which needs 64, but exactly right for 2 x 2, so the last two cases
    // can be refused only for their target or handle.
    const Case cases[] = {
        {"short buffer", library.create(4, 4, pixels, nullptr), "RGBA8 needs 64"},
        {"zero size", library.create(0, 4, {}, nullptr), "out of range"},
        {"huge target", library.createRenderTarget(100000, 4, nullptr), "out of range"},
        {"pixels into a target", library.update(target, 2, 2, pixels), "render target"},
        {"unknown handle", library.update(TextureHandle{77}, 2, 2, pixels), "unknown handle"},
    };
    for (const Case& c : cases) {
        EXPECT_NE(c.status.error.find(c.message), std::string::npos) << c.what << ": " << c.status.error;
    }
    // The render target is the one entry: a refused create leaves nothing behind.
    EXPECT_EQ(library.textureCount(), 1u);
}

} // namespace
} // namespace sq
