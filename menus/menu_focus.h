#pragma once
// MenuFocus on "menuFocus": the keys and the pad work the menu and every panel over it through
// the engine's focus navigator (platform/input/focus.h), whenever no match is being played: in
// the menu, its panels, the garage and the match settings, and a match's pause and result
// screens. While a match is played the same keys drive the cars, and the country picker has
// a cursor of its own, so the focus then steps aside.

#include "platform/core/script.h"
#include "platform/input/focus.h"

namespace game {

class MainScript;

class MenuFocus : public eng::Script {
  public:
    eng::FocusNavigator navigator;

  protected:
    void awake() override;
    void update() override;
    void onDisable() override;

  private:
    bool wanted() const;
    eng::Ref<MainScript> m;
    bool working_ = false;
};

} // namespace game
