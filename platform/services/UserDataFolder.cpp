/*
 * Asks SDL for the per-user data folder and returns it without trailing slashes.
 */
#include "platform/services/UserDataFolder.h"

#include <SDL.h>

namespace sq {

Status userDataFolder(std::string& folder) {
    char* const path = SDL_GetPrefPath("squeaky", "squeaky");
    if (path == nullptr) {
        return Status::failure(std::string("cannot find or create the user's data folder (") +
                               SDL_GetError() + "); pass a writable folder with --data-dir");
    }
    // Copied first, because the buffer is SDL's and is freed next.
    folder = path;
    SDL_free(path);
    // A lone "/" stays.
    while (folder.size() > 1 && folder.back() == '/') {
        folder.pop_back();
    }
    return Status::success();
}

} // namespace sq
