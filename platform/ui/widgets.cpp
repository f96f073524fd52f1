/*
 * Computes what widgets show and turns presses from several sources into single button events.
 * Opacity and pressability are worked out by climbing the parents at each call, while a label's
 * runs are cached until their inputs change. A button's holder list drives its state: the first
 * holder presses it, the last one to leave releases it, and each change swaps the sprite before
 * handlers run.
 */
#include "platform/ui/widgets.h"

#include "platform/core/engine.h"
#include "platform/ui/ui.h"

#include <algorithm>

namespace eng {

float Widget::effectiveAlpha() const {
    float a = color.a;
    for (const GameObject* o = &gameObject(); o; o = o->parent())
        for (size_t i = 0; i < o->componentCount(); ++i) {
            Component* c = o->component(i);
            // Skipping itself keeps a Panel from counting its own alpha twice. A widget at 0.5
            // inside a Panel at 0.5 comes to 0.25.
            if (c == this || !c->enabled()) continue;
            if (auto* panel = c->as<Panel>())
                a *= panel->color.a;
            else if (auto* group = c->as<AlphaGroup>())
                a *= group->alpha;
        }
    return a;
}

Rect Widget::rect() const {
    const GameObject& o = gameObject();
    Vec3 scale = o.lossyScale();
    // A mirrored object has a negative scale; without the absolute value its rectangle would
    // contain no point.
    return {o.position().xy(), {std::fabs(size.x * scale.x), std::fabs(size.y * scale.y)}};
}

const std::vector<TextRun>& Label::runs() const {
    // Alpha stays out of the comparison, so fading a label does not parse its text again.
    Color opaque{color.r, color.g, color.b, 1};
    if (!parsed_ || parsedText_ != text || parsedColor_ != opaque || parsedMarkup_ != markup) {
        if (markup) {
            parseMarkup(text, opaque, runs_);
        } else {
            runs_.resize(1); // its string's room kept for the next text
            runs_[0].text.assign(text);
            runs_[0].color = opaque;
        }
        parsedText_ = text;
        parsedColor_ = opaque;
        parsedMarkup_ = markup;
        parsed_ = true;
    }
    return runs_;
}

bool Button::heldBy(int source) const {
    return std::find(holders_.ids.begin(), holders_.ids.end(), source) != holders_.ids.end();
}

bool Button::canPress() const {
    if (!interactable || !isActiveAndEnabled()) return false;
    for (const GameObject* o = &gameObject(); o; o = o->parent())
        for (size_t i = 0; i < o->componentCount(); ++i)
            if (auto* g = o->component(i)->as<AlphaGroup>(); g && g->enabled() && !g->interactable)
                return false;
    return true;
}

void Button::press(int source) {
    if (heldBy(source)) return;
    holders_.ids.push_back(source);
    if (holders_.ids.size() > 1) return;
    showSprite(true);
    fire(pressHandlers, onPress);
}

void Button::release(int source, bool click) {
    // With sources 1 and 2 holding, releasing 1 fires nothing; releasing 2 fires the release, and
    // its click argument alone decides the click.
    if (!std::erase(holders_.ids, source) || isPressed()) return;
    showSprite(false);
    fire(releaseHandlers, onRelease);
    if (click) fire(clickHandlers, onClick);
}

void Button::onDisable() {
    if (!isPressed()) return;
    // Cleared before the handlers run, so they see the button released, and a later release from
    // an old holder does nothing.
    holders_.ids.clear();
    showSprite(false);
    // Hidden while held: let the game know it was let go. Being destroyed: stay quiet, the
    // handlers' owners may be going too.
    if (!gameObject().destroyPending()) fire(releaseHandlers, onRelease);
}

void Button::showSprite(bool pressed) {
    if (pressedSprite.empty()) return;
    auto* sprite = gameObject().getComponent<UiSprite>();
    if (!sprite) return;
    if (pressed && normalSprite.empty()) normalSprite = sprite->sprite;
    sprite->sprite = pressed ? pressedSprite : normalSprite;
}

void Button::fire(const std::vector<std::string>& names, const std::function<void()>& callback) {
    Ui& ui = engine().ui();
    // By index, and the callback copied: a handler may edit this button.
    for (size_t i = 0; i < names.size(); ++i) ui.call(names[i]);
    if (callback) {
        auto run = callback;
        run();
    }
}

} // namespace eng
