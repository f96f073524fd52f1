/*
 * Moves a focus frame over the panel's flags and presses the framed one by calling the same named
 * handler as its button. The flags are looked up among the panel's children each time, so the
 * focus index counts flags alone, in child order. Key presses change the index, and the frame is
 * then set on the flag it points to.
 */
#include "career/country_cursor.h"

#include "career/country_picker.h"
#include "match/main_script.h"
#include "platform/input/input.h"
#include "platform/ui/ui.h"
#include "platform/ui/widgets.h"
#include "scene/contract.h"

#include <string>

namespace game {

namespace {

/// A flag is a child of the panel with a button and a sprite of its own name.
bool isFlag(const eng::GameObject& o) {
    auto* look = o.getComponent<eng::UiSprite>();
    return o.getComponent<eng::Button>() && look && look->sprite == o.name();
}

} // namespace

int CountryCursor::count() const {
    int n = 0;
    for (size_t i = 0; i < gameObject().childCount(); ++i) n += isFlag(*gameObject().child(i));
    return n;
}

// The index is counted down only at flags, because the test before it fails first for other
// children. An index outside the flags gives null.
eng::GameObject* CountryCursor::flag(int index) const {
    for (size_t i = 0; i < gameObject().childCount(); ++i) {
        eng::GameObject* c = gameObject().child(i);
        if (isFlag(*c) && index-- == 0) return c;
    }
    return nullptr;
}

void CountryCursor::awake() {
    m = findScript<MainScript>(obj::kMainObj);
}

// The focus is kept while the panel is closed, so the frame returns to the flag it was last on.
void CountryCursor::onEnable() {
    place();
}

void CountryCursor::update() {
    if (!m || !m->inSelectCountryOpenFlag) return; // fading out after a choice
    const eng::Input& in = input();
    auto down = [&in](eng::Key a, eng::Key b) { return in.keyDown(a) || in.keyDown(b); };
    if (down(eng::Key::Left, eng::Key::PadLeft)) move(-1);
    if (down(eng::Key::Right, eng::Key::PadRight)) move(1);
    if (down(eng::Key::Up, eng::Key::PadUp)) move(-columns);
    if (down(eng::Key::Down, eng::Key::PadDown)) move(columns);
    if (down(eng::Key::Enter, eng::Key::Space) || in.keyDown(eng::Key::PadA))
        if (eng::GameObject* f = flag(focus_))
            ui().call(std::string(CountryPicker::kPickHandlerPrefix) + f->name());
}

void CountryCursor::move(int step) {
    int n = count();
    if (n == 0) return;
    // The remainder of a negative number is negative, hence the added n. With 18 flags, going up a
    // row from flag 2 gives -4, then 14: the same column in the bottom row.
    focus_ = ((focus_ + step) % n + n) % n;
    place();
}

void CountryCursor::place() {
    eng::GameObject* f = flag(focus_);
    if (frame && f) frame->setLocalPosition(f->localPosition());
}

} // namespace game
