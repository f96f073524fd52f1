// SDL events, synthesised as the SDL_Event structs SDL would deliver, mapped to the engine's
// input: fingers and the mouse through the letterbox, keys, and game controllers by side.

#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/sdl/sdl_input.h"
#include "platform/ui/widgets.h"

#include <gtest/gtest.h>

namespace {

using eng::Key;

// Fixture with two buttons on one canvas and an input mapper fed by hand-made events. Tests send
// events through the helpers, then look at the buttons, the engine's keys and clicks_. It shares
// its name with the class it tests, which is therefore written with eng:: here.
class SdlInput : public ::testing::Test {
  protected:
    // The scene comes first, so that the bound paths have objects to name and left_ and right_ are
    // set; view() comes last because it goes through input_.
    void SetUp() override {
        engine_.loadScene([this](eng::Scene& scene) {
            eng::GameObject& canvas = scene.create("Canvas");
            canvas.addComponent<eng::Canvas>();
            left_ = &button(scene, canvas, "Left", -300);
            right_ = &button(scene, canvas, "Right", 300);
        });
        // A binding is a side, a key and an object path. Side 0's A holds Left, side 1's A and
        // PadRight both hold Right, and the last path names no object on purpose, for the logging
        // test.
        input_ = std::make_unique<eng::SdlInput>(
            engine_, std::vector<eng::PadBinding>{{0, Key::PadA, "Canvas/Left"},
                                                  {1, Key::PadA, "Canvas/Right"},
                                                  {1, Key::PadRight, "Canvas/Right"},
                                                  {0, Key::PadB, "Canvas/Missing"}});
        view(1280, 720);
    }

    // The button is 200 wide and high around (x, 0), so Left covers canvas x from -400 to -200 and
    // y from -100 to 100. onClick keeps the name pointer, not a copy, so pass a string literal.
    eng::Button& button(eng::Scene& scene, eng::GameObject& canvas, const char* name, float x) {
        eng::GameObject& o = scene.create(name, &canvas);
        o.setLocalPosition({x, 0, 0});
        auto& b = o.addComponent<eng::Button>();
        b.size = {200, 200};
        b.onClick = [this, name] { clicks_.push_back(name); };
        return b;
    }

    /// A window of that many pixels, with the view letterboxed into it.
    void view(int w, int h, float pixelRatio = 1) {
        // Kept for fingerAt, which must work from the same letterbox as input_.
        w_ = w;
        h_ = h;
        input_->setView(eng::Letterbox::fit(w, h), w, h, pixelRatio);
    }

    /// Where a canvas point lies in the window, as SDL's 0-1 finger coordinates.
    std::pair<float, float> fingerAt(eng::Vec2 canvas) const {
        eng::Letterbox box = eng::Letterbox::fit(w_, h_);
        // canvasToView gives pixels inside the view; adding the box's corner turns them into
        // window pixels before the division. At 800 x 600 the canvas centre is pixel (400, 300),
        // which gives (0.5, 0.5).
        eng::Vec2 p = box.canvasToView(canvas) + eng::Vec2{box.x, box.y};
        return {p.x / static_cast<float>(w_), p.y / static_cast<float>(h_)};
    }

    void finger(Uint32 type, SDL_FingerID id, eng::Vec2 canvas) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 7;
        e.tfinger.fingerId = id;
        auto [x, y] = fingerAt(canvas);
        e.tfinger.x = x;
        e.tfinger.y = y;
        EXPECT_TRUE(input_->handle(e));
    }

    // SDL_Event is a union, so only the member that goes with the type is filled. motion.state
    // stays 0: a held button is told by the button events alone.
    void mouse(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x;
            e.button.y = y;
        }
        input_->handle(e);
    }

    void key(Uint32 type, SDL_Scancode code, bool repeat = false) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.scancode = code;
        e.key.repeat = repeat;
        input_->handle(e);
    }

    void padButton(Uint32 type, SDL_JoystickID pad, SDL_GameControllerButton b) {
        SDL_Event e{};
        e.type = type;
        e.cbutton.which = pad;
        e.cbutton.button = static_cast<Uint8>(b);
        input_->handle(e);
    }

    void padAxis(SDL_JoystickID pad, SDL_GameControllerAxis axis, Sint16 value) {
        SDL_Event e{};
        e.type = SDL_CONTROLLERAXISMOTION;
        e.caxis.which = pad;
        e.caxis.axis = static_cast<Uint8>(axis);
        e.caxis.value = value;
        input_->handle(e);
    }

    eng::Engine engine_;
    // Declared after engine_, so it is destroyed before the engine it was built on.
    std::unique_ptr<eng::SdlInput> input_;
    eng::Button* left_ = nullptr;
    eng::Button* right_ = nullptr;
    std::vector<std::string> clicks_;
    int w_ = 1280, h_ = 720;
};

TEST_F(SdlInput, TwoFingersHoldTwoButtonsAndSlidingOffReleases) {
    finger(SDL_FINGERDOWN, 101, {-300, 0});
    finger(SDL_FINGERDOWN, 202, {300, 50});
    EXPECT_TRUE(left_->isPressed());
    EXPECT_TRUE(right_->isPressed());

    finger(SDL_FINGERMOTION, 101, {-300, 90}); // still on the button
    EXPECT_TRUE(left_->isPressed());
    finger(SDL_FINGERMOTION, 101, {0, 0}); // slid off
    EXPECT_FALSE(left_->isPressed());
    EXPECT_TRUE(right_->isPressed());
    finger(SDL_FINGERUP, 101, {0, 0});

    // Down at (300, 50) and up at (300, 0) are both on Right, so this one is a click.
    finger(SDL_FINGERUP, 202, {300, 0});
    EXPECT_FALSE(right_->isPressed());
    EXPECT_EQ(clicks_, std::vector<std::string>{"Right"});
}

TEST_F(SdlInput, FingersMapThroughTheLetterboxOfAFourByThreeWindow) {
    view(800, 600);
    // At 800 x 600 the canvas point (300, 0) is at pixel (587.5, 300).
    auto [x, y] = fingerAt({300, 0});
    // The scale is 800 / 1280 = 0.625, so 300 canvas units are 187.5 pixels right of the middle at
    // 400.
    EXPECT_NEAR(x * 800, 587.5, 0.01);
    EXPECT_NEAR(y * 600, 300, 0.01);
    finger(SDL_FINGERDOWN, 1, {300, 0});
    EXPECT_TRUE(right_->isPressed());
    finger(SDL_FINGERUP, 1, {300, 0});
    // A touch on the bar above the view is above the canvas and presses nothing.
    SDL_Event e{};
    // The view is 450 pixels high with bars of 75 above and below, so pixel row 10 is in the upper
    // bar. The x is Right's centre, which leaves y as the only reason for a miss.
    e.type = SDL_FINGERDOWN;
    e.tfinger.fingerId = 2;
    e.tfinger.x = 587.5f / 800;
    e.tfinger.y = 10.0f / 600;
    input_->handle(e);
    EXPECT_FALSE(right_->isPressed());
}

TEST_F(SdlInput, TheMouseIsOnePointerInWindowCoordinates) {
    // Without the ratio of 2, x = 340 would be read as pixel 340, which is canvas x = (340 - 1280)
    // / 2 = -470, outside Left's edge at -400.
    view(2560, 1440, 2); // a high-density screen: window coordinates are half the pixels
    // Canvas x = -300 is pixel 680, window coordinate 340.
    mouse(SDL_MOUSEBUTTONDOWN, 340, 360);
    EXPECT_TRUE(left_->isPressed());
    mouse(SDL_MOUSEMOTION, 640, 360);
    EXPECT_FALSE(left_->isPressed());
    mouse(SDL_MOUSEBUTTONUP, 640, 360);
    mouse(SDL_MOUSEMOTION, 940, 360); // moving without a button presses nothing
    EXPECT_FALSE(right_->isPressed());
    mouse(SDL_MOUSEBUTTONDOWN, 940, 360);
    mouse(SDL_MOUSEBUTTONUP, 940, 360);
    EXPECT_EQ(clicks_, std::vector<std::string>{"Right"});
}

TEST_F(SdlInput, ScancodesMapToKeysAndBothBackKeysAreOne) {
    // Letters, digits and function keys are tried at the ends of their runs, where a wrong offset
    // shows. SDL orders its digits 1 to 9 and then 0, so 0 needs its own check. A scancode with no
    // engine key gives None.
    const std::pair<SDL_Scancode, Key> cases[] = {
        {SDL_SCANCODE_ESCAPE, Key::Back},
        {SDL_SCANCODE_AC_BACK, Key::Back},
        {SDL_SCANCODE_A, Key::A},
        {SDL_SCANCODE_Z, Key::Z},
        {SDL_SCANCODE_1, Key::Num1},
        {SDL_SCANCODE_9, Key::Num9},
        {SDL_SCANCODE_0, Key::Num0},
        {SDL_SCANCODE_F1, Key::F1},
        {SDL_SCANCODE_F12, Key::F12},
        {SDL_SCANCODE_SPACE, Key::Space},
        {SDL_SCANCODE_RETURN, Key::Enter},
        {SDL_SCANCODE_LEFT, Key::Left},
        {SDL_SCANCODE_KP_ENTER, Key::KeypadEnter},
        {SDL_SCANCODE_CAPSLOCK, Key::None},
    };
    for (auto [code, k] : cases)
        EXPECT_EQ(eng::SdlInput::keyFor(code), k) << SDL_GetScancodeName(code);
}

TEST_F(SdlInput, KeysGoDownAndUpOnceAndRepeatsAreIgnored) {
    eng::Input& in = engine_.input();
    key(SDL_KEYDOWN, SDL_SCANCODE_AC_BACK);
    EXPECT_TRUE(in.backPressed());
    // backPressed() holds only for the frame of the press, so the next frame starts with it false;
    // the repeat must not raise it again while key() stays true.
    engine_.advanceFrames(1);
    key(SDL_KEYDOWN, SDL_SCANCODE_AC_BACK, true);
    EXPECT_FALSE(in.backPressed());
    EXPECT_TRUE(in.key(Key::Back));
    key(SDL_KEYUP, SDL_SCANCODE_AC_BACK);
    EXPECT_TRUE(in.keyUp(Key::Back));
    EXPECT_FALSE(in.key(Key::Back));
    key(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE);
    EXPECT_TRUE(in.backPressed());
}

TEST_F(SdlInput, EachPadTakesASideAndPressesThatSidesButtons) {
    // SDL joystick ids go in and a side comes out, 0 then 1 in order of arrival, or -1 when none
    // is free.
    EXPECT_EQ(input_->attachPad(11), 0);
    EXPECT_EQ(input_->attachPad(22), 1);
    EXPECT_EQ(input_->attachPad(33), -1); // both sides are taken
    EXPECT_EQ(input_->padSide(22), 1);

    padButton(SDL_CONTROLLERBUTTONDOWN, 22, SDL_CONTROLLER_BUTTON_A);
    EXPECT_TRUE(right_->isPressed());
    EXPECT_FALSE(left_->isPressed());
    EXPECT_TRUE(engine_.input().key(Key::PadA));
    padButton(SDL_CONTROLLERBUTTONDOWN, 11, SDL_CONTROLLER_BUTTON_A);
    EXPECT_TRUE(left_->isPressed());
    padButton(SDL_CONTROLLERBUTTONUP, 22, SDL_CONTROLLER_BUTTON_A);
    EXPECT_FALSE(right_->isPressed());
    EXPECT_TRUE(left_->isPressed());
    EXPECT_EQ(clicks_, std::vector<std::string>{"Right"});
    padButton(SDL_CONTROLLERBUTTONDOWN, 33, SDL_CONTROLLER_BUTTON_A); // no side: nothing
    EXPECT_FALSE(right_->isPressed());

    // The stick pushed right past the press point holds side 2's PadRight binding.
    padAxis(22, SDL_CONTROLLER_AXIS_LEFTX, 20000);
    EXPECT_TRUE(right_->isPressed());
    padAxis(22, SDL_CONTROLLER_AXIS_LEFTX, 12000); // between release and press: still held
    EXPECT_TRUE(right_->isPressed());
    padAxis(22, SDL_CONTROLLER_AXIS_LEFTX, 1000);
    EXPECT_FALSE(right_->isPressed());
}

TEST_F(SdlInput, AFingerAndAPadHoldTheSameButtonTogether) {
    input_->attachPad(5);
    padButton(SDL_CONTROLLERBUTTONDOWN, 5, SDL_CONTROLLER_BUTTON_A);
    finger(SDL_FINGERDOWN, 1, {-300, 0});
    padButton(SDL_CONTROLLERBUTTONUP, 5, SDL_CONTROLLER_BUTTON_A);
    EXPECT_TRUE(left_->isPressed()); // the finger still holds it
    finger(SDL_FINGERUP, 1, {-300, 0});
    EXPECT_FALSE(left_->isPressed());
}

TEST_F(SdlInput, ABindingToNoActiveButtonIsLoggedOnce) {
    input_->attachPad(5);
    // Each round is a new press of side 0's B, whose path finds no button; three presses must
    // leave one line.
    for (int i = 0; i < 3; ++i) {
        padButton(SDL_CONTROLLERBUTTONDOWN, 5, SDL_CONTROLLER_BUTTON_B);
        padButton(SDL_CONTROLLERBUTTONUP, 5, SDL_CONTROLLER_BUTTON_B);
    }
    int lines = 0;
    for (const std::string& l : engine_.log().recent())
        lines += l.find("Canvas/Missing") != std::string::npos;
    EXPECT_EQ(lines, 1);
}

TEST_F(SdlInput, UnpluggingAPadOrLosingFocusLetsGoWithoutClicks) {
    input_->attachPad(5);
    padButton(SDL_CONTROLLERBUTTONDOWN, 5, SDL_CONTROLLER_BUTTON_A);
    ASSERT_TRUE(left_->isPressed());
    SDL_Event removed{};
    removed.type = SDL_CONTROLLERDEVICEREMOVED;
    // For a removal SDL puts the joystick's instance id in which, the same id attachPad took.
    removed.cdevice.which = 5;
    input_->handle(removed);
    EXPECT_FALSE(left_->isPressed());
    EXPECT_EQ(input_->padSide(5), -1);
    EXPECT_EQ(input_->attachPad(6), 0); // the side is free again

    finger(SDL_FINGERDOWN, 1, {-300, 0});
    finger(SDL_FINGERDOWN, 2, {300, 0});
    key(SDL_KEYDOWN, SDL_SCANCODE_SPACE);
    // Two fingers and a key are down, so this one call must let go of buttons, pointers and keys
    // together.
    input_->cancelAll();
    EXPECT_FALSE(left_->isPressed());
    EXPECT_FALSE(right_->isPressed());
    EXPECT_FALSE(engine_.input().key(Key::Space));
    EXPECT_EQ(engine_.input().pointerCount(), 0);
    finger(SDL_FINGERUP, 1, {-300, 0}); // a finger lifted after focus came back: no click
    EXPECT_TRUE(clicks_.empty());
}

} // namespace
