#pragma once
// Customization on "MainObj": the garage's catalogue. Each side has two slots, its car (the
// pivot) and its guard (a skin colour); the items of a slot are numbered from 0, item 0 is
// free and every other one is locked until bought, and buying item n unlocks item n in all
// four slots. Each slot keeps an equipped item (used in matches) and a browsed one under
// their keys; the lock of every item is kept under its own key, seeded on the first launch
// together with the starting gold. The script shows the equipped items on the preview
// figures and the "n / size" counters.
//
// On top of the catalogue it runs the two panels a player passes before a match: the garage
// (blueCustPanel), with a tab per car, left/right browsing of each slot, the buy button and
// price of a locked item, cancel and confirm; and the match-settings panel with its pickers
// (power-ups, weather, arena, and the computer's level in a one-player match). The free hair,
// shirt and shoe pickers dress the drivers. The definition is split by topic: customization.cpp
// (catalogue), customization_garage.cpp (garage panel and purchase), customization_settings.cpp
// (match-settings panel and pickers), customization_outfits.cpp (hair, shirt and shoes).
//
// Only a purchase equips a locked item, and it takes the gold, equips the item and clears its
// lock keys in one store transaction; every other way out of the garage (a tab switch, the
// confirm by button or key) puts a browsed locked item back to the equipped one.

#include "match/pref_keys.h"
#include "platform/core/math.h"
#include "platform/core/script.h"
#include "platform/tweens/ease.h"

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
        /// The garage's arrow pair of the slot ("bluepivotChangeArrows" and so on), its buy
        /// button ("BUYCURRENTFORMbluepivot") and the price beside it
        /// ("priceBUYCURRENTFORMbluepivot").
        eng::Ref<eng::GameObject> changeArrows, buyButton;
        eng::Ref<eng::Label> buyPrice;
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

    // ---- The garage and match-settings panels (scene data) ----------------------------
    /// The two labels of each picker: power-ups, weather, arena, the computer's level.
    std::vector<eng::Ref<eng::Label>> powerUpTexts, weatherTexts, backgroundTexts, cpuLevelTexts;
    /// The computer-level picker, shown only for a one-player match.
    eng::Ref<eng::GameObject> cpuLevelPicker;
    /// Shapes of the match-settings panel's move in and out.
    eng::AnimationCurve easeCurveIn, easeCurveOut;
    /// The button leading on from the garage in a one-player match, and in the others.
    eng::Ref<eng::GameObject> _1playerStartButton, _2playersStartButton;
    eng::Ref<eng::GameObject> blueCustPanel, bluepivotTab, redpivotTab;
    /// The panel's four title labels.
    std::vector<eng::Ref<eng::Label>> customizemainlabels;
    eng::Ref<eng::GameObject> BackgroundBlue, BackgroundRed, MatchSettingsPanel;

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

    // ---- The garage panel (customization_garage.cpp) -----------------------------------
    /// Opens the garage on the tab of "sira_customizePanel" and offers the Blue car's tab only
    /// for the two-car flows (2 and 3).
    void openCustomize();
    void redpivot() { showTab(SlotId::RedPivot); }
    void redguard() { showTab(SlotId::RedGuard); }
    void bluepivot() { showTab(SlotId::BluePivot); }
    void blueguard() { showTab(SlotId::BlueGuard); }
    /// Every slot: an unlocked browsed item is equipped, a locked one goes back to the equipped.
    void formakontrol();
    void bluepivotRight() { browse(SlotId::BluePivot, +1); }
    void bluepivotLeft() { browse(SlotId::BluePivot, -1); }
    void blueguardRight() { browse(SlotId::BlueGuard, +1); }
    void blueguardLeft() { browse(SlotId::BlueGuard, -1); }
    void redpivotRight() { browse(SlotId::RedPivot, +1); }
    void redpivotLeft() { browse(SlotId::RedPivot, -1); }
    void redguardRight() { browse(SlotId::RedGuard, +1); }
    void redguardLeft() { browse(SlotId::RedGuard, -1); }
    /// Buys the slot's browsed item: gold taken, item equipped and unlocked in all four slots
    /// at once, or with too little gold the not-enough-gold panel and nothing changes.
    void BuyFormbluepivot() { buy(SlotId::BluePivot); }
    void BuyFormblueguard() { buy(SlotId::BlueGuard); }
    void BuyFormredpivot() { buy(SlotId::RedPivot); }
    void BuyFormredguard() { buy(SlotId::RedGuard); }
    /// Leaves the garage without confirming; the menu comes back.
    void closeCustomize();
    /// Confirms the browsed items that are owned and leaves the garage.
    void successcloseCustomize();
    eng::Routine closeCustomizenum();
    eng::Routine successCloseCustomizenum();

    // ---- The match-settings panel (customization_settings.cpp) --------------------------
    void MatchSettingsPanelPanelIn();
    void MatchSettingsPanelPanelOut();
    void powerUpButtonRight() { togglePowerUps(); }
    void powerUpButtonLeft() { togglePowerUps(); }
    void WeatherButtonRight() { stepWeather(+1); }
    void WeatherButtonLeft() { stepWeather(-1); }
    void backgroundButtonRight() { stepArena(+1); }
    void backgroundButtonLeft() { stepArena(-1); }
    void cpuLevelButtonRight() { stepCpuLevel(+1); }
    void cpuLevelButtonLeft() { stepCpuLevel(-1); }
    /// Shows the stored settings on the pickers' labels; a value outside a picker's range
    /// leaves its labels as they are.
    void showMatchSettings();
    void RedCustomPanelIn() { sidePanel(Team::Red, true); }
    void RedCustomPanelOut() { sidePanel(Team::Red, false); }
    void BlueCustomPanelIn() { sidePanel(Team::Blue, true); }
    void BlueCustomPanelOut() { sidePanel(Team::Blue, false); }

    // ---- Hair, shirt and shoes (customization_outfits.cpp) -------------------------------
    enum class Outfit { RedHair, BlueHair, RedShirt, BlueShirt, RedShoes, BlueShoes };
    void redHairChangeRightButton() { stepOutfit(Outfit::RedHair, +1); }
    void redHairChangeLeftButton() { stepOutfit(Outfit::RedHair, -1); }
    void blueHairChangeRightButton() { stepOutfit(Outfit::BlueHair, +1); }
    void blueHairChangeLeftButton() { stepOutfit(Outfit::BlueHair, -1); }
    void redShirtChangeRightButton() { stepOutfit(Outfit::RedShirt, +1); }
    void redShirtChangeLeftButton() { stepOutfit(Outfit::RedShirt, -1); }
    void blueShirtChangeRightButton() { stepOutfit(Outfit::BlueShirt, +1); }
    void blueShirtChangeLeftButton() { stepOutfit(Outfit::BlueShirt, -1); }
    void redShoesChangeRightButton() { stepOutfit(Outfit::RedShoes, +1); }
    void redShoesChangeLeftButton() { stepOutfit(Outfit::RedShoes, -1); }
    void blueShoesChangeRightButton() { stepOutfit(Outfit::BlueShoes, +1); }
    void blueShoesChangeLeftButton() { stepOutfit(Outfit::BlueShoes, -1); }
    /// Dresses every driver in the six stored pictures.
    void StartOutfitControl();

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
    void registerHandlers();
    void registerBackKeyRows();

    // The garage.
    void showTab(SlotId id);
    void browse(SlotId id, int step);
    void buy(SlotId id);
    /// A locked item browsed in the slot shows its buy button and price instead of the start
    /// button; an owned one the start button.
    void showBuyOrStart(SlotId id, int item);
    void hideBuyButtons();
    /// The start button of the flow: the one-player button for "1", the other otherwise.
    void showStartButton();
    /// The fields and previews from the equipped keys again.
    void refresh();
    /// The slot's browsed item, equipped if owned, else put back to the equipped one.
    void settle(SlotId id);
    void showModel(SlotId id, int item);
    void fadeGarage(float alpha);

    // Match settings.
    enum class Team { Blue, Red };
    void togglePowerUps();
    void stepWeather(int step);
    void stepArena(int step);
    void stepCpuLevel(int step);
    void sidePanel(Team team, bool in);

    // Outfits.
    void stepOutfit(Outfit outfit, int step);
    void dress(Outfit outfit, int picture);
};

} // namespace game
