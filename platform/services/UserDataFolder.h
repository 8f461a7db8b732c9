#pragma once
// The per-user folder for the game's data (~/.local/share/squeaky/squeaky on Linux), from SDL.
// Part of squeaky_services_sdl: the core services never include SDL.
#include "platform/core/Result.h"

#include <string>

namespace sq {

// Fills FOLDER (no trailing '/'), creating it with mode 0700 when missing; SDL need not be
// initialised. A failure says why and suggests --data-dir.
Status userDataFolder(std::string& folder);

} // namespace sq
