/*
 * Launches the whole game scene and checks the garage's catalogue: which items are locked, what
 * they cost, which one is equipped and what the counters say. Results are read from the stored
 * preferences and from the garage's slots in memory, since the two have to agree. A callback given
 * to the scene edits the store before the garage reads it, and two scenes on one store file stand
 * for a restart. Several tests write an item number into the preferences and then call a garage
 * handler, because the handlers take their item from there.
 */
#include "match/pref_keys.h"
#include "tests/career/gold_fixture.h"

#include <gtest/gtest.h>

#include <string>

using game::Customization;
using goldtest::GoldScene;
using SlotId = Customization::SlotId;
namespace keys = game::keys;

namespace {

// These words are joined into the lock keys, so their spelling is part of the stored format.
constexpr const char* kSides[] = {"Blue", "Red"};
constexpr const char* kKinds[] = {"Pivot", "Guard"};
constexpr SlotId kSlots[] = {SlotId::BluePivot, SlotId::BlueGuard, SlotId::RedPivot,
                             SlotId::RedGuard};

} // namespace

TEST(Catalogue, FirstLaunchSeedsTheLocksAndTheStartingGoldOfTheDevice) {
    // The starting gold depends on the platform alone; the locks are expected to be the same on
    // all four.
    struct Case {
        eng::Platform platform;
        int gold;
    } cases[] = {
        {eng::Platform::Android, 150},
        {eng::Platform::IPhone, 150},
        {eng::Platform::Editor, 1500000},
        {eng::Platform::Desktop, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gold);
        GoldScene s(c.platform);
        eng::Prefs& p = s.e.prefs();
        EXPECT_EQ(p.getInt(keys::firstLogin), 1);
        EXPECT_EQ(s.gold(), c.gold);
        EXPECT_TRUE(s.shownEverywhere(c.gold));
        EXPECT_GE(s.garage().goldBarLabels.size(), 6u);
        // A stored 0 means open and 1 means locked, so a new player owns item 0 of each kind on
        // each side and nothing else.
        for (const char* side : kSides)
            for (const char* kind : kKinds)
                for (int n = 0; n < Customization::kLockedItems; ++n)
                    ASSERT_EQ(p.getInt(keys::formalarLockStatus(side, kind, n)), n == 0 ? 0 : 1)
                        << side << kind << n;
        for (SlotId slot : kSlots) {
            EXPECT_FALSE(s.garage().isLocked(slot, 0));
            EXPECT_TRUE(s.garage().isLocked(slot, 1));
            EXPECT_EQ(p.getInt(s.garage().slot(slot).equippedKey), 0);
        }
    }
}

TEST(Catalogue, LaterLaunchesReadTheLocksFromTheKeys) {
    // The store outlives both scenes. The first is destroyed as soon as it is built, leaving a
    // seeded file for the second to open.
    goldtest::TempStore store;
    { GoldScene first(eng::Platform::Android, store.file()); }
    GoldScene next(eng::Platform::Android, store.file(), [](eng::Prefs& p) {
        p.setInt(keys::formalarLockStatus("Red", "Guard", 5), 0);
        p.setInt(keys::formalarLockStatus("Blue", "Pivot", 0), 2); // non-zero is locked
        p.setInt(keys::currentGold, 420);
    });
    // A second seeding on Android would have shown 150 here.
    EXPECT_EQ(next.gold(), 420); // no second seeding
    EXPECT_TRUE(next.shownEverywhere(420));
    // The slots are indexed in the order of kSlots: Red's guard is 3 and Blue's pivot is 0.
    // Opening item 5 in slot 3 must leave it locked in slot 2, so a launch reads each slot's own
    // key.
    const auto& g = next.garage();
    EXPECT_FALSE(g.slots[3].locked[5]);
    EXPECT_TRUE(g.slots[2].locked[5]);
    EXPECT_TRUE(g.slots[0].locked[0]);
    EXPECT_FALSE(g.slots[1].locked[0]);
}

TEST(Catalogue, BuyingAnItemUnlocksItInAllFourSlotsForGood) {
    goldtest::TempStore store;
    {
        GoldScene s(eng::Platform::Android, store.file());
        s.e.prefs().setInt(keys::siraRedPivot, 7);
        // This handler unlocks the number found under the slot's key and takes no payment: the 150
        // starting gold is below even item 1's price.
        s.garage().redpivot_StatusBuy();
        for (const auto& slot : s.garage().slots) EXPECT_FALSE(slot.locked[7]) << slot.kind;
        EXPECT_TRUE(s.garage().slots[0].locked[6]);
    }
    GoldScene again(eng::Platform::Android, store.file());
    for (const char* side : kSides)
        for (const char* kind : kKinds)
            EXPECT_EQ(again.e.prefs().getInt(keys::formalarLockStatus(side, kind, 7)), 0);
    for (const auto& slot : again.garage().slots) EXPECT_FALSE(slot.locked[7]) << slot.kind;
    // A number outside the lock range unlocks nothing.
    again.e.prefs().setInt(keys::siraBlueGuard, 40);
    again.garage().blueguard_StatusBuy();
    // Item 39 is the last one with a lock, so it would show an unlock that was clamped into the
    // range.
    EXPECT_EQ(again.e.prefs().getInt(keys::formalarLockStatus("Blue", "Guard", 39)), 1);
}

TEST(Catalogue, CountersReadTheItemOfTheSize) {
    GoldScene s;
    Customization& g = s.garage();
    int size = g.customizeRange;
    ASSERT_GE(size, 12);
    EXPECT_EQ(g.slot(SlotId::BluePivot).counterform->text, "1 / " + std::to_string(size));
    // Stored numbers count from 0 and the label from 1: with 12 items, storing 11 gives "12 / 12".
    // The key ending in 2 holds the browsed item, the one without it the equipped item.
    s.e.prefs().setInt(keys::siraBluePivot2, size - 1);
    g.sirabluepivot2();
    EXPECT_EQ(g.slot(SlotId::BluePivot).counterform->text,
              std::to_string(size) + " / " + std::to_string(size));
    s.e.prefs().setInt(keys::siraRedGuard2, 40); // outside the locks: the label stays
    g.siraredguard2();
    EXPECT_EQ(g.slot(SlotId::RedGuard).counterform->text, "1 / " + std::to_string(size));
}

TEST(Catalogue, NoPathEquipsALockedItem) {
    // A store naming a locked car as equipped (a purchase that never happened).
    GoldScene s(eng::Platform::Android, "", [](eng::Prefs& p) {
        // A first launch leaves this at 1, so the store passes for one already in use.
        p.setInt(keys::firstLogin, 1);
        for (const char* side : kSides)
            for (const char* kind : kKinds)
                for (int n = 0; n < Customization::kLockedItems; ++n)
                    p.setInt(keys::formalarLockStatus(side, kind, n), n == 0 ? 0 : 1);
        p.setInt(keys::siraRedPivot, 3);
        p.setInt(keys::siraBlueGuard, 2);
    });
    Customization& g = s.garage();
    // The launch itself falls back to item 0, before any garage button is used.
    EXPECT_EQ(s.e.prefs().getInt(keys::siraRedPivot), 0);
    EXPECT_EQ(s.e.prefs().getInt(keys::siraBlueGuard), 0);
    // The dummy has one child per item, and the child with the equipped number is the active one.
    const auto& redCar = g.slot(SlotId::RedPivot).dummy;
    EXPECT_TRUE(redCar->child(0)->activeSelf());
    EXPECT_FALSE(redCar->child(3)->activeSelf());
    EXPECT_FALSE(g.equip(SlotId::BluePivot, 5));
    EXPECT_FALSE(g.equip(SlotId::BluePivot, g.customizeRange));
    EXPECT_EQ(s.e.prefs().getInt(keys::siraBluePivot), 0);
    s.e.prefs().setInt(keys::siraBluePivot, 5);
    // Unlocking item 5 through Blue's slot opens it for Red too, which is why the next equip
    // succeeds.
    g.bluepivot_StatusBuy();
    EXPECT_TRUE(g.equip(SlotId::RedPivot, 5));
    g.redpivotStart();
    EXPECT_TRUE(redCar->child(5)->activeSelf());
}

TEST(Catalogue, PricesStartFreeAndClimb) {
    GoldScene s;
    const Customization& g = s.garage();
    EXPECT_EQ(g.price(0), 0);
    EXPECT_EQ(g.formaFiyatListesiGold[0], "FREE");
    // A first purchase after a few one-player wins (50 each) on top of the starting 150.
    EXPECT_LE(g.price(1), 150 + 5 * 50);
    // The climb is checked over every item with a lock, including those past customizeRange that
    // browsing does not reach.
    for (int n = 1; n < Customization::kLockedItems; ++n) {
        EXPECT_GT(g.price(n), g.price(n - 1));
        EXPECT_EQ(g.formaFiyatListesiGold[size_t(n)], std::to_string(g.price(n)));
    }
    EXPECT_GE(g.price(g.customizeRange - 1), 100 * 50); // the last car: a long-term goal
    EXPECT_EQ(g.price(Customization::kLockedItems), -1);
}

TEST(Catalogue, EveryPictureOfTheDriversExists) {
    GoldScene s;
    const Customization& g = s.garage();
    for (const auto* list :
         {&g.hairs, &g.hairs_outlines, &g.shirts, &g.shirts_outlines, &g.shoes}) {
        // An empty list would pass the loop below without checking a single file.
        EXPECT_GE(list->size(), 6u);
        for (const std::string& name : *list)
            EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(AXLE_SOURCE_DIR) / "assets" /
                                                "sprites" / (name + ".svg")))
                << name;
    }
    for (int n = 0; n < g.customizeRange; ++n)
        EXPECT_TRUE(
            std::filesystem::exists(std::filesystem::path(AXLE_SOURCE_DIR) / "assets" / "sprites" /
                                    ("car_body_red_" + std::to_string(n) + ".svg")))
            << n;
}
