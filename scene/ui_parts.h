#pragma once
// Pieces shared by the scene parts that build UI: the one canvas, full-screen panels, text,
// sprites and the text buttons of the menus and the match's screens.

#include "platform/core/math.h"
#include "scene/contract.h"

#include <span>
#include <string_view>

namespace eng {
class GameObject;
class Label;
class Panel;
class Scene;
} // namespace eng

namespace game {

/// The physics layer of every UI object.
inline constexpr int kUiLayer = layer::kUi;

/// The root "Canvas" that every UI part builds under; made by whichever part comes first.
eng::GameObject& canvasRoot(eng::Scene& scene);
/// A panel the size of the canvas, at the given alpha.
eng::Panel& addPanel(eng::GameObject& parent, std::string_view name, float alpha);

/// A translucent backdrop over the whole game, in front of what was built before, that
/// catches the touches meant for what lies below; the panel's own alpha fades it.
void addShade(eng::GameObject& panel);
/// A named child at a canvas position holding an outlined label of that font size, as wide as
/// given.
eng::Label& addLabel(eng::GameObject& parent, std::string_view name, std::string_view text,
                     eng::Vec2 at, float size, float width);
/// A child "text" holding an outlined label of that font size, as wide as given, at height y.
void addTextLabel(eng::GameObject& parent, std::string_view text, float size, float width,
                  float y = 0);
/// A child showing a sprite at a canvas position and size.
eng::GameObject& addUiSprite(eng::GameObject& parent, std::string_view name,
                             std::string_view sprite, eng::Vec2 position, eng::Vec2 size);

/// A button of the menus and of the match's screens: the button art with its text over it,
/// calling one handler when clicked.
struct TextButtonDesc {
    std::string_view name;
    eng::Vec2 position;
    std::string_view text;
    std::string_view handler;
};
void addTextButtons(eng::GameObject& parent, std::span<const TextButtonDesc> buttons);

} // namespace game
