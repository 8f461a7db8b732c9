/*
 * Keeps one piece's orientation number and its share of the controller's Count. addClick() only
 * advances the number; update() judges it, so Count changes at the next update and not inside the
 * call.
 */
#include "games/pipe/Pipe_4.h"

#include "games/pipe/Logic_4.h"
#include "platform/scene/Engine.h"
#include "platform/services/Haptics.h"

namespace sq {

namespace {

// Four quarter turns make the piece whole again.
constexpr int kOrientations = 4;

} // namespace

void Pipe_4::describe(ClassBuilder<Pipe_4>& c) {
    c.field("clickCount", &Pipe_4::clickCount)
        .field("checkNum", &Pipe_4::checkNum)
        .field("checkNum2", &Pipe_4::checkNum2)
        .operation("AddClick", &Pipe_4::addClick);
}

void Pipe_4::start() {
    logic_ = scene().findWithTag("GameController").getComponent<Logic_4>();
}

void Pipe_4::addClick() {
    clickCount += 1;
    if (Haptics* haptics = engine().facility<Haptics>()) {
        haptics->light();
    }
}

void Pipe_4::update() {
    // Wrapped before the comparison, so 5 is judged as 1.
    if (clickCount > kOrientations) {
        clickCount = 1;
    }
    Logic_4* logic = logic_.get();
    if (logic == nullptr) {
        return;
    }
    const bool accepted = clickCount == checkNum || clickCount == checkNum2;
    // toggle_ limits a piece to one unit: with checkNum 2 and checkNum2 4, passing 1, 2, 3 adds
    // one, then takes it back.
    if (accepted && !toggle_) {
        logic->Count += 1;
        toggle_ = true;
    } else if (!accepted && toggle_) {
        logic->Count -= 1;
        toggle_ = false;
    }
}

} // namespace sq
