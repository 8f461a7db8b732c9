#pragma once
// Scene-contract tests over broken copies of the shipped content: each case breaks a copy (a
// renamed object, a lost tag, a missing clip...) and says the lines the contract check gives for
// it. expectNamed() then proves both ways a broken scene is met: `squeaky --check-content`'s check
// names each line, and a run that loads the scene logs each line once, plays on, and says nothing
// again when the scene loads once more; a run whose trial builds go ahead on a thread says the same.
//
//   const BrokenScene cases[] = {
//       {"renamed shower", replaceText("scenes/Game4.json", "\"Shower\"", "\"Bath\""),
//        {"Game4.json: no object \"Shower\" (Logic_4 ...; scene contract of pipe)"}, {}},
//   };
//   expectEachNamed("Game4", cases);
#include "tests/support/EngineFixture.h"

#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <vector>

namespace sq::test {

// Breaks the content folder it is given.
using ContentBreak = std::function<void(const std::filesystem::path& content)>;

// Every occurrence of FROM in FILE becomes TO (FILE must hold one).
ContentBreak replaceText(std::string file, std::string from, std::string to);
// The object called NAME in FILE (a scene or a template) loses its components of class CLS.
ContentBreak dropComponent(std::string file, std::string name, std::string cls);
ContentBreak removeFile(std::string file);
// SCENE ("Game1") binds the clip NAME to the clip TARGET as well.
ContentBreak bindClip(std::string scene, std::string name, std::string target);
ContentBreak both(ContentBreak first, ContentBreak second);

struct BrokenScene {
    const char* what;
    ContentBreak breakIt;
    std::vector<std::string> contractLines; // what the check and the run both say about the scene
    std::vector<std::string> otherErrors;   // what the content check says besides (a run: nothing)
};

class BrokenContentFixture : public EngineFixture {
protected:
    BrokenContentFixture();
    ~BrokenContentFixture() override;

    // The check of a copy of the shipped content broken as C says gives exactly C's contract lines
    // for SCENE, in the contracts' order (other scenes that share a broken template say so too,
    // and are not looked at), and C's other errors somewhere; a run that loads SCENE says each
    // contract line once, is still in SCENE 10 s later, and says none again on a second load; one
    // that checks its scenes ahead (ContentLibrary::checkScenesAhead) logs the same at the load.
    void expectNamed(const std::string& scene, const BrokenScene& c);
    // expectNamed for each of CASES in turn, each traced by its `what`.
    void expectEachNamed(const std::string& scene, std::span<const BrokenScene> cases);

private:
    void copyContent(const ContentBreak& breakIt);

    std::filesystem::path folder_;
};

} // namespace sq::test
