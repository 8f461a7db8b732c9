/*
 * Picks the speech cloud's text once, at start, from fixed strings. Six independent flags select
 * it, and mg1 alone has several wordings to draw from; the flags are read in start, so changing
 * one later does not alter the label.
 */
#include "shell/Cloud.h"

#include "platform/core/Random.h"
#include "platform/ui/scene/Label.h"

#include <array>

namespace sq {

namespace {

// The customer's requests, written as the cloud shows them.
constexpr std::array<const char*, 5> kWashingRequests{
    "PLEASE HELP ME WASH IT!", "THIS IS DIRTY. I NEED A FAVOUR!", "I WONDER IF YOU COULD HELP ME WITH IT?",
    "GIVE ME A HAND WITH THIS, WILL YOU?", "HAVE NO IDEA HOW TO WASH IT..."};
// One fixed request each for mg2 to mg6, in this order.
constexpr const char* kSurfaceRequest = "OMG! IT'S SO DIRTY!";
constexpr const char* kSortingRequest = "ORGANIZE THEM!";
constexpr const char* kPipeRequest = "PIPE IS BROKEN!";
constexpr const char* kDuckRequest = "SAVE THE DUCK!";
constexpr const char* kMirrorRequest = "PLS DUST THE MIRROR!";

} // namespace

void Cloud::describe(ClassBuilder<Cloud>& c) {
    c.field("mg1", &Cloud::mg1)
        .field("mg2", &Cloud::mg2)
        .field("mg3", &Cloud::mg3)
        .field("mg4", &Cloud::mg4)
        .field("mg5", &Cloud::mg5)
        .field("mg6", &Cloud::mg6);
}

void Cloud::start() {
    Label* cloudText = object().getComponent<Label>();
    if (cloudText == nullptr) {
        return;
    }
    // Every set flag writes in turn; the last one stays
    if (mg1) {
        // The bounds follow the array's size, 0 and 4 for five requests, so a pick stays inside
        // it. The draw is made even when a later flag replaces the text.
        const int pick = Random::global().range(0, static_cast<int>(kWashingRequests.size()) - 1);
        cloudText->setText(kWashingRequests[static_cast<std::size_t>(pick)]);
    }
    // With mg1 and mg3 both set, the random request is written first and then replaced by
    // "ORGANIZE THEM!".
    if (mg2) {
        cloudText->setText(kSurfaceRequest);
    }
    if (mg3) {
        cloudText->setText(kSortingRequest);
    }
    if (mg4) {
        cloudText->setText(kPipeRequest);
    }
    if (mg5) {
        cloudText->setText(kDuckRequest);
    }
    if (mg6) {
        cloudText->setText(kMirrorRequest);
    }
}

} // namespace sq
