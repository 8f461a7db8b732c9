#pragma once
// Every module's scene contract (SceneContract.h), and the check of a scene against those that
// name it. Modules add theirs from their install functions; the content runs the check on each
// scene as its file builds (hooks off): `squeaky --check-content` reports the lines as errors, a
// scene load logs them once per run and goes on (the code that needs a missing thing finds
// nothing and does nothing).
#include "platform/scene/SceneContract.h"

#include <string>
#include <string_view>
#include <vector>

namespace sq {

class ContentLibrary;
class Scene;

class SceneContracts {
public:
    static SceneContracts& global();

    // A module's contract; one added again under the same module name replaces it.
    void add(SceneContract contract);
    // Takes a module's contract back (tests).
    void remove(std::string_view module);
    const std::vector<SceneContract>& contracts() const { return contracts_; }

    // One line for each need of the contracts whose marker `scene` (the scene `sceneName` as its
    // file built it) holds that the scene or `content` lacks: `Game1.json: no object "Porthole" (Logic_1
    // opens its door; scene contract of washing_machine)`. Templates named by in() are built on a scratch
    // scene of their own.
    std::vector<std::string> check(std::string_view sceneName, const Scene& scene,
                                   ContentLibrary& content) const;

private:
    std::vector<SceneContract> contracts_;
};

} // namespace sq
