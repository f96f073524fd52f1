#pragma once
// Customization on "MainObj": the garage and match-settings screens. Until those screens are
// built it carries the list of menu preview cars, whose length bounds the random car numbers
// of the menu and of a one-player start, the mode chosen on the menu, and the start-up that
// applies the stored match settings (arena, weather, power-ups) to the pitch.

#include "platform/core/script.h"

#include <string>
#include <vector>

namespace game {

class Customization : public eng::Script {
  public:
    std::vector<eng::Ref<eng::GameObject>> dummyCarListMain;
    /// "1" one player, "2" two players and computer against computer.
    std::string currentStartStatus;

    /// Applies the stored match settings through the match controller.
    void startCheckSet();

  protected:
    void start() override { startCheckSet(); }
};

} // namespace game
