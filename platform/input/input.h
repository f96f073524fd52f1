#pragma once
// Input: the state of keys and pointers as the front end (or a test) feeds it. Keys report
// held, pressed this frame and released this frame; Escape and the phone's back key are both
// Key::Back. Fingers and the mouse press on-screen buttons, several at once; keys bound to a
// button, and gamepads through pressButton, hold it exactly as a finger would.

#include "platform/core/math.h"
#include "platform/core/ref.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class Engine;
class Button;

// clang-format off
enum class Key : std::uint8_t {
    None,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Num0, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9,
    Left, Right, Up, Down,
    Space, Enter, Back, Tab, Backspace, Delete, Insert, Home, End, PageUp, PageDown,
    LeftShift, RightShift, LeftCtrl, RightCtrl, LeftAlt, RightAlt,
    Minus, Equals, Comma, Period, Slash,
    KeypadPlus, KeypadMinus, KeypadMultiply, KeypadDivide, KeypadEnter,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    PadA, PadB, PadX, PadY, PadLeftShoulder, PadRightShoulder,
    PadUp, PadDown, PadLeft, PadRight, PadStart, PadSelect,
    Count
};
// clang-format on

const char* keyName(Key key);
/// The key of that name (as keyName writes it), or Key::None.
Key keyFromName(std::string_view name);
/// True for the game controller's buttons, Key::PadA to Key::PadSelect.
constexpr bool isPadKey(Key key) {
    return key >= Key::PadA && key < Key::Count;
}

/// A pad button of one side holding an on-screen button, found by name or path when the pad
/// button goes down.
struct PadBinding {
    /// 0: the first controller connected; 1: the second.
    int side = 0;
    /// The pad button, as one of the Key::Pad* keys.
    Key key = Key::PadA;
    std::string button;
};

class Input {
  public:
    explicit Input(Engine& engine) : engine_(engine) {}
    Input(const Input&) = delete;

    // ---- Keys ----
    bool key(Key k) const { return state(k) & kHeld; }
    /// Went down this frame (however often it was mashed).
    bool keyDown(Key k) const { return state(k) & kDown; }
    /// Went up this frame.
    bool keyUp(Key k) const { return state(k) & kUp; }
    bool backPressed() const { return keyDown(Key::Back); }
    /// Repeats of a held key are ignored.
    void pressKey(Key k);
    void releaseKey(Key k);

    // ---- Pointers (fingers and the mouse), in canvas units ----
    /// Presses the topmost pressable button under the point, if any.
    void pointerDown(int id, Vec2 canvasPos);
    /// Sliding off the held button releases it (no click).
    void pointerMove(int id, Vec2 canvasPos);
    /// Releases the held button; a click too when lifted over it.
    void pointerUp(int id, Vec2 canvasPos);
    /// Lost focus: lets go of every pointer, key and held button, without clicks.
    void pointerCancelAll();
    int pointerCount() const { return static_cast<int>(pointers_.size()); }

    // ---- Virtual presses ----
    /// Holds the button on behalf of a source (a gamepad button, say) as a finger would; a
    /// source holds one button at a time. Refused when the button cannot be pressed.
    void pressButton(Button& button, int sourceId);
    void releaseButton(Button& button, int sourceId, bool click = true);
    /// While the key is held, it holds the button found by that name or path when the key
    /// went down; a button that cannot be found is logged once.
    void bindKey(Key k, std::string buttonNameOrPath);
    void unbindKey(Key k);
    /// While a pad button of a side is held, it holds the first of its bound buttons that can
    /// be pressed when it went down (the front end asks through padButton).
    void bindPad(int side, Key padKey, std::string buttonNameOrPath);
    /// Forgets every key and pad binding that holds this button (letting go of it).
    void unbindButton(std::string_view buttonNameOrPath);
    const std::vector<PadBinding>& padBindings() const { return padBindings_; }
    /// The pressable button a side's pad button is bound to, or null; a pad button whose
    /// bindings find none is logged once.
    Button* padButton(int side, Key padKey);
    /// Source ids at and above this are taken by key bindings; fingers and gamepads use others.
    static constexpr int kBindingSource = 1 << 24;

    /// Called by the engine at the end of each frame: clears this frame's key edges and lets
    /// go of buttons that can no longer be pressed.
    void endFrame();

  private:
    enum : std::uint8_t { kHeld = 1, kDown = 2, kUp = 4 };
    struct Hold {
        int source;
        Ref<Button> button;
    };
    struct Pointer {
        int id;
        Vec2 pos;
    };
    struct Binding {
        Key key;
        std::string target;
        int source;
        bool reported = false;
    };

    std::uint8_t state(Key k) const;
    Hold* holdOf(int source);
    /// Ends the source's hold, if any.
    void letGo(int source, bool click);
    void pressBinding(Binding& b);
    void checkHolds();

    Engine& engine_;
    std::array<std::uint8_t, static_cast<size_t>(Key::Count)> keys_{};
    std::vector<Hold> holds_;
    std::vector<Pointer> pointers_;
    std::vector<Binding> bindings_;
    std::vector<PadBinding> padBindings_;
    std::vector<bool> padReported_;
    int nextBindingSource_ = kBindingSource;
};

} // namespace eng
