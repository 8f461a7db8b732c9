#pragma once
// The wanted detergent's symbol in the hint cloud (content class "Symbol_1", in the kit's cloudTip
// template).
//
// Fields (content keys):
//   image   none  the Image showing the symbol (a path in the template)
//   sprite  []    element N is the picture of detergent N (elements 1-3; 0 unused)
// start  image shows element Logic_1::gameVar of sprite. The hint cloud is made after gameVar is
//        drawn, so it shows this attempt's wanted detergent.
#include "platform/scene/AssetRef.h"
#include "platform/scene/ComponentClass.h"
#include "platform/scene/ComponentRef.h"

#include <vector>

namespace sq {

class Image;

class Symbol_1 final : public Component {
public:
    static void describe(ClassBuilder<Symbol_1>& c);

    ComponentRef<Image> image;
    std::vector<PictureRef> sprite;

    void start() override;
};

} // namespace sq
