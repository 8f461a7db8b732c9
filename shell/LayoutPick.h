#pragma once
// Which layout (laundry, customer, dirt pattern, arrangement, course ...) a level shows, from its
// mini-game's progress counter: layouts 1 to IN_TURN_UP_TO come in turn, one per completion, and
// after them each level draws one from DRAW_FROM to DRAW_TO (both included) with the game's random
// source. A stored counter below 1 (a damaged or hand-edited record keeps what it holds, see
// Achievement) counts as 1, so the level still shows its first layout.
namespace sq {

int layoutFromCounter(int counter, int inTurnUpTo, int drawFrom, int drawTo);

} // namespace sq
