#include "platform/input/focus.h"

#include "platform/input/input.h"
#include "platform/ui/ui.h"
#include "platform/ui/widgets.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace eng {

namespace {

/// Below this a button counts as not drawn (faded out, or a panel that is hidden).
constexpr float kVisible = 0.05f;
/// A button off to the side counts this much farther than one straight ahead.
constexpr float kSidePenalty = 2;

constexpr Key kPressKeys[] = {Key::Enter, Key::KeypadEnter, Key::PadA};

struct Move {
    Key key;
    FocusNavigator::Direction direction;
};
constexpr Move kMoves[] = {
    {Key::Left, FocusNavigator::Direction::Left},
    {Key::Right, FocusNavigator::Direction::Right},
    {Key::Up, FocusNavigator::Direction::Up},
    {Key::Down, FocusNavigator::Direction::Down},
    {Key::PadLeft, FocusNavigator::Direction::Left},
    {Key::PadRight, FocusNavigator::Direction::Right},
    {Key::PadUp, FocusNavigator::Direction::Up},
    {Key::PadDown, FocusNavigator::Direction::Down},
};

/// How far the point lies that way (ahead) and off to the side of it.
void split(Vec2 d, FocusNavigator::Direction dir, float& ahead, float& side) {
    switch (dir) {
    case FocusNavigator::Direction::Left:
        ahead = -d.x, side = d.y;
        break;
    case FocusNavigator::Direction::Right:
        ahead = d.x, side = d.y;
        break;
    case FocusNavigator::Direction::Up:
        ahead = d.y, side = d.x;
        break;
    case FocusNavigator::Direction::Down:
        ahead = -d.y, side = d.x;
        break;
    }
    side = std::fabs(side);
}

} // namespace

void FocusNavigator::reachable(const Ui& ui, std::vector<Button*>& out) {
    out.clear();
    ui.collectWidgets(widgets_);
    for (Widget* w : widgets_) {
        auto* b = w->as<Button>();
        if (!b || !b->canPress() || b->effectiveAlpha() < kVisible) continue;
        if (ui.buttonAt(b->rect().center) == b) out.push_back(b);
    }
}

Button* FocusNavigator::focused() const {
    return focused_.get();
}

Button* FocusNavigator::settle(const Ui& ui) {
    reachable(ui, reachable_);
    if (focused_ &&
        std::find(reachable_.begin(), reachable_.end(), focused_.get()) != reachable_.end())
        return focused_.get();
    // The first landing: a button the owner prefers, else the one nearest the middle.
    Button* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (Button* b : reachable_) {
        if (landsFirst && landsFirst(*b)) {
            best = b;
            break;
        }
        Vec2 c = b->rect().center;
        float d = c.x * c.x + c.y * c.y;
        if (d < bestDistance) best = b, bestDistance = d;
    }
    focused_ = best;
    return nullptr;
}

void FocusNavigator::move(Direction dir, const Ui& ui) {
    Button* from = settle(ui);
    if (!from) return; // it has just landed
    const Rect at = from->rect();
    const bool across = dir == Direction::Left || dir == Direction::Right;
    // Buttons straight that way (overlapping the focused one across the move) come first,
    // the nearest of them; only without one does the move go aslant.
    Button* best = nullptr;
    bool bestInLine = false;
    float bestScore = std::numeric_limits<float>::max();
    for (Button* b : reachable_) {
        if (b == from) continue;
        const Rect r = b->rect();
        float ahead = 0, side = 0;
        split(r.center - at.center, dir, ahead, side);
        if (ahead <= 0) continue;
        const float reach = across ? (at.size.y + r.size.y) / 2 : (at.size.x + r.size.x) / 2;
        const bool inLine = side < reach;
        const float score = inLine ? ahead + side / reach
                                   : ahead * ahead + kSidePenalty * kSidePenalty * side * side;
        if (inLine != bestInLine ? inLine : score < bestScore) {
            best = b;
            bestInLine = inLine;
            bestScore = score;
        }
    }
    if (best) focused_ = best;
}

void FocusNavigator::update(Input& input, const Ui& ui) {
    if (input.pointerCount() > 0) shown_ = false;
    for (const Move& m : kMoves)
        if (input.keyDown(m.key)) {
            // While the focus is not shown, the first key only shows where it is.
            if (shown_)
                move(m.direction, ui);
            else
                settle(ui);
            shown_ = true;
        }
    for (Key k : kPressKeys) {
        if (input.keyDown(k)) {
            // While the focus is not shown, a press only shows where it is.
            Button* b = settle(ui);
            if (b && shown_) {
                input.pressButton(*b, kFocusSource);
                held_ = b;
            }
            shown_ = true;
        }
        if (input.keyUp(k) && held_) {
            input.releaseButton(*held_, kFocusSource);
            held_ = nullptr;
        }
    }
    // A focus whose button went away (its panel closed, another opened) lands again.
    if (shown_) settle(ui);
    placeFrame();
}

void FocusNavigator::stop(Input& input) {
    if (held_) input.releaseButton(*held_, kFocusSource, false);
    held_ = nullptr;
    focused_ = nullptr;
    shown_ = false;
    placeFrame();
}

void FocusNavigator::placeFrame() {
    if (!frame) return;
    Button* b = shown_ ? focused_.get() : nullptr;
    frame->gameObject().setActive(b != nullptr);
    if (!b) return;
    Rect r = b->rect();
    frame->gameObject().setLocalPosition({r.center, frame->gameObject().localPosition().z});
    frame->size = r.size + Vec2{2 * frameMargin, 2 * frameMargin};
}

} // namespace eng
