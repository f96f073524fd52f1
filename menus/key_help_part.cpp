// The key help: a hint in the bottom left corner and the list of keys and pad buttons it opens
// (KeyHelpOverlay, F1 or H), written from the controls as they are bound when it opens.
#include "menus/key_help_overlay.h"
#include "menus/menu_parts.h"
#include "platform/core/scene.h"
#include "platform/input/input.h"
#include "platform/ui/widgets.h"
#include "scene/ui_parts.h"

#include <string>

namespace game {

void buildKeyHelp(eng::Scene& scene) {
    eng::GameObject& canvas = canvasRoot(scene);
    auto& panelObj = scene.create("KeyHelpPanel", &canvas);
    auto& panel = panelObj.addComponent<eng::Panel>();
    panel.size = {1100, 300};
    panel.showBackground = true;
    panel.color = {0.05f, 0.07f, 0.12f, 0.94f}; // the screens below must not show through the text
    auto& text = scene.create("KeyHelpText", &panelObj).addComponent<eng::Label>();
    text.size = panel.size;
    text.fontSize = 24;
    panelObj.setActive(false);

    auto& hint = scene.create("KeyHelpHint", &canvas);
    hint.setLocalPosition({-520, -345, 0});
    auto& hintLabel = hint.addComponent<eng::Label>();
    hintLabel.size = {200, 30};
    hintLabel.fontSize = 18;
    hintLabel.alignment = eng::TextAlign::Left;
    hintLabel.effect = eng::TextEffect::Shadow;
    hintLabel.text = "F1: keys";

    auto& overlay = scene.create("KeyHelp", &canvas);
    auto& help = overlay.addComponent<KeyHelpOverlay>();
    help.panel = &panelObj;
    help.text = &text;
    for (eng::GameObject* o : {&panelObj, &hint, &overlay}) o->setLayerRecursive(layer::kUi);
}

} // namespace game
