// The drivers' free hair, shirt and shoe pickers on the garage's figures: each steps its side's
// stored picture with wrap-around and dresses the figure; a stored number past the list starts
// again from the first picture; the garage shows the stored pictures when it opens.

#include "tests/customization/garage_fixture.h"

#include <string>

using garagetest::GarageScene;
namespace keys = game::keys;

namespace {

// A missing object and an object without a UiSprite both give "(none)", which matches no expected
// picture, so the test reports the mismatch instead of dereferencing null.
std::string pictureOf(GarageScene& s, std::string_view name) {
    eng::GameObject* o = s.find(name);
    auto* look = o ? o->getComponent<eng::UiSprite>() : nullptr;
    return look ? look->sprite : "(none)";
}

} // namespace

// The numbers run 0 to 5 for shirts and shoes: left from shirt 0 gives 5, right from shoes 5 gives
// 0. The row that stores shirt 40 covers a number past the list: it counts as 0, so one step right
// gives 1, not 41. Outlines and both shoes are listed as parts of their own because they must
// change together with the main picture.
TEST(Outfits, PickersStepWrapAndDressTheDriver) {
    struct Case {
        const char* menuButton;
        const char* button;
        std::string_view key;
        int before, after;
        std::vector<std::pair<const char*, const char*>> wears;
    } cases[] = {
        {"onePlayerButton",
         "redHairRightButton",
         keys::red1hair,
         0,
         1,
         {{"DummyRedHair", "hair_1"}, {"DummyRedHairOutline", "hair_outline_1"}}},
        {"onePlayerButton",
         "redShirtLeftButton",
         keys::red1shirt,
         0,
         5,
         {{"REDCustomizeDummy", "shirt_5"}, {"REDCustomizeDummyShirtOutline", "shirt_outline_5"}}},
        {"onePlayerButton",
         "redShoesRightButton",
         keys::red1shoes,
         5,
         0,
         {{"REDCustomizeDummyShoes1", "shoes_0"}, {"REDCustomizeDummyShoes2", "shoes_0"}}},
        {"twoPlayersButton",
         "blueHairLeftButton",
         keys::blue1hair,
         3,
         2,
         {{"DummyBlueHair", "hair_2"}}},
        {"twoPlayersButton",
         "blueShirtRightButton",
         keys::blue1shirt,
         40,
         1,
         {{"BLUECustomizeDummy", "shirt_1"}}},
        {"twoPlayersButton",
         "blueShoesLeftButton",
         keys::blue1shoes,
         1,
         0,
         {{"BLUECustomizeDummyShoes2", "shoes_0"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // The number is stored before the garage opens, so the tap steps from it and not from a
        // default.
        GarageScene s([&](eng::Prefs& p) { p.setInt(c.key, c.before); });
        s.open(c.menuButton);
        ASSERT_TRUE(s.tap(c.button));
        EXPECT_EQ(s.key(c.key), c.after);
        for (const auto& [part, picture] : c.wears) EXPECT_EQ(pictureOf(s, part), picture) << part;
    }
}

// Nothing is tapped here, so the pictures can only come from opening the garage. The three numbers
// differ, which would reveal a part dressed from another part's key.
TEST(Outfits, TheGarageOpensWithTheStoredPictures) {
    GarageScene s([](eng::Prefs& p) {
        p.setInt(keys::red1hair, 4);
        p.setInt(keys::red1shirt, 2);
        p.setInt(keys::red1shoes, 3);
    });
    s.open();
    EXPECT_EQ(pictureOf(s, "DummyRedHair"), "hair_4");
    EXPECT_EQ(pictureOf(s, "REDCustomizeDummy"), "shirt_2");
    EXPECT_EQ(pictureOf(s, "REDCustomizeDummyShoes1"), "shoes_3");
}
