#pragma once
// Tournaments: the three knock-out cups. The chooser shows the cups (locked, in progress,
// dimmed while another cup is played); a cup's entry takes its fee and asks for the person's
// country; the fixture screen shows the four flags in their bracket as the semi-final and the
// final are played, the other semi-final decided at random; a finished tournament's prize is
// claimed on the fixture or on the panel after its last match. Everything lives in the store
// (career/cups.h reads it), so a tournament survives a restart; leaving a tournament match
// loses it.
//
// Each fee and each prize is one store transaction together with the keys it changes, so a
// process killed at any moment never keeps a fee without the entry, nor pays a prize twice or
// loses it. A claim pays what the stored state says is due (nothing once the tournament is
// over), and a second claim within 3 s is ignored.
//
// The match controller holds one and keeps the operation names as forwards.

#include "platform/core/ref.h"
#include "platform/core/routine.h"
#include "platform/tweens/tweens.h"

#include <array>
#include <string_view>

namespace eng {
class GameObject;
class Label;
} // namespace eng

namespace game {

class MainScript;

class Tournaments {
  public:
    static constexpr float kPanelFade = 0.3f, kChooserFade = 0.1f;
    /// Alpha of the cups that cannot be pressed while another cup is played.
    static constexpr float kDimmed = 0.3f;
    static constexpr double kSemiFinalButtonDelay = 1, kFinalButtonDelay = 2.5;
    static constexpr double kClaimLock = 3;

    /// Without a controller every operation does nothing (one that has not woken yet).
    Tournaments() = default;
    /// Finds the screens and their pieces by name.
    explicit Tournaments(MainScript& m);
    Tournaments(const Tournaments&) = delete;
    Tournaments& operator=(const Tournaments&) = delete;
    Tournaments& operator=(Tournaments&&) = default;

    /// Registers the buttons' handlers and the panels' back-key rows, tied to the controller.
    void registerHandlers();

    // ---- The chooser ---------------------------------------------------------------------
    /// Shows the chooser with the cups as the tournament's progress allows.
    void tournamentChooserOpen();
    void tournamentChooserClose();
    /// Badges, locks, and which cups can be pressed, from the stored keys.
    void tournamentCheck();
    /// A cup pressed (1, 2 or 3): enters it for its fee, or resumes the tournament in progress.
    void tournament(int cup);

    // ---- The fixture -----------------------------------------------------------------------
    void FixturStarting();
    void FixturOpen();
    void FixturClose();
    void fixturBack();
    void fiksturbackbuttonOpen();
    void fiksturbackbuttonClose();
    void fiksturstartmatch1() { startFixtureMatch(1); }
    void fiksturstartmatch2() { startFixtureMatch(2); }

    // ---- Tournament matches --------------------------------------------------------------------
    /// At the start of every one-player match: a tournament match records which of its two
    /// matches has started, and is never played endless.
    void tournamentMatchBookkeeping();
    /// The end of a tournament match; the person drives Red.
    void matchEnd(bool personWon);
    void startSecondMatchAfterFirstWin();

    // ---- Claims ---------------------------------------------------------------------------------
    enum class Claim { AfterFirstLoss, AfterSecondWin, AfterSecondLoss, Fixture };
    void claim(Claim from);

    // ---- Message panels ----------------------------------------------------------------------
    enum class Message { NeedAmateur, NeedSenior, YouCantRestart, SureQuit };
    void open(Message panel);
    void close(Message panel);
    /// Leaves the tournament match for the menu; the match counts as lost.
    void tournamentSureQuitCloseLEAVEGAME();

    // The chooser's pieces.
    eng::Ref<eng::GameObject> tournamentPanel;
    std::array<eng::Ref<eng::GameObject>, 3> cup1to3;
    /// Entries 0 to 2 mark cup 1 to 3 in progress, entry 3 that a tournament is.
    std::array<eng::Ref<eng::GameObject>, 4> inProgressTournament;
    // The fixture's pieces.
    eng::Ref<eng::GameObject> fixturPanel;
    std::array<eng::Ref<eng::GameObject>, 4> cflag_rows;
    eng::Ref<eng::GameObject> fiksturStartbuttonMatch1, fiksturStartbuttonMatch2, getRewardButton;
    eng::Ref<eng::GameObject> fiksturbackButton, fixCupSprite;
    eng::Ref<eng::Label> getRewardText, getRewardText_afterEndTournament,
        getRewardText_afterEndTournamentSecLoss, getRewardText_afterEndTournamentFirstLoss,
        champLabel, runnerupLabel;
    eng::Ref<eng::GameObject> startSecondMatchAfterFirstWininTournament, backMenuButtonAfterWin;
    eng::Ref<eng::GameObject> getRewardAfterFirstLoseinTournament,
        getRewardAfterSecondWininTournament, getRewardAfterSecondLoseinTournament;
    eng::Ref<eng::Label> afterrewCount1, afterrewCount2, afterrewCount3;
    std::array<eng::Ref<eng::GameObject>, 4> messagePanels;

  private:
    struct MessageRow;
    static const MessageRow& row(Message panel);
    void startFixtureMatch(int which);
    /// Starts a one-player match of the tournament, as the menu's one-player start does.
    void startTournamentMatch();
    void recordResult(bool personWon);
    void showResultPanel();
    void finishKeys();
    void returnMenuAfterTournamentEnds();
    eng::Tween frozenAware(eng::Tween fade) const;
    void show(eng::GameObject* panel, float fade);
    void hide(eng::GameObject* panel, float fade);
    /// A fixture button that a routine brings up: not while a match is on, whose own panel
    /// then offers what comes next.
    void offer(eng::GameObject* button);
    void setLabel(eng::Label* label, int amount);
    void placeFlags();
    void stopFlagRoutines();
    void startFlag(std::string_view routine, int flag);

    eng::Routine startNumerator(eng::Ref<eng::GameObject> button, double delay);
    /// Rises to the first row (the semi-final being played).
    eng::Routine flagMove1Up(eng::Ref<eng::GameObject> g);
    /// Wins its semi-final: rises, slides to its pair's meeting point at x, rises to the final.
    eng::Routine flagMove1UpWinFirst(eng::Ref<eng::GameObject> g, float x);
    /// Wins the cup: slides to the centre (x from its holder) and rises to the champion's place.
    eng::Routine flagMoveWin(eng::Ref<eng::GameObject> g, float x);
    eng::Routine successendTournament();
    eng::Routine succTourAfterLossSec();
    eng::Routine succTourAfterWinFirst();
    eng::Routine canClaimGoldStatusChanger();

    MainScript* m_ = nullptr;
};

} // namespace game
