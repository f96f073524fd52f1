/*
 * Keeps a table of keys by side, action and slot, and guards what may enter it. bind is the
 * checked way in: it tests the kind of key, then the reserved keys, then clashes, and writes only
 * when all three pass. load sends stored names through the same bind, so saved data obeys the
 * rules a player does, and save writes the table back as names. A change does not reach the input
 * until apply hands the table over through the lists of on-screen buttons.
 */
#include "controls/control_bindings.h"

#include "match/main_script.h"
#include "match/pref_keys.h"
#include "platform/store/prefs.h"
#include "scene/contract.h"

#include <cctype>
#include <span>

namespace game {

namespace {

// load binds in this order, so when a Blue and a Red key clash in the store, the Red one is
// refused.
constexpr Side kSidesInOrder[] = {Side::Blue, Side::Red};
constexpr BindingSlot kSlots[] = {BindingSlot::Key, BindingSlot::Pad};

/// The first controller connected plays Red, the person's side in a one-player match.
int padSide(Side side) {
    return side == Side::Red ? 0 : 1;
}

// These words go into the preference keys. Changing one would leave bindings already saved under
// the old word unread.
std::string_view sideName(Side side) {
    return side == Side::Red ? "Red" : "Blue";
}

// An action without a case of its own would come out as "Jump" and share Jump's preference key, so
// a new action needs a case here.
std::string_view actionWord(ControlAction action) {
    switch (action) {
    case ControlAction::DriveLeft:
        return "DriveLeft";
    case ControlAction::DriveRight:
        return "DriveRight";
    case ControlAction::Jump:
        break;
    }
    return "Jump";
}

// The on-screen buttons each action holds. A side's one button drives toward the other goal
// (Red left, Blue right) and jumps, so it answers both of those actions.
constexpr std::string_view kRedLeft[] = {obj::kOneplayerRedLeftButton,
                                         obj::kTwoPlayersRedLeftButton, obj::kOneplayerOneButton,
                                         obj::kPenaltyOneButton, obj::kTwoPlayersRedOneButton};
// No one-button layout here, as Red's single button drives left.
constexpr std::string_view kRedRight[] = {obj::kOneplayerRedRightButton,
                                          obj::kTwoPlayersRedRightButton};
constexpr std::string_view kRedJump[] = {obj::kOneplayerRedJumpButton,
                                         obj::kTwoPlayersRedJumpButton, obj::kOneplayerOneButton,
                                         obj::kPenaltyOneButton, obj::kTwoPlayersRedOneButton};
constexpr std::string_view kBlueLeft[] = {obj::kTwoPlayersBlueLeftButton};
constexpr std::string_view kBlueRight[] = {obj::kTwoPlayersBlueRightButton,
                                           obj::kTwoPlayersBlueOneButton};
constexpr std::string_view kBlueJump[] = {obj::kTwoPlayersBlueJumpButton,
                                          obj::kTwoPlayersBlueOneButton};

// The lists differ in length, so each is turned into a span before the choice between them. The
// spans point at constants and stay valid after the call.
std::span<const std::string_view> buttonsOf(Side side, ControlAction action) {
    using Buttons = std::span<const std::string_view>;
    const bool red = side == Side::Red;
    switch (action) {
    case ControlAction::DriveLeft:
        return red ? Buttons(kRedLeft) : Buttons(kBlueLeft);
    case ControlAction::DriveRight:
        return red ? Buttons(kRedRight) : Buttons(kBlueRight);
    case ControlAction::Jump:
        break;
    }
    return red ? Buttons(kRedJump) : Buttons(kBlueJump);
}

struct Kept {
    eng::Key key;
    std::string_view what;
};
// Keys that already do something during a match. A and D steer and Space jumps the Red car as
// the cars' own keyboard test controls.
constexpr Kept kKept[] = {
    {eng::Key::Back, "BACK AND PAUSE"},
    {eng::Key::F1, "THE KEY HELP"},
    {eng::Key::H, "THE KEY HELP"},
    {eng::Key::F11, "FULLSCREEN"},
    {eng::Key::Enter, "THE PANELS' OK"},
    {eng::Key::Y, "YES"},
    {eng::Key::A, "THE RED CAR'S TEST KEYS"},
    {eng::Key::D, "THE RED CAR'S TEST KEYS"},
    {eng::Key::Space, "THE RED CAR'S TEST KEYS"},
};

// None and values outside the enum are turned away first; then the kind must match. PadA fits a
// pad slot but not a key slot, and Z the other way round.
bool fitsSlot(eng::Key key, BindingSlot slot) {
    if (key == eng::Key::None || key >= eng::Key::Count) return false;
    return eng::isPadKey(key) == (slot == BindingSlot::Pad);
}

} // namespace

// Each array is indexed by the action's value, so its order must be left, right, jump. These keys
// are written without bind's checks, yet load binds them for slots never stored: a default that
// clashed or was reserved would make such a load fail. Both sides may share the pad buttons, since
// each has its own pad.
ControlBindings ControlBindings::defaults() {
    ControlBindings b;
    const eng::Key red[] = {eng::Key::Left, eng::Key::Right, eng::Key::Up};
    const eng::Key blue[] = {eng::Key::Z, eng::Key::X, eng::Key::C};
    const eng::Key pad[] = {eng::Key::PadLeft, eng::Key::PadRight, eng::Key::PadA};
    for (ControlAction a : kAllActions) {
        const auto i = static_cast<size_t>(a);
        b.at(Side::Red, a, BindingSlot::Key) = red[i];
        b.at(Side::Blue, a, BindingSlot::Key) = blue[i];
        b.at(Side::Red, a, BindingSlot::Pad) = b.at(Side::Blue, a, BindingSlot::Pad) = pad[i];
    }
    return b;
}

// Clearing the slots first lets two swapped keys load. With Red's left and right exchanged in the
// store, binding Right to drive left would otherwise clash with the default still sitting on drive
// right.
ControlBindings ControlBindings::load(const eng::Prefs& prefs, std::string* problem) {
    const ControlBindings fallback = defaults();
    ControlBindings stored = fallback;
    // Bound one by one, so that a stored pair that clashes is caught as a player's would be;
    // the defaults go first and then step aside for the stored values.
    for (Side side : kSidesInOrder)
        for (ControlAction a : kAllActions)
            for (BindingSlot slot : kSlots) stored.at(side, a, slot) = eng::Key::None;
    std::string why;
    for (Side side : kSidesInOrder)
        for (ControlAction a : kAllActions)
            for (BindingSlot slot : kSlots) {
                const std::string key = prefKey(side, a, slot);
                const std::string name = prefs.getString(key);
                const eng::Key k =
                    name.empty() ? fallback.get(side, a, slot) : eng::keyFromName(name);
                // The fit is tested before bind so that the message can quote the stored text
                // itself. If Red's jump is stored as Z and Blue is untouched, bind refuses it
                // because Blue's drive left took Z earlier.
                std::string refused = fitsSlot(k, slot) ? stored.bind(side, a, slot, k)
                                                        : "'" + name + "' is no key for it";
                // Keeps the first refusal, since later ones may only follow from it. One is enough
                // to drop the whole stored set.
                if (!refused.empty() && why.empty()) why = key + ": " + refused;
            }
    if (why.empty()) return stored;
    if (problem) *problem = why;
    return fallback;
}

// Writes all twelve slots, including those still at their defaults, so a later change of the
// defaults does not reach a player who has saved.
void ControlBindings::save(eng::Prefs& prefs) const {
    for (Side side : kSidesInOrder)
        for (ControlAction a : kAllActions)
            for (BindingSlot slot : kSlots)
                prefs.setString(prefKey(side, a, slot), eng::keyName(get(side, a, slot)));
}

// Writes with no check of key or clash. The enum values serve as indices, so they must stay within
// the array sizes.
eng::Key& ControlBindings::at(Side side, ControlAction action, BindingSlot slot) {
    return keys_[static_cast<size_t>(side)][static_cast<size_t>(action)][static_cast<size_t>(slot)];
}

eng::Key ControlBindings::get(Side side, ControlAction action, BindingSlot slot) const {
    return keys_[static_cast<size_t>(side)][static_cast<size_t>(action)][static_cast<size_t>(slot)];
}

std::string_view ControlBindings::reserved(eng::Key key) {
    for (const Kept& k : kKept)
        if (k.key == key) return k.what;
    return {};
}

// Looks only at slots of the same kind and skips the slot being bound, so giving a slot the key it
// already has is allowed. None would match a cleared slot; bind rules it out beforehand.
std::string ControlBindings::clash(Side side, ControlAction action, BindingSlot slot,
                                   eng::Key key) const {
    for (Side s : kSidesInOrder) {
        // Each side has its own pad, so pad buttons clash within a side only.
        if (slot == BindingSlot::Pad && s != side) continue;
        for (ControlAction a : kAllActions)
            if ((s != side || a != action) && get(s, a, slot) == key) return actionName(s, a);
    }
    return {};
}

std::string ControlBindings::bind(Side side, ControlAction action, BindingSlot slot, eng::Key key) {
    const std::string label = keyLabel(key);
    if (!fitsSlot(key, slot))
        return slot == BindingSlot::Pad ? label + " IS NO PAD BUTTON" : label + " IS A PAD BUTTON";
    if (std::string_view what = reserved(key); !what.empty())
        return label + " IS KEPT FOR " + std::string(what);
    if (std::string other = clash(side, action, slot, key); !other.empty())
        return label + " IS ALREADY " + other;
    // The write comes after every test, so a refusal leaves the table as it was.
    at(side, action, slot) = key;
    return {};
}

// Unbinding is a pass of its own because a one-button layout is in two lists. In a single pass,
// the turn of jump would undo what drive left had just bound to the same button, and it would
// answer only one of its keys.
void ControlBindings::apply(eng::Input& input) const {
    for (Side side : kSidesInOrder)
        for (ControlAction a : kAllActions)
            for (std::string_view button : buttonsOf(side, a)) input.unbindButton(button);
    for (Side side : kSidesInOrder)
        for (ControlAction a : kAllActions)
            for (std::string_view button : buttonsOf(side, a)) {
                input.bindKey(get(side, a, BindingSlot::Key), std::string(button));
                input.bindPad(padSide(side), get(side, a, BindingSlot::Pad), std::string(button));
            }
}

std::string ControlBindings::actionName(Side side, ControlAction action) {
    std::string name = side == Side::Red ? "RED " : "BLUE ";
    switch (action) {
    case ControlAction::DriveLeft:
        return name + "DRIVE LEFT";
    case ControlAction::DriveRight:
        return name + "DRIVE RIGHT";
    case ControlAction::Jump:
        break;
    }
    return name + "JUMP";
}

// Pad names must begin with three letters that can be cut off: "PadLeft" becomes "PAD LEFT". The
// casts to unsigned char are needed because the character functions are undefined for negative
// values.
std::string ControlBindings::keyLabel(eng::Key key) {
    std::string_view name = eng::keyName(key);
    std::string label;
    if (eng::isPadKey(key)) {
        label = "PAD ";
        name.remove_prefix(3);
    }
    // "RightCtrl" is written "RIGHT CTRL", "PageUp" "PAGE UP".
    for (size_t i = 0; i < name.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(name[i]);
        if (i > 0 && std::isupper(c) && std::islower(static_cast<unsigned char>(name[i - 1])))
            label += ' ';
        label += static_cast<char>(std::toupper(c));
    }
    return label;
}

// Built from fixed words and not from actionName, so the wording on the panel can change without
// losing saved bindings.
std::string ControlBindings::prefKey(Side side, ControlAction action, BindingSlot slot) {
    return keys::controlBinding(sideName(side), actionWord(action),
                                slot == BindingSlot::Pad ? "Pad" : "Key");
}

} // namespace game
