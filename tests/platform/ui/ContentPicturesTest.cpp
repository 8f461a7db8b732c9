// Every picture in content/pictures parses and paints something.
#include "platform/ui/PictureRasterizer.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <set>

namespace sq {
namespace {

// Loads each .json file in the picture folder with the shipped font, paints it at scale 1 and
// requires a minimum of visible pixels. The file stems gathered on the way are then compared with
// a list of names, so a renamed or deleted picture fails here even though the rest still load.
TEST(ContentPictures, EveryPictureLoadsAndHasInk) {
    Font font;
    ASSERT_TRUE(font.load(std::string(SQUEAKY_SOURCE_DIR) + "/content/fonts/DejaVuSans-Bold.ttf.gz").ok());
    const std::filesystem::path folder = std::filesystem::path(SQUEAKY_SOURCE_DIR) / "content" / "pictures";
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() != ".json")
            continue;
        names.insert(entry.path().stem().string());
        Bitmap image;
        const Status status = loadPicture(entry.path().string(), &font, 1.0f, image);
        ASSERT_TRUE(status.ok()) << status.error;
        size_t inked = 0;
        for (size_t i = 3; i < image.rgba.size(); i += 4)
            inked += image.rgba[i] > 0;
        // Four bytes make a pixel, so this asks for more than a twentieth of them: a 100 x 100
        // picture has 40000 bytes, 10000 pixels, and needs over 500 with alpha above zero.
        EXPECT_GT(inked, image.rgba.size() / 4 / 20) << entry.path() << " is (nearly) empty";
    }
    // The pictures the interface asks for by name
    for (const char* name : {"hint_hand", "check_mark", "speech_cloud", "detergent_coral", "detergent_mint",
                             "detergent_sunflower", "vibration_on", "vibration_off", "settings", "close",
                             "restart", "promo_bubble_bath", "promo_sock_hop", "promo_dish_duel", "panel",
                             "button", "wash_gauge", "wash_gauge_needle"})
        EXPECT_TRUE(names.contains(name)) << "content/pictures/" << name << ".json is missing";
}

} // namespace
} // namespace sq
