/*
 * Runs a knock-out cup from the chooser through entry, semi-final and final to the payout. The
 * stored keys carry the state from step to step: entering writes the cup, starting a match writes
 * which of the two it is, the match end writes the result, and a paid claim sets them back.
 * Chooser and fixture are drawn from these keys, so a key has to be written before the screen that
 * shows it is opened. registerHandlers ties the buttons and the back key to the steps.
 */
#include "career/tournaments.h"

#include "career/cups.h"
#include "field/effect_controller.h"
#include "match/main_script.h"
#include "match/pref_keys.h"
#include "menus/main_menu_script.h"
#include "platform/core/random.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/store/prefs.h"
#include "platform/tweens/tweens.h"
#include "platform/ui/ui.h"
#include "platform/ui/widgets.h"
#include "scene/contract.h"

#include <string>

namespace game {

namespace {

eng::GameObject* below(const eng::GameObject* root, std::string_view name) {
    return root ? root->findDescendant(name) : nullptr;
}

eng::Label* labelBelow(const eng::GameObject* root, std::string_view name) {
    eng::GameObject* o = below(root, name);
    return o ? o->getComponent<eng::Label>() : nullptr;
}

void setActive(eng::GameObject* o, bool on) {
    if (o) o->setActive(on);
}

} // namespace

// What sets one message panel apart from the others, so that open, close and the back-key rows can
// share one piece of code. The flag is a pointer to member because the flag itself lives in the
// controller.
struct Tournaments::MessageRow {
    std::string_view panel;
    bool MainScript::*openFlag;
    int backKeyPlace;
    std::string_view closeHandler;
    /// The need panels give way to the pause of a one-player match; the others open in one.
    bool outsideMatchOnly;
    std::string_view openLog;
};

// The enumerator's value is the index, so the rows have to stand in the order of Message:
// YouCantRestart is 2 and gets the third row. messagePanels is indexed the same way. The table is
// static, so the back-key lambdas may keep a reference to a row.
const Tournaments::MessageRow& Tournaments::row(Message panel) {
    static const MessageRow kRows[] = {
        {obj::kNeedAmateurPanel,
         &MainScript::inNeedCompleteAmateur,
         backkey::kNeedAmateur,
         handler::kAmateurNeedClose,
         true,
         {}},
        {obj::kNeedSeniorPanel,
         &MainScript::inNeedCompleteSenior,
         backkey::kNeedSenior,
         handler::kSeniorNeedClose,
         true,
         {}},
        {obj::kYoucantrestartPanel, &MainScript::youcantrestartFlag, backkey::kYouCantRestart,
         handler::kYouCantRestartClose, false, "turnuvada rematch calısmaz"},
        {obj::kTournamentSurePanel, &MainScript::tournamentSureQuitFlag,
         backkey::kTournamentSureQuit, handler::kTournamentSureQuitClose, false,
         "turnuvada cıkılamaz"},
    };
    return kRows[static_cast<size_t>(panel)];
}

Tournaments::Tournaments(MainScript& m) : m_(&m) {
    const eng::GameObject* canvas = m.scene().findRoot(obj::kCanvas);
    tournamentPanel = below(canvas, obj::kTournamentPanel);
    // The names of the cups count from 1 and the array from 0, while the badges and flag rows
    // count from 0 in both.
    for (size_t i = 0; i < cup1to3.size(); ++i)
        cup1to3[i] = below(canvas, std::string(obj::kCup) + std::to_string(i + 1));
    for (size_t i = 0; i < inProgressTournament.size(); ++i)
        inProgressTournament[i] =
            below(canvas, std::string(obj::kInProgressTournament) + std::to_string(i));
    fixturPanel = below(canvas, obj::kFixturPanel);
    const eng::GameObject* f = fixturPanel.get();
    for (size_t i = 0; i < cflag_rows.size(); ++i)
        cflag_rows[i] = below(f, std::string(obj::kCflagRow) + std::to_string(i));
    fiksturStartbuttonMatch1 = below(f, obj::kFiksturStartbuttonMatch1);
    fiksturStartbuttonMatch2 = below(f, obj::kFiksturStartbuttonMatch2);
    getRewardButton = below(f, obj::kGetRewardButton);
    fiksturbackButton = below(f, obj::kFiksturbackButton);
    fixCupSprite = below(f, obj::kFixCupSprite);
    getRewardText = labelBelow(f, obj::kGetRewardText);
    getRewardText_afterEndTournament = labelBelow(f, obj::kGetRewardTextAfterEndTournament);
    getRewardText_afterEndTournamentSecLoss =
        labelBelow(f, obj::kGetRewardTextAfterEndTournamentSecLoss);
    getRewardText_afterEndTournamentFirstLoss =
        labelBelow(f, obj::kGetRewardTextAfterEndTournamentFirstLoss);
    champLabel = labelBelow(f, obj::kChampLabel);
    runnerupLabel = labelBelow(f, obj::kRunnerupLabel);
    startSecondMatchAfterFirstWininTournament =
        below(f, obj::kStartSecondMatchAfterFirstWininTournament);
    backMenuButtonAfterWin = below(f, obj::kBackMenuButtonAfterWin);
    getRewardAfterFirstLoseinTournament = below(f, obj::kGetRewardAfterFirstLoseinTournament);
    getRewardAfterSecondWininTournament = below(f, obj::kGetRewardAfterSecondWininTournament);
    getRewardAfterSecondLoseinTournament = below(f, obj::kGetRewardAfterSecondLoseinTournament);
    afterrewCount1 = labelBelow(f, obj::kAfterrewCount1);
    afterrewCount2 = labelBelow(f, obj::kAfterrewCount2);
    afterrewCount3 = labelBelow(f, obj::kAfterrewCount3);
    for (Message p :
         {Message::NeedAmateur, Message::NeedSenior, Message::YouCantRestart, Message::SureQuit})
        messagePanels[static_cast<size_t>(p)] = below(canvas, row(p).panel);
    if (!tournamentPanel || !fixturPanel) m.log("no tournament screens on the canvas");
}

// The handlers capture this object's address, so call this once the object is in its final place.
// One moved afterwards would leave them pointing at the old object.
void Tournaments::registerHandlers() {
    if (!m_) return;
    struct Entry {
        std::string_view name;
        void (Tournaments::*action)();
    };
    static constexpr Entry kHandlers[] = {
        {handler::kTournamentChooserOpen, &Tournaments::tournamentChooserOpen},
        {handler::kTournamentChooserClose, &Tournaments::tournamentChooserClose},
        {handler::kFixturBack, &Tournaments::fixturBack},
        {handler::kFiksturstartmatch1, &Tournaments::fiksturstartmatch1},
        {handler::kFiksturstartmatch2, &Tournaments::fiksturstartmatch2},
        {handler::kStartSecondMatchAfterFirstWin, &Tournaments::startSecondMatchAfterFirstWin},
        {handler::kTournamentSureQuitCloseLEAVEGAME,
         &Tournaments::tournamentSureQuitCloseLEAVEGAME},
    };
    eng::Ui& ui = m_->ui();
    for (const Entry& e : kHandlers)
        ui.registerHandler(
            std::string(e.name), [this, a = e.action] { (this->*a)(); }, *m_);
    for (int cup = 1; cup <= 3; ++cup)
        ui.registerHandler(
            std::string(handler::kTournamentPrefix) + std::to_string(cup),
            [this, cup] { tournament(cup); }, *m_);
    static constexpr std::pair<std::string_view, Claim> kClaims[] = {
        {handler::kGetRewardAfterFirstLose, Claim::AfterFirstLoss},
        {handler::kGetRewardAfterSecondWin, Claim::AfterSecondWin},
        {handler::kGetRewardAfterSecondLose, Claim::AfterSecondLoss},
        {handler::kGetRewardClaimTournament, Claim::Fixture},
    };
    for (auto [name, from] : kClaims)
        ui.registerHandler(
            std::string(name), [this, from] { claim(from); }, *m_);

    // The back key presses a panel's close button; the chooser and the fixture give way to
    // the pause of a one-player match.
    MainScript* m = m_;
    for (Message p :
         {Message::NeedAmateur, Message::NeedSenior, Message::YouCantRestart, Message::SureQuit}) {
        const MessageRow& r = row(p);
        ui.registerHandler(
            std::string(r.closeHandler), [this, p] { close(p); }, *m_);
        // Example: with a one-player match on, NeedAmateur's condition is false even if its flag
        // is set, because its outsideMatchOnly is true, while SureQuit still answers the key. The
        // action calls the registered close handler, so key and button take the same path.
        m_->backKeys().add(
            {r.backKeyPlace,
             [m, &r] { return m->*r.openFlag && !(r.outsideMatchOnly && m->_1player); },
             [m, &r] { m->ui().call(r.closeHandler); }},
            *m_);
    }
    m_->backKeys().add({backkey::kFixture, [m] { return m->inFixtureOpenFlag && !m->_1player; },
                        [m] { m->ui().call(handler::kFixturBack); }},
                       *m_);
    m_->backKeys().add({backkey::kTournament, [m] { return m->tournamentOpenFlag && !m->_1player; },
                        [m] { m->ui().call(handler::kTournamentChooserClose); }},
                       *m_);
}

// ---- Panels --------------------------------------------------------------------------------

eng::Tween Tournaments::frozenAware(eng::Tween fade) const {
    // The panels over a paused match move while the match stands still.
    if (m_->time().timeScale() == 0) fade.setRealTime();
    // A tween on game time would stand still at a time scale of 0, and the panel with it.
    return fade;
}

void Tournaments::show(eng::GameObject* panel, float fade) {
    if (!panel) return;
    panel->setActive(true);
    if (auto* look = panel->getComponent<eng::Widget>())
        frozenAware(m_->tweens().fade(*look, 1, fade));
}

// Fades to 0 and deactivates only at the end. An inactive panel is left alone, and one without a
// Widget is switched off at once.
void Tournaments::hide(eng::GameObject* panel, float fade) {
    if (!panel || !panel->activeSelf()) return;
    auto* look = panel->getComponent<eng::Widget>();
    if (!look) return panel->setActive(false);
    // Put away once faded out, unless it was shown again meanwhile.
    frozenAware(m_->tweens().fade(*look, 0, fade))
        .onComplete([ref = eng::Ref<eng::GameObject>(panel)] {
            // The panel is tested again here because it may be gone by the time the fade ends.
            auto* w = ref ? ref->getComponent<eng::Widget>() : nullptr;
            if (w && w->alpha() <= 0) ref->setActive(false);
        });
}

// The flag is set before the fade begins, so the back key can answer at once. It is set even when
// the panel was not found, since show ignores null.
void Tournaments::open(Message panel) {
    if (!m_) return;
    if (!row(panel).openLog.empty()) m_->log(row(panel).openLog);
    m_->*row(panel).openFlag = true;
    show(messagePanels[static_cast<size_t>(panel)].get(), kPanelFade);
}

void Tournaments::close(Message panel) {
    if (!m_) return;
    m_->*row(panel).openFlag = false;
    hide(messagePanels[static_cast<size_t>(panel)].get(), kPanelFade);
}

// ---- The chooser -------------------------------------------------------------------------

void Tournaments::tournamentChooserOpen() {
    if (!m_ || !tournamentPanel) return;
    // The outer panel is switched on at once and the fade runs on the panel inside it. Closing
    // hides the inner one alone, so the outer stays active.
    tournamentPanel->setActive(true);
    show(below(tournamentPanel.get(), obj::kChooseTournamentPanel), kChooserFade);
    m_->tournamentOpenFlag = true;
    tournamentCheck();
}

void Tournaments::tournamentChooserClose() {
    if (!m_ || !tournamentPanel) return;
    m_->tournamentOpenFlag = false;
    hide(below(tournamentPanel.get(), obj::kChooseTournamentPanel), kChooserFade);
}

// Works from the stored keys alone, so it can be called again after whatever changes them.
// Example: with cup 2 in progress, badge entries 1 and 3 light up, cup 2 can be pressed, and cups
// 1 and 3 are dimmed to 0.3 and take no press.
void Tournaments::tournamentCheck() {
    if (!m_) return;
    const eng::Prefs& p = m_->prefs();
    const int playing = p.getInt(keys::isInTournament) == 1 ? p.getInt(keys::whichTournament) : 0;
    // A stored number that names no cup is treated as no tournament, which leaves the cups
    // pressable.
    const bool inTournament = cupOf(playing) != nullptr;
    for (size_t i = 0; i < 3; ++i) {
        const int cup = static_cast<int>(i) + 1;
        setActive(inProgressTournament[i].get(), inTournament && cup == playing);
        eng::GameObject* c = cup1to3[i].get();
        if (!c) continue;
        const bool pressable = !inTournament || cup == playing;
        if (auto* button = c->getComponent<eng::Button>()) button->interactable = pressable;
        if (auto* group = c->getComponent<eng::AlphaGroup>())
            group->alpha = pressable ? 1 : kDimmed;
        const Cup& info = cups()[i];
        if (auto* look = c->getComponent<eng::UiSprite>())
            look->color = {info.chooserTint.r, info.chooserTint.g, info.chooserTint.b, 1};
        // The lock does not block the press: it has to reach tournament, which opens the panel
        // that says what is needed.
        setActive(below(c, obj::kCupLock), !info.needs.empty() && p.getInt(info.needs) != 1);
    }
    setActive(inProgressTournament[3].get(), inTournament);
}

// The order of the checks matters: the lock, then a tournament in progress, then the gold.
// Resuming comes before the gold check, so a person whose balance is now below the fee still gets
// back into a cup already paid for.
void Tournaments::tournament(int number) {
    const Cup* cup = cupOf(number);
    if (!m_ || !cup) return;
    eng::Prefs& p = m_->prefs();
    if (!cup->needs.empty() && p.getInt(cup->needs) != 1) {
        m_->log(number == 2 ? "amateur tamamla" : "senior tamamla");
        return open(number == 2 ? Message::NeedAmateur : Message::NeedSenior);
    }
    if (p.getInt(keys::isInTournament) == 1) {
        // Resumed: the fee was paid when it was entered.
        tournamentChooserClose();
        // Leaving between the payment and the choice of country means countrySelected is not yet
        // 1, so the choice is offered again without a second fee.
        if (p.getInt(keys::countrySelected) == 1) {
            m_->log("sonradan girdin fikstur acildi");
            FixturStarting();
        } else {
            m_->chooseCountryOpen();
        }
        return;
    }
    if (m_->wallet().balance() < cup->fee) return m_->insuffGoldOpen();
    {
        // A refused debit returns before a key is set, so no tournament starts unpaid. The block
        // ends before the effect and the screens, so these follow a completed entry.
        eng::Prefs::Transaction entry(p);
        if (!m_->wallet().debit(cup->fee)) return;
        p.setInt(keys::isInTournament, 1);
        p.setInt(keys::whichTournament, number);
    }
    if (auto* fx = m_->findScript<effectController>(obj::kEffectSource)) fx->coin_spending();
    m_->chooseCountryOpen();
    tournamentChooserClose();
    tournamentCheck();
}

// ---- Starting and ending a tournament match -------------------------------------------------

void Tournaments::startFixtureMatch(int which) {
    if (!m_) return;
    eng::Prefs& p = m_->prefs();
    {
        // These keys go in before the match starts, because tournamentMatchBookkeeping reads them
        // then. The final gives 0 and 1, which the bookkeeping turns into status 2. The draw is
        // left untouched for the final, so the fixture keeps showing the same finalist.
        eng::Prefs::Transaction ready(p);
        p.setInt(keys::isThisTournamentMatch, 1);
        p.setInt(keys::turnuvaReadymatch1Start, which == 1 ? 1 : 0);
        p.setInt(keys::turnuvaReadymatch2Start, which == 2 ? 1 : 0);
        // The other semi-final's winner is drawn once, when the semi-final starts.
        if (which == 1) p.setInt(keys::sagAltKazanan, m_->random().range(0, 2));
    }
    FixturClose();
    startTournamentMatch();
}

void Tournaments::startTournamentMatch() {
    if (auto* menu = m_->findScript<MainMenuScript>(obj::kMainMenuButtonsPanel))
        menu->onePlayerStart();
}

void Tournaments::tournamentMatchBookkeeping() {
    if (!m_) return;
    eng::Prefs& p = m_->prefs();
    const bool tournamentMatch = p.getInt(keys::isThisTournamentMatch) == 1;
    if (tournamentMatch && m_->endlessMode) {
        // The switch finds its marker only while the settings panel is active.
        setActive(m_->settingsPanel.get(), true);
        m_->endlessToggleFunction();
        setActive(m_->settingsPanel.get(), false);
    }
    const int semi = p.getInt(keys::turnuvaReadymatch1Start);
    const int final = p.getInt(keys::turnuvaReadymatch2Start);
    // From here the match has a status but no win, and a missing win reads as a loss. A match
    // broken off, even by the process ending, is therefore shown as lost. With both keys at 0 the
    // status stays as it is.
    if (semi == 1 && final == 0)
        p.setInt(keys::tournamentMatchStatus, 1);
    else if (final == 1 && semi == 0)
        p.setInt(keys::tournamentMatchStatus, 2);
    m_->log(tournamentMatch ? "blueRandomCust Tournament" : "blueRandomCust");
}

// Files the result under the match that the status names, and takes one for the final only if the
// semi-final was won. Example: status 2, first result 1 and a loss store 0 as the second result,
// which the fixture shows as the final lost.
void Tournaments::recordResult(bool personWon) {
    eng::Prefs& p = m_->prefs();
    if (p.getInt(keys::isThisTournamentMatch) != 1) return;
    const int status = p.getInt(keys::tournamentMatchStatus);
    if (status == 1) {
        p.setInt(keys::tournamentFirstMatchStatus, personWon ? 1 : 0);
        m_->log(personWon ? "ilk mac win" : "ilk macdan gg");
    } else if (status == 2 && p.getInt(keys::tournamentFirstMatchStatus) == 1) {
        p.setInt(keys::tournamentSecondMatchStatus, personWon ? 1 : 0);
        m_->log(personWon ? "ikinci mac win" : "ikinci mac gg");
    }
}

// The result is stored first, because FixturStarting chooses its flags and amounts by it.
// FixturStarting also opens the fixture afresh, which makes the back button pressable and hides
// the result buttons, so fiksturbackbuttonClose and showResultPanel have to come after it.
void Tournaments::matchEnd(bool personWon) {
    if (!m_) return;
    for (eng::GameObject* b :
         {fiksturStartbuttonMatch1.get(), fiksturStartbuttonMatch2.get(), getRewardButton.get()})
        setActive(b, false);
    recordResult(personWon);
    const eng::Prefs& p = m_->prefs();
    if (const Cup* cup = cupOf(p.getInt(keys::whichTournament))) {
        tournamentCheck();
        FixturStarting();
        fiksturbackbuttonClose();
        setLabel(afterrewCount1.get(), cup->semiFinalLost);
        setLabel(afterrewCount2.get(), cup->finalWon);
        setLabel(afterrewCount3.get(), cup->finalLost);
    }
    if (p.getInt(keys::isThisTournamentMatch) == 1) showResultPanel();
}

// Relies on FixturOpen having switched these buttons off, and turns on what fits the result just
// recorded. Final means a lost final here, since a win would have given Champion.
void Tournaments::showResultPanel() {
    switch (tournamentState(m_->prefs())) {
    case TournamentState::SemiFinalWon:
        setActive(startSecondMatchAfterFirstWininTournament.get(), true);
        setActive(backMenuButtonAfterWin.get(), true);
        break;
    case TournamentState::SemiFinal: // still marked as being played: the semi-final was lost
        setActive(getRewardAfterFirstLoseinTournament.get(), true);
        break;
    case TournamentState::Champion:
        setActive(getRewardAfterSecondWininTournament.get(), true);
        break;
    case TournamentState::Final:
        setActive(getRewardAfterSecondLoseinTournament.get(), true);
        break;
    default:
        break;
    }
}

void Tournaments::startSecondMatchAfterFirstWin() {
    if (!m_) return;
    // One press starts one final.
    setActive(startSecondMatchAfterFirstWininTournament.get(), false);
    m_->startRoutine("succTourAfterWinFirst", succTourAfterWinFirst());
}

// Leaves the finished match first and starts the final 0.15 s later, by the same path as the
// fixture's own button, so the ready keys are set the same way.
eng::Routine Tournaments::succTourAfterWinFirst() {
    m_->backMenuafterWinGameButtonFunc();
    co_await eng::waitSeconds(0.15);
    fiksturstartmatch2();
}

// Example: leaving the semi-final keeps tournamentMatchStatus at 1 without a win in
// tournamentFirstMatchStatus, so the fixture takes its lost branch and offers that prize. The
// match flag is cleared before returnMenuinGame, as it is when a tournament ends.
void Tournaments::tournamentSureQuitCloseLEAVEGAME() {
    if (!m_) return;
    close(Message::SureQuit);
    // The tournament's keys stay: the match left counts as lost.
    m_->prefs().setInt(keys::isThisTournamentMatch, 0);
    m_->returnMenuinGame();
}

// ---- Claims ---------------------------------------------------------------------------------

void Tournaments::claim(Claim from) {
    if (!m_ || !m_->canClaimGold) return;
    // Started before the payment, so that the lock covers the payment as well.
    m_->startRoutine("canClaimGoldStatusChanger", canClaimGoldStatusChanger());
    eng::Prefs& p = m_->prefs();
    // A match still being played has its status stored without a win, which would read as lost and
    // pay the loser's prize. The prize is therefore 0 until gameEndFlag is set.
    const bool matchUndecided = m_->_1player && !m_->gameEndFlag;
    const int prize = matchUndecided ? 0 : claimablePrize(p);
    if (prize > 0) {
        // The cup and its state are read before finishKeys, which sets whichTournament and both
        // results to 0.
        eng::Prefs::Transaction paid(p);
        const Cup* cup = cupOf(p.getInt(keys::whichTournament));
        if (cup && !cup->wins.empty() && tournamentState(p) == TournamentState::Champion)
            p.setInt(cup->wins, 1);
        // The coin animations credit at once, when they start, so the credit is in this group.
        if (from == Claim::Fixture)
            m_->startRoutine("gainGoldAnimTournament", m_->gainGoldAnimTournament(prize));
        else
            m_->startRoutine("gainGoldAnimAfterTournamentMatch",
                             m_->gainGoldAnimAfterTournamentMatch(prize));
        finishKeys();
    } else {
        m_->log("tournament: nothing to claim");
    }
    // Runs with or without a prize, so the screens are put away either way. A claim on the fixture
    // closes that screen; one after a match also leads back to the menu.
    if (from == Claim::Fixture)
        m_->startRoutine("successendTournament", successendTournament());
    else
        m_->startRoutine("succTourAfterLossSec", succTourAfterLossSec());
}

// Holds the lock for 3 s, longer than the 2 s or so that succTourAfterLossSec takes to put the
// screens away.
eng::Routine Tournaments::canClaimGoldStatusChanger() {
    m_->canClaimGold = false;
    co_await eng::waitSeconds(kClaimLock);
    m_->canClaimGold = true;
}

// Writes the not-entered state. The cups' win keys are not in the list, so a cup once unlocked
// stays unlocked. claim calls this inside its transaction, after the prize has been worked out.
void Tournaments::finishKeys() {
    eng::Prefs& p = m_->prefs();
    for (std::string_view key :
         {keys::isInTournament, keys::isThisTournamentMatch, keys::turnuvaReadymatch1Start,
          keys::turnuvaReadymatch2Start, keys::tournamentMatchStatus, keys::whichTournament,
          keys::sagAltKazanan, keys::countrySelected, keys::currentCountryId, keys::oppCountryId1,
          keys::oppCountryId2, keys::oppCountryId3, keys::tournamentFirstMatchStatus,
          keys::tournamentSecondMatchStatus})
        p.setInt(key, 0);
    p.setString(keys::currentCountry, "");
}

// After a paid claim the keys are already cleared, so tournamentCheck frees the other cups before
// the fixture fades out.
eng::Routine Tournaments::successendTournament() {
    co_await eng::waitSeconds(1);
    for (eng::GameObject* b :
         {getRewardButton.get(), fiksturStartbuttonMatch1.get(), fiksturStartbuttonMatch2.get()})
        setActive(b, false);
    tournamentCheck();
    FixturClose();
}

// The fixture closes about 2 s after the claim: 1 s here and 1 s inside successendTournament,
// which runs alongside the second wait.
eng::Routine Tournaments::succTourAfterLossSec() {
    co_await eng::waitSeconds(1);
    m_->startRoutine("successendTournament", successendTournament());
    co_await eng::waitSeconds(1);
    // A claim that paid nothing has not been through finishKeys, so the flag is cleared here as
    // well, before the way back to the menu.
    m_->prefs().setInt(keys::isThisTournamentMatch, 0);
    if (m_->_1player) returnMenuAfterTournamentEnds();
}

void Tournaments::returnMenuAfterTournamentEnds() {
    // With the match no longer a tournament match, the menu button's way out applies: the
    // advert check, the menu back, the controls away and the quit reset.
    m_->returnMenuinGame();
}

} // namespace game
