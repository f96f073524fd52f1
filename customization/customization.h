#pragma once
// Customization on "MainObj": the garage's catalogue. Each side has two slots, its car (the
// pivot) and its guard (a skin colour); the items of a slot are numbered from 0, item 0 is
// free and every other one is locked until bought, and buying item n unlocks item n in all
// four slots. Each slot keeps an equipped item (used in matches) and a browsed one under
// their keys; the lock of every item is kept under its own key, seeded on the first launch
// together with the starting gold. The script shows the equipped items on the preview
// figures and the "n / size" counters. The screens that browse and buy come on top of it.

#include "match/pref_keys.h"
#include "platform/core/math.h"
#include "platform/core/script.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace eng {
class Label;
} // namespace eng

namespace game {

class MainScript;

class Customization : public eng::Script {
  public:
    /// Item numbers the store keeps locks for.
    static constexpr int kLockedItems = 40;

    enum class SlotId { BluePivot, BlueGuard, RedPivot, RedGuard };
    struct Slot {
        Slot(std::string_view side, std::string_view kind, std::string_view equippedKey,
             std::string_view browsedKey)
            : side(side), kind(kind), equippedKey(equippedKey), browsedKey(browsedKey) {}
        std::string_view side, kind; // as in the lock keys: "Blue"/"Red", "Pivot"/"Guard"
        std::string_view equippedKey, browsedKey;
        std::array<bool, kLockedItems> locked{};
        /// The skin parts tinted with the slot's colour, and the second list tinted alike.
        std::vector<eng::Ref<eng::GameObject>> tenParcalari, tenParcalariReal;
        /// The preview figure; a car's has one child per car model.
        eng::Ref<eng::GameObject> dummy;
        eng::Ref<eng::Label> counterform;
    };
    std::array<Slot, 4> slots{
        Slot{"Blue", "Pivot", keys::siraBluePivot, keys::siraBluePivot2},
        Slot{"Blue", "Guard", keys::siraBlueGuard, keys::siraBlueGuard2},
        Slot{"Red", "Pivot", keys::siraRedPivot, keys::siraRedPivot2},
        Slot{"Red", "Guard", keys::siraRedGuard, keys::siraRedGuard2},
    };
    Slot& slot(SlotId id) { return slots[static_cast<size_t>(id)]; }

    // ---- Scene data ----------------------------------------------------------------------
    /// The preview cars in the garage order; their number is the catalogue's size.
    std::vector<eng::Ref<eng::GameObject>> dummyCarListMain;
    /// Price of item n as shown and in gold; item 0 is free.
    std::vector<std::string> formaFiyatListesiGold;
    std::vector<int> formaFiyatListesiGoldint;
    /// Skin colour of item n of every slot.
    std::vector<eng::Color> tenrenkleri;
    /// The free pictures of the drivers.
    std::vector<std::string> hairs, hairs_outlines, shirts, shirts_outlines, shoes;
    /// Every label that shows the gold balance (menu, garage, fixture screen, gold panels).
    std::vector<eng::Ref<eng::Label>> goldBarLabels;
    /// Where the previews stand: the four figures, then the controller's further displays.
    std::vector<eng::Vec3> startDummyPositions = std::vector<eng::Vec3>(8);

    int customizeRange = 0;
    int sira_bluepivot = 0, sira_blueguard = 0, sira_redpivot = 0, sira_redguard = 0;
    /// "1" one player, "2" two players and computer against computer.
    std::string currentStartStatus;
    eng::Ref<MainScript> m;

    /// The lock of item n of the slot as the garage sees it; a number outside the catalogue
    /// is locked.
    bool isLocked(SlotId id, int item) const;
    /// The price in gold of item n, or -1 for a number outside the price list.
    int price(int item) const;
    /// Equips item n of the slot if it is in the catalogue and unlocked; a locked item is
    /// refused with a log line and nothing changes.
    bool equip(SlotId id, int item);

    /// Applies the stored match settings through the match controller.
    void startCheckSet();
    /// Timed routine: the first-launch seeding of locks and gold, or the loading of the locks.
    eng::Routine setet();

    void bluepivotStart() { applyPivot(SlotId::BluePivot); }
    void redpivotStart() { applyPivot(SlotId::RedPivot); }
    void blueguardStart() { applyGuard(SlotId::BlueGuard); }
    void redguardStart() { applyGuard(SlotId::RedGuard); }
    void sirabluepivot() { tintAndCount(SlotId::BluePivot); }
    void sirablueguard() { tintAndCount(SlotId::BlueGuard); }
    void siraredpivot() { tintAndCount(SlotId::RedPivot); }
    void siraredguard() { tintAndCount(SlotId::RedGuard); }
    void sirabluepivot2() { count(SlotId::BluePivot, browsed(SlotId::BluePivot)); }
    void sirablueguard2() { count(SlotId::BlueGuard, browsed(SlotId::BlueGuard)); }
    void siraredpivot2() { count(SlotId::RedPivot, browsed(SlotId::RedPivot)); }
    void siraredguard2() { count(SlotId::RedGuard, browsed(SlotId::RedGuard)); }
    void bluepivot_StatusBuy() { unlock(equipped(SlotId::BluePivot)); }
    void blueguard_StatusBuy() { unlock(equipped(SlotId::BlueGuard)); }
    void redpivot_StatusBuy() { unlock(equipped(SlotId::RedPivot)); }
    void redguard_StatusBuy() { unlock(equipped(SlotId::RedGuard)); }

  protected:
    void awake() override;
    void start() override;

  private:
    int equipped(SlotId id) const;
    int browsed(SlotId id) const;
    /// The equipped item, put back to item 0 (with a log line) when the store names one that
    /// is locked or outside the catalogue.
    int equippedOrFree(SlotId id);
    void applyPivot(SlotId id);
    void applyGuard(SlotId id);
    void tint(const Slot& s, int item);
    void tintAndCount(SlotId id);
    void count(SlotId id, int item);
    void unlock(int item);
    void seedFirstLaunch();
    void loadLocks();
};

} // namespace game
