// Customization: the garage panel. Tabs, browsing, the equip check, the purchase, cancel and
// confirm.

#include "customization/customization.h"

#include "field/effect_controller.h"
#include "match/main_script.h"
#include "platform/store/prefs.h"
#include "platform/tweens/tweens.h"
#include "platform/ui/widgets.h"
#include "scene/contract.h"

#include <string>

namespace game {

namespace {

// Works on two stored numbers per slot, the browsed item and the equipped one; browsing changes
// only the browsed number and the preview. settle() brings the two together, equipping an owned
// item and dropping a locked one, and runs for all four slots on a tab change and on confirm.
// buy() is the other way an item becomes equipped. Both closing routines end by switching off the
// same panel, so opening stops both and starting one stops the other.
constexpr float kGarageFade = 0.2f;
constexpr double kGarageCloseWait = 0.2;

bool redSide(Customization::SlotId id) {
    return id == Customization::SlotId::RedPivot || id == Customization::SlotId::RedGuard;
}

bool isPivot(Customization::SlotId id) {
    return id == Customization::SlotId::BluePivot || id == Customization::SlotId::RedPivot;
}

void setActive(const eng::Ref<eng::GameObject>& o, bool on) {
    if (o) o->setActive(on);
}

struct TabDesc {
    Customization::SlotId slot;
    const char* title;
    int panel; // "sira_customizePanel"
};
// Entries stand in the order of their panel numbers, because openCustomize() uses the stored
// number as an index here while showTab() stores the entry's own panel. Stored 2 must lead to
// BluePivot, whose panel is 2.
constexpr TabDesc kTabs[] = {
    {Customization::SlotId::RedPivot, "red car", 0},
    {Customization::SlotId::RedGuard, "GUARD", 1},
    {Customization::SlotId::BluePivot, "blue car", 2},
    {Customization::SlotId::BlueGuard, "GUARD", 3},
};

const TabDesc& tabOf(Customization::SlotId id) {
    for (const TabDesc& t : kTabs)
        if (t.slot == id) return t;
    return kTabs[0];
}

} // namespace

void Customization::openCustomize() {
    if (!m) return;
    m->redCostimizeEnable = true;
    // A close still fading out must not put away the garage it is opened again over.
    stopRoutines("closeCustomizenum");
    stopRoutines("successCloseCustomizenum");
    if (blueCustPanel) {
        blueCustPanel->setActive(true);
        fadeGarage(1);
    }
    StartOutfitControl();
    int panel = prefs().getInt(keys::siraCustomizePanel);
    if (panel < 0 || panel >= static_cast<int>(std::size(kTabs))) return;
    showTab(kTabs[static_cast<size_t>(panel)].slot);
    setActive(redpivotTab, true);
    setActive(bluepivotTab, panel >= 2);
}

// Changing tabs also commits: formakontrol() comes first, so an owned item browsed on the old tab
// is equipped before the new tab appears.
void Customization::showTab(SlotId id) {
    formakontrol();
    const bool red = redSide(id);
    // The tab's side stands in the showroom: its car and its driver.
    setActive(slot(SlotId::BluePivot).dummy, !red);
    setActive(slot(SlotId::BlueGuard).dummy, !red);
    setActive(slot(SlotId::RedPivot).dummy, red);
    setActive(slot(SlotId::RedGuard).dummy, red);
    for (Slot& s : slots) {
        // Slots are matched by address, which works because slot() gives a reference into slots,
        // not a copy.
        bool shown = &s == &slot(id);
        setActive(s.changeArrows, shown);
        if (s.counterform) s.counterform->gameObject().setActive(shown);
    }
    const TabDesc& tab = tabOf(id);
    for (const auto& label : customizemainlabels)
        if (label) label->text = tab.title;
    setActive(BackgroundRed, red);
    setActive(BackgroundBlue, !red);
    prefs().setInt(keys::siraCustomizePanel, tab.panel);
}

void Customization::formakontrol() {
    for (SlotId id : {SlotId::BluePivot, SlotId::BlueGuard, SlotId::RedPivot, SlotId::RedGuard})
        settle(id);
    hideBuyButtons();
    showStartButton();
}

// With 2 equipped and 5 browsed, an owned 5 is stored as equipped, while a locked 5 puts the
// browsed number back to 2. refresh() reads the equipped items, so a new one has to be stored
// before it runs.
void Customization::settle(SlotId id) {
    const Slot& s = slot(id);
    int item = browsed(id);
    if (isLocked(id, item)) {
        refresh();
        prefs().setInt(s.browsedKey, equipped(id));
    } else {
        prefs().setInt(s.equippedKey, item);
        refresh();
    }
}

void Customization::refresh() {
    sira_bluepivot = equipped(SlotId::BluePivot);
    sira_blueguard = equipped(SlotId::BlueGuard);
    sira_redpivot = equipped(SlotId::RedPivot);
    sira_redguard = equipped(SlotId::RedGuard);
    bluepivotStart();
    blueguardStart();
    redpivotStart();
    redguardStart();
}

void Customization::browse(SlotId id, int step) {
    if (customizeRange <= 0) return;
    int item = browsed(id);
    // A stored number outside the catalogue starts again from the first item.
    if (item < 0 || item >= customizeRange) item = 0;
    // The remainder keeps the sign of step, so the range is added before the last remainder to
    // avoid a negative index: with 10 items, item 0 and step -1 give (0 - 1 + 10) % 10 = 9.
    item = (item + step % customizeRange + customizeRange) % customizeRange;
    prefs().setInt(slot(id).browsedKey, item);
    if (isPivot(id))
        showModel(id, item);
    else
        tint(slot(id), item);
    showBuyOrStart(id, item);
    count(id, item);
}

// Child i of the dummy is the model of item i, so the children must follow the catalogue's order.
// Children past customizeRange keep their state.
void Customization::showModel(SlotId id, int item) {
    const auto& dummy = slot(id).dummy;
    if (!dummy) return;
    for (int i = 0; i < customizeRange && i < static_cast<int>(dummy->childCount()); ++i)
        dummy->child(static_cast<size_t>(i))->setActive(i == item);
}

void Customization::showBuyOrStart(SlotId id, int item) {
    if (!isLocked(id, item)) {
        hideBuyButtons();
        showStartButton();
        return;
    }
    setActive(_1playerStartButton, false);
    setActive(_2playersStartButton, false);
    for (Slot& s : slots) setActive(s.buyButton, &s == &slot(id));
    const auto& label = slot(id).buyPrice;
    if (label && item < static_cast<int>(formaFiyatListesiGold.size()))
        label->text = formaFiyatListesiGold[static_cast<size_t>(item)];
}

void Customization::hideBuyButtons() {
    for (Slot& s : slots) setActive(s.buyButton, false);
}

void Customization::showStartButton() {
    bool onePlayer = currentStartStatus == "1";
    setActive(_1playerStartButton, onePlayer);
    setActive(_2playersStartButton, !onePlayer);
}

void Customization::buy(SlotId id) {
    Slot& s = slot(id);
    const int item = browsed(id);
    if (!m || item < 0 || item >= customizeRange || item >= kLockedItems) return;
    if (!s.locked[static_cast<size_t>(item)]) {
        log("garage: item " + std::to_string(item) + " is owned already");
        return showBuyOrStart(id, item);
    }
    const int cost = price(item);
    if (cost < 0) return log("garage: item " + std::to_string(item) + " has no price");
    // A balance equal to the price is enough: 500 gold buys an item at 500, while 499 opens the
    // form and leaves without storing anything.
    if (m->wallet().balance() < cost) {
        log("no money");
        m->insuffGold_formOpen();
        return;
    }
    log("buy with gold");
    if (auto* fx = findScript<effectController>(obj::kEffectSource)) fx->coin_spending();
    // Gold, the equipped item and the lock keys reach the store together or not at all.
    {
        eng::Prefs::Transaction purchase(prefs());
        // A refused debit skips both the equipping and the unlocking. All three changes must stay
        // inside this block, where the transaction is alive.
        if (m->wallet().debit(cost)) {
            prefs().setInt(s.equippedKey, item);
            unlock(item);
        }
    }
    hideBuyButtons();
    showStartButton();
}

void Customization::closeCustomize() {
    if (m) m->redCostimizeEnable = false;
    stopRoutines("successCloseCustomizenum");
    startRoutine("closeCustomizenum", closeCustomizenum());
}

eng::Routine Customization::closeCustomizenum() {
    hideBuyButtons();
    // The equipped items are shown again; the browsed keys are overwritten when it opens.
    sirabluepivot();
    siraredpivot();
    fadeGarage(0);
    for (const Slot& s : slots) setActive(s.dummy, false);
    setActive(redpivotTab, false);
    setActive(bluepivotTab, false);
    // The wait is as long as kGarageFade; a shorter one would switch the panel off in mid-fade.
    // Reopening during the wait stops the routine here, so neither the switch-off nor the reset
    // below happens.
    co_await eng::waitSeconds(kGarageCloseWait);
    setActive(blueCustPanel, false);
    if (m) m->resetAllVariablesForQuit();
}

void Customization::successcloseCustomize() {
    if (m) m->redCostimizeEnable = false;
    stopRoutines("closeCustomizenum");
    startRoutine("successCloseCustomizenum", successCloseCustomizenum());
}

// Unlike the cancel routine, this one does not call resetAllVariablesForQuit(). Choices are
// settled before the wait, so stopping it during the fade skips only the switching off of the
// panel.
eng::Routine Customization::successCloseCustomizenum() {
    hideBuyButtons();
    // Owned browsed items are equipped; a locked one goes back to the equipped item, however
    // the confirm came (the ready button, the confirm key while a buy button shows).
    for (SlotId id : {SlotId::BluePivot, SlotId::BlueGuard, SlotId::RedPivot, SlotId::RedGuard})
        settle(id);
    fadeGarage(0);
    for (const Slot& s : slots) setActive(s.dummy, false);
    setActive(redpivotTab, false);
    setActive(bluepivotTab, false);
    co_await eng::waitSeconds(kGarageCloseWait);
    setActive(blueCustPanel, false);
}

// Changes only the opacity, so callers switch the panel on before fading in and off after fading
// out. Without a panel or its widget nothing happens.
void Customization::fadeGarage(float alpha) {
    if (auto* w = blueCustPanel ? blueCustPanel->getComponent<eng::Widget>() : nullptr)
        tweens().fade(*w, alpha, kGarageFade);
}

} // namespace game
