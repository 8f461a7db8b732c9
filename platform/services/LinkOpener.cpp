/*
 * Checks a link against a narrow set of rules and hands it to xdg-open in a child process. open()
 * first reaps finished openers, then calls check(), which tests every character before the scheme
 * selects checkHost() or checkMail(). Only a link that passes in Mode::Open reaches spawn(). The
 * pids of started openers stay in running_ until update() collects them, so update() has to keep
 * being called or exited children remain as zombies.
 */
#include "platform/services/LinkOpener.h"

#include "platform/core/Log.h"
#include "platform/core/Trace.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <nlohmann/json.hpp>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace sq {

namespace {

// Enough for every opener a player can start in a session without the vector growing in a frame
constexpr std::size_t kOpenerCapacity = 8;
constexpr std::size_t kLoggedLinkLength = 80;

bool isAlphaNumeric(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

bool isHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// The URL characters (unreserved, reserved, '%'), less the single quote that shells trip on
bool isLinkCharacter(char c) {
    return isAlphaNumeric(c) || std::string_view("-._~:/?#[]@!$&()*+,;=%").find(c) != std::string_view::npos;
}

Status checkHost(std::string_view authority) {
    if (authority.find('@') != std::string_view::npos) {
        return Status::failure("the link has a user@ part before its host; link to the host itself");
    }
    const std::size_t colon = authority.find(':');
    const std::string_view host = authority.substr(0, colon);
    if (colon != std::string_view::npos) {
        const std::string_view port = authority.substr(colon + 1);
        if (port.empty() || port.size() > 5 ||
            port.find_first_not_of("0123456789") != std::string_view::npos) {
            return Status::failure("the link's port is not a number");
        }
    }
    if (host.empty()) {
        return Status::failure("the https link has no host; write https://host/...");
    }
    // Labels of letters, digits and inner '-', between single dots
    std::size_t labelStart = 0;
    // The index runs one past the end so that the last label is closed by the same code as the
    // others: "a.com" is checked as "a" at i = 1 and as "com" at i = 5. A leading, doubled or
    // trailing dot gives an empty label and fails.
    for (std::size_t i = 0; i <= host.size(); ++i) {
        if (i < host.size() && host[i] != '.') {
            if (!isAlphaNumeric(host[i]) && host[i] != '-') {
                return Status::failure(
                    "the link's host has a character other than letters, digits, '-' and '.'");
            }
            continue;
        }
        const std::string_view label = host.substr(labelStart, i - labelStart);
        if (label.empty() || label.front() == '-' || label.back() == '-') {
            return Status::failure("the link's host is not a valid host name");
        }
        labelStart = i + 1;
    }
    return Status::success();
}

Status checkMail(std::string_view rest) {
    // Without a '?', find() returns npos and substr() takes the whole text as the address.
    const std::string_view address = rest.substr(0, rest.find('?'));
    const std::size_t at = address.find('@');
    if (address.empty() || address.front() == '-' || at == 0 || at == std::string_view::npos ||
        at + 1 == address.size()) {
        return Status::failure("the mailto link has no address; write mailto:name@domain");
    }
    // Headers: subject and body only (a mail program may take others, such as attach, as orders)
    std::string_view headers = rest.size() > address.size() ? rest.substr(address.size() + 1) : "";
    while (!headers.empty()) {
        const std::string_view header = headers.substr(0, headers.find('&'));
        // Removes the header and the '&' after it: for "subject=Hi&body=Yo" the first pass removes
        // 10 + 1 characters. The last header has no '&', so min() keeps the removal within the
        // text.
        headers.remove_prefix(std::min(headers.size(), header.size() + 1));
        // Names are compared exactly as written, so "Subject", a percent-encoded name and the
        // empty header in "&&" are all refused.
        const std::string_view name = header.substr(0, header.find('='));
        if (name != "subject" && name != "body") {
            return Status::failure("the mailto link has a header other than subject and body");
        }
    }
    return Status::success();
}

// Refused links are logged too, so the text may hold any bytes: control and non-ASCII ones become
// '?' to keep the message on one line.
std::string printable(std::string_view url) {
    std::string out(url.substr(0, kLoggedLinkLength));
    for (char& c : out) {
        if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7f) {
            c = '?';
        }
    }
    return url.size() > kLoggedLinkLength ? out + "..." : out;
}

} // namespace

LinkOpener::LinkOpener(Mode mode) : mode_(mode) {
    running_.reserve(kOpenerCapacity);
}

LinkOpener::~LinkOpener() {
    update();
}

Status LinkOpener::check(std::string_view url) {
    if (url.empty() || url.size() > kMaxLinkLength) {
        return Status::failure("the link is empty or longer than " + std::to_string(kMaxLinkLength) +
                               " characters");
    }
    // Character by character: nothing a terminal, a shell or an option parser could take for its own
    for (std::size_t i = 0; i < url.size(); ++i) {
        if (!isLinkCharacter(url[i])) {
            return Status::failure("the link has a space, control character or other character links may not "
                                   "carry; percent-encode it");
        }
        // The bounds test comes first, so a link ending in "%4" is refused before anything past
        // its end is read.
        if (url[i] == '%' && (i + 2 >= url.size() || !isHexDigit(url[i + 1]) || !isHexDigit(url[i + 2]))) {
            return Status::failure("the link has a '%' without two hex digits after it");
        }
    }
    constexpr std::string_view https = "https://";
    constexpr std::string_view mailto = "mailto:";
    if (url.starts_with(https)) {
        const std::string_view rest = url.substr(https.size());
        // Cutting at the first delimiter keeps an '@' or ':' in the path, query or fragment away
        // from the host rules.
        return checkHost(rest.substr(0, rest.find_first_of("/?#")));
    }
    if (url.starts_with(mailto)) {
        return checkMail(url.substr(mailto.size()));
    }
    return Status::failure("only https: and mailto: links are opened");
}

Status LinkOpener::open(std::string_view url) {
    // Reaping first makes room in running_ before spawn() adds another pid.
    update();
    Status status = check(url);
    if (status.ok() && mode_ == Mode::Open) {
        status = spawn(url);
    }
    // Traced after the start attempt so that "opened" covers a failed spawn as well as a refused
    // link.
    Trace::global().event(
        "link", {{"url", std::string(url)}, {"opened", status.ok()}, {"dryRun", mode_ == Mode::DryRun}});
    if (!status.ok()) {
        logLine("link not opened: " + status.error + " (" + printable(url) + ")");
    }
    return status;
}

Status LinkOpener::spawn(std::string_view url) {
    // The opener's standard input and output are the driver's: give it /dev/null instead
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    std::string program = "xdg-open";
    // argv needs writable, null-terminated strings, which a string_view does not provide; both
    // strings must live until posix_spawnp returns.
    std::string argument(url);
    char* const argv[] = {program.data(), argument.data(), nullptr};
    pid_t child = 0;
    // Searches PATH for the program and returns the error number directly, so errno is not
    // consulted.
    const int error = posix_spawnp(&child, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) {
        return Status::failure(std::string("cannot start xdg-open (") + std::strerror(error) +
                               "); install xdg-utils to open links");
    }
    running_.push_back(child);
    return Status::success();
}

void LinkOpener::update() {
    // Collect the openers that have finished; a pid that is not our child any more is dropped too
    for (std::size_t i = 0; i < running_.size();) {
        const pid_t reaped = waitpid(running_[i], nullptr, WNOHANG);
        // Zero means the child is still running, and EINTR says nothing about it, so both keep the
        // pid for the next call. Any other result drops it.
        if (reaped == 0 || (reaped < 0 && errno == EINTR)) {
            ++i;
            continue;
        }
        // The last pid fills the gap, and i stays put so that the moved pid is checked next.
        running_[i] = running_.back();
        running_.pop_back();
    }
}

} // namespace sq
