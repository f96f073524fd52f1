#pragma once
// KeyHelpOverlay: the list of keys and pad buttons over the game, shown and hidden with F1
// (or H), so that a player at a computer finds the controls without reading the README.

#include "platform/core/script.h"

namespace game {

class KeyHelpOverlay : public eng::Script {
  public:
    eng::Ref<eng::GameObject> panel; // shown while the help is open

    void toggle();

  protected:
    void update() override;
};

} // namespace game
