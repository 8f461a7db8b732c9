// SDL2 comes into the process at the first call into it, and that call reaches the library.
#include <SDL.h>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace {

bool sdlIsMapped() {
    std::ifstream maps("/proc/self/maps");
    std::stringstream text;
    text << maps.rdbuf();
    return text.str().find("libSDL2") != std::string::npos;
}

TEST(SdlLibrary, OpensAtTheFirstCallAndForwardsToIt) {
    EXPECT_FALSE(sdlIsMapped()) << "nothing has called SDL yet";
    EXPECT_EQ(SDL_SetHint("SQUEAKY_TEST_HINT", "1"), SDL_TRUE);
    EXPECT_TRUE(sdlIsMapped());
    EXPECT_EQ(SDL_ResetHint("SQUEAKY_TEST_HINT"), SDL_TRUE);
    char* const path = SDL_GetPrefPath(nullptr, nullptr);
    EXPECT_EQ(path, nullptr) << "SDL's own refusal comes back";
    EXPECT_NE(std::string(SDL_GetError()), "");
    SDL_free(path);
}

} // namespace
