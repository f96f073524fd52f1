/*
 * Checks how UI markup, labels, widget geometry, named handlers and pointer picking behave,
 * through their public calls. The two markup tests feed strings straight to the parser; the others
 * build an engine of their own with a small object tree, so nothing carries over between tests.
 * Within the handler and raycast tests the steps do build on each other: a running counter or a
 * changed flag is the starting state of the next expectation, so reordering steps changes the
 * expected values.
 */
#include "platform/core/engine.h"
#include "platform/core/script.h"
#include "platform/ui/markup.h"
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

constexpr Color kWhite = Color::white();
constexpr Color kRed = Color::hex(0xff0000);
constexpr Color kGreen = Color::hex(0x00ff00);
constexpr Color kBlue = Color::hex(0x0000ff);

// Counts matching lines, not matches: a line that holds the text twice adds one. It sees no
// further back than what recent() returns.
int logCount(Engine& e, const std::string& text) {
    int n = 0;
    for (auto& line : e.log().recent())
        if (line.find(text) != std::string::npos) ++n;
    return n;
}

// Has no behaviour; a handler is tied to its lifetime below.
struct HandlerOwner : Script {};

} // namespace

// Opening tags nest and either closing form ends the latest one: in a[ff0000]b[00ff00]c[-]d[-]e
// the d is red again and the e white. Neighbouring runs of one colour merge, empty runs are
// dropped, and a closing tag with nothing open stays as text.
TEST(Ui, MarkupParsesIntoColouredRuns) {
    struct Case {
        const char* text;
        std::vector<TextRun> runs;
    } cases[] = {
        {"", {}},
        {"plain", {{"plain", kWhite}}},
        {"[ff0000]red[-] plain", {{"red", kRed}, {" plain", kWhite}}},
        {"<color=#00ff00>go</color>al", {{"go", kGreen}, {"al", kWhite}}},
        {"a[ff0000]b[00ff00]c[-]d[-]e",
         {{"a", kWhite}, {"b", kRed}, {"c", kGreen}, {"d", kRed}, {"e", kWhite}}},
        {"[ff0000]a<color=#0000ff>b</color>c[-]", {{"a", kRed}, {"b", kBlue}, {"c", kRed}}},
        {"[ff0000]mixed</color>close", {{"mixed", kRed}, {"close", kWhite}}},
        {"[FF0000]upper", {{"upper", kRed}}},
        {"[ff0000]never closed", {{"never closed", kRed}}},
        {"[ff0000][-]", {}},
        {"[ff0000]a[-][ff0000]b[-]", {{"ab", kRed}}},
        {"[[ff0000]]", {{"[", kWhite}, {"]", kRed}}},
        // Malformed: shown as written.
        {"[gg0000]bad hex", {{"[gg0000]bad hex", kWhite}}},
        {"[ff00]short", {{"[ff00]short", kWhite}}},
        {"[ff0000000]long", {{"[ff0000000]long", kWhite}}},
        {"[ff0000 no bracket", {{"[ff0000 no bracket", kWhite}}},
        {"<color=#ff0000 no bracket", {{"<color=#ff0000 no bracket", kWhite}}},
        {"<color=#12345>x", {{"<color=#12345>x", kWhite}}},
        {"<color=red>named", {{"<color=red>named", kWhite}}},
        {"[-]stray", {{"[-]stray", kWhite}}},
        {"x</color>", {{"x</color>", kWhite}}},
        {"[ff0000]a[-][-]b", {{"a", kRed}, {"[-]b", kWhite}}},
        {"[", {{"[", kWhite}}},
        {"<", {{"<", kWhite}}},
        {"[b]bold[/b]", {{"[b]bold[/b]", kWhite}}},
    };
    for (auto& c : cases) {
        EXPECT_EQ(parseMarkup(c.text), c.runs) << c.text;
        // The expected plain text is joined from the expected runs, so stripMarkup must agree with
        // parseMarkup on which tags are malformed and stay visible.
        std::string plain;
        for (auto& r : c.runs) plain += r.text;
        EXPECT_EQ(stripMarkup(c.text), plain) << c.text;
    }
}

TEST(Ui, MarkupKeepsTheBaseAlpha) {
    Color base{0.5f, 0.5f, 0.5f, 0.4f};
    auto runs = parseMarkup("a[ff0000]b", base);
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].color, base);
    // A tag replaces red, green and blue but takes its alpha from the base, here 0.4.
    EXPECT_EQ(runs[1].color, Color::hex(0xff0000, 0.4f));
}

TEST(Ui, LabelRunsFollowTextAndColour) {
    Engine e;
    auto& label = makeCanvas(e).addComponent<Label>();
    label.text = "[00ff00]1[-] : 0";
    label.color = Color{1, 1, 0, 0.5f};
    // The label's alpha of 0.5 is not passed into its runs: the untagged run is expected with
    // alpha 1.
    Color yellow{1, 1, 0, 1};
    EXPECT_EQ(label.runs(), (std::vector<TextRun>{{"1", kGreen}, {" : 0", yellow}}));
    EXPECT_EQ(label.plainText(), "1 : 0");
    // The runs were already read once, so a result kept from that read must be renewed when the
    // text changes, and below when just the colour does.
    label.text = "2 : 0";
    EXPECT_EQ(label.runs(), (std::vector<TextRun>{{"2 : 0", yellow}}));
    label.color = kBlue;
    EXPECT_EQ(label.runs(), (std::vector<TextRun>{{"2 : 0", kBlue}}));
}

TEST(Ui, EffectiveAlphaMultipliesPanelsAndGroups) {
    Engine e;
    auto& canvas = makeCanvas(e);
    auto& panelObj = e.scene().create("Panel", &canvas);
    auto& panel = panelObj.addComponent<Panel>();
    panel.color.a = 0.5f;
    auto& groupObj = e.scene().create("Group", &panelObj);
    auto& group = groupObj.addComponent<AlphaGroup>();
    group.alpha = 0.5f;
    auto& sprite = groupObj.addComponent<UiSprite>(); // same object as the group
    sprite.color.a = 0.8f;
    auto& deep = e.scene().create("Deep", &groupObj).addComponent<Label>();
    EXPECT_FLOAT_EQ(panel.effectiveAlpha(), 0.5f);
    // Panel 0.5 times group 0.5 times the sprite's own 0.8 gives 0.2, so a group also acts on
    // widgets of its own object.
    EXPECT_FLOAT_EQ(sprite.effectiveAlpha(), 0.2f);
    // The sprite's 0.8 does not pass down to the child: 0.5 times 0.5 is 0.25.
    EXPECT_FLOAT_EQ(deep.effectiveAlpha(), 0.25f);
    // A disabled group drops out of the product, which leaves the panel's 0.5.
    group.setEnabled(false);
    EXPECT_FLOAT_EQ(deep.effectiveAlpha(), 0.5f);
}

TEST(Ui, WidgetRectFollowsWorldPositionAndLossyScale) {
    Engine e;
    auto& canvas = makeCanvas(e);
    auto& parent = e.scene().create("Parent", &canvas);
    parent.setLocalPosition({100, 50});
    parent.setLocalScale({2, -0.5f, 1});
    auto& o = e.scene().create("W", &parent);
    o.setLocalPosition({10, 20});
    auto& w = o.addComponent<UiSprite>();
    w.size = {40, 60};
    Rect r = w.rect();
    // The local offset is scaled before it is added: 100 + 2 * 10 = 120 and 50 - 0.5 * 20 = 40.
    // The size takes the scale without its sign, so 60 * 0.5 = 30. The rectangle spans x 80 to 160
    // and y 25 to 55, which the points below probe just inside and just outside.
    EXPECT_EQ(r.center, (Vec2{120, 40}));
    EXPECT_EQ(r.size, (Vec2{80, 30}));
    EXPECT_TRUE(r.contains({81, 26}));
    EXPECT_FALSE(r.contains({79, 40}));
    EXPECT_FALSE(r.contains({120, 56}));
}

TEST(Ui, HandlersAreCalledByNameAndUnknownNamesLogOnce) {
    Engine e;
    int played = 0;
    e.ui().registerHandler("Play", [&] { ++played; });
    e.ui().call("Play");
    e.ui().call("Play");
    EXPECT_EQ(played, 2);
    e.ui().call("Nope");
    e.ui().call("Nope");
    EXPECT_EQ(logCount(e, "Nope"), 1);

    // Registering a taken name replaces its handler: the count goes from 2 to 12, where running
    // both would give 13.
    e.ui().registerHandler("Play", [&] { played += 10; });
    e.ui().call("Play");
    EXPECT_EQ(played, 12);
    e.ui().unregisterHandler("Play");
    EXPECT_FALSE(e.ui().hasHandler("Play"));
    e.ui().call("Play");
    EXPECT_EQ(played, 12);

    // A handler registered with an owner goes away with it.
    auto& o = e.scene().create("Menu");
    auto& owner = o.addComponent<HandlerOwner>();
    e.ui().registerHandler(
        "Owned", [&] { ++played; }, owner);
    e.ui().call("Owned");
    EXPECT_EQ(played, 13);
    e.scene().destroy(&o);
    // Destruction can stay pending until a frame has run, so the handler is looked up after one.
    e.frame(1.0 / 60);
    EXPECT_FALSE(e.ui().hasHandler("Owned"));
    e.ui().call("Owned");
    EXPECT_EQ(played, 13);

    // A handler may replace itself while it runs.
    e.ui().registerHandler("Once", [&] {
        ++played;
        // This replaces the callable that is running at that moment, so call() must keep it alive
        // until it returns. The first call brings the count to 14 and the second runs the empty
        // replacement.
        e.ui().registerHandler("Once", [] {});
    });
    e.ui().call("Once");
    e.ui().call("Once");
    EXPECT_EQ(played, 14);
}

TEST(Ui, CollectWidgetsInDrawingOrder) {
    Engine e;
    auto& outside = e.scene().create("Loose");
    outside.addComponent<UiSprite>(); // not under a canvas
    auto& canvas = makeCanvas(e);
    auto& back = e.scene().create("Back", &canvas);
    auto& backSprite = back.addComponent<UiSprite>();
    auto& inner = e.scene().create("Inner", &back).addComponent<Label>();
    auto& hidden = e.scene().create("Hidden", &canvas);
    hidden.addComponent<UiSprite>();
    hidden.setActive(false);
    auto& front = e.scene().create("Front", &canvas);
    auto& frontPanel = front.addComponent<Panel>();
    auto& disabled = front.addComponent<UiSprite>();
    disabled.setEnabled(false);
    auto& second = makeCanvas(e, "Overlay");
    auto& top = second.addComponent<Label>();

    std::vector<Widget*> order;
    e.ui().collectWidgets(order);
    // Parents come before their children, and a whole subtree before the next sibling, so Inner
    // precedes Front. The later canvas comes last, on top.
    EXPECT_EQ(order, (std::vector<Widget*>{&backSprite, &inner, &frontPanel, &top}));
}

TEST(Ui, RaycastFindsTheTopmostTarget) {
    Engine e;
    auto& canvas = makeCanvas(e);
    Counts counts;
    Button& under = makeButton(canvas, "Under", 0, 0, counts);
    Button& over = makeButton(canvas, "Over", 20, 0, counts);
    // The buttons are centred on their positions: Under spans x -50 to 50 and Over -30 to 70. Both
    // hold x = 10, where the later sibling wins; x = -40 lies in Under alone.
    EXPECT_EQ(e.ui().raycast({10, 0}), &over);
    EXPECT_EQ(e.ui().raycast({-40, 0}), &under);
    EXPECT_EQ(e.ui().raycast({300, 0}), nullptr);

    // A button whose touch area is off lets pointers through.
    over.interactable = false;
    EXPECT_EQ(e.ui().raycast({10, 0}), &under);
    over.interactable = true;

    // A widget that catches pointers hides what is below it; one that does not, does not.
    auto& cover = e.scene().create("Cover", &canvas).addComponent<Panel>();
    cover.size = {1280, 720};
    // A panel does not catch pointers until raycastTarget is set, so the cover changes nothing
    // yet.
    EXPECT_EQ(e.ui().buttonAt({10, 0}), &over);
    cover.raycastTarget = true;
    EXPECT_EQ(e.ui().raycast({10, 0}), &cover);
    // buttonAt() looks no further than the topmost target: the buttons below the cover are not
    // considered.
    EXPECT_EQ(e.ui().buttonAt({10, 0}), nullptr);

    // A group that does not block raycasts is invisible to pointers.
    auto& group = cover.gameObject().addComponent<AlphaGroup>();
    group.blocksRaycasts = false;
    EXPECT_EQ(e.ui().buttonAt({10, 0}), &over);

    // A group that is not interactable still catches pointers, but its buttons do not press.
    group.blocksRaycasts = true;
    group.interactable = false;
    auto& inGroup = makeButton(cover.gameObject(), "InGroup", 0, 0, counts);
    // Unlike a button whose own interactable flag is off, one switched off by its group is still
    // hit.
    EXPECT_EQ(e.ui().raycast({0, 0}), &inGroup);
    EXPECT_EQ(e.ui().buttonAt({0, 0}), nullptr);
}
