/*
 * Feeds key, pointer and virtual press events straight into an engine's Input and checks what
 * reaches the buttons on a canvas. Events act at once, so most checks follow them directly;
 * running a frame is what ends the key edges. Fingers, bound keys and virtual sources all hold
 * buttons in the same way, and a button stays down until its last holder lets go. Counts lists a
 * button's presses, releases and clicks in that order, so {1, 1, 0} is a press that was let go
 * without a click. Each test or case builds its own Engine and shares no state.
 */
#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/ui/ui.h"
#include "platform/ui/widgets.h"
#include "tests/platform/ui/ui_fixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace eng;
using uitest::Counts;
using uitest::makeButton;
using uitest::makeCanvas;

namespace {

// Counts matching lines, so a line that holds the text twice still adds one.
int logCount(Engine& e, const std::string& text) {
    int n = 0;
    for (auto& line : e.log().recent())
        if (line.find(text) != std::string::npos) ++n;
    return n;
}

} // namespace

TEST(Input, KeyEdgesLastOneFrame) {
    Engine e;
    Input& in = e.input();
    in.pressKey(Key::Space);
    EXPECT_TRUE(in.keyDown(Key::Space));
    EXPECT_TRUE(in.key(Key::Space));
    EXPECT_FALSE(in.keyUp(Key::Space));
    EXPECT_FALSE(in.key(Key::A));
    e.frame(1.0 / 60);
    EXPECT_FALSE(in.keyDown(Key::Space));
    EXPECT_TRUE(in.key(Key::Space));
    in.pressKey(Key::Space); // the system's key repeat
    EXPECT_FALSE(in.keyDown(Key::Space));
    in.releaseKey(Key::Space);
    EXPECT_TRUE(in.keyUp(Key::Space));
    EXPECT_FALSE(in.key(Key::Space));
    e.frame(1.0 / 60);
    EXPECT_FALSE(in.keyUp(Key::Space));
    in.releaseKey(Key::Space); // a release with no press
    EXPECT_FALSE(in.keyUp(Key::Space));
    // Values that are no real key must be ignored: 250 reads as not held even right after its
    // press.
    in.pressKey(Key::Count);
    in.pressKey(static_cast<Key>(250));
    EXPECT_FALSE(in.key(static_cast<Key>(250)));
}

TEST(Input, MashingAKeyWithinOneFrame) {
    struct Case {
        const char* events; // p = press, r = release
        bool down, up, held;
    } cases[] = {
        {"p", true, false, true},    {"pr", true, true, false},   {"prprprpr", true, true, false},
        {"prprp", true, true, true}, {"pppp", true, false, true}, {"rrr", false, false, false},
    };
    // The edges gather over the frame while the held state follows the last event. "prprp"
    // therefore reads down, up and held at once, and "pppp" has no up edge because a repeated
    // press releases nothing.
    for (auto c : cases) {
        Engine e;
        Input& in = e.input();
        for (const char* ch = c.events; *ch; ++ch)
            *ch == 'p' ? in.pressKey(Key::Enter) : in.releaseKey(Key::Enter);
        EXPECT_EQ(in.keyDown(Key::Enter), c.down) << c.events;
        EXPECT_EQ(in.keyUp(Key::Enter), c.up) << c.events;
        EXPECT_EQ(in.key(Key::Enter), c.held) << c.events;
        e.frame(1.0 / 60);
        EXPECT_FALSE(in.keyDown(Key::Enter));
        EXPECT_FALSE(in.keyUp(Key::Enter));
        // Ending the frame clears both edges but must leave the held state alone.
        EXPECT_EQ(in.key(Key::Enter), c.held) << c.events;
    }
}

TEST(Input, BackKeyIsPressedForOneFrame) {
    Engine e;
    e.input().pressKey(Key::Back);
    EXPECT_TRUE(e.input().backPressed());
    // The key is never released here; the press still reads true for one frame only.
    e.frame(1.0 / 60);
    EXPECT_FALSE(e.input().backPressed());
    EXPECT_STREQ(keyName(Key::Back), "Back");
    EXPECT_STREQ(keyName(Key::PadSelect), "PadSelect");
}

TEST(Input, TapClicksAButton) {
    Engine e;
    auto& canvas = makeCanvas(e);
    Counts c;
    Button& b = makeButton(canvas, "Play", 200, 100, c);
    // Off the button's centre by 30 and 20 units, yet still on it.
    e.input().pointerDown(0, {230, 80});
    EXPECT_TRUE(b.isPressed());
    EXPECT_EQ(c, (Counts{1, 0, 0}));
    e.frame(1.0 / 60);
    // A small move that stays on the button must not cost the click.
    e.input().pointerMove(0, {240, 90});
    e.input().pointerUp(0, {240, 90});
    EXPECT_FALSE(b.isPressed());
    EXPECT_EQ(c, (Counts{1, 1, 1}));
    // Going down beside it does nothing.
    e.input().pointerDown(1, {400, 100});
    e.input().pointerUp(1, {400, 100});
    EXPECT_EQ(c, (Counts{1, 1, 1}));
}

TEST(Input, TwoFingersHoldTwoButtons) {
    Engine e;
    auto& canvas = makeCanvas(e);
    Counts left, right;
    Button& l = makeButton(canvas, "Left", -400, -250, left);
    Button& r = makeButton(canvas, "Right", 400, -250, right);
    // Pointer ids are labels, not indexes: 3 and 8 make a count of two.
    e.input().pointerDown(3, {-400, -250});
    e.input().pointerDown(8, {410, -240});
    EXPECT_TRUE(l.isPressed());
    EXPECT_TRUE(r.isPressed());
    EXPECT_EQ(e.input().pointerCount(), 2);
    // A held finger sends no events, so the hold has to last through frames without any.
    e.advanceFrames(30);
    EXPECT_TRUE(l.isPressed() && r.isPressed());
    e.input().pointerUp(3, {-400, -250});
    EXPECT_FALSE(l.isPressed());
    EXPECT_TRUE(r.isPressed());
    EXPECT_EQ(left, (Counts{1, 1, 1}));
    EXPECT_EQ(right, (Counts{1, 0, 0}));
}

TEST(Input, TwoFingersOnOneButtonPressItOnce) {
    Engine e;
    auto& canvas = makeCanvas(e);
    Counts c;
    Button& b = makeButton(canvas, "Gas", 0, 0, c);
    e.input().pointerDown(1, {-10, 0});
    e.input().pointerDown(2, {10, 0});
    // The second finger still holds the button, so this release must not reach it; release and
    // click both come when finger 2 lifts.
    e.input().pointerUp(1, {-10, 0});
    EXPECT_TRUE(b.isPressed());
    EXPECT_EQ(c, (Counts{1, 0, 0}));
    e.input().pointerUp(2, {10, 0});
    EXPECT_FALSE(b.isPressed());
    EXPECT_EQ(c, (Counts{1, 1, 1}));
}

TEST(Input, SlidingOffReleasesWithoutClick) {
    Engine e;
    auto& canvas = makeCanvas(e);
    Counts c, other;
    Button& b = makeButton(canvas, "Menu", 0, 0, c);
    Button& next = makeButton(canvas, "Next", 120, 0, other);
    e.input().pointerDown(0, {0, 0});
    e.input().pointerMove(0, {45, 0}); // still on it
    EXPECT_TRUE(b.isPressed());
    e.input().pointerMove(0, {120, 0}); // onto the next button
    EXPECT_FALSE(b.isPressed());
    EXPECT_FALSE(next.isPressed());
    e.input().pointerMove(0, {0, 0}); // and back: a slide never presses
    e.input().pointerUp(0, {0, 0});
    // The release came at the moment of sliding off. Coming back and lifting on the button adds
    // neither a press nor a click.
    EXPECT_EQ(c, (Counts{1, 1, 0}));
    EXPECT_EQ(other, (Counts{}));
}

TEST(Input, ButtonsThatCannotBePressedIgnorePointers) {
    struct Case {
        const char* name;
        std::function<void(Button&, GameObject& group)> disable;
    } cases[] = {
        {"touch area off", [](Button& b, GameObject&) { b.interactable = false; }},
        {"component disabled", [](Button& b, GameObject&) { b.setEnabled(false); }},
        {"object inactive", [](Button& b, GameObject&) { b.gameObject().setActive(false); }},
        {"group not interactable",
         [](Button&, GameObject& g) { g.addComponent<AlphaGroup>().interactable = false; }},
    };
    for (auto& c : cases) {
        Engine e;
        auto& canvas = makeCanvas(e);
        auto& group = e.scene().create("Group", &canvas);
        Counts counts;
        Button& b = makeButton(group, "B", 0, 0, counts);
        // Applied before any input, so even a single press counted below is wrong. The last case
        // switches off the parent group and leaves the button itself untouched.
        c.disable(b, group);
        e.input().pointerDown(0, {0, 0});
        e.input().pointerUp(0, {0, 0});
        Input& in = e.input();
        // A direct press from source 77 skips the search by position, so it shows that the
        // button's own state is checked as well.
        in.pressButton(b, 77);
        in.releaseButton(b, 77);
        EXPECT_FALSE(b.isPressed()) << c.name;
        EXPECT_EQ(counts, (Counts{})) << c.name;
    }
}

TEST(Input, ButtonThatStopsBeingPressableIsLetGo) {
    struct Case {
        const char* name;
        std::function<void(Button&)> disable;
        // A button that is switched off or hidden while held gets its release but no click; a
        // destroyed one gets neither.
        Counts afterwards;
    } cases[] = {
        {"touch area off", [](Button& b) { b.interactable = false; }, {1, 1, 0}},
        {"group off",
         [](Button& b) { b.gameObject().addComponent<AlphaGroup>().interactable = false; },
         {1, 1, 0}},
        {"object hidden", [](Button& b) { b.gameObject().setActive(false); }, {1, 1, 0}},
        {"object destroyed", [](Button& b) { b.scene().destroy(&b.gameObject()); }, {1, 0, 0}},
    };
    for (auto& c : cases) {
        Engine e;
        auto& canvas = makeCanvas(e);
        Counts counts;
        Button& b = makeButton(canvas, "B", 0, 0, counts);
        e.input().pointerDown(0, {0, 0});
        c.disable(b);
        // The finger stays down over these frames, and its later move and lift must add nothing to
        // the counts.
        e.advanceFrames(2);
        e.input().pointerMove(0, {1, 1});
        e.input().pointerUp(0, {0, 0});
        EXPECT_EQ(counts, c.afterwards) << c.name;
    }
}

TEST(Input, NamedHandlersAndPressedSprite) {
    Engine e;
    auto& canvas = makeCanvas(e);
    Counts c;
    Button& b = makeButton(canvas, "Boost", 0, 0, c);
    auto& sprite = b.gameObject().addComponent<UiSprite>();
    sprite.sprite = "boost_up";
    b.pressedSprite = "boost_down";
    b.pressHandlers = {"BoostOn"};
    b.releaseHandlers = {"BoostOff"};
    // A handler listed twice runs twice. The unregistered name is logged and does not stop the
    // others.
    b.clickHandlers = {"Count", "Count", "Missing"};
    std::vector<std::string> calls;
    e.ui().registerHandler("BoostOn", [&] { calls.push_back("on"); });
    e.ui().registerHandler("BoostOff", [&] { calls.push_back("off"); });
    e.ui().registerHandler("Count", [&] { calls.push_back("count"); });
    e.input().pointerDown(0, {0, 0});
    EXPECT_EQ(sprite.sprite, "boost_down");
    e.input().pointerUp(0, {0, 0});
    EXPECT_EQ(sprite.sprite, "boost_up");
    // Release handlers run before click handlers.
    EXPECT_EQ(calls, (std::vector<std::string>{"on", "off", "count", "count"}));
    EXPECT_EQ(c, (Counts{1, 1, 1}));
    EXPECT_EQ(logCount(e, "Missing"), 1);
}

TEST(Input, BoundKeyHoldsAButton) {
    Engine e;
    auto& canvas = makeCanvas(e);
    Counts gas, brake;
    Button& g = makeButton(canvas, "Gas", 300, 0, gas);
    makeButton(canvas, "Brake", -300, 0, brake);
    // A binding names its button by path or by plain name; this one and the next reach the same
    // button.
    e.input().bindKey(Key::Right, "Canvas/Gas");
    e.input().bindKey(Key::PadA, "Gas");
    // No button has this name. Binding it is accepted, and the trouble is reported only when the
    // key is used.
    e.input().bindKey(Key::Left, "Reverse");
    e.input().pressKey(Key::Right);
    EXPECT_TRUE(g.isPressed());
    e.advanceFrames(10);
    EXPECT_TRUE(g.isPressed());
    // A finger on the same button while the key holds it.
    e.input().pointerDown(0, {300, 0});
    e.input().pointerUp(0, {300, 0});
    EXPECT_TRUE(g.isPressed());
    e.input().releaseKey(Key::Right);
    EXPECT_FALSE(g.isPressed());
    // Key and finger overlapped, which makes one hold: the press came with the key, and the
    // release and click with the key's release, as it was the last to let go.
    EXPECT_EQ(gas, (Counts{1, 1, 1}));
    EXPECT_EQ(brake, (Counts{}));

    e.input().pressKey(Key::PadA);
    EXPECT_TRUE(g.isPressed());
    e.input().releaseKey(Key::PadA);

    // A binding to a missing button is reported once and does nothing else.
    for (int i = 0; i < 3; ++i) {
        e.input().pressKey(Key::Left);
        e.input().releaseKey(Key::Left);
        e.frame(1.0 / 60);
    }
    EXPECT_EQ(logCount(e, "Reverse"), 1);

    e.input().unbindKey(Key::Right);
    e.input().pressKey(Key::Right);
    EXPECT_FALSE(g.isPressed());
    // Unbinding cuts the tie to the button only; the key itself is still tracked.
    EXPECT_TRUE(e.input().key(Key::Right));
}

// Unbinding a button forgets the key and pad bindings that hold it and lets go of it, and
// leaves the key's other bindings alone; a pad button answers with its side's first pressable
// button.
TEST(Input, UnbindingAButtonKeepsTheKeysOtherBindings) {
    Engine e;
    auto& canvas = makeCanvas(e);
    Counts gas, horn;
    Button& g = makeButton(canvas, "Gas", 300, 0, gas);
    Button& h = makeButton(canvas, "Horn", -300, 0, horn);
    // One key may hold several buttons, so pressing K puts both down.
    e.input().bindKey(Key::K, "Gas");
    e.input().bindKey(Key::K, "Horn");
    // Bound first on side 0 with no such button in the scene, so the lookup has to pass over it to
    // reach "Gas".
    e.input().bindPad(0, Key::PadB, "Missing");
    e.input().bindPad(0, Key::PadB, "Gas");
    e.input().bindPad(1, Key::PadB, "Horn");
    EXPECT_EQ(e.input().padButton(0, Key::PadB), &g);
    EXPECT_EQ(e.input().padButton(1, Key::PadB), &h);
    EXPECT_EQ(e.input().padButton(1, Key::PadA), nullptr);
    e.input().pressKey(Key::K);
    // K is still held here, so the button must be let go at once and not at the key's release.
    e.input().unbindButton("Gas");
    EXPECT_FALSE(g.isPressed());
    EXPECT_EQ(gas, (Counts{1, 1, 0})) << "let go without a click";
    EXPECT_TRUE(h.isPressed());
    e.input().releaseKey(Key::K);
    // A fresh press shows that the binding itself is gone, not just the current hold.
    e.input().pressKey(Key::K);
    EXPECT_FALSE(g.isPressed());
    EXPECT_TRUE(h.isPressed());
    // Only the "Missing" binding is left on this side, and it leads to no button.
    EXPECT_EQ(e.input().padButton(0, Key::PadB), nullptr);
    // Both lookups on side 0 met the missing name, but it is reported once.
    EXPECT_EQ(logCount(e, "Missing"), 1);
    // Three were bound and one removed; the binding to the missing button stays.
    EXPECT_EQ(e.input().padBindings().size(), 2u);
}

TEST(Input, KeyNamesReadBack) {
    // Each key must come back from its own name, so two keys cannot share a name and a newly added
    // key needs one of its own.
    for (int k = 1; k < static_cast<int>(Key::Count); ++k)
        EXPECT_EQ(eng::keyFromName(eng::keyName(static_cast<Key>(k))), static_cast<Key>(k));
    // Names are matched exactly, so "left" in lower case is not accepted.
    for (const char* bad : {"", "None", "Banana", "left", "PadZ"})
        EXPECT_EQ(eng::keyFromName(bad), Key::None) << bad;
    EXPECT_TRUE(eng::isPadKey(Key::PadA) && eng::isPadKey(Key::PadSelect));
    EXPECT_FALSE(eng::isPadKey(Key::F12) || eng::isPadKey(Key::Count));
}

TEST(Input, VirtualPressesActLikeFingers) {
    Engine e;
    auto& canvas = makeCanvas(e);
    Counts a, b;
    Button& first = makeButton(canvas, "A", 0, 0, a);
    Button& second = makeButton(canvas, "B", 200, 0, b);
    constexpr int kPad = 500;
    e.input().pressButton(first, kPad);
    e.input().pressButton(first, kPad); // again: no second press
    EXPECT_EQ(a, (Counts{1, 0, 0}));
    // Pressing another button with the same source first lets go of the one it held, without a
    // click.
    e.input().pressButton(second, kPad); // one source holds one button
    EXPECT_EQ(a, (Counts{1, 1, 0}));
    // Must do nothing: the source has moved on to the second button, whose release below still
    // counts as a full click.
    e.input().releaseButton(first, kPad); // not held by this source any more
    e.input().releaseButton(second, kPad);
    EXPECT_EQ(b, (Counts{1, 1, 1}));
}

TEST(Input, CancelAllLetsGoWithoutClicks) {
    Engine e;
    auto& canvas = makeCanvas(e);
    Counts a, b, k;
    makeButton(canvas, "A", -300, 0, a);
    makeButton(canvas, "B", 300, 0, b);
    makeButton(canvas, "K", 0, 200, k);
    e.input().bindKey(Key::Space, "K");
    e.input().pressKey(Key::Space);
    e.input().pointerDown(0, {-300, 0});
    e.input().pointerDown(1, {300, 0});
    // Cancelling covers keys as well as fingers, so the button held through Space is let go too.
    e.input().pointerCancelAll();
    EXPECT_EQ(a, (Counts{1, 1, 0}));
    EXPECT_EQ(b, (Counts{1, 1, 0}));
    EXPECT_EQ(k, (Counts{1, 1, 0}));
    EXPECT_FALSE(e.input().key(Key::Space));
    // Code that watches for the key's release still gets its edge, although the system sent no
    // release yet.
    EXPECT_TRUE(e.input().keyUp(Key::Space));
    EXPECT_EQ(e.input().pointerCount(), 0);
    // The fingers' later events find nothing to do.
    e.input().pointerUp(0, {-300, 0});
    e.input().releaseKey(Key::Space);
    EXPECT_EQ(a, (Counts{1, 1, 0}));
    EXPECT_EQ(k, (Counts{1, 1, 0}));
}

TEST(Input, HandlersMayChangeTheUiWhileTheyRun) {
    Engine e;
    auto& canvas = makeCanvas(e);
    Counts c, other;
    Button& b = makeButton(canvas, "Close", 0, 0, c);
    Button& next = makeButton(canvas, "Next", 300, 0, other);
    // Presses a second button from inside the first one's press, so Input is entered again while
    // it is still handling the pointer. Source 9 never lets go by itself.
    b.onPress = [&] { e.input().pressButton(next, 9); };
    // Runs during the pointer's release: the button hides itself and destroys the other one, which
    // source 9 still holds.
    b.onClick = [&] {
        b.gameObject().setActive(false);
        e.scene().destroy(&next.gameObject());
    };
    e.input().pointerDown(0, {0, 0});
    e.input().pointerUp(0, {0, 0});
    e.advanceFrames(2);
    // Source 9's button is gone by now, so cancelling must cope with a hold whose button no longer
    // exists.
    e.input().pointerCancelAll();
    EXPECT_FALSE(b.isPressed());
    EXPECT_EQ(other, (Counts{1, 0, 0})); // destroyed while held: no release into a dying scene
}
