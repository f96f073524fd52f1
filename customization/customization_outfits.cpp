// Customization: the drivers' free hair, shirt and shoe pictures. Each side keeps the number of
// its picture of each kind; a picker steps it with wrap-around and puts the picture (and its
// outline) on every driver of the side, the match's by tag and the garage's by name.

#include "customization/customization.h"

#include "platform/core/scene.h"
#include "platform/render/render.h"
#include "platform/store/prefs.h"
#include "platform/ui/widgets.h"

#include <array>
#include <string>
#include <string_view>

namespace game {

namespace {

using Pictures = std::vector<std::string> Customization::*;

/// One picture list and where it goes: the first active object of each tag, and the objects
/// of each name. Empty entries stand for nothing.
struct Wearers {
    Pictures pictures = nullptr;
    std::array<std::string_view, 4> tags{};
    std::array<std::string_view, 2> names{};
};

struct OutfitDesc {
    Customization::Outfit outfit;
    std::string_view key;
    Wearers look, outline;
};

const OutfitDesc kOutfits[] = {
    {Customization::Outfit::RedHair,
     keys::red1hair,
     {&Customization::hairs, {"red1Hair", "red2Hair"}, {"DummyRedHair"}},
     {&Customization::hairs_outlines,
      {"red1HairOutline", "red2HairOutline"},
      {"DummyRedHairOutline"}}},
    {Customization::Outfit::BlueHair,
     keys::blue1hair,
     {&Customization::hairs, {"blue1Hair", "blue2Hair"}, {"DummyBlueHair"}},
     {&Customization::hairs_outlines,
      {"blue1HairOutline", "blue2HairOutline"},
      {"DummyBlueHairOutline"}}},
    {Customization::Outfit::RedShirt,
     keys::red1shirt,
     {&Customization::shirts, {"red1Shirt", "red2Shirt"}, {"REDCustomizeDummy"}},
     {&Customization::shirts_outlines,
      {"red1ShirtOutline", "red2ShirtOutline"},
      {"REDCustomizeDummyShirtOutline"}}},
    {Customization::Outfit::BlueShirt,
     keys::blue1shirt,
     {&Customization::shirts, {"blue1Shirt", "blue2Shirt"}, {"BLUECustomizeDummy"}},
     {&Customization::shirts_outlines,
      {"blue1ShirtOutline", "blue2ShirtOutline"},
      {"BLUECustomizeDummyShirtOutline"}}},
    {Customization::Outfit::RedShoes,
     keys::red1shoes,
     {&Customization::shoes,
      {"red1Shoes1", "red1Shoes2", "red2Shoes1", "red2Shoes2"},
      {"REDCustomizeDummyShoes1", "REDCustomizeDummyShoes2"}},
     {}},
    {Customization::Outfit::BlueShoes,
     keys::blue1shoes,
     {&Customization::shoes,
      {"blue1Shoes1", "blue1Shoes2", "blue2Shoes1", "blue2Shoes2"},
      {"BLUECustomizeDummyShoes1", "BLUECustomizeDummyShoes2"}},
     {}},
};

const OutfitDesc& descOf(Customization::Outfit outfit) {
    for (const OutfitDesc& d : kOutfits)
        if (d.outfit == outfit) return d;
    return kOutfits[0];
}

void wear(eng::GameObject* o, const std::string& picture) {
    if (!o) return;
    if (auto* r = o->getComponent<eng::SpriteRenderer>()) r->sprite = picture;
    if (auto* s = o->getComponent<eng::UiSprite>()) s->sprite = picture;
}

} // namespace

void Customization::stepOutfit(Outfit outfit, int step) {
    const OutfitDesc& d = descOf(outfit);
    const int count = static_cast<int>((this->*d.look.pictures).size());
    if (count == 0) return;
    int stored = prefs().getInt(d.key);
    // A stored number past the list starts again from the first picture.
    if (stored < 0 || stored >= count) stored = 0;
    int next = (stored + step % count + count) % count;
    prefs().setInt(d.key, next);
    dress(outfit, next);
}

void Customization::dress(Outfit outfit, int picture) {
    const OutfitDesc& d = descOf(outfit);
    for (const Wearers* w : {&d.look, &d.outline}) {
        if (!w->pictures) continue;
        const auto& list = this->*w->pictures;
        if (picture < 0 || picture >= static_cast<int>(list.size())) continue;
        const std::string& p = list[static_cast<size_t>(picture)];
        for (std::string_view tag : w->tags)
            if (!tag.empty()) wear(scene().findWithTag(tag), p);
        for (std::string_view name : w->names)
            if (!name.empty()) wear(find(name), p);
    }
}

void Customization::StartOutfitControl() {
    for (const OutfitDesc& d : kOutfits) dress(d.outfit, prefs().getInt(d.key));
}

} // namespace game
