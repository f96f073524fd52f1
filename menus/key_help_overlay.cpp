#include "menus/key_help_overlay.h"

#include "platform/input/input.h"

namespace game {

void KeyHelpOverlay::toggle() {
    if (panel) panel->setActive(!panel->activeSelf());
}

void KeyHelpOverlay::update() {
    if (input().keyDown(eng::Key::F1) || input().keyDown(eng::Key::H)) toggle();
}

} // namespace game
