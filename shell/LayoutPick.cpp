/*
 * Picks layouts in turn, then at random: with inTurnUpTo 3, counters 0, 1 and 3 give 1, 1 and 3,
 * while 4 draws.
 */
#include "shell/LayoutPick.h"

#include "platform/core/Random.h"

#include <algorithm>

namespace sq {

int layoutFromCounter(int counter, int inTurnUpTo, int drawFrom, int drawTo) {
    const int played = std::max(counter, 1);
    if (played <= inTurnUpTo) {
        return played;
    }
    return Random::global().range(drawFrom, drawTo);
}

} // namespace sq
