/*
 * Moves gold in and out of the preference store and keeps the screen in step with it. The balance,
 * credit and debit work with a store alone, while coins, sounds, labels and panels also need the
 * controller that wake records in m_ and are skipped without it. The coin routines credit the gold
 * before their sprites move and refresh the labels near the end, so a missing sprite costs no
 * gold. The gold panels share one table of rows, which drives opening, closing and the back key.
 */
#include "career/wallet.h"

#include "customization/customization.h"
#include "field/effect_controller.h"
#include "match/main_script.h"
#include "match/pref_keys.h"
#include "menus/main_menu_script.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/store/prefs.h"
#include "platform/tweens/tweens.h"
#include "platform/ui/ui.h"
#include "platform/ui/widgets.h"
#include "scene/contract.h"

#include <algorithm>
#include <limits>
#include <string>

namespace game {

namespace {

constexpr double kMatchCoinWait = 0.65;
constexpr eng::Vec3 kThreeCoinsFrom{-370, -310, 0};
constexpr eng::Vec3 kOneCoinFrom{-440, -310, 0};
constexpr eng::Vec3 kCoinsTo{5, -7, 0}; // the balance, in the coins' own frame
constexpr eng::Vec3 kFull{1, 1, 1}, kNone{0, 0, 0};
constexpr float kGather = 0.05f, kPop = 0.1f, kFly = 0.5f, kShrink = 0.65f;
// These are gaps between the starts of neighbouring steps, not durations. A flight lasts 0.5 s but
// the next coin leaves after 0.1 s, so the coins trail one another.
constexpr double kBetweenPops = 0.1, kBetweenShrinks = 0.15;
constexpr double kDailyCloseWait = 1.25;

constexpr int kVideoSteps = 10, kVideoStep = 12;
constexpr double kVideoFirstWait = 0.1, kVideoStepWait = 0.2;
/// The label whose refresh plays the extra coin sound of a video step.
constexpr size_t kVideoSoundLabel = 5;

constexpr float kPanelFadeIn = 0.3f, kPanelFadeOut = 0.3f;
constexpr eng::Vec3 kOutOfSight{1000, 1000, 1000};

/// A descendant by name, inactive ones included; none under no root.
eng::GameObject* findBelow(const eng::GameObject* root, std::string_view name) {
    return root ? root->findDescendant(name) : nullptr;
}

} // namespace

// Members are named by pointer, so one static table serves any wallet and controller; the caller
// applies a row to its own this and m_.
struct Wallet::PanelRow {
    eng::Ref<eng::GameObject> Wallet::*panel;
    bool MainScript::*openFlag;
    /// The panels that open over the garage move its previews out of sight.
    bool movesPreviews;
    int backKeyPlace;
    std::string_view closeHandler;
};

// The enum value is the index, so the rows must keep the order of Panel: Insufficient is 2 and
// picks the insuffPanel row. A new enumerator needs its row at the same place.
const Wallet::PanelRow& Wallet::row(Panel panel) {
    static const PanelRow kRows[] = {
        {&Wallet::clickGoldPanel, &MainScript::inClickGoldOpenFlag, true, backkey::kGoldPanel,
         handler::kInGoldPanelClose},
        {&Wallet::insuffGoldinFormPanel, &MainScript::insufficientGoldFormOpenFlag, true,
         backkey::kInsufficientGoldForm, handler::kInsuffGoldFormClose},
        {&Wallet::insuffPanel, &MainScript::insufficientGoldOpenFlag, false,
         backkey::kInsufficientGold, handler::kInsuffGoldClose},
    };
    return kRows[static_cast<size_t>(panel)];
}

int Wallet::balance() const {
    return store_ ? std::max(0, store_->getInt(keys::currentGold)) : 0;
}

// Leaves the labels alone, unlike debit, so that an animation can choose when the new sum appears.
// A damaged balance is repaired on the way: with -20 stored, balance() gives 0 and a credit of 5
// stores 5.
bool Wallet::credit(int amount) {
    if (!store_) return false;
    if (amount < 0) {
        log_->line("gold: refused a negative credit of " + std::to_string(amount));
        return false;
    }
    int before = balance();
    // The room is worked out first because before + amount could overflow an int. Since before is
    // at least 0, this subtraction cannot. With 10 left below the limit, a credit of 25 adds 10.
    int room = std::numeric_limits<int>::max() - before;
    store(before + std::min(amount, room));
    log_->line("gold +" + std::to_string(amount) +
               (amount > room ? ": the balance stops at its limit" : ""));
    return true;
}

// A price equal to the balance is accepted and leaves 0, and a price of 0 succeeds. The test comes
// before the subtraction, so the result stays between 0 and the old balance.
bool Wallet::debit(int price) {
    if (!store_) return false;
    int before = balance();
    if (price < 0 || price > before) {
        log_->line("gold: cannot pay " + std::to_string(price) + " from a balance of " +
                   std::to_string(before));
        return false;
    }
    store(before - price);
    log_->line("gold -" + std::to_string(price));
    refreshLabels();
    return true;
}

void Wallet::store(int balance) {
    store_->setInt(keys::currentGold, balance);
}

// Must run before the panels or animations can show anything, since they go through m_. Without a
// canvas the lookups give null, which the later code tests for.
void Wallet::wake(MainScript& m) {
    m_ = &m;
    const eng::GameObject* canvas = m.scene().findRoot(obj::kCanvas);
    auto coins = [canvas](Coins& to, std::string_view prefix) {
        // The sprites are numbered from 1 while the array starts at 0, so element 0 holds the
        // object whose name ends in 1.
        for (size_t i = 0; i < to.size(); ++i)
            to[i] = findBelow(canvas, std::string(prefix) + std::to_string(i + 1));
    };
    coins(endGameWinSprites, obj::kEndGameWinSprite);
    coins(rewAfterAfterSprites, obj::kRewAfterAfter);
    coins(dailygoldSprites, obj::kDailygoldSpriteWin);
    tournamentgoldSpriteWin = findBelow(canvas, obj::kTournamentgoldSpriteWin);
    clickGoldPanel = findBelow(canvas, obj::kClickGoldPanel);
    insuffPanel = findBelow(canvas, obj::kInsuffPanel);
    insuffGoldinFormPanel = findBelow(canvas, obj::kInsuffGoldinFormPanel);

    struct Entry {
        std::string_view name;
        void (Wallet::*action)();
    };
    static constexpr Entry kHandlers[] = {
        {handler::kInGoldPanelOpen, &Wallet::inGoldPanelOpen},
        {handler::kInGoldPanelClose, &Wallet::inGoldPanelClose},
        {handler::kInsuffGoldClose, &Wallet::insuffGoldClose},
        {handler::kInsuffGoldFormClose, &Wallet::insuffGold_formClose},
    };
    // The action is copied into the lambda, which therefore keeps no reference to the loop
    // variable; this is captured as a pointer, so the wallet must stay at its address while the
    // handlers can be called.
    for (const Entry& e : kHandlers)
        m.ui().registerHandler(
            std::string(e.name), [this, a = e.action] { (this->*a)(); }, m);
    // The back key presses the panel's close button.
    for (Panel p : {Panel::ClickGold, Panel::InsufficientForm, Panel::Insufficient})
        m.backKeys().add({row(p).backKeyPlace, [this, p] { return m_->*row(p).openFlag; },
                          [this, p] { m_->ui().call(row(p).closeHandler); }},
                         m);
}

// ---- Coin animations --------------------------------------------------------------------

eng::Routine Wallet::gainGoldAnim(int amounth) {
    return threeCoins(endGameWinSprites, amounth, kMatchCoinWait, false);
}

eng::Routine Wallet::gainGoldAnimAfterTournamentMatch(int amounth) {
    return threeCoins(rewAfterAfterSprites, amounth, 0, false);
}

eng::Routine Wallet::gainGoldAnimTournament(int amounth) {
    return oneCoin(tournamentgoldSpriteWin, amounth);
}

eng::Routine Wallet::gainGoldAnimDailyRew(int amounth) {
    return threeCoins(dailygoldSprites, amounth, 0, true);
}

// The coins are taken by value so that they live in the routine's own frame: the lambdas below
// refer to them across the waits, after the caller has returned.
eng::Routine Wallet::threeCoins(Coins coins, int amount, double firstWait, bool closesCalendar) {
    if (firstWait > 0) co_await eng::waitSeconds(firstWait);
    playCoinSound();
    // Credited before the first coin moves, so the gold is stored even if the routine stops during
    // the animation. A stop during the first wait credits nothing.
    credit(amount);
    eng::Tweens* tw = m_ ? &m_->tweens() : nullptr;
    auto each = [&](auto&& f) {
        for (auto& c : coins)
            if (c && tw) f(*c);
    };
    // Tests the sprite at each step, so a missing coin is left out while the others keep their
    // timing.
    auto one = [&](size_t i, auto&& f) {
        if (coins[i] && tw) f(*coins[i]);
    };
    each([&](eng::GameObject& c) { tw->moveLocal(c, kThreeCoinsFrom, kGather); });
    co_await eng::waitSeconds(kGather);
    one(0, [&](eng::GameObject& c) { tw->scale(c, kFull, kPop); });
    co_await eng::waitSeconds(kBetweenPops);
    one(1, [&](eng::GameObject& c) { tw->scale(c, kFull, kPop); });
    co_await eng::waitSeconds(kBetweenPops);
    one(2, [&](eng::GameObject& c) { tw->scale(c, kFull, kPop); });
    playCoinSound();
    one(0, [&](eng::GameObject& c) { tw->moveLocal(c, kCoinsTo, kFly); });
    co_await eng::waitSeconds(kBetweenPops);
    one(1, [&](eng::GameObject& c) { tw->moveLocal(c, kCoinsTo, kFly); });
    co_await eng::waitSeconds(kBetweenPops);
    one(2, [&](eng::GameObject& c) { tw->moveLocal(c, kCoinsTo, kFly); });
    one(0, [&](eng::GameObject& c) { tw->scale(c, kNone, kShrink); });
    co_await eng::waitSeconds(kBetweenShrinks);
    one(1, [&](eng::GameObject& c) { tw->scale(c, kNone, kShrink); });
    co_await eng::waitSeconds(kBetweenShrinks);
    one(2, [&](eng::GameObject& c) { tw->scale(c, kNone, kShrink); });
    // Reached 0.75 s after the credit: 0.05 to gather, four gaps of 0.1 and two of 0.15.
    refreshLabels();
    if (!closesCalendar) co_return;
    co_await eng::waitSeconds(kDailyCloseWait);
    if (auto* menu = m_ ? m_->findScript<MainMenuScript>(obj::kMainMenuButtonsPanel) : nullptr)
        menu->closeDailyFull();
}

// The same sequence for a single coin, with the labels refreshed 0.25 s after the credit (0.05 +
// 0.1 + 0.1). Without a sprite the waits still run and the labels still change.
eng::Routine Wallet::oneCoin(eng::Ref<eng::GameObject> coin, int amount) {
    playCoinSound();
    credit(amount);
    eng::Tweens* tw = m_ && coin ? &m_->tweens() : nullptr;
    if (tw) tw->moveLocal(*coin, kOneCoinFrom, kGather);
    co_await eng::waitSeconds(kGather);
    if (tw && coin) tw->scale(*coin, kFull, kPop);
    co_await eng::waitSeconds(kBetweenPops);
    if (tw && coin) tw->moveLocal(*coin, kCoinsTo, kFly);
    co_await eng::waitSeconds(kBetweenPops);
    // The coin shrinks while still in flight: the flight began 0.1 s earlier and takes 0.5 s.
    if (tw && coin) tw->scale(*coin, kNone, kShrink);
    refreshLabels();
}

eng::Routine Wallet::SuccessVideo_ClaimGold() {
    co_await eng::waitSeconds(kVideoFirstWait);
    playCoinSound();
    for (int step = 0; step < kVideoSteps; ++step) {
        // Each step is stored by itself, so a routine stopped after three steps has paid 36 of the
        // 120 gold. The labels follow 0.2 s behind each credit.
        credit(kVideoStep);
        co_await eng::waitSeconds(kVideoStepWait);
        refreshLabels();
        // The index counts from 0, so the extra sound needs at least six labels in the list.
        if (labelCount() > kVideoSoundLabel) playCoinSound();
    }
}

// Closes all three panels without asking which one offered the video; closePanel copes with those
// that are not open.
void Wallet::scclaimgold() {
    if (!m_) return;
    m_->startRoutine("SuccessVideo_ClaimGold", SuccessVideo_ClaimGold());
    insuffGold_formClose();
    insuffGoldClose();
    inGoldPanelClose();
}

void Wallet::playCoinSound() {
    if (auto* fx = m_ ? m_->findScript<effectController>(obj::kEffectSource) : nullptr)
        fx->bigwingold();
}

size_t Wallet::labelCount() const {
    auto* c = m_ ? m_->gameObject().getComponent<Customization>() : nullptr;
    return c ? c->goldBarLabels.size() : 0;
}

// Reads the balance afresh instead of taking an amount, so credits that overlap show their true
// total whichever routine refreshes first.
void Wallet::refreshLabels() {
    auto* c = m_ ? m_->gameObject().getComponent<Customization>() : nullptr;
    if (!c) return;
    std::string text = std::to_string(balance());
    for (const auto& label : c->goldBarLabels)
        if (label) label->text = text;
}

// ---- Gold panels --------------------------------------------------------------------------

void Wallet::inGoldPanelOpen() {
    openPanel(Panel::ClickGold);
}
void Wallet::inGoldPanelClose() {
    closePanel(Panel::ClickGold);
}
void Wallet::insuffGoldOpen() {
    openPanel(Panel::Insufficient);
}
void Wallet::insuffGoldClose() {
    closePanel(Panel::Insufficient);
}
void Wallet::insuffGold_formOpen() {
    openPanel(Panel::InsufficientForm);
}
void Wallet::insuffGold_formClose() {
    closePanel(Panel::InsufficientForm);
}

// The flag is what the back key checks to find an open panel, so it is set only once the panel is
// known to exist.
void Wallet::openPanel(Panel p) {
    const PanelRow& r = row(p);
    const auto& panel = this->*r.panel;
    if (!m_ || !panel) return;
    m_->*r.openFlag = true;
    panel->setActive(true);
    if (auto* w = panel->getComponent<eng::Widget>()) m_->tweens().fade(*w, 1, kPanelFadeIn);
    refreshLabels();
    if (r.movesPreviews) movePreviews(true);
}

void Wallet::closePanel(Panel p) {
    const PanelRow& r = row(p);
    const auto& panel = this->*r.panel;
    if (!m_ || !panel) return;
    // Read before the flag is cleared. Closing a panel that was not open must not bring the
    // previews back, as another panel may still be keeping them away.
    bool wasOpen = m_->*r.openFlag;
    m_->*r.openFlag = false;
    m_->panelDeaktif(panel.get());
    if (auto* w = panel->getComponent<eng::Widget>()) m_->tweens().fade(*w, 0, kPanelFadeOut);
    if (r.movesPreviews && wasOpen) movePreviews(false);
}

// Dereferences m_ unchecked; openPanel and closePanel have tested it before calling.
void Wallet::movePreviews(bool away) {
    auto* c = m_->gameObject().getComponent<Customization>();
    if (!c) return;
    const auto& at = c->startDummyPositions;
    for (size_t i = 0; i < c->slots.size(); ++i)
        if (const auto& d = c->slots[i].dummy) d->setPosition(away ? kOutOfSight : at[i]);
    // These objects use the positions from index 4 on: the first returns to at[4], the second to
    // at[5]. One without a stored position is skipped in both directions, so it is never sent away
    // with no place to return to.
    for (size_t i = 0; i < dummiesForMPEnd.size() && 4 + i < at.size(); ++i)
        if (const auto& d = dummiesForMPEnd[i]) d->setPosition(away ? kOutOfSight : at[4 + i]);
}

} // namespace game
