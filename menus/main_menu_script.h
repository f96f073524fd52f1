#pragma once
// MainMenuScript on "MainMenuButtonsPanel": the main menu. Until the menu's screens are built
// it is a stand-in whose three buttons open the garage for their mode, whose ready button
// leads to the match settings, whose start button starts the mode with the equipped cars; the
// menu fades out whenever a match starts.

#include "platform/core/script.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace eng {
class Button;
}

namespace game {

class Customization;
class MainScript;

class MainMenuScript : public eng::Script {
  public:
    static constexpr float kMenuFade = 0.1f;

    /// Shows the control arrows of the team's layout for a while; the arrows come with the
    /// menu's screens.
    void arrowActivatorTrig(int team);
    /// The stand-in start: a match of the mode ("1p", "2p" or "cpu"); nothing while a match
    /// is running.
    void startMatch(std::string_view mode);
    /// Opens the garage for the mode's flow; nothing while a match is running.
    void openGarage(std::string_view mode);

    // The daily-reward calendar's screen (menus/main_menu_script_daily.cpp); the menu's screens
    // complete them.
    /// The calendar's screen comes in.
    void dailyAc();
    /// Timed routine: a claimed day. Says what it pays, starts its coins and keeps the back
    /// key from closing the calendar for the first steps.
    eng::Routine claimclaim(int amount);
    /// Closes the calendar.
    void closeDailyFull();

  protected:
    void awake() override;
    void start() override;
    void update() override;

  private:
    bool matchRunning() const;
    Customization* garage() const;
    /// The mode the garage was opened for, started from the match settings.
    std::string_view pendingMode_ = "1p";
    eng::Ref<MainScript> m;
    bool matchWasRunning_ = false;
    /// The buttons below the menu, gathered again only when the hierarchy has changed.
    std::vector<eng::Button*> buttons_;
    std::uint64_t buttonsSeen_ = ~std::uint64_t{0};
};

} // namespace game
