/*
 * Turns SDL events into calls on the engine's input: fingers and the left mouse button become
 * pointers in canvas coordinates, keyboard keys become key presses, and controllers become key
 * presses plus presses of the buttons bound to their side. handle() sorts events by type and
 * passes them on. Pointer positions depend on the view last given to setView(), so that has to
 * come first. Controller buttons and axes meet in padPress() and padRelease(), where each pad's
 * held list keeps a key from going down twice or up without having been down.
 */
#include "platform/sdl/sdl_input.h"

#include "platform/core/engine.h"
#include "platform/ui/widgets.h"

#include <algorithm>
#include <utility>

namespace eng {

namespace {

// Both ends are inclusive, and the keys from key onwards must be numbered consecutively, since
// keyFor() adds the offset: SDL_SCANCODE_D is 3 past A, so it gives Key::A + 3.
struct KeyRange {
    SDL_Scancode first, last;
    Key key;
};

/// Runs of scancodes that map onto runs of keys in the same order.
constexpr KeyRange kKeyRanges[] = {
    {SDL_SCANCODE_A, SDL_SCANCODE_Z, Key::A},
    {SDL_SCANCODE_1, SDL_SCANCODE_9, Key::Num1},
    {SDL_SCANCODE_F1, SDL_SCANCODE_F12, Key::F1},
};

// Scancodes outside the runs above. The digit 0 is here because SDL numbers it after 9, not before
// 1.
constexpr std::pair<SDL_Scancode, Key> kKeys[] = {
    {SDL_SCANCODE_0, Key::Num0},
    {SDL_SCANCODE_LEFT, Key::Left},
    {SDL_SCANCODE_RIGHT, Key::Right},
    {SDL_SCANCODE_UP, Key::Up},
    {SDL_SCANCODE_DOWN, Key::Down},
    {SDL_SCANCODE_SPACE, Key::Space},
    {SDL_SCANCODE_RETURN, Key::Enter},
    {SDL_SCANCODE_ESCAPE, Key::Back},
    {SDL_SCANCODE_AC_BACK, Key::Back},
    {SDL_SCANCODE_TAB, Key::Tab},
    {SDL_SCANCODE_BACKSPACE, Key::Backspace},
    {SDL_SCANCODE_DELETE, Key::Delete},
    {SDL_SCANCODE_INSERT, Key::Insert},
    {SDL_SCANCODE_HOME, Key::Home},
    {SDL_SCANCODE_END, Key::End},
    {SDL_SCANCODE_PAGEUP, Key::PageUp},
    {SDL_SCANCODE_PAGEDOWN, Key::PageDown},
    {SDL_SCANCODE_LSHIFT, Key::LeftShift},
    {SDL_SCANCODE_RSHIFT, Key::RightShift},
    {SDL_SCANCODE_LCTRL, Key::LeftCtrl},
    {SDL_SCANCODE_RCTRL, Key::RightCtrl},
    {SDL_SCANCODE_LALT, Key::LeftAlt},
    {SDL_SCANCODE_RALT, Key::RightAlt},
    {SDL_SCANCODE_MINUS, Key::Minus},
    {SDL_SCANCODE_EQUALS, Key::Equals},
    {SDL_SCANCODE_COMMA, Key::Comma},
    {SDL_SCANCODE_PERIOD, Key::Period},
    {SDL_SCANCODE_SLASH, Key::Slash},
    {SDL_SCANCODE_KP_PLUS, Key::KeypadPlus},
    {SDL_SCANCODE_KP_MINUS, Key::KeypadMinus},
    {SDL_SCANCODE_KP_MULTIPLY, Key::KeypadMultiply},
    {SDL_SCANCODE_KP_DIVIDE, Key::KeypadDivide},
    {SDL_SCANCODE_KP_ENTER, Key::KeypadEnter},
};

constexpr std::pair<SDL_GameControllerButton, Key> kPadKeys[] = {
    {SDL_CONTROLLER_BUTTON_A, Key::PadA},
    {SDL_CONTROLLER_BUTTON_B, Key::PadB},
    {SDL_CONTROLLER_BUTTON_X, Key::PadX},
    {SDL_CONTROLLER_BUTTON_Y, Key::PadY},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, Key::PadLeftShoulder},
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, Key::PadRightShoulder},
    {SDL_CONTROLLER_BUTTON_DPAD_UP, Key::PadUp},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, Key::PadDown},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, Key::PadLeft},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, Key::PadRight},
    {SDL_CONTROLLER_BUTTON_START, Key::PadStart},
    {SDL_CONTROLLER_BUTTON_BACK, Key::PadSelect},
};

/// The key an axis holds when pushed past the press point in each direction.
struct AxisKeys {
    SDL_GameControllerAxis axis;
    Key negative, positive;
};
// The left stick gives the same keys as the D-pad, and the triggers the same as the shoulder
// buttons. SDL's Y axis grows downwards, so up is the negative direction; a trigger rests at zero
// and only goes positive, so its negative key is None.
constexpr AxisKeys kAxisKeys[] = {
    {SDL_CONTROLLER_AXIS_LEFTX, Key::PadLeft, Key::PadRight},
    {SDL_CONTROLLER_AXIS_LEFTY, Key::PadUp, Key::PadDown},
    {SDL_CONTROLLER_AXIS_TRIGGERLEFT, Key::None, Key::PadLeftShoulder},
    {SDL_CONTROLLER_AXIS_TRIGGERRIGHT, Key::None, Key::PadRightShoulder},
};

} // namespace

Key SdlInput::keyFor(SDL_Scancode code) {
    for (const KeyRange& r : kKeyRanges)
        if (code >= r.first && code <= r.last)
            return static_cast<Key>(static_cast<int>(r.key) + (code - r.first));
    for (auto [sc, key] : kKeys)
        if (sc == code) return key;
    return Key::None;
}

Key SdlInput::padKeyFor(SDL_GameControllerButton button) {
    for (auto [b, key] : kPadKeys)
        if (b == button) return key;
    return Key::None;
}

SdlInput::SdlInput(Engine& engine, std::vector<PadBinding> bindings)
    : engine_(engine), input_(engine.input()) {
    for (PadBinding& b : bindings) input_.bindPad(b.side, b.key, std::move(b.button));
}

SdlInput::~SdlInput() {
    for (Pad& p : pads_)
        if (p.controller) SDL_GameControllerClose(p.controller);
}

// Has to be called again whenever the output's size or the letterbox changes; until then pointers
// are mapped with the old values.
void SdlInput::setView(const Letterbox& box, int outputWidth, int outputHeight, float ratio) {
    box_ = box;
    outputW_ = outputWidth;
    outputH_ = outputHeight;
    pixelRatio_ = ratio;
}

Vec2 SdlInput::toCanvas(Vec2 pixel) const {
    return box_.pixelToCanvas(pixel);
}

// The mouse comes in window units, which can be larger than output pixels: at a ratio of 2, x =
// 100 is pixel 200.
Vec2 SdlInput::mousePixel(int x, int y) const {
    return {static_cast<float>(x) * pixelRatio_, static_cast<float>(y) * pixelRatio_};
}

// Touches come as fractions of the window: 0.5 on an output 1280 wide is pixel 640.
Vec2 SdlInput::fingerPixel(float x, float y) const {
    return {x * static_cast<float>(outputW_), y * static_cast<float>(outputH_)};
}

// True means that the event's type is dealt with here, even if it changed nothing, such as a
// button on a controller that has no side.
bool SdlInput::handle(const SDL_Event& e) {
    switch (e.type) {
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
        handleFinger(e.tfinger, e.type);
        return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEMOTION:
        handleMouse(e);
        return true;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        handleKey(e.key);
        return true;
    case SDL_CONTROLLERDEVICEADDED:
    case SDL_CONTROLLERDEVICEREMOVED:
        handleDevice(e.cdevice, e.type);
        return true;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        if (Pad* p = pad(e.cbutton.which)) {
            Key key = padKeyFor(static_cast<SDL_GameControllerButton>(e.cbutton.button));
            e.type == SDL_CONTROLLERBUTTONDOWN ? padPress(*p, key) : padRelease(*p, key);
        }
        return true;
    case SDL_CONTROLLERAXISMOTION:
        handleAxis(e.caxis);
        return true;
    default:
        return false;
    }
}

// ---- Pointers -----------------------------------------------------------------------------

int SdlInput::fingerId(SDL_TouchID touch, SDL_FingerID finger, bool create) {
    for (const Finger& f : fingers_)
        if (f.touch == touch && f.finger == finger) return f.id;
    if (!create) return -1;
    // Takes the lowest id not in use, so ids stay small and are reused: with the first and third
    // taken, a new finger gets the second.
    int id = kFirstFingerId;
    while (
        std::any_of(fingers_.begin(), fingers_.end(), [id](const Finger& f) { return f.id == id; }))
        ++id;
    fingers_.push_back({touch, finger, id});
    return id;
}

void SdlInput::handleFinger(const SDL_TouchFingerEvent& e, Uint32 type) {
    Vec2 pos = toCanvas(fingerPixel(e.x, e.y));
    // Only a touch-down may create an id. A motion or lift of an unknown finger, for instance one
    // forgotten by cancelAll(), gets -1 and is dropped.
    int id = fingerId(e.touchId, e.fingerId, type == SDL_FINGERDOWN);
    if (id < 0) return;
    if (type == SDL_FINGERDOWN) return input_.pointerDown(id, pos);
    if (type == SDL_FINGERMOTION) return input_.pointerMove(id, pos);
    input_.pointerUp(id, pos);
    std::erase_if(fingers_, [id](const Finger& f) { return f.id == id; });
}

void SdlInput::handleMouse(const SDL_Event& e) {
    if (e.type == SDL_MOUSEMOTION) {
        // SDL also makes mouse events out of touches; those already arrive as fingers and would
        // count twice. Motion without the left button held is dropped, so the engine sees drags
        // but no hovering.
        if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) return;
        return input_.pointerMove(kMouseId, toCanvas(mousePixel(e.motion.x, e.motion.y)));
    }
    const SDL_MouseButtonEvent& b = e.button;
    if (b.which == SDL_TOUCH_MOUSEID || b.button != SDL_BUTTON_LEFT) return;
    Vec2 pos = toCanvas(mousePixel(b.x, b.y));
    mouseDown_ = e.type == SDL_MOUSEBUTTONDOWN;
    mouseDown_ ? input_.pointerDown(kMouseId, pos) : input_.pointerUp(kMouseId, pos);
}

void SdlInput::handleKey(const SDL_KeyboardEvent& e) {
    // The system's auto-repeat would otherwise look like new presses.
    if (e.repeat) return;
    Key key = keyFor(e.keysym.scancode);
    if (key == Key::None) return;
    e.type == SDL_KEYDOWN ? input_.pressKey(key) : input_.releaseKey(key);
}

void SdlInput::cancelAll() {
    input_.pointerCancelAll();
    fingers_.clear();
    padHolds_.clear();
    mouseDown_ = false;
    for (Pad& p : pads_) p.held.clear();
}

// ---- Game controllers ---------------------------------------------------------------------

int SdlInput::attachPad(SDL_JoystickID id, SDL_GameController* controller) {
    // A controller already attached keeps its side. A new one takes the lowest free side, so if
    // side 0 leaves, the next to arrive gets 0 while side 1 stays put. On success the controller
    // is closed by detachPad() or the destructor; on -1 that is left to the caller.
    if (pad(id)) return padSide(id);
    for (int side = 0; side < kSides; ++side) {
        if (std::any_of(pads_.begin(), pads_.end(),
                        [side](const Pad& p) { return p.side == side; }))
            continue;
        pads_.push_back({id, controller, side, {}});
        return side;
    }
    return -1;
}

void SdlInput::detachPad(SDL_JoystickID id) {
    Pad* p = pad(id);
    if (!p) return;
    // Comes before the pad is erased, because its held list is what tells which keys and buttons
    // to let go.
    releasePad(*p);
    if (p->controller) SDL_GameControllerClose(p->controller);
    std::erase_if(pads_, [id](const Pad& q) { return q.id == id; });
}

int SdlInput::padSide(SDL_JoystickID id) const {
    for (const Pad& p : pads_)
        if (p.id == id) return p.side;
    return -1;
}

// The pointer leads into pads_, so it must not be kept across attachPad() or detachPad().
SdlInput::Pad* SdlInput::pad(SDL_JoystickID id) {
    for (Pad& p : pads_)
        if (p.id == id) return &p;
    return nullptr;
}

void SdlInput::handleDevice(const SDL_ControllerDeviceEvent& e, Uint32 type) {
    // SDL gives an instance id on removal but a device index on arrival, so for a new controller
    // the id has to be asked of the opened one.
    if (type == SDL_CONTROLLERDEVICEREMOVED) return detachPad(e.which);
    SDL_GameController* controller = SDL_GameControllerOpen(e.which);
    if (!controller) return;
    SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    const char* name = SDL_GameControllerName(controller);
    std::string label = name ? name : "game controller";
    int side = attachPad(id, controller);
    if (side < 0) {
        SDL_GameControllerClose(controller);
        engine_.log().line("input: " + label + " ignored, both sides have a controller");
        return;
    }
    engine_.log().line("input: " + label + " plays side " + std::to_string(side + 1));
}

void SdlInput::handleAxis(const SDL_ControllerAxisEvent& e) {
    Pad* p = pad(e.which);
    if (!p) return;
    for (const AxisKeys& a : kAxisKeys) {
        if (a.axis != e.axis) continue;
        for (Key key : {a.negative, a.positive}) {
            if (key == Key::None) continue;
            // Travel counts positive towards the key's own direction: a stick at -20000 has
            // travelled 20000 for the negative key and -20000 for the positive one. The value is
            // widened to int first, so negating -32768 does not overflow.
            int travel = key == a.negative ? -e.value : e.value;
            bool held = std::find(p->held.begin(), p->held.end(), key) != p->held.end();
            // Pressing and releasing have separate thresholds. With kAxisRelease below kAxisPress,
            // a key keeps its state in between, so a stick trembling around one of them does not
            // press again and again.
            if (!held && travel >= kAxisPress) padPress(*p, key);
            if (held && travel < kAxisRelease) padRelease(*p, key);
        }
    }
}

// One number per side and key, distinct as long as key values stay below 256: side 1 with key
// value 40 gives kPadSource + 296.
int SdlInput::padSource(int side, Key key) {
    return kPadSource + side * 256 + static_cast<int>(key);
}

void SdlInput::padPress(Pad& p, Key key) {
    if (key == Key::None || std::find(p.held.begin(), p.held.end(), key) != p.held.end()) return;
    p.held.push_back(key);
    input_.pressKey(key);
    int source = padSource(p.side, key);
    // The button is looked up once, at the press, and remembered, so that the release reaches the
    // same one even if the lookup would give another by then.
    if (Button* button = input_.padButton(p.side, key)) {
        input_.pressButton(*button, source);
        padHolds_.push_back({source, button});
    }
}

void SdlInput::padRelease(Pad& p, Key key, bool click) {
    // Erasing doubles as the test: a key that was not held, Key::None included, ends here without
    // a release.
    if (!std::erase(p.held, key)) return;
    input_.releaseKey(key);
    int source = padSource(p.side, key);
    for (const PadHold& h : padHolds_)
        if (h.source == source && h.button) input_.releaseButton(*h.button, source, click);
    std::erase_if(padHolds_, [source](const PadHold& h) { return h.source == source; });
}

void SdlInput::releasePad(Pad& p) {
    // A copy, because padRelease() erases from p.held during the loop. Passing false for click
    // lets the buttons go without asking for a click, so unplugging a controller does not set one
    // off.
    std::vector<Key> held = p.held;
    for (Key key : held) padRelease(p, key, false);
}

} // namespace eng
