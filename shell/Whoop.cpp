/*
 * Puts one randomly drawn praise word into the popup's label when it starts.
 */
#include "shell/Whoop.h"

#include "platform/core/Random.h"
#include "platform/ui/scene/Label.h"

#include <array>

namespace sq {

namespace {

constexpr std::array<const char*, 3> kPraise{"EXCELLENT!", "PERFECT!", "AWESOME!"};

} // namespace

void Whoop::describe(ClassBuilder<Whoop>& c) {
    c.field("whoopText", &Whoop::whoopText);
}

void Whoop::start() {
    Label* label = whoopText.get();
    if (label == nullptr) {
        return;
    }
    // range(0, 2) for the three words, each end being an index of the array.
    const int pick = Random::global().range(0, static_cast<int>(kPraise.size()) - 1);
    label->setText(kPraise[static_cast<std::size_t>(pick)]);
}

} // namespace sq
