#pragma once
// The trial builds of a build list's scenes (ContentLibrary::trialBuild), made on a thread of its
// own ahead of the loads that ask for them. The thread reads the content folder through a library
// of its own (its own documents and bindings), so nothing it touches is shared with the running
// game but the folder's files and the registries that installing the modules filled, which stay as
// they are while it runs. A verdict is the trial build's status and the lines the scene contracts
// give; the caller logs them where it would have logged its own, so a run says the same either way.
#include "platform/core/Result.h"
#include "platform/scene/ContentLibrary.h"

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace sq {

class SceneChecksAhead {
public:
    // Starts checking the scenes of `library`'s build list: `first` (a scene of it), those after
    // it, then those before it. The thread owns `library`.
    SceneChecksAhead(std::unique_ptr<ContentLibrary> library, int first);
    // Finishes the scene at hand and leaves the rest.
    ~SceneChecksAhead();
    SceneChecksAhead(const SceneChecksAhead&) = delete;
    SceneChecksAhead& operator=(const SceneChecksAhead&) = delete;

    // Scene `index`'s verdict, waiting while the thread is at it, and the documents the thread read
    // for it (once). False when the thread has not come to it: then the caller checks it, and the
    // thread leaves it.
    bool take(int index, Status& status, std::vector<std::string>& lines, ContentLibrary::Documents& read);

private:
    enum class State { Waiting, Checking, Done, LeftToCaller };
    struct Verdict {
        State state = State::Waiting;
        Status status;
        std::vector<std::string> lines;
        ContentLibrary::Documents read;
    };
    void run(const std::vector<int>& order);

    std::unique_ptr<ContentLibrary> library_;
    std::mutex mutex_;
    std::condition_variable done_;
    std::vector<Verdict> verdicts_;
    bool stopping_ = false;
    std::jthread thread_;
};

} // namespace sq
