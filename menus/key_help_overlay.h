#pragma once
// KeyHelpOverlay: the list of keys and pad buttons over the game, shown and hidden with F1
// (or H), so that a player at a computer finds the controls without reading the README.

#include "platform/core/script.h"

#include <string>

namespace eng {
class Label;
}

namespace game {

class ControlBindings;

class KeyHelpOverlay : public eng::Script {
  public:
    eng::Ref<eng::GameObject> panel; // shown while the help is open
    eng::Ref<eng::Label> text;       // written again each time it opens

    void toggle();
    /// The list: each side's keys and pad buttons as bound, then the game's fixed keys.
    static std::string helpText(const ControlBindings& bindings);

  protected:
    void update() override;
};

} // namespace game
