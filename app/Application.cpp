#include "app/Application.h"

#include "app/AudioSystem.h"
#include "app/HeadlessFrameSource.h"
#include "app/Modules.h"
#include "app/Recording.h"
#include "app/ReplayFrameSource.h"
#include "app/RunRecorder.h"
#include "app/ScreenshotSchedule.h"
#include "app/ServicesSystem.h"
#include "app/StdinLines.h"
#include "app/window/AdvertOverlay.h"
#include "app/window/FrameStats.h"
#include "app/window/FrameStatsHook.h"
#include "app/window/SdlFrameSource.h"
#include "app/window/WindowPause.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/audio/sdl/SdlAudioBackend.h"
#include "platform/core/JsonText.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Trace.h"
#include "platform/render/scene/RenderSystem.h"
#include "platform/render/sdl/WindowBackend.h"
#include "platform/scene/ContentLibrary.h"
#include "platform/services/PosixFileSystem.h"
#include "platform/services/UserDataFolder.h"
#include "platform/ui/BakeCache.h"
#include "platform/ui/scene/UISystem.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <random>
#include <string>
#include <thread>
#include <unistd.h>

namespace sq {

namespace {

void fail(const std::string& message) {
    std::fprintf(stderr, "squeaky: %s\n", message.c_str());
}

// 32 bits: short enough to read off the log and give back with --seed.
std::uint64_t freshSeed() {
    std::random_device device;
    return device();
}

// Driven runs: the answers get standard output to themselves. Anything else that writes to it
// (a library's stray message) lands on standard error instead.
std::FILE* takeStandardOutput() {
    std::fflush(stdout);
    const int answers = dup(STDOUT_FILENO);
    if (answers < 0 || dup2(STDERR_FILENO, STDOUT_FILENO) < 0) {
        return stdout;
    }
    std::FILE* channel = fdopen(answers, "w");
    return channel != nullptr ? channel : stdout;
}

// Builds that look for leaks free everything at the end of a run; the others leave the content's
// parsed documents, the most a run frees at its end and nothing but memory, to the system.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kFreeAtExit = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(leak_sanitizer)
constexpr bool kFreeAtExit = true;
#else
constexpr bool kFreeAtExit = false;
#endif
#else
constexpr bool kFreeAtExit = false;
#endif

bool isNumber(const std::string& text) {
    return !text.empty() && text.size() <= 9 && text.find_first_not_of("0123456789") == std::string::npos;
}

} // namespace

Application::Application(AppOptions options) : options_(std::move(options)) {}

Application::~Application() {
    driver_.reset();
    if (engine_ != nullptr && !kFreeAtExit) {
        static_cast<void>(new ContentLibrary::Documents(engine_->content().takeDocuments()));
    }
    engine_.reset();
    audio_.reset();
    services_.reset();
    windowSource_.reset();
    stats_.reset();
    window_.reset();
    Trace::global().close();
    if (answers_ != nullptr && answers_ != stdout) {
        std::fclose(answers_);
    }
}

int Application::run() {
    if (options_.checkFolder.has_value()) {
        return checkContent(*options_.checkFolder);
    }
    // A replay takes the recorded seed and first scene; a bad record file ends the run here.
    if (!options_.replayPath.empty()) {
        replay_ = std::make_unique<Recording>();
        if (Status s = readRecording(options_.replayPath, *replay_); !s.ok()) {
            fail(s.error);
            return 1;
        }
        options_.seed = replay_->seed;
        options_.firstScene = replay_->scene;
    }
    // The window first: without a display, one line and nothing else. Its GL driver loads while
    // the first scene is built; the window opens after that.
    if (!options_.headless) {
        WindowSettings settings;
        settings.width = options_.windowWidth;
        settings.height = options_.windowHeight;
        if (Status s = WindowBackend::start(settings, &window_); !s.ok()) {
            fail(s.error);
            return 1;
        }
    }

    if (options_.drive) {
        answers_ = takeStandardOutput();
    }

    // Content and engine, the first scene named on the command line, random source, trace.
    Status status;
    std::unique_ptr<ContentLibrary> content = ContentLibrary::open(options_.contentFolder, status);
    if (content == nullptr) {
        fail(status.error);
        return 1;
    }
    engine_ = std::make_unique<Engine>(std::move(content));
    // Exact frame times headless; real ones in the window, recorded ones in a replay (the driver
    // makes its own exact).
    engine_->setFixedFrameTime(options_.headless && replay_ == nullptr);
    if (window_ != nullptr) {
        engine_->input().setScreenSize(window_->drawableSize());
        engine_->setFacility<RenderBackend>(window_.get());
    }
    // Frame figures: the first system of the frame opens each, one after the renderer closes it
    if (!options_.statsPath.empty()) {
        stats_ = std::make_unique<FrameStats>(window_.get());
        engine_->addSystem(std::make_unique<FrameStatsHook>(*engine_, *stats_, FrameStatsHook::Role::Opens),
                           {FrameStage::Services});
    }
    if (options_.drive) {
        // First, so that its trace buffer holds every event of the run.
        driver_ = std::make_unique<Driver>(*engine_, SQUEAKY_VERSION);
        engine_->setFacility<Driver>(driver_.get());
    }
    int index = 0;
    if (Status s = firstScene(index); !s.ok()) {
        fail(s.error);
        return 2;
    }
    std::string dataFolder = options_.dataFolder;
    if (dataFolder.empty()) {
        if (Status s = userDataFolder(dataFolder); !s.ok()) {
            fail(s.error);
            return 1;
        }
    }
    // The store makes the folder at its first save; one it could never make is a set-up fault, said
    // before anything else is logged
    if (Status s = checkDataFolder(dataFolder); !s.ok()) {
        fail(s.error);
        return 1;
    }
    // The font's atlas is read while the rest starts; the interface's first label waits for it
    if (window_ != nullptr) {
        fontReady_ = UISystem::prepareFont(engine_->content().folder(), dataFolder + "/baked");
        window_->loadDriverAside();
    }
    const std::uint64_t seed = options_.seed.value_or(freshSeed());
    Random::global().seed(seed);
    if (!options_.tracePath.empty()) {
        std::string error;
        if (!Trace::global().open(options_.tracePath, error)) {
            fail(error + " (check that its folder exists and can be written)");
            return 1;
        }
    }
    logLine("seed " + std::to_string(seed));

    // Services and modules. Adverts wait for the player's close and links open only in a window that a person
    // plays.
    const bool played = window_ != nullptr && !options_.drive;
    services_ = std::make_unique<Services>(ServicesOptions{dataFolder, !played}, PosixFileSystem::instance());
    engine_->setFacility<Services>(services_.get());
    engine_->setFacility<SettingsStore>(&services_->store);
    engine_->setFacility<AdService>(services_->ads.get());
    engine_->setFacility<AdSimulator>(services_->adSimulator);
    engine_->setFacility<AnalyticsService>(&services_->analytics);
    engine_->setFacility<Haptics>(&services_->haptics);
    engine_->setFacility<LinkOpener>(&services_->links);
    engine_->setFacility<DeviceInfo>(&services_->device);
    engine_->addSystem(std::make_unique<ServicesSystem>(*engine_, *services_), {FrameStage::Services});
    setUpAudio();
    installModules(*engine_);
    // Nothing draws or reads a headless run's frames
    if (RenderSystem* renderer = engine_->facility<RenderSystem>();
        renderer != nullptr && window_ == nullptr) {
        renderer->setBuildsHeadlessFrames(false);
    }
    if (stats_ != nullptr) {
        engine_->addSystem(std::make_unique<FrameStatsHook>(*engine_, *stats_, FrameStatsHook::Role::Closes),
                           {FrameStage::Render});
    }
    // Painted pictures and the font atlas are kept in the data folder for the next start
    if (UISystem* interface = engine_->facility<UISystem>()) {
        interface->setBakeFolder(dataFolder + "/baked");
    }

    // The first scene, then the frames.
    // A scene that cannot be built is logged and the run goes on with an empty one. A replay loads
    // scene after scene: their trial builds go ahead beside the frames
    if (replay_ != nullptr) {
        engine_->content().checkScenesAhead(index);
    }
    engine_->loadScene(index);
    engine_->applyPendingLoad();
    if (window_ != nullptr) {
        if (Status s = openWindow(index, dataFolder + "/baked"); !s.ok()) {
            fail(s.error);
            return 1;
        }
        setUpWindow();
    } else if (!options_.recordPath.empty()) {
        auto recorder = std::make_unique<RunRecorder>(*engine_);
        recorder_ = recorder.get();
        engine_->addSystem(std::move(recorder), {FrameStage::Services, FrameStage::Render});
    }
    engine_->addSystem(std::make_unique<AudioSystem>(*engine_, *audio_), {FrameStage::Services});
    if (recorder_ != nullptr) {
        if (Status s = recorder_->open(options_.recordPath, seed, options_.firstScene); !s.ok()) {
            fail(s.error);
            return 1;
        }
    }
    if (options_.drive) {
        return finishStats(window_ != nullptr ? runWindowDriver() : runDriver());
    }
    if (replay_ != nullptr) {
        ReplayFrameSource source(*replay_, engine_->input());
        return finishStats(runFrames(source));
    }
    if (windowSource_ != nullptr) {
        return finishStats(runFrames(*windowSource_));
    }
    HeadlessFrameSource source(options_.frames, engine_->time());
    return finishStats(runFrames(source));
}

Status Application::openWindow(int firstScene, const std::string& bakeFolder) {
    // The atlas's texture is made while the driver loads, rather than by the first label's frame,
    // when the atlas was read (one being baked into a fresh data folder is not waited for here)
    if (UISystem* interface = engine_->facility<UISystem>();
        interface != nullptr && UISystem::fontPrepared()) {
        interface->atlasTexture();
    }
    const Vec2 built = engine_->input().screenSize();
    // The renderer's programs are kept with the baked pictures, in the driver's binary form
    const BakeCache bakes(bakeFolder);
    ProgramStore programs;
    programs.read = [&bakes](std::string_view madeFrom, std::vector<uint8_t>& bytes) {
        return bakes.read("program", bakeHash(madeFrom), bytes);
    };
    programs.write = [&bakes](std::string_view madeFrom, std::span<const uint8_t> bytes) {
        if (Status s = bakes.write("program", bakeHash(madeFrom), bytes); !s.ok()) {
            logLine(s.error);
        }
    };
    if (Status s = window_->finishOpening(programs); !s.ok()) {
        return s;
    }
    // The scene was built for the size asked for; a window of another size (a high-DPI or a
    // phone's screen) gets its pictures painted at its own scale
    const Vec2 drawable = window_->drawableSize();
    engine_->input().setScreenSize(drawable);
    if (drawable != built) {
        engine_->loadScene(firstScene);
        engine_->applyPendingLoad();
    }
    return Status::success();
}

void Application::setUpWindow() {
    // The test advert over everything the modules draw.
    RenderSystem* renderer = engine_->facility<RenderSystem>();
    UISystem* interface = engine_->facility<UISystem>();
    if (services_->adSimulator != nullptr && renderer != nullptr && interface != nullptr) {
        advert_ = std::make_unique<AdvertOverlay>(*services_->adSimulator, *interface, engine_->input());
        renderer->addContributor(advert_.get());
    }
    if (!options_.screenshots.empty() && renderer != nullptr) {
        engine_->addSystem(std::make_unique<ScreenshotSchedule>(*renderer, options_.screenshots),
                           {FrameStage::Services});
    }
    auto recorder = options_.recordPath.empty() ? nullptr : std::make_unique<RunRecorder>(*engine_);
    recorder_ = recorder.get();
    SdlFrameSourceSettings settings;
    settings.frames = options_.frames;
    settings.gameInput = !options_.drive;
    settings.fullscreen = options_.fullscreen;
    settings.recorder = recorder_;
    settings.advert = advert_.get();
    windowSource_ = std::make_unique<SdlFrameSource>(*window_, *engine_, settings);
    // A played window pauses while it is in the background; a driven one goes on.
    if (!options_.drive) {
        engine_->addSystem(std::make_unique<WindowPause>(*engine_, *windowSource_), {FrameStage::Services});
    }
    // Last in the Services stage: the recorder sees whether the frame is paused.
    if (recorder != nullptr) {
        engine_->addSystem(std::move(recorder), {FrameStage::Services, FrameStage::Render});
    }
}

void Application::setUpAudio() {
    SoundBank bank;
    std::vector<std::string> errors;
    bank.loadFolder(options_.contentFolder + "/sounds", errors);
    for (const std::string& error : errors) {
        logLine(error);
    }
    // A driven window mixes on the frame clock like a headless run, so that its replay matches
    std::unique_ptr<AudioBackend> backend = window_ != nullptr && !options_.drive
                                                ? SdlAudioBackend::open()
                                                : std::make_unique<NullAudioBackend>();
    // The player's switch, as the sound switch stored it
    Audio::setEnabled(services_->store.getInt(Audio::kSettingsKey) == 0);
    audio_ = std::make_unique<Audio>(std::move(bank), std::move(backend));
    engine_->setFacility<Audio>(audio_.get());
}

int Application::checkContent(const std::string& folder) const {
    Status status;
    std::unique_ptr<ContentLibrary> content = ContentLibrary::open(folder, status);
    if (content == nullptr) {
        std::printf("%s\n", status.error.c_str());
        return 1;
    }
    // The modules' classes and asset checks are what the content is checked against.
    Engine engine(std::move(content));
    installModules(engine);
    ContentLibrary& library = engine.content();
    const std::vector<std::string> errors = library.checkAll();
    std::vector<std::string> soundErrors;
    SoundBank sounds;
    sounds.loadFolder(folder + "/sounds", soundErrors);
    for (const std::string& error : errors) {
        std::printf("%s\n", error.c_str());
    }
    for (const std::string& error : soundErrors) {
        std::printf("%s\n", error.c_str());
    }
    if (!errors.empty() || !soundErrors.empty()) {
        return 1;
    }
    // Scenes of the build list without a file yet are not errors, but they are worth a mention.
    int scenes = 0;
    std::string notMade;
    for (const std::string& name : library.buildList()) {
        if (library.canBuildScene(library.sceneIndex(name)).ok()) {
            ++scenes;
        } else {
            notMade += (notMade.empty() ? "" : ", ") + name;
        }
    }
    std::printf("content OK: %d scenes, %zu templates%s\n", scenes,
                library.assetNames(AssetKind::Template).size(),
                notMade.empty() ? "" : (" (not made yet: " + notMade + ")").c_str());
    return 0;
}

Status Application::firstScene(int& index) const {
    const ContentLibrary& content = engine_->content();
    std::string known;
    for (const std::string& name : content.buildList()) {
        known += (known.empty() ? "" : ", ") + name;
    }
    const std::string& wanted = options_.firstScene;
    index = isNumber(wanted) ? std::stoi(wanted) : content.sceneIndex(wanted);
    if (index < 0 || index >= static_cast<int>(content.buildList().size())) {
        return Status::failure("--scene " + wanted + ": no such scene in " + content.folder() +
                               "/build.json (give a number from 0 to " +
                               std::to_string(content.buildList().size() - 1) + " or one of " + known + ")");
    }
    return {};
}

Status Application::checkDataFolder(const std::string& folder) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path path(folder);
    if (!path.has_filename() && path.has_parent_path()) {
        path = path.parent_path(); // "data/" is the folder data
    }
    if (fs::exists(path, ec)) {
        return fs::is_directory(path, ec) ? Status::success()
                                          : Status::failure("the data folder \"" + folder +
                                                            "\" is not a folder (pass another --data-dir)");
    }
    const fs::path parent = path.has_parent_path() ? path.parent_path() : fs::path(".");
    if (!fs::is_directory(parent, ec)) {
        return Status::failure("the data folder \"" + folder + "\" cannot be made: " + parent.string() +
                               " does not exist (create it, or pass another --data-dir)");
    }
    return Status::success();
}

int Application::runFrames(FrameSource& source) {
    float realSeconds = 0.0f;
    while (source.nextFrame(realSeconds)) {
        engine_->runFrame(realSeconds);
        source.present();
    }
    return 0;
}

int Application::finishStats(int code) {
    if (stats_ != nullptr) {
        if (Status s = stats_->finish(options_.statsPath); !s.ok()) {
            fail(s.error);
            return 1;
        }
    }
    return code;
}

int Application::runDriver() {
    // One answer line per request line (a blank line too); the end of the input ends the run like quit.
    std::string line;
    while (!driver_->quitRequested() && std::getline(std::cin, line)) {
        const std::string answer = driver_->handle(line) + "\n";
        std::fwrite(answer.data(), 1, answer.size(), answers_);
        std::fflush(answers_);
        noteDriverInput(line, answer);
    }
    return 0;
}

int Application::runWindowDriver() {
    // The window stays live between requests: its events are handled while the next line is
    // awaited, and closing it ends the run. Frames run only through `step`.
    StdinLines input;
    std::string line;
    while (!driver_->quitRequested() && !input.ended()) {
        if (!windowSource_->pollEvents()) {
            return 0;
        }
        if (!input.poll(line)) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            continue;
        }
        const std::string answer = driver_->handle(line) + "\n";
        std::fwrite(answer.data(), 1, answer.size(), answers_);
        std::fflush(answers_);
        noteDriverInput(line, answer);
    }
    return 0;
}

void Application::noteDriverInput(const std::string& request, const std::string& answer) {
    // A recorded session keeps the driver's accepted input for its next frame.
    if (recorder_ == nullptr) {
        return;
    }
    nlohmann::json parsed;
    nlohmann::json accepted;
    InputEvent event;
    if (parseJsonText(request, parsed).ok() && parseJsonText(answer, accepted).ok() && accepted.is_object() &&
        accepted["ok"] == true && eventFromJson(parsed, event).ok()) {
        recorder_->note(event);
    }
}

} // namespace sq
