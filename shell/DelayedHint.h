#pragma once
// A hint that waits for the player, the one hint of a level whose play begins once: WAIT seconds
// after the start, unless play has begun by then, a copy of the hint's template at the origin
// (the template's root is tagged "Tip"); the first frame that sees play begun (or, where a level
// says so, the hint otherwise done) destroys the object tagged "Tip", if the hint was shown. A
// hint whose play began before its wait ended never shows. A level's hint class derives from it,
// passes its wait, and says when play has begun and which template the hint is; it finds what it
// asks on its own (in onCreate, say):
//
//   class Tip_4 final : public DelayedHint {
//   public:
//       Tip_4() : DelayedHint(1.5f) {}                      // waits 1.5 s
//       static void describe(ClassBuilder<Tip_4>&) {}
//       void onCreate() override;                          // finds Logic_4 and SpawnKit_4
//   private:
//       bool playHasBegun() const override;                // Logic_4::gameIsStarted
//       const TemplateRef* hintTemplate() const override;  // SpawnKit_4::tip
//   };
//
// Hooks: start calls createTip (the wait, then the show); update removes the shown hint once.
// A class may offer createTip as an operation too; each call waits and shows anew.
#include "platform/scene/AssetRef.h"
#include "platform/scene/ComponentClass.h"

namespace sq {

class DelayedHint : public Component {
public:
    void start() override;
    void update() override;
    // Waits, then shows the hint unless play has begun.
    void createTip();

protected:
    explicit DelayedHint(float wait) : wait_(wait) {}

    // Whether play has begun. Say true where there is no play to wait for (no controller): the
    // hint then never shows.
    virtual bool playHasBegun() const = 0;
    // The hint's template; nullptr or an empty one for none.
    virtual const TemplateRef* hintTemplate() const = 0;
    // Whether a shown hint goes now; by default once play has begun (a level whose play can end
    // before it begins, a crash say, says so here too).
    virtual bool hintIsDone() const { return playHasBegun(); }

private:
    Sequence createTipSequence();

    float wait_;
    bool tipIsCreated_ = false;
    bool toggle_ = false; // the hint's end was seen
};

} // namespace sq
