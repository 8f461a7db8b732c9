#include "app/Application.h"

#include "app/HeadlessFrameSource.h"
#include "app/Modules.h"
#include "app/ServicesSystem.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Trace.h"
#include "platform/scene/ContentLibrary.h"
#include "platform/services/PosixFileSystem.h"
#include "platform/services/UserDataFolder.h"

#include <cstdio>
#include <iostream>
#include <random>
#include <string>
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

bool isNumber(const std::string& text) {
    return !text.empty() && text.size() <= 9 && text.find_first_not_of("0123456789") == std::string::npos;
}

} // namespace

Application::~Application() {
    driver_.reset();
    engine_.reset();
    services_.reset();
    Trace::global().close();
    if (answers_ != nullptr && answers_ != stdout) {
        std::fclose(answers_);
    }
}

int Application::run() {
    if (options_.checkFolder.has_value()) {
        return checkContent(*options_.checkFolder);
    }
    // The window backend plugs in here as a FrameSource; this build has none.
    if (!options_.headless) {
        fail("the window is not available in this build; run with --headless (and --drive to drive it)");
        return 1;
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
    engine_->setFixedFrameTime(true);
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

    // Services and modules.
    std::string dataFolder = options_.dataFolder;
    if (dataFolder.empty()) {
        if (Status s = userDataFolder(dataFolder); !s.ok()) {
            fail(s.error);
            return 1;
        }
    }
    services_ = std::make_unique<Services>(ServicesOptions{dataFolder, true}, PosixFileSystem::instance());
    engine_->setFacility<Services>(services_.get());
    engine_->setFacility<SettingsStore>(&services_->store);
    engine_->setFacility<AdService>(services_->ads.get());
    engine_->setFacility<AdSimulator>(services_->adSimulator);
    engine_->setFacility<AnalyticsService>(&services_->analytics);
    engine_->setFacility<Haptics>(&services_->haptics);
    engine_->setFacility<LinkOpener>(&services_->links);
    engine_->setFacility<DeviceInfo>(&services_->device);
    engine_->addSystem(std::make_unique<ServicesSystem>(*engine_, *services_), {FrameStage::Services});
    installModules(*engine_);

    // The first scene, then the frames.
    // A scene that cannot be built is logged and the run goes on with an empty one.
    engine_->loadScene(index);
    engine_->applyPendingLoad();
    if (options_.drive) {
        return runDriver();
    }
    HeadlessFrameSource source(options_.frames, engine_->time());
    return runFrames(source);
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
    for (const std::string& error : errors) {
        std::printf("%s\n", error.c_str());
    }
    if (!errors.empty()) {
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

int Application::runFrames(FrameSource& source) {
    float realSeconds = 0.0f;
    while (source.nextFrame(realSeconds)) {
        engine_->runFrame(realSeconds);
        source.present();
    }
    return 0;
}

int Application::runDriver() {
    // One answer line per request line (a blank line too); the end of the input ends the run like quit.
    std::string line;
    while (!driver_->quitRequested() && std::getline(std::cin, line)) {
        const std::string answer = driver_->handle(line) + "\n";
        std::fwrite(answer.data(), 1, answer.size(), answers_);
        std::fflush(answers_);
    }
    return 0;
}

} // namespace sq
