// The key help: a hint in the bottom left corner and the list of keys and pad buttons it opens
// (KeyHelpOverlay, F1 or H), generated from the controls' key binding table.
#include "menus/key_help_overlay.h"
#include "menus/menu_parts.h"
#include "platform/core/scene.h"
#include "platform/input/input.h"
#include "platform/ui/widgets.h"
#include "scene/ui_parts.h"
#include "vehicles/key_bindings.h"

#include <string>
#include <string_view>
#include <utility>

namespace game {

namespace {

/// The keys of one side's action ("Left", "Right", "Jump"), from the binding table.
std::string keysFor(std::string_view side, std::string_view action) {
    std::string keys;
    const std::string suffix = std::string(action) + "Button";
    for (const KeyBinding& b : keyBindings()) {
        if (b.button.find(side) == std::string_view::npos || !b.button.ends_with(suffix)) continue;
        std::string name = eng::keyName(b.key);
        if (keys.find(name) != std::string::npos) continue; // bound in both layouts
        keys += (keys.empty() ? "" : " / ") + name;
    }
    return keys;
}

std::string keyHelpText() {
    std::string text;
    for (auto [side, colour] : {std::pair{"Red", "[ff6a5a]"}, std::pair{"Blue", "[6aa8ff]"}})
        text += std::string(colour) + side + " car[-]   left " + keysFor(side, "Left") +
                "   right " + keysFor(side, "Right") + "   jump " + keysFor(side, "Jump") + "\n";
    text += "[ffe14d]One button[-]   hold drives, press jumps   Red " + keysFor("Red", "One") +
            "   Blue " + keysFor("Blue", "One") + "\n";
    text += "[ffe14d]Menu[-]   arrows or d-pad choose, Enter or pad A press   S settings   "
            "N online   T tournament   in a panel 1-5\n";
    return text +
           "[ffe14d]Pads[-]   first pad plays Red, second Blue: d-pad or stick drives, A jumps\n"
           "[ffe14d]Esc[-] back / pause     [ffe14d]F11[-] fullscreen     "
           "[ffe14d]F1[-] or [ffe14d]H[-] this help";
}

} // namespace

void buildKeyHelp(eng::Scene& scene) {
    eng::GameObject& canvas = canvasRoot(scene);
    auto& panelObj = scene.create("KeyHelpPanel", &canvas);
    auto& panel = panelObj.addComponent<eng::Panel>();
    panel.size = {1100, 230};
    panel.showBackground = true;
    panel.color = {0.05f, 0.07f, 0.12f, 0.82f};
    auto& text = scene.create("KeyHelpText", &panelObj).addComponent<eng::Label>();
    text.size = panel.size;
    text.fontSize = 24;
    text.text = keyHelpText();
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
    overlay.addComponent<KeyHelpOverlay>().panel = &panelObj;
    for (eng::GameObject* o : {&panelObj, &hint, &overlay}) o->setLayerRecursive(layer::kUi);
}

} // namespace game
