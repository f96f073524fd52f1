#pragma once
// UI widgets: components on objects under a canvas root. The canvas is 1280 x 720 virtual
// units with the origin at the centre and y up; a widget's rectangle is centred on its
// object's world position, its size scaled by the object's lossy scale. Widgets hold data
// only; the renderer draws them (Ui::collectWidgets gives the drawing order) and Input
// presses the buttons.

#include "platform/core/game_object.h"
#include "platform/ui/markup.h"

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

/// Marks the root of a UI tree; widgets outside any canvas are neither drawn nor touched.
class Canvas : public Component {
  public:
    static constexpr float kWidth = 1280;
    static constexpr float kHeight = 720;
};

struct Rect {
    Vec2 center;
    Vec2 size;
    Vec2 min() const { return center - size / 2; }
    Vec2 max() const { return center + size / 2; }
    bool contains(Vec2 p) const {
        return std::fabs(p.x - center.x) <= size.x / 2 && std::fabs(p.y - center.y) <= size.y / 2;
    }
};

class Widget : public Component {
  public:
    Vec2 size;
    /// Tint; its alpha is the widget's own alpha.
    Color color = Color::white();
    /// Whether the widget catches pointers (and so hides buttons below it from them).
    bool raycastTarget = false;

    float alpha() const { return color.a; }
    void setAlpha(float a) { color.a = a; }
    /// Own alpha times the alpha of every Panel and AlphaGroup around it (its own object's
    /// included, but not itself).
    float effectiveAlpha() const;
    /// Canvas-space rectangle.
    Rect rect() const;
};

/// A group of widgets: its alpha (color.a) multiplies into everything below it. It can draw
/// a background: a rectangle of its colour, or a sprite tinted with it.
class Panel : public Widget {
  public:
    bool showBackground = false;
    std::string backgroundSprite;
};

enum class SpriteFill { None, Horizontal, Vertical };

class UiSprite : public Widget {
  public:
    std::string sprite;
    /// Partial drawing (progress bars): the fraction shown from the left or the bottom.
    SpriteFill fill = SpriteFill::None;
    float fillAmount = 1;
    bool flipX = false;
    bool flipY = false;
    /// Other sprites a script shows in its place (the other side's banner, the frames of a
    /// turning coin): drawn for the first time, they are ready like this one. Names that
    /// outlive the component.
    std::span<const std::string_view> alsoShows;
};

enum class TextAlign { Left, Center, Right };
enum class TextEffect { None, Shadow, Outline };

class Label : public Widget {
  public:
    /// May contain colour mark-up (platform/markup.h).
    std::string text;
    float fontSize = 32;
    TextAlign alignment = TextAlign::Center;
    TextEffect effect = TextEffect::None;
    Color effectColor = Color::black();
    /// Off for text a player or a file set (a nickname, a country): it then shows exactly as
    /// written, tags and all, in the label's colour.
    bool markup = true;

    /// The text split into coloured runs; untagged text takes the label's colour. Run colours
    /// are opaque: draw them with effectiveAlpha(). Parsed again only when text or colour change.
    const std::vector<TextRun>& runs() const;
    std::string plainText() const { return markup ? stripMarkup(text) : text; }

  private:
    mutable std::vector<TextRun> runs_;
    mutable std::string parsedText_;
    mutable Color parsedColor_;
    mutable bool parsed_ = false, parsedMarkup_ = true;
};

/// Alpha and interaction switch for everything below it (its own object included).
class AlphaGroup : public Component {
  public:
    float alpha = 1;
    /// When off, buttons below still catch pointers but do not react.
    bool interactable = true;
    /// When off, pointers pass through everything below to what lies behind.
    bool blocksRaycasts = true;
};

/// A touch area (its widget size) that presses, releases and clicks. Handlers are named and
/// resolved through the Ui registry when they fire, so a scene can bind them as data; the
/// direct callbacks run after the named ones. Several sources (fingers, keys, gamepad) can
/// hold a button at once: it is pressed while any holds it.
class Button : public Widget {
  public:
    Button() { raycastTarget = true; }

    /// The touch area's switch: when off, pointers pass through the button.
    bool interactable = true;
    std::vector<std::string> pressHandlers;
    std::vector<std::string> releaseHandlers;
    std::vector<std::string> clickHandlers;
    std::function<void()> onPress;
    std::function<void()> onRelease;
    std::function<void()> onClick;
    /// When pressedSprite is set, a UiSprite on the same object shows it while the button is
    /// pressed and normalSprite (by default the sprite it had) otherwise.
    std::string normalSprite;
    std::string pressedSprite;

    bool isPressed() const { return !holders_.ids.empty(); }
    bool heldBy(int source) const;
    /// Active, enabled, interactable, and no AlphaGroup around it switched off.
    bool canPress() const;

  protected:
    void onDisable() override;

  private:
    friend class Input;
    void press(int source);
    void release(int source, bool click);
    void showSprite(bool pressed);
    void fire(const std::vector<std::string>& names, const std::function<void()>& callback);

    /// Who holds the button; a copied button starts released.
    struct Holders {
        std::vector<int> ids;
        Holders() = default;
        Holders(const Holders&) {}
        Holders& operator=(const Holders&) = delete;
    } holders_;
};

} // namespace eng
