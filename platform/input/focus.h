#pragma once
// FocusNavigator: working the on-screen buttons without a pointer. The arrow keys and a pad's
// d-pad move a focus among the buttons a finger could press now (pressable, drawn, and the
// topmost target at their own centre, so that an open panel's shade hides the screens below
// it); Enter and pad A hold the focused button as a finger would and click it on release. The
// focus first lands on the button its owner prefers, or else the one nearest the middle of the
// canvas, and again whenever its button can no longer be reached. A frame widget, if given, is kept
// over the focused button while the focus is shown: from the first key until a pointer goes down.
//
// The navigator knows nothing of what the buttons do; its owner calls update() every frame it
// wants the keys to work the buttons.

#include "platform/core/math.h"
#include "platform/core/ref.h"

#include <functional>
#include <vector>

namespace eng {

class Button;
class Input;
class Ui;
class Widget;

class FocusNavigator {
  public:
    enum class Direction { Left, Right, Up, Down };
    /// The source id by which the focus holds a button (below the key bindings' ids).
    static constexpr int kFocusSource = (1 << 23) + 1;

    /// The frame drawn over the focused button; resized to the button with a margin.
    Ref<Widget> frame;
    float frameMargin = 14;
    /// The buttons a landing goes to first (a panel's way on), when one of them is reachable;
    /// without one the focus lands on the button nearest the middle.
    std::function<bool(const Button&)> landsFirst;

    /// One frame of keys: moves the focus, presses or releases the focused button, and places
    /// the frame.
    void update(Input& input, const Ui& ui);
    /// Lets go of the button the focus holds, hides the frame and forgets the focus.
    void stop(Input& input);

    /// Moves the focus to the nearest reachable button that way; with no focus yet, or a focus
    /// that cannot be reached any more, lands on the first one instead.
    void move(Direction d, const Ui& ui);
    Button* focused() const;
    bool shown() const { return shown_; }
    /// The buttons the focus can go to now, in drawing order.
    void reachable(const Ui& ui, std::vector<Button*>& out);

  private:
    /// The focused button, if it can still be reached; otherwise lands on the first one.
    Button* settle(const Ui& ui);
    void placeFrame();

    Ref<Button> focused_, held_;
    bool shown_ = false;
    std::vector<Button*> reachable_;
    std::vector<Widget*> widgets_;
};

} // namespace eng
