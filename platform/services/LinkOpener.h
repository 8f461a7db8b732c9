#pragma once
// Opens the game's links (the "rate us" page, the support mail) in the user's browser or mail
// program. Only mailto: and https: links pass, checked character by character; the browser is
// started with posix_spawnp("xdg-open", {url}): an argument list, never a shell, with standard
// input and output on /dev/null (they belong to the driver). The game never waits for it: update()
// reaps finished openers without blocking.
#include "platform/core/Result.h"

#include <string_view>
#include <sys/types.h>
#include <vector>

namespace sq {

class LinkOpener {
public:
    enum class Mode { Open, DryRun };

    static constexpr std::size_t kMaxLinkLength = 2048;

    // DRY RUN (headless runs, tests) checks and traces every link and starts nothing.
    explicit LinkOpener(Mode mode);
    // Openers still running are left to finish on their own; nothing here waits for them.
    ~LinkOpener();
    LinkOpener(const LinkOpener&) = delete;
    LinkOpener& operator=(const LinkOpener&) = delete;

    // Success for a link that may be opened; otherwise says what is wrong with it. The rules:
    // at most kMaxLinkLength characters of the URL set (no spaces, control characters, quotes,
    // backslashes or bytes beyond ASCII; '%' followed by two hex digits), and either
    //   https://host[:port][/path][?query][#fragment]  with a host name of letters, digits,
    //                                                   '-' and '.' (no user@ part), or
    //   mailto:name@domain[?headers]
    static Status check(std::string_view url);

    // Checks URL and, when it passes, starts the opener (in Mode::Open). Records a `link` trace
    // event {url, opened, dryRun}: opened is true for a link that passed and was started, or would
    // have been in a dry run. A refused link or a failed start gets one log line and a failure.
    Status open(std::string_view url);

    // Once per frame: collects openers that have exited. Does not allocate or block.
    void update();
    std::size_t openersRunning() const { return running_.size(); }

private:
    Status spawn(std::string_view url);

    const Mode mode_;
    std::vector<pid_t> running_;
};

} // namespace sq
