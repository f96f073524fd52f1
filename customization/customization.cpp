/*
 * Loads the lock flags and equipped item numbers from the preferences at startup and shows them on
 * the preview figures and counters. awake sizes the catalogue and registers the button and
 * back-key handlers; start then fills the locks through setet and applies the four slots. The
 * preferences hold the lasting state, while each slot's locked array mirrors its lock keys, so
 * code that changes a lock writes both. Reads of an equipped item go to the store each time, which
 * lets a correction made by equippedOrFree reach the tint and counter steps that follow it.
 */
#include "customization/customization.h"

#include "match/back_key_router.h"
#include "match/main_script.h"
#include "platform/core/app.h"
#include "platform/render/render.h"
#include "platform/store/prefs.h"
#include "platform/ui/ui.h"
#include "platform/ui/widgets.h"
#include "scene/contract.h"

#include <string>

namespace game {

namespace {

constexpr double kSetetWait = 0.1;
constexpr int kPhoneStartGold = 150;
constexpr int kEditorStartGold = 1'500'000;

// Guards the fixed lock arrays: 0 to 39 are valid indexes, while -1 and 40 are not. The
// catalogue's own size is a separate limit, tested in isLocked.
bool inLockRange(int item) {
    return item >= 0 && item < Customization::kLockedItems;
}

/// The gold a first launch starts with on this kind of device; none on a desktop.
int startingGold(eng::Platform platform) {
    // With no default case, a compiler can warn when a platform is added to the enum; the return
    // after the switch covers a value that matches no case.
    switch (platform) {
    case eng::Platform::Android:
    case eng::Platform::IPhone:
        return kPhoneStartGold;
    case eng::Platform::Editor:
        return kEditorStartGold;
    case eng::Platform::Desktop:
        return 0;
    }
    return 0;
}

} // namespace

// customizeRange has to be set before anything asks isLocked, because at 0 every item, even item
// 0, counts as locked.
void Customization::awake() {
    m = gameObject().getComponent<MainScript>();
    customizeRange = static_cast<int>(dummyCarListMain.size());
    registerHandlers();
    registerBackKeyRows();
}

void Customization::registerHandlers() {
    struct Entry {
        std::string_view name;
        void (Customization::*action)();
    };
    // Each entry pairs a handler name with a member function, so an action listed here must take
    // no arguments and return void. The loop below wraps each one in a lambda that calls it on
    // this object.
    static constexpr Entry kHandlers[] = {
        {handler::kOpenCustomize, &Customization::openCustomize},
        {handler::kSuccessCloseCustomize, &Customization::successcloseCustomize},
        {handler::kCloseCustomize, &Customization::closeCustomize},
        {handler::kMatchSettingsPanelIn, &Customization::MatchSettingsPanelPanelIn},
        {handler::kMatchSettingsPanelOut, &Customization::MatchSettingsPanelPanelOut},
        {handler::kRedpivotTab, &Customization::redpivot},
        {handler::kBluepivotTab, &Customization::bluepivot},
        {handler::kRedguardTab, &Customization::redguard},
        {handler::kBlueguardTab, &Customization::blueguard},
        {handler::kBluepivotRight, &Customization::bluepivotRight},
        {handler::kBluepivotLeft, &Customization::bluepivotLeft},
        {handler::kBlueguardRight, &Customization::blueguardRight},
        {handler::kBlueguardLeft, &Customization::blueguardLeft},
        {handler::kRedpivotRight, &Customization::redpivotRight},
        {handler::kRedpivotLeft, &Customization::redpivotLeft},
        {handler::kRedguardRight, &Customization::redguardRight},
        {handler::kRedguardLeft, &Customization::redguardLeft},
        {handler::kBuyFormbluepivot, &Customization::BuyFormbluepivot},
        {handler::kBuyFormblueguard, &Customization::BuyFormblueguard},
        {handler::kBuyFormredpivot, &Customization::BuyFormredpivot},
        {handler::kBuyFormredguard, &Customization::BuyFormredguard},
        {handler::kPowerUpButtonRight, &Customization::powerUpButtonRight},
        {handler::kPowerUpButtonLeft, &Customization::powerUpButtonLeft},
        {handler::kWeatherButtonRight, &Customization::WeatherButtonRight},
        {handler::kWeatherButtonLeft, &Customization::WeatherButtonLeft},
        {handler::kBackgroundButtonRight, &Customization::backgroundButtonRight},
        {handler::kBackgroundButtonLeft, &Customization::backgroundButtonLeft},
        {handler::kCpuLevelButtonRight, &Customization::cpuLevelButtonRight},
        {handler::kCpuLevelButtonLeft, &Customization::cpuLevelButtonLeft},
        {handler::kRedHairRight, &Customization::redHairChangeRightButton},
        {handler::kRedHairLeft, &Customization::redHairChangeLeftButton},
        {handler::kBlueHairRight, &Customization::blueHairChangeRightButton},
        {handler::kBlueHairLeft, &Customization::blueHairChangeLeftButton},
        {handler::kRedShirtRight, &Customization::redShirtChangeRightButton},
        {handler::kRedShirtLeft, &Customization::redShirtChangeLeftButton},
        {handler::kBlueShirtRight, &Customization::blueShirtChangeRightButton},
        {handler::kBlueShirtLeft, &Customization::blueShirtChangeLeftButton},
        {handler::kRedShoesRight, &Customization::redShoesChangeRightButton},
        {handler::kRedShoesLeft, &Customization::redShoesChangeLeftButton},
        {handler::kBlueShoesRight, &Customization::blueShoesChangeRightButton},
        {handler::kBlueShoesLeft, &Customization::blueShoesChangeLeftButton},
    };
    for (const Entry& e : kHandlers)
        ui().registerHandler(
            std::string(e.name), [this, a = e.action] { (this->*a)(); }, *this);
}

// The router is reached through the MainScript, so without one no row is added.
void Customization::registerBackKeyRows() {
    if (!m) return;
    // The back key presses the garage's close button, the confirm key its ready button (which
    // the menu answers: the garage closes and the match settings come in).
    m->backKeys().add({backkey::kCustomize, [this] { return m && m->redCostimizeEnable; },
                       [this] { ui().call(handler::kCloseCustomize); },
                       [this] { ui().call(handler::kReadyToGoMatchSettingsScreen); }},
                      *this);
    // From the match settings the way back to the garage is the menu's, which knows the flow.
}

// The order matters: applyPivot and applyGuard consult the locks that setet loads or seeds, and a
// slot's array starts out all unlocked. Applied too early, a stored item that is not owned would
// pass as owned.
void Customization::start() {
    startRoutine("setet", setet());
    startCheckSet();
    sira_bluepivot = prefs().getInt(keys::siraBluePivot);
    sira_redpivot = prefs().getInt(keys::siraRedPivot);
    bluepivotStart();
    blueguardStart();
    redpivotStart();
    redguardStart();
    // Slots 0 and 2 are the two cars; entries 1 and 3, the guards, are not written here. The
    // controller's displays go to entries 4 to 7, so the loop stops after four even if its list is
    // longer, and an empty reference leaves its entry as it was.
    for (size_t i : {size_t(0), size_t(2)})
        if (slots[i].dummy) startDummyPositions[i] = slots[i].dummy->position();
    if (m)
        for (size_t i = 0; i < m->wallet().dummiesForMPEnd.size() && 4 + i < 8; ++i)
            if (auto& d = m->wallet().dummiesForMPEnd[i])
                startDummyPositions[4 + i] = d->position();
}

void Customization::startCheckSet() {
    if (!m) return;
    m->matchSettingsInitialize();
    m->matchSettingsBGinit();
}

// A zero firstLogin means the locks were never seeded, so reading them would be pointless; the
// seeding branch fills both the store and the arrays itself. All the work comes before the single
// wait, and nothing follows it.
eng::Routine Customization::setet() {
    showMatchSettings();
    prefs().setInt(keys::siraCustomizePanel, 0);
    if (prefs().getInt(keys::firstLogin) != 0) {
        if (m) m->wallet().refreshLabels();
        loadLocks();
    } else {
        seedFirstLaunch();
    }
    co_await eng::waitSeconds(kSetetWait);
}

void Customization::loadLocks() {
    for (Slot& s : slots)
        for (int n = 0; n < kLockedItems; ++n)
            s.locked[n] = prefs().getInt(keys::formalarLockStatus(s.side, s.kind, n)) != 0;
}

void Customization::seedFirstLaunch() {
    for (Slot& s : slots)
        for (int n = 0; n < kLockedItems; ++n) {
            // Stored as 0 for open and 1 for locked, so item 0 starts open and items 1 to 39
            // locked in all four slots, whatever the catalogue's size.
            prefs().setInt(keys::formalarLockStatus(s.side, s.kind, n), n == 0 ? 0 : 1);
            s.locked[n] = n != 0;
        }
    if (m) {
        // A zero amount, as on a desktop, skips the credit, but the labels are still refreshed.
        if (int gold = startingGold(app().platform())) m->wallet().credit(gold);
        m->wallet().refreshLabels();
    }
    // Later starts see this flag and load the locks, so purchases are not locked again and the
    // starting gold is not credited twice.
    prefs().setInt(keys::firstLogin, 1);
}

// Both limits apply: with 12 cars, item 12 is locked although its array entry exists, and with 50
// cars, item 40 is locked because no flag is kept for it. The range test must come first, as it
// protects the array access.
bool Customization::isLocked(SlotId id, int item) const {
    if (item < 0 || item >= customizeRange || !inLockRange(item)) return true;
    return slots[static_cast<size_t>(id)].locked[item];
}

int Customization::price(int item) const {
    if (item < 0 || item >= static_cast<int>(formaFiyatListesiGoldint.size())) return -1;
    return formaFiyatListesiGoldint[item];
}

bool Customization::equip(SlotId id, int item) {
    if (isLocked(id, item)) {
        log("garage: item " + std::to_string(item) + " is locked, not equipped");
        return false;
    }
    prefs().setInt(slot(id).equippedKey, item);
    return true;
}

int Customization::equipped(SlotId id) const {
    return prefs().getInt(slots[static_cast<size_t>(id)].equippedKey);
}

int Customization::browsed(SlotId id) const {
    return prefs().getInt(slots[static_cast<size_t>(id)].browsedKey);
}

// The reset is written back to the store, not just returned, because tintAndCount reads the
// equipped key again and would otherwise show the refused item.
int Customization::equippedOrFree(SlotId id) {
    int item = equipped(id);
    if (!isLocked(id, item)) return item;
    log("garage: the equipped item " + std::to_string(item) + " is not owned, item 0 instead");
    prefs().setInt(slot(id).equippedKey, 0);
    return 0;
}

void Customization::applyPivot(SlotId id) {
    int item = equippedOrFree(id);
    // Exactly one model should show: for item 2 of five children, child 2 is switched on and the
    // other four off. Children at or beyond customizeRange are left untouched.
    if (const auto& dummy = slot(id).dummy)
        for (int i = 0; i < customizeRange && i < static_cast<int>(dummy->childCount()); ++i)
            dummy->child(static_cast<size_t>(i))->setActive(i == item);
    tintAndCount(id);
}

void Customization::applyGuard(SlotId id) {
    tint(slot(id), equippedOrFree(id));
    tintAndCount(id);
}

// An item without a colour leaves the parts as they are. Empty references are skipped, and a part
// carrying both kinds of sprite has only its SpriteRenderer coloured.
void Customization::tint(const Slot& s, int item) {
    if (item < 0 || item >= static_cast<int>(tenrenkleri.size())) return;
    for (const auto* parts : {&s.tenParcalari, &s.tenParcalariReal})
        for (const auto& part : *parts)
            if (!part) {
                continue;
            } else if (auto* sprite = part->getComponent<eng::SpriteRenderer>()) {
                sprite->color = tenrenkleri[item];
            } else if (auto* look = part->getComponent<eng::UiSprite>()) {
                look->color = tenrenkleri[item];
            }
}

void Customization::tintAndCount(SlotId id) {
    int item = equipped(id);
    tint(slot(id), item);
    count(id, item);
}

// Items count from 0 but players see them from 1, so item 0 of 12 reads "1 / 12". A number outside
// the lock range keeps the old text.
void Customization::count(SlotId id, int item) {
    const auto& label = slot(id).counterform;
    if (!inLockRange(item) || !label) return;
    label->text = std::to_string(item + 1) + " / " + std::to_string(customizeRange);
}

// One purchase opens the item for both sides and both kinds. The key and the array change
// together, so isLocked sees the new state at once, without a reload.
void Customization::unlock(int item) {
    if (!inLockRange(item)) return;
    for (Slot& s : slots) {
        prefs().setInt(keys::formalarLockStatus(s.side, s.kind, item), 0);
        s.locked[item] = false;
    }
}

} // namespace game
