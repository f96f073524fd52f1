// The focus navigator on a canvas of its own: where the focus lands, how the arrows and the
// d-pad move it, what it can reach, and Enter and pad A pressing the focused button.

#include "platform/core/engine.h"
#include "platform/input/focus.h"
#include "platform/input/input.h"
#include "platform/ui/ui.h"
#include "platform/ui/widgets.h"
#include "tests/platform/ui/ui_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace eng;
using uitest::Counts;
using uitest::makeButton;
using uitest::makeCanvas;

namespace {

// A menu of two rows over a bottom row:
//      A (-300, 100)   B (0, 100)   C (300, 100)
//            D (-150, -50)   E (150, -50)
//                  F (0, -250)
struct FocusCanvas {
    Engine e;
    GameObject& canvas = makeCanvas(e);
    Counts counts[6];
    std::vector<Button*> buttons;
    FocusNavigator nav;
    FocusCanvas() {
        const float at[6][2] = {{-300, 100}, {0, 100},   {300, 100},
                                {-150, -50}, {150, -50}, {0, -250}};
        for (int i = 0; i < 6; ++i)
            buttons.push_back(
                &makeButton(canvas, std::string(1, char('A' + i)), at[i][0], at[i][1], counts[i]));
        auto& frame = e.scene().create("frame", &canvas);
        nav.frame = &frame.addComponent<UiSprite>();
    }
    /// One frame with the key down, then one with it up.
    void tap(Key k) {
        e.input().pressKey(k);
        nav.update(e.input(), e.ui());
        e.frame(1.0 / 60);
        e.input().releaseKey(k);
        nav.update(e.input(), e.ui());
        e.frame(1.0 / 60);
    }
    std::string focused() const {
        return nav.focused() ? nav.focused()->gameObject().name() : "none";
    }
};

} // namespace

TEST(FocusNavigator, TheFirstKeyShowsTheFocusNearestTheMiddleAndTheNextMoveIt) {
    struct Case {
        Key left, right, up, down;
    } cases[] = {{Key::Left, Key::Right, Key::Up, Key::Down},
                 {Key::PadLeft, Key::PadRight, Key::PadUp, Key::PadDown}};
    for (const Case& c : cases) {
        SCOPED_TRACE(keyName(c.left));
        FocusCanvas s;
        EXPECT_EQ(s.focused(), "none");
        s.tap(c.down);
        EXPECT_EQ(s.focused(), "B") << "nearest the middle, nothing moved yet";
        EXPECT_TRUE(s.nav.shown());
        // Along a row first; a row down to the nearest below; nothing that way stays.
        struct Step {
            Key key;
            const char* to;
        } steps[] = {{c.right, "C"}, {c.down, "E"},  {c.left, "D"}, {c.left, "A"},
                     {c.left, "A"},  {c.down, "D"},  {c.down, "F"}, {c.down, "F"},
                     {c.up, "B"},    {c.right, "C"}, {c.up, "C"}};
        for (const Step& step : steps) {
            s.tap(step.key);
            EXPECT_EQ(s.focused(), step.to) << keyName(step.key);
        }
    }
}

TEST(FocusNavigator, EnterAndPadAClickTheFocusedButtonOnRelease) {
    for (Key press : {Key::Enter, Key::KeypadEnter, Key::PadA}) {
        SCOPED_TRACE(keyName(press));
        FocusCanvas s;
        s.tap(press); // shows the focus only
        EXPECT_EQ(s.focused(), "B");
        EXPECT_EQ(s.counts[1], (Counts{}));
        s.e.input().pressKey(press);
        s.nav.update(s.e.input(), s.e.ui());
        EXPECT_TRUE(s.buttons[1]->isPressed());
        EXPECT_EQ(s.counts[1].click, 0);
        s.e.frame(1.0 / 60);
        s.e.input().releaseKey(press);
        s.nav.update(s.e.input(), s.e.ui());
        EXPECT_EQ(s.counts[1], (Counts{1, 1, 1}));
        for (int i : {0, 2, 3, 4, 5}) EXPECT_EQ(s.counts[i], (Counts{})) << i;
    }
}

TEST(FocusNavigator, ReachesOnlyWhatAFingerCouldPressNow) {
    FocusCanvas s;
    s.buttons[1]->interactable = false;          // B: switched off
    s.buttons[2]->setAlpha(0);                   // C: faded out
    s.buttons[4]->gameObject().setActive(false); // E: put away
    // A shade over the bottom row catches the touches meant for F.
    auto& shade = s.e.scene().create("shade", &s.canvas);
    shade.setLocalPosition({0, -250});
    auto& blocker = shade.addComponent<Panel>();
    blocker.size = {400, 120};
    blocker.raycastTarget = true;
    std::vector<Button*> reach;
    s.nav.reachable(s.e.ui(), reach);
    ASSERT_EQ(reach.size(), 2u);
    EXPECT_EQ(reach[0]->gameObject().name(), "A");
    EXPECT_EQ(reach[1]->gameObject().name(), "D");
}

TEST(FocusNavigator, AFocusWhoseButtonWentAwayLandsAgainAndAPointerHidesIt) {
    FocusCanvas s;
    for (Key k : {Key::Down, Key::Down, Key::Right}) s.tap(k);
    ASSERT_EQ(s.focused(), "E");
    ASSERT_TRUE(s.nav.frame->gameObject().activeSelf());
    EXPECT_EQ(s.nav.frame->gameObject().localPosition().xy(), (Vec2{150, -50}));
    s.buttons[4]->gameObject().setActive(false);
    s.nav.update(s.e.input(), s.e.ui());
    EXPECT_EQ(s.focused(), "B") << "the nearest the middle again";
    s.e.input().pointerDown(1, {-300, 100});
    s.nav.update(s.e.input(), s.e.ui());
    EXPECT_FALSE(s.nav.shown());
    EXPECT_FALSE(s.nav.frame->gameObject().activeSelf());
    s.e.input().pointerUp(1, {-300, 100});
    EXPECT_EQ(s.counts[0].click, 1) << "the pointer still works the buttons";
    s.tap(Key::Enter); // shows the focus again, presses nothing
    EXPECT_EQ(s.counts[1].click, 0);
}
