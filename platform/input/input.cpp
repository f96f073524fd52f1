/*
 * Tracks key states, the pointers that are down and the holds by which a source keeps an on-screen
 * button pressed. A finger's source is its pointer id, and each key binding gets an id of its own;
 * both go through pressButton() and letGo(), so a source holds one button at most. Bindings store
 * a name or path and look the button up at each press. endFrame() has to follow the frame's
 * scripts, since it clears the edges they read.
 */
#include "platform/input/input.h"

#include "platform/core/engine.h"
#include "platform/ui/ui.h"
#include "platform/ui/widgets.h"

#include <algorithm>
#include <iterator>

namespace eng {

// The names follow the order of Key. The assertion compares only the counts, so a key inserted
// into the enum needs its name at the same place here.
const char* keyName(Key key) {
    // clang-format off
    static constexpr const char* kNames[] = {
        "None",
        "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q",
        "R", "S", "T", "U", "V", "W", "X", "Y", "Z",
        "0", "1", "2", "3", "4", "5", "6", "7", "8", "9",
        "Left", "Right", "Up", "Down",
        "Space", "Enter", "Back", "Tab", "Backspace", "Delete", "Insert", "Home", "End",
        "PageUp", "PageDown",
        "LeftShift", "RightShift", "LeftCtrl", "RightCtrl", "LeftAlt", "RightAlt",
        "Minus", "Equals", "Comma", "Period", "Slash",
        "KeypadPlus", "KeypadMinus", "KeypadMultiply", "KeypadDivide", "KeypadEnter",
        "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12",
        "PadA", "PadB", "PadX", "PadY", "PadLeftShoulder", "PadRightShoulder",
        "PadUp", "PadDown", "PadLeft", "PadRight", "PadStart", "PadSelect"};
    // clang-format on
    static_assert(std::size(kNames) == static_cast<size_t>(Key::Count));
    auto i = static_cast<size_t>(key);
    return i < std::size(kNames) ? kNames[i] : "?";
}

Key keyFromName(std::string_view name) {
    for (int k = 1; k < static_cast<int>(Key::Count); ++k)
        if (name == keyName(static_cast<Key>(k))) return static_cast<Key>(k);
    return Key::None;
}

// ---- Keys -------------------------------------------------------------------------------

std::uint8_t Input::state(Key k) const {
    auto i = static_cast<size_t>(k);
    return i < keys_.size() ? keys_[i] : 0;
}

void Input::pressKey(Key k) {
    auto i = static_cast<size_t>(k);
    if (i >= keys_.size() || k == Key::None || (keys_[i] & kHeld)) return;
    // A kUp already set stays, so a key released and pressed again within a frame reports both
    // edges.
    keys_[i] |= kHeld | kDown;
    // Goes by index, so a press handler that adds a binding does not invalidate the loop.
    for (size_t b = 0; b < bindings_.size(); ++b)
        if (bindings_[b].key == k) pressBinding(bindings_[b]);
}

void Input::releaseKey(Key k) {
    auto i = static_cast<size_t>(k);
    if (i >= keys_.size() || !(keys_[i] & kHeld)) return;
    // A key pressed and released within one frame goes from 3 (held, down) to 6 (down, up), so
    // both edges can be read until endFrame().
    keys_[i] = static_cast<std::uint8_t>((keys_[i] & ~kHeld) | kUp);
    for (size_t b = 0; b < bindings_.size(); ++b)
        if (bindings_[b].key == k) letGo(bindings_[b].source, true);
}

void Input::bindKey(Key k, std::string buttonNameOrPath) {
    bindings_.push_back({k, std::move(buttonNameOrPath), nextBindingSource_++});
}

void Input::unbindKey(Key k) {
    // The holds go first, as their source ids are lost with the bindings.
    for (size_t b = 0; b < bindings_.size(); ++b)
        if (bindings_[b].key == k) letGo(bindings_[b].source, false);
    std::erase_if(bindings_, [k](const Binding& b) { return b.key == k; });
}

void Input::unbindButton(std::string_view button) {
    for (const Binding& b : bindings_)
        if (b.target == button) letGo(b.source, false);
    std::erase_if(bindings_, [button](const Binding& b) { return b.target == button; });
    // Runs backwards so that erasing does not shift entries still to be visited. padReported_ runs
    // parallel to padBindings_ and must lose the same index.
    for (size_t i = padBindings_.size(); i-- > 0;) {
        if (padBindings_[i].button != button) continue;
        padBindings_.erase(padBindings_.begin() + static_cast<std::ptrdiff_t>(i));
        padReported_.erase(padReported_.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void Input::bindPad(int side, Key padKey, std::string button) {
    padBindings_.push_back({side, padKey, std::move(button)});
    padReported_.push_back(false);
}

// The first pressable button in binding order wins. If bindings 2 and 5 match and neither can be
// pressed, the log names binding 2, and its flag keeps later calls quiet.
Button* Input::padButton(int side, Key padKey) {
    int unresolved = -1;
    for (size_t i = 0; i < padBindings_.size(); ++i) {
        const PadBinding& b = padBindings_[i];
        if (b.side != side || b.key != padKey) continue;
        GameObject* o = engine_.scene().find(b.button);
        Button* button = o ? o->getComponent<Button>() : nullptr;
        if (button && button->canPress()) return button;
        if (unresolved < 0) unresolved = static_cast<int>(i);
    }
    if (unresolved < 0 || padReported_[static_cast<size_t>(unresolved)]) return nullptr;
    padReported_[static_cast<size_t>(unresolved)] = true;
    engine_.log().line(std::string("input: pad ") + keyName(padKey) + " of side " +
                       std::to_string(side + 1) + " is bound to '" +
                       padBindings_[static_cast<size_t>(unresolved)].button +
                       "', which is no active button");
    return nullptr;
}

void Input::pressBinding(Binding& b) {
    GameObject* o = engine_.scene().find(b.target);
    Button* button = o ? o->getComponent<Button>() : nullptr;
    if (!button) {
        // The flag belongs to the binding, so two bindings of one key can each log once.
        if (!b.reported)
            engine_.log().line(std::string("input: key ") + keyName(b.key) + " is bound to '" +
                               b.target + "', which is no active button");
        b.reported = true;
        return;
    }
    pressButton(*button, b.source);
}

// ---- Holding buttons --------------------------------------------------------------------

Input::Hold* Input::holdOf(int source) {
    for (Hold& h : holds_)
        if (h.source == source) return &h;
    return nullptr;
}

void Input::letGo(int source, bool click) {
    auto it = std::find_if(holds_.begin(), holds_.end(),
                           [source](const Hold& h) { return h.source == source; });
    if (it == holds_.end()) return;
    Button* button = it->button.get();
    // Forgotten before the handlers run, as they may press or release buttons themselves.
    holds_.erase(it);
    // The button may have been destroyed while held, which leaves the reference empty. A click
    // also needs the button to be pressable at this moment, not just when it went down.
    if (button) button->release(source, click && button->canPress());
}

// The source's old button is let go before the new one is checked, so a source that moves to a
// refused button ends up holding nothing. Pressing the same button again changes nothing.
void Input::pressButton(Button& button, int sourceId) {
    if (Hold* h = holdOf(sourceId)) {
        if (h->button == &button) return;
        letGo(sourceId, false);
    }
    if (!button.canPress()) return;
    // Recorded before press(), so that a handler can already release this source.
    holds_.push_back({sourceId, &button});
    button.press(sourceId);
}

void Input::releaseButton(Button& button, int sourceId, bool click) {
    if (Hold* h = holdOf(sourceId); h && h->button == &button) letGo(sourceId, click);
}

// The index advances only past a hold that stays, since removing one moves the next into its
// place. A button that no longer counts the source as holding it needs no release, only
// forgetting.
void Input::checkHolds() {
    for (size_t i = 0; i < holds_.size();) {
        const Hold& h = holds_[i];
        if (!h.button || !h.button->heldBy(h.source)) {
            holds_.erase(holds_.begin() + static_cast<std::ptrdiff_t>(i));
        } else if (!h.button->canPress()) {
            letGo(h.source, false);
        } else {
            ++i;
        }
    }
}

// ---- Pointers ---------------------------------------------------------------------------

void Input::pointerDown(int id, Vec2 pos) {
    auto it = std::find_if(pointers_.begin(), pointers_.end(),
                           [id](const Pointer& p) { return p.id == id; });
    if (it == pointers_.end())
        pointers_.push_back({id, pos});
    else
        it->pos = pos;
    // An id that goes down again without having gone up drops its old button without a click, even
    // if there is no button under the new point.
    letGo(id, false);
    if (Button* button = engine_.ui().buttonAt(pos)) pressButton(*button, id);
}

void Input::pointerMove(int id, Vec2 pos) {
    for (Pointer& p : pointers_)
        if (p.id == id) p.pos = pos;
    Hold* h = holdOf(id);
    if (!h) return;
    // The hold ends here, so sliding back over the button does not press it again.
    if (!h->button || !h->button->rect().contains(pos)) letGo(id, false);
}

void Input::pointerUp(int id, Vec2 pos) {
    // Removed before the release, so a click handler sees pointerCount() without this finger.
    std::erase_if(pointers_, [id](const Pointer& p) { return p.id == id; });
    Hold* h = holdOf(id);
    if (!h) return;
    letGo(id, h->button && h->button->rect().contains(pos));
}

void Input::pointerCancelAll() {
    pointers_.clear();
    for (size_t i = 0; i < keys_.size(); ++i)
        if (keys_[i] & kHeld) keys_[i] = static_cast<std::uint8_t>((keys_[i] & ~kHeld) | kUp);
    std::vector<Hold> held;
    // Handlers run against an empty list, so a hold that one of them starts is kept and not
    // released by this loop.
    held.swap(holds_);
    for (Hold& h : held)
        if (h.button) h.button->release(h.source, false);
}

void Input::endFrame() {
    // Only the held bit survives: 3 (held, down) becomes 1, and 6 (down, up) becomes 0.
    for (auto& k : keys_) k &= kHeld;
    checkHolds();
}

} // namespace eng
