#pragma once
// One run of the game, set up from the command line:
//   content opened -> random source seeded -> trace opened -> engine built -> services created
//   and set as facilities -> driver (driven runs) -> modules installed -> first scene loaded ->
//   frames run: from a FrameSource (headless: exact frame times, --frames N of them or forever)
//   or from the driver's `step` requests (--drive).
// Every failure of the set-up is one line on standard error and exit code 1 (2 for a scene the
// command line names wrongly); a first scene that cannot be built is logged and the run goes on
// with an empty scene, as after a failed load. Standard output carries only driver answers or
// --check-content.
#include "app/AppOptions.h"
#include "platform/audio/Audio.h"
#include "platform/driver/Driver.h"
#include "platform/scene/Engine.h"
#include "platform/services/Services.h"

#include <cstdint>
#include <cstdio>
#include <memory>
#include <thread>

namespace sq {

class AdvertOverlay;
class FrameSource;
class FrameStats;
class RunRecorder;
class SdlFrameSource;
class WindowBackend;
struct Recording;

class Application {
public:
    explicit Application(AppOptions options);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The process's exit code.
    int run();

private:
    int checkContent(const std::string& folder) const;
    // The sound bank from the content's sounds/ folder (bad files logged and left out) and the
    // device: SDL's in a played window (opening behind the first frames, none if it cannot be
    // opened), none headless or driven.
    void setUpAudio();
    // Fills INDEX with the first scene, or says why the command line's scene cannot be loaded.
    Status firstScene(int& index) const;
    // An existing folder, or one whose parent exists (the store makes it at the first save).
    static Status checkDataFolder(const std::string& folder);
    int runFrames(FrameSource& source);
    int runDriver();
    // Writes --stats FILE when asked for; the run's exit code, or 1 when the file cannot be written.
    int finishStats(int code);
    // Opens the started window once the first scene (`firstScene`) is built, and builds it again
    // when the window's drawable is not the size it was built for. The renderer's programs are
    // kept in `bakeFolder`.
    Status openWindow(int firstScene, const std::string& bakeFolder);
    // Windowed and offscreen runs: the test advert, screenshots, the source of frames, recording.
    void setUpWindow();
    int runWindowDriver();
    // --record in driven runs: a pointer or key request the driver accepted joins the recording.
    void noteDriverInput(const std::string& request, const std::string& answer);

    AppOptions options_;
    std::FILE* answers_ = nullptr; // the driver's answers: the real standard output

    // Destroyed in reverse: the driver, then the engine (its components may still use the
    // services and the sounds while the scene is removed), then the sounds and the services.
    std::unique_ptr<Services> services_;
    std::unique_ptr<Audio> audio_;
    std::unique_ptr<Engine> engine_;
    std::unique_ptr<Driver> driver_;
    // Windowed runs: the window outlives the engine that draws into it.
    std::unique_ptr<WindowBackend> window_;
    std::unique_ptr<AdvertOverlay> advert_;
    std::unique_ptr<SdlFrameSource> windowSource_;
    std::unique_ptr<FrameStats> stats_;
    std::unique_ptr<Recording> replay_;
    RunRecorder* recorder_ = nullptr; // owned by the engine
    std::jthread fontReady_;          // windowed runs: the font's atlas, read beside the start
};

} // namespace sq
