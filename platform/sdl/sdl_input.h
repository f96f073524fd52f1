#pragma once
// SDL events to the engine's Input: the mouse and every finger press on-screen buttons in
// canvas units (through the letterbox), keys go to Input's keys (Escape and the phone's back
// key are both Key::Back), and each connected game controller takes a side and holds that
// side's on-screen buttons through Input's pad bindings (the given ones are added to them).

#include "platform/input/input.h"
#include "platform/ui/letterbox.h"

#include <SDL.h>

#include <string>
#include <vector>

namespace eng {

class Engine;
class Button;

class SdlInput {
  public:
    static constexpr int kMouseId = 0;
    static constexpr int kFirstFingerId = 1;
    /// Pointer ids below this are fingers; pad holds use ids from here on.
    static constexpr int kPadSource = 1 << 20;
    static constexpr int kSides = 2;
    /// Stick and trigger travel (of 32767) that counts as a press, and the one that lets go.
    static constexpr int kAxisPress = 16000, kAxisRelease = 8000;

    explicit SdlInput(Engine& engine, std::vector<PadBinding> bindings = {});
    ~SdlInput();
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;

    /// Where the game view lies in the output, the output's size in pixels and the output
    /// pixels per window coordinate; pointer positions map through them.
    void setView(const Letterbox& box, int outputWidth, int outputHeight, float pixelRatio = 1);
    /// Maps one event; true when it was an input event.
    bool handle(const SDL_Event& event);
    /// Lets go of every pointer, key and pad hold, without clicks (focus lost).
    void cancelAll();

    /// Gives a controller (by joystick instance id) the first free side; -1 when both are
    /// taken. Done on SDL_CONTROLLERDEVICEADDED; tests call it directly.
    int attachPad(SDL_JoystickID pad, SDL_GameController* controller = nullptr);
    void detachPad(SDL_JoystickID pad);
    /// The side of a controller, or -1.
    int padSide(SDL_JoystickID pad) const;

    static Key keyFor(SDL_Scancode code);
    static Key padKeyFor(SDL_GameControllerButton button);

  private:
    struct Finger {
        SDL_TouchID touch;
        SDL_FingerID finger;
        int id;
    };
    struct Pad {
        SDL_JoystickID id;
        SDL_GameController* controller;
        int side;
        /// The pad keys it holds now (buttons, stick and triggers).
        std::vector<Key> held;
    };
    struct PadHold {
        int source;
        Ref<Button> button;
    };

    Vec2 toCanvas(Vec2 outputPixel) const;
    Vec2 mousePixel(int x, int y) const;
    Vec2 fingerPixel(float x, float y) const;
    int fingerId(SDL_TouchID touch, SDL_FingerID finger, bool create);
    void handleFinger(const SDL_TouchFingerEvent& e, Uint32 type);
    void handleMouse(const SDL_Event& e);
    void handleKey(const SDL_KeyboardEvent& e);
    void handleDevice(const SDL_ControllerDeviceEvent& e, Uint32 type);
    void handleAxis(const SDL_ControllerAxisEvent& e);
    Pad* pad(SDL_JoystickID id);
    void padPress(Pad& p, Key key);
    void padRelease(Pad& p, Key key, bool click = true);
    /// Lets go of everything the pad holds, without clicks (unplugged).
    void releasePad(Pad& p);
    static int padSource(int side, Key key);

    Engine& engine_;
    Input& input_;
    Letterbox box_;
    int outputW_ = 1280, outputH_ = 720;
    float pixelRatio_ = 1;
    bool mouseDown_ = false;
    std::vector<Finger> fingers_;
    std::vector<Pad> pads_;
    std::vector<PadHold> padHolds_;
};

} // namespace eng
