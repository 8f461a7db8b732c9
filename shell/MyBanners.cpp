/*
 * Activates one randomly drawn banner when the scene starts.
 */
#include "shell/MyBanners.h"

#include "platform/core/Random.h"

namespace sq {

void MyBanners::describe(ClassBuilder<MyBanners>& c) {
    c.field("banners", &MyBanners::banners);
}

void MyBanners::start() {
    if (banners.empty()) {
        return;
    }
    // The upper bound is the last index: three banners give range(0, 2).
    const int pick = Random::global().range(0, static_cast<int>(banners.size()) - 1);
    banners[static_cast<std::size_t>(pick)].setActive(true);
}

} // namespace sq
