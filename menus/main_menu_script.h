#pragma once
// MainMenuScript on "MainMenuButtonsPanel": the main menu over the running background match.
// Its handlers are the menu's buttons and those of the screens after them. A match of one
// player, two players or the computer against itself starts in three steps: the mode's button
// opens the garage for the mode, the garage's ready button slides in the match settings, and
// their start button applies them, puts the controller into the mode, spawns the cars, names
// the sides and points arrows at the person's buttons for a few seconds. Penalty practice
// starts from its own button. The script also opens the tournament chooser, runs the
// calendar's screen and its claim, keeps the balance's coins spinning and registers the menu's
// back-key rows.

#include "platform/core/script.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace eng {
class Button;
class GameObject;
} // namespace eng

namespace game {

class Customization;
class MainScript;

class MainMenuScript : public eng::Script {
  public:
    static constexpr float kMenuFade = 0.1f;
    /// How long the ready and start buttons refuse further presses after an accepted one.
    static constexpr double kSpamLock = 1.5;
    /// How long the control arrows show after a start or a rematch.
    static constexpr double kArrowSeconds = 5;
    /// The balance's coin frames "gold1".."gold8", each shown this long.
    static constexpr int kGoldFrames = 8;
    static constexpr double kGoldFrameSeconds = 0.1;

    // ---- Scene data (the garage's parts are taken from the garage when the menu starts) -----
    /// The garage's panel, faded in when a mode is chosen.
    eng::Ref<eng::GameObject> blueCustPanel;
    /// The garage's ready buttons: one player's, and two players' (also the computer's).
    eng::Ref<eng::GameObject> _1playerStartButton, _2playersStartButton;
    /// The coin icons of the balances; found by name when the menu starts.
    std::vector<eng::Ref<eng::GameObject>> goldSpriteObj;
    /// The calendar's screen, faded by its alpha group.
    eng::Ref<eng::GameObject> Canvas;
    /// The jump buttons of the two-player layout and of the one-player layout.
    eng::Ref<eng::GameObject> blue2JumpButton, red2JumpButton, red1JumpButton;
    /// The four control arrows: two at Blue's buttons, then two at Red's.
    std::vector<eng::Ref<eng::GameObject>> arrowIcons;
    /// The penalty practice's own strip with its way back to the menu.
    eng::Ref<eng::GameObject> penaltyPanel;
    eng::Ref<MainScript> m;
    eng::Ref<Customization> c;

    // ---- The three steps of a match's start -------------------------------------------------
    void onePlayerStart();
    void twoPlayerStart();
    void cpuvscpuPlayerStart();
    /// The garage's ready button: the garage goes, the match settings come; locked 1.5 s.
    void readyToGoMatchSettingsScreen();
    /// The match settings' start button; locked 1.5 s, refused while the settings are hidden.
    void StartAfterMatchSettings();
    void onePlayergo();
    void twoPlayersgo();
    void cpuvscpuPlayersgo();

    // ---- Penalty practice, the tournament chooser ------------------------------------------
    void penaltyMode();
    void turnToMainMenu();
    void playerTournamentMode();
    void closeTournamentModeScreen();

    // ---- Control arrows ----------------------------------------------------------------------
    /// Shows the arrows of the team's buttons for 5 s (team 1: Red's, 2: both sides').
    void arrowActivatorTrig(int team);
    void arrowActivatorStop(int team);

    // ---- The daily-reward calendar's screen (menus/main_menu_script_daily.cpp) --------------
    /// The calendar's screen comes in.
    void dailyAc();
    /// Timed routine: a claimed day. The screen steps aside, the amount is announced, the coins
    /// fly (crediting the wallet) and the screen comes back; the back key waits meanwhile.
    eng::Routine claimclaim(int GoldAmounth);
    /// The calendar's screen goes and its panel closes.
    void closeDailyFull();

    /// The computer's outfits for a match: chosen by the garage's catalogue, nothing here.
    void blueRandomCust() {}
    void blueRandomCust_Tournament() {}

  protected:
    void awake() override;
    void start() override;
    void update() override;

  private:
    enum class Mode { OnePlayer, TwoPlayers, CpuVsCpu };
    void openGarage(Mode mode);
    void showReadyButton(bool onePlayer);
    void fadeMenu(float alpha);
    void leaveMenuForMatch();
    void nameSides();
    void registerHandlers();
    void registerBackKeyRows();
    void backToGarage();
    void quitStep();
    void findSceneObjects();
    bool matchRunning() const;
    void refreshButtons();
    void noticeLeftStartFlow();
    eng::GameObject* arrow(int i) const;
    eng::Routine readyToGoMatchSettingsScreenSpamFlagNum();
    eng::Routine StartAfterMatchSettingsSpamFlagNum();
    eng::Routine arrowActivator(int Whichteam);
    eng::Routine goldSpriteTurner();

    bool startMatchButtonSpamFlag = true;
    bool readyToGoButtonSpamFlag = true;
    /// Between a mode's button and its start: whether the garage or the match settings have
    /// been seen open, so that leaving them for the menu is noticed.
    bool inStartFlow_ = false, flowScreenShown_ = false;
    /// The buttons below the menu, gathered again only when the hierarchy has changed.
    std::vector<eng::Button*> buttons_;
    std::uint64_t buttonsSeen_ = ~std::uint64_t{0};
    eng::Ref<eng::Button> quitCancel_;
};

} // namespace game
