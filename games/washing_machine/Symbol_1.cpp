/*
 * Picks one picture by the drawn detergent number when the object starts.
 */
#include "games/washing_machine/Symbol_1.h"

#include "games/washing_machine/Logic_1.h"
#include "platform/ui/scene/Image.h"

namespace sq {

void Symbol_1::describe(ClassBuilder<Symbol_1>& c) {
    c.field("image", &Symbol_1::image).field("sprite", &Symbol_1::sprite);
}

void Symbol_1::start() {
    const int wanted = Logic_1::gameVar;
    Image* picture = image.get();
    // The sign is tested before the size_t cast below, which would turn -1 into a huge index.
    if (picture == nullptr || wanted < 0 || wanted >= static_cast<int>(sprite.size())) {
        return;
    }
    picture->setPicture(sprite[static_cast<std::size_t>(wanted)]);
}

} // namespace sq
