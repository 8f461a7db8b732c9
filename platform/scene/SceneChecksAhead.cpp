#include "platform/scene/SceneChecksAhead.h"

#include <cassert>
#include <pthread.h>
#include <sched.h>
#include <set>

namespace sq {

SceneChecksAhead::SceneChecksAhead(std::unique_ptr<ContentLibrary> library, int first)
    : library_(std::move(library)), verdicts_(library_->buildList().size()) {
    const int count = static_cast<int>(verdicts_.size());
    assert(count == 0 || (first >= 0 && first < count));
    std::vector<int> order;
    for (int step = 0; step < count; ++step) {
        order.push_back((first + step) % count);
    }
    // The first is the thread's from the start: its load waits for it
    if (!order.empty()) {
        verdicts_[static_cast<std::size_t>(order.front())].state = State::Checking;
    }
    thread_ = std::jthread([this, order = std::move(order)] { run(order); });
}

SceneChecksAhead::~SceneChecksAhead() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    thread_.join();
}

void SceneChecksAhead::run(const std::vector<int>& order) {
    // Only where a core has nothing else to do: the game's own thread is never put off for it (a
    // load that needs a verdict waits, and leaves its core to it)
    const sched_param idle{};
    pthread_setschedparam(pthread_self(), SCHED_IDLE, &idle);
    std::set<std::string, std::less<>> handedOver;
    for (std::size_t at = 0; at < order.size(); ++at) {
        const int index = order[at];
        Verdict& verdict = verdicts_[static_cast<std::size_t>(index)];
        {
            const std::lock_guard lock(mutex_);
            if (stopping_) {
                break;
            }
            if (verdict.state != State::Checking) {
                continue; // left to the caller
            }
        }
        std::vector<std::string> lines;
        Status status = library_->trialBuild(index, lines);
        ContentLibrary::Documents read = library_->takeDocuments();
        // Those read again for this scene went with an earlier one: freed here, not by the caller
        std::erase_if(read, [&](const auto& document) { return !handedOver.insert(document.first).second; });
        {
            const std::lock_guard lock(mutex_);
            verdict.read = std::move(read);
            verdict.status = std::move(status);
            verdict.lines = std::move(lines);
            verdict.state = State::Done;
            // The next is claimed in the same breath, so that a load asking for it at once waits for
            // it rather than making it again
            for (std::size_t next = at + 1; next < order.size(); ++next) {
                State& state = verdicts_[static_cast<std::size_t>(order[next])].state;
                if (state == State::Waiting) {
                    state = State::Checking;
                    break;
                }
            }
        }
        done_.notify_all();
    }
    library_.reset();
}

bool SceneChecksAhead::take(int index, Status& status, std::vector<std::string>& lines,
                            ContentLibrary::Documents& read) {
    if (index < 0 || index >= static_cast<int>(verdicts_.size())) {
        return false;
    }
    std::unique_lock lock(mutex_);
    Verdict& verdict = verdicts_[static_cast<std::size_t>(index)];
    done_.wait(lock, [&] { return verdict.state != State::Checking; });
    if (verdict.state != State::Done) {
        verdict.state = State::LeftToCaller;
        return false;
    }
    status = verdict.status;
    lines = verdict.lines;
    read = std::move(verdict.read);
    return true;
}

} // namespace sq
