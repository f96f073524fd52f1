// Tournaments: the fixture screen. The four flags sit in their holders along the bottom of the
// bracket (the person's, the semi-final opponent's, the other semi-final's two); each result
// moves them up: a semi-final winner to its pair's meeting point on the final's row, the cup's
// winner to the centre and up to the champion's place, where the claim button follows.

#include "career/cups.h"
#include "career/tournaments.h"
#include "match/main_script.h"
#include "match/pref_keys.h"
#include "platform/core/random.h"
#include "platform/store/prefs.h"
#include "platform/tweens/tweens.h"
#include "platform/ui/widgets.h"
#include "scene/contract.h"

#include <string>

namespace game {

namespace {

// Heights of the bracket's rows and the meeting points, in a holder's own units.
constexpr float kStartRow = 1, kSemiFinalRow = 36, kFinalRow = 60, kChampionRow = 100;
constexpr float kMeetLeft = -29.5f, kMeetRight = 28;
// From each holder to the bracket's centre line.
constexpr float kToCentre[] = {127, 70, -70, -128};

constexpr float kSnap = 0.01f;
constexpr double kFirstWait = 0.5;
constexpr float kRise = 0.5f, kSlide = 1;
constexpr double kBeforeSlide = 1.5, kAfterSlide = 0.5, kBeforeFinalRow = 1, kSettle = 1.5;
// The run for the cup is timed against the rise to the final's row, which starts at the same
// moment and ends at 4 s (0.5 + 1.5 + 1.5 + 0.5). At 4.5 s the flag is in place. The two routines
// run side by side, and only these numbers keep them in order.
constexpr double kBeforeCupRun = 4.5, kBeforeChampionRise = 1.5, kBeforeClaim = 1;

// stopFlagRoutines stops by name, so a fixture routine started under a name not listed here would
// go on after the screen is closed or redrawn.
constexpr std::string_view kFlagRoutines[] = {"flagMove1UpLeft",
                                              "flagMove1UpRight",
                                              "flagMove1UpLeftWinFirst",
                                              "flagMove1UpRightWinFirst",
                                              "flagMoveWin1",
                                              "flagMoveWin2",
                                              "flagMoveWin3",
                                              "flagMoveWin4",
                                              "startNumeratorFor1",
                                              "startNumeratorFor2"};

void setActive(eng::GameObject* o, bool on) {
    if (o) o->setActive(on);
}

} // namespace

// Gives a blank screen: the back button works, and the buttons and reward labels of an earlier
// showing are off. FixturStarting then turns on what the stored result calls for.
void Tournaments::FixturOpen() {
    fiksturbackbuttonOpen();
    for (eng::GameObject* o :
         {backMenuButtonAfterWin.get(), startSecondMatchAfterFirstWininTournament.get(),
          getRewardAfterFirstLoseinTournament.get(), getRewardAfterSecondWininTournament.get(),
          getRewardAfterSecondLoseinTournament.get(), fiksturStartbuttonMatch1.get(),
          fiksturStartbuttonMatch2.get(), getRewardButton.get()})
        setActive(o, false);
    for (eng::Label* l :
         {getRewardText_afterEndTournament.get(), getRewardText_afterEndTournamentSecLoss.get(),
          getRewardText_afterEndTournamentFirstLoss.get()})
        if (l) l->gameObject().setActive(false);
    m_->inFixtureOpenFlag = true;
    show(fixturPanel.get(), kPanelFade);
}

void Tournaments::FixturClose() {
    if (!m_) return;
    for (eng::GameObject* b :
         {getRewardButton.get(), fiksturStartbuttonMatch1.get(), fiksturStartbuttonMatch2.get()})
        setActive(b, false);
    // A flag still on its way would bring a button up on a screen put away.
    stopFlagRoutines();
    m_->inFixtureOpenFlag = false;
    hide(fixturPanel.get(), kPanelFade);
}

void Tournaments::fixturBack() {
    if (!m_) return;
    FixturClose();
    tournamentChooserOpen();
}

void Tournaments::fiksturbackbuttonOpen() {
    eng::GameObject* b = fiksturbackButton.get();
    if (!b) return;
    if (auto* button = b->getComponent<eng::Button>()) button->interactable = true;
    if (auto* group = b->getComponent<eng::AlphaGroup>()) group->alpha = 1;
}

// Makes the button invisible and unpressable without deactivating it; the next FixturOpen undoes
// this.
void Tournaments::fiksturbackbuttonClose() {
    eng::GameObject* b = fiksturbackButton.get();
    if (!b) return;
    if (auto* button = b->getComponent<eng::Button>()) button->interactable = false;
    if (auto* group = b->getComponent<eng::AlphaGroup>()) group->alpha = 0;
}

void Tournaments::setLabel(eng::Label* label, int amount) {
    if (label) label->text = std::to_string(amount);
}

void Tournaments::offer(eng::GameObject* button) {
    if (button && !m_->_1player) button->setActive(true);
}

void Tournaments::stopFlagRoutines() {
    for (std::string_view name : kFlagRoutines) m_->stopRoutines(name);
}

// Flag 0 takes the person's country code, the others look theirs up by stored id: flag 2 uses
// oppCountryId2. An id outside countriesIOC gives an empty code instead of a read past the list.
void Tournaments::placeFlags() {
    const eng::Prefs& p = m_->prefs();
    const std::string_view opponents[] = {keys::oppCountryId1, keys::oppCountryId2,
                                          keys::oppCountryId3};
    for (size_t k = 0; k < cflag_rows.size(); ++k) {
        eng::GameObject* flag = cflag_rows[k].get();
        if (!flag) continue;
        // A stopped routine leaves its flag wherever it was, so each showing starts from the
        // bottom row.
        m_->tweens().moveLocal(*flag, {0, kStartRow, 0}, kSnap);
        std::string code = p.getString(keys::currentCountry);
        if (k > 0) {
            const int id = p.getInt(opponents[k - 1]);
            const auto& list = m_->countriesIOC;
            code = id >= 0 && id < static_cast<int>(list.size()) ? list[static_cast<size_t>(id)]
                                                                 : std::string();
        }
        if (auto* look = flag->getComponent<eng::UiSprite>()) look->sprite = code;
    }
}

// The name picks the movement and is also the name the routine runs under. A name that matches
// none of the tests gets the run for the cup. flag indexes both cflag_rows and kToCentre, so it
// has to be 0 to 3.
void Tournaments::startFlag(std::string_view routine, int flag) {
    eng::Ref<eng::GameObject> g = cflag_rows[static_cast<size_t>(flag)];
    if (!g) return;
    const auto name = std::string(routine);
    if (routine == "flagMove1UpLeft" || routine == "flagMove1UpRight")
        m_->startRoutine(name, flagMove1Up(g));
    else if (routine == "flagMove1UpLeftWinFirst")
        m_->startRoutine(name, flagMove1UpWinFirst(g, kMeetLeft));
    else if (routine == "flagMove1UpRightWinFirst")
        m_->startRoutine(name, flagMove1UpWinFirst(g, kMeetRight));
    else
        m_->startRoutine(name, flagMoveWin(g, kToCentre[flag]));
}

// Replays the bracket up to the stored state. Old routines are stopped before the flags are put
// back, otherwise one of them could move a flag on from there.
void Tournaments::FixturStarting() {
    if (!m_ || !fixturPanel) return;
    stopFlagRoutines();
    FixturOpen();
    eng::Prefs& p = m_->prefs();
    const Cup* cup = cupOf(p.getInt(keys::whichTournament));
    if (cup) {
        if (auto* title = fixturPanel->findChild(obj::kFixtureTitle))
            if (auto* l = title->getComponent<eng::Label>()) l->text = cup->name;
        setLabel(champLabel.get(), cup->finalWon);
        setLabel(runnerupLabel.get(), cup->finalLost);
        if (auto* look = fixCupSprite ? fixCupSprite->getComponent<eng::UiSprite>() : nullptr)
            look->color = cup->trophyTint;
    }
    placeFlags();

    // The other semi-final's winner: flag 3 or flag 2, as drawn when the semi-final started.
    const int other = p.getInt(keys::sagAltKazanan) == 1 ? 3 : 2;
    // Left and right in these names tell which way a flag slides to its meeting point. Flag 3
    // slides to -29.5 and, if it takes the cup, on to -128; flag 2 slides to 28 and on to -70.
    const char* otherRise = other == 3 ? "flagMove1UpLeftWinFirst" : "flagMove1UpRightWinFirst";
    const char* otherCup = other == 3 ? "flagMoveWin4" : "flagMoveWin3";
    // Undoes FixturOpen's hiding for the one label that fits this ending, and puts the same amount
    // on getRewardText.
    auto result = [&](eng::Label* label, int amount) {
        setLabel(label, amount);
        setLabel(getRewardText.get(), amount);
        if (label) label->gameObject().setActive(true);
    };
    switch (p.getInt(keys::tournamentMatchStatus)) {
    // No match has started: the person's pair rises, and the button follows at 1 s, just as the
    // rise ends (0.5 + 0.5).
    case 0:
        startFlag("flagMove1UpLeft", 0);
        startFlag("flagMove1UpRight", 1);
        m_->startRoutine("startNumeratorFor1",
                         startNumerator(fiksturStartbuttonMatch1, kSemiFinalButtonDelay));
        break;
    case 1:
        // A value other than 1 counts as a loss, which covers a semi-final left before its end.
        if (p.getInt(keys::tournamentFirstMatchStatus) == 1) {
            startFlag("flagMove1UpRightWinFirst", 0);
            startFlag(otherRise, other);
            m_->startRoutine("startNumeratorFor2",
                             startNumerator(fiksturStartbuttonMatch2, kFinalButtonDelay));
        } else {
            if (cup) result(getRewardText_afterEndTournamentFirstLoss.get(), cup->semiFinalLost);
            // The opponent goes on in the person's place.
            startFlag("flagMove1UpLeftWinFirst", 1);
            startFlag(otherRise, other);
            // The final the person is out of, played out afresh at every showing.
            if (m_->random().range(0, 2) == 1)
                startFlag(otherCup, other);
            else
                startFlag("flagMoveWin2", 1);
        }
        break;
    case 2:
        startFlag("flagMove1UpRightWinFirst", 0);
        startFlag(otherRise, other);
        if (p.getInt(keys::tournamentSecondMatchStatus) == 1) {
            // The win is stored as soon as the champion is shown, so a cup that needs it opens
            // even before the prize is claimed.
            if (cup && !cup->wins.empty()) p.setInt(cup->wins, 1);
            if (cup) {
                result(getRewardText_afterEndTournament.get(), cup->finalWon);
                m_->log(std::to_string(p.getInt(keys::whichTournament)) + " - " +
                        std::to_string(cup->finalWon));
            }
            startFlag("flagMoveWin1", 0);
        } else {
            if (cup) result(getRewardText_afterEndTournamentSecLoss.get(), cup->finalLost);
            startFlag(otherCup, other);
        }
        break;
    default:
        break;
    }
}

// ---- Timed routines --------------------------------------------------------------------------

eng::Routine Tournaments::startNumerator(eng::Ref<eng::GameObject> button, double delay) {
    co_await eng::waitSeconds(delay);
    offer(button.get());
}

eng::Routine Tournaments::flagMove1Up(eng::Ref<eng::GameObject> g) {
    co_await eng::waitSeconds(kFirstWait);
    if (g) m_->tweens().moveLocal(*g, {0, kSemiFinalRow, 0}, kRise);
    co_await eng::waitSeconds(kFirstWait);
}

eng::Routine Tournaments::flagMove1UpWinFirst(eng::Ref<eng::GameObject> g, float x) {
    co_await eng::waitSeconds(kFirstWait);
    if (g) m_->tweens().moveLocal(*g, {0, kSemiFinalRow, 0}, kRise);
    // The rise takes the first 0.5 s of this wait, so the flag rests for 1 s before it slides.
    co_await eng::waitSeconds(kBeforeSlide);
    if (g) m_->tweens().moveLocal(*g, {x, kSemiFinalRow, 0}, kSlide);
    co_await eng::waitSeconds(kAfterSlide + kBeforeFinalRow);
    if (g) m_->tweens().moveLocal(*g, {x, kFinalRow, 0}, kRise);
    co_await eng::waitSeconds(kSettle);
}

// From the start of the routine, the slide begins at 4.5 s, the rise to the champion's place at 6
// s, and the claim button comes at 7 s.
eng::Routine Tournaments::flagMoveWin(eng::Ref<eng::GameObject> g, float x) {
    co_await eng::waitSeconds(kBeforeCupRun);
    if (g) m_->tweens().moveLocal(*g, {x, kFinalRow, 0}, kSlide);
    co_await eng::waitSeconds(kBeforeChampionRise);
    if (g) m_->tweens().moveLocal(*g, {x, kChampionRow, 0}, kRise);
    co_await eng::waitSeconds(kBeforeClaim);
    // Offered whichever flag has won, because a lost match has a prize to claim too.
    offer(getRewardButton.get());
}

} // namespace game
