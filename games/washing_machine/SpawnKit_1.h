#pragma once
// The washing machine's object kit (content class "SpawnKit_1", on the object tagged
// "GameController"): the templates the level's components copy. Every field is a content key,
// empty by default; lists are indexed as written below, with the unused element 0 left null.
//   tip           [0..2]  the hints: 0 the start button, 1 the detergent choice, 2 the dial (Tip_1);
//                         each copy is tagged "Tip"
//   character     [1..3]  the customers (Character); each holds an object tagged "Hand" and its
//                         root is tagged "Character" (Buttons_1 tells it to leave)
//   cloud                 the speech cloud; its Cloud has mg1 set
//   cloudTip              the hint cloud with Symbol_1; tagged "Cloud", parts "Cloud1"/"Cloud2"
//                         with the clip "CloudScaleOut" (DestroyCloudTip)
//   basket                the basket with Basket_1, tagged "Basket", an Animation with "Slide"
//                         whose events call SwitchContent and then Destroy
//   content       [1..18] the laundry, each with Content_1, tagged "Content"
//   table                 the table with the bottles "Detergent1"-"Detergent3" (tag "Detergent")
//                         and their liquids "Liquid1"-"Liquid3"; its template is named "Table"
//                         (SetStep2 finds the copy as "Table(Clone)")
//   killParticles         the kill-particles object with KillParticles_1
//   mask                  the overlay of the wash, tagged "Mask", parts "Mask1"/"Mask2" with
//                         "FadeIn_B" and "FadeOut"
//   touch                 the dial's touch area: a collider tagged "Touch"
//   water                 the water in the drum, tagged "Water", with the clip "WaterOut"
//   fix                   an object placed at the origin when the wash begins
//   ui                    the wash gauge, tagged "UI", its turning part named "WashUI"
//   whoop         [0..2]  popups: 0 right detergent, 1 wrong detergent, 2 success
//   confetti      [0..1]  0 the level's own bursts, 1 the level ending's final burst (SpawnKit)
//   check                 the check mark of the level ending (SpawnKit)
// Copies made "at the template's own position" take the root position written in the template.
#include "shell/SpawnKit.h"

namespace sq {

class SpawnKit_1 final : public SpawnKit {
public:
    static void describe(ClassBuilder<SpawnKit_1>& c) {
        describeSpawnKit(c);
        c.field("tip", &SpawnKit_1::tip)
            .field("character", &SpawnKit_1::character)
            .field("cloud", &SpawnKit_1::cloud)
            .field("cloudTip", &SpawnKit_1::cloudTip)
            .field("basket", &SpawnKit_1::basket)
            .field("content", &SpawnKit_1::content)
            .field("table", &SpawnKit_1::table)
            .field("killParticles", &SpawnKit_1::killParticles)
            .field("mask", &SpawnKit_1::mask)
            .field("touch", &SpawnKit_1::touch)
            .field("water", &SpawnKit_1::water)
            .field("fix", &SpawnKit_1::fix)
            .field("ui", &SpawnKit_1::ui)
            .field("whoop", &SpawnKit_1::whoop);
    }

    std::vector<TemplateRef> tip;
    std::vector<TemplateRef> character;
    TemplateRef cloud;
    TemplateRef cloudTip;
    TemplateRef basket;
    std::vector<TemplateRef> content;
    TemplateRef table;
    TemplateRef killParticles;
    TemplateRef mask;
    TemplateRef touch;
    TemplateRef water;
    TemplateRef fix;
    TemplateRef ui;
    std::vector<TemplateRef> whoop;
};

} // namespace sq
