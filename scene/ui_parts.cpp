/*
 * Builds UI objects under a parent that the caller supplies, creating each in that parent's own
 * scene and handing most of them back by reference for further adjustment. canvasRoot gives the
 * root to start from. The larger pieces are made of the smaller ones: a shade is a panel with a
 * colour, and a text button is a sprite that also gets a Button component and a label child.
 */
#include "scene/ui_parts.h"

#include "platform/core/scene.h"
#include "platform/ui/widgets.h"

#include <string>

namespace game {

namespace {
constexpr eng::Vec2 kButtonSize{320, 90};
constexpr float kButtonText = 36;
constexpr eng::Color kShade{0, 0, 0, 0.45f};
} // namespace

eng::GameObject& canvasRoot(eng::Scene& scene) {
    // Looks the canvas up by name first, so a later caller gets the existing one instead of a
    // second root.
    if (auto* canvas = scene.findRoot(obj::kCanvas)) return *canvas;
    auto& canvas = scene.create(std::string(obj::kCanvas));
    canvas.setLayer(layer::kUi);
    canvas.addComponent<eng::Canvas>();
    return canvas;
}

eng::Panel& addPanel(eng::GameObject& parent, std::string_view name, float alpha) {
    auto& o = parent.scene().create(std::string(name), &parent);
    auto& panel = o.addComponent<eng::Panel>();
    panel.size = {eng::Canvas::kWidth, eng::Canvas::kHeight};
    panel.setAlpha(alpha);
    return panel;
}

void addShade(eng::GameObject& panel) {
    auto& shade = addPanel(panel, "shade", 1);
    shade.showBackground = true;
    shade.color = kShade;
    shade.raycastTarget = true;
}

eng::Label& addLabel(eng::GameObject& parent, std::string_view name, std::string_view text,
                     eng::Vec2 at, float size, float width) {
    auto& o = parent.scene().create(std::string(name), &parent);
    o.setLocalPosition({at, 0});
    auto& label = o.addComponent<eng::Label>();
    label.text = text;
    label.fontSize = size;
    // The box height follows the font size: a button text of 36 gets a box 50.4 high.
    label.size = {width, size * 1.4f};
    label.effect = eng::TextEffect::Outline;
    return label;
}

void addTextLabel(eng::GameObject& parent, std::string_view text, float size, float width,
                  float y) {
    addLabel(parent, "text", text, {0, y}, size, width);
}

eng::GameObject& addUiSprite(eng::GameObject& parent, std::string_view name,
                             std::string_view sprite, eng::Vec2 position, eng::Vec2 size) {
    auto& o = parent.scene().create(std::string(name), &parent);
    o.setLocalPosition({position, 0});
    auto& look = o.addComponent<eng::UiSprite>();
    look.sprite = sprite;
    look.size = size;
    return o;
}

void addTextButtons(eng::GameObject& parent, std::span<const TextButtonDesc> buttons) {
    for (const TextButtonDesc& b : buttons) {
        // Art and click area both take kButtonSize; they must change together, or touches would no
        // longer match what is drawn.
        auto& o = addUiSprite(parent, b.name, "ui_button", b.position, kButtonSize);
        auto& button = o.addComponent<eng::Button>();
        button.size = kButtonSize;
        button.clickHandlers = {std::string(b.handler)};
        addTextLabel(o, b.text, kButtonText, kButtonSize.x);
    }
}

} // namespace game
