#pragma once
// What an advertising service tells the game. Every call comes from AdService::update() on the game
// thread, in a frame after the request that caused it, never from inside initialize/load/show.
// A listener may call the service again (load the next advert from onAdShowComplete, say); the
// outcomes of those calls come in a later update. It must not call update() itself.
#include <string_view>

namespace sq {

enum class AdInitializationError { InvalidArgument, Internal };
enum class AdLoadError { NotInitialized, NoFill, InvalidArgument, Internal };
enum class AdShowError { NotInitialized, NotReady, AlreadyShowing, InvalidArgument, Internal };
enum class AdCompletion { Completed, Skipped };

class AdListener {
public:
    virtual ~AdListener() = default;

    virtual void onAdInitializationComplete() = 0;
    virtual void onAdInitializationFailed(AdInitializationError error, std::string_view message) = 0;
    virtual void onAdLoaded(std::string_view unit) = 0;
    virtual void onAdFailedToLoad(std::string_view unit, AdLoadError error, std::string_view message) = 0;
    // The advert is on screen (game time is paused while AdService::isShowing()).
    virtual void onAdShowStart(std::string_view unit) = 0;
    virtual void onAdShowClick(std::string_view unit) = 0;
    // The advert is closed; game time runs again from this frame on.
    virtual void onAdShowComplete(std::string_view unit, AdCompletion completion) = 0;
    virtual void onAdShowFailed(std::string_view unit, AdShowError error, std::string_view message) = 0;
};

} // namespace sq
