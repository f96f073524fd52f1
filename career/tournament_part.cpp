// The tournaments' screens: the chooser "tournamentPanel" with its three cup cards (tint, cup,
// fee, computer level, lock, in-progress badge); the fixture "fixturPanel" with the bracket of
// four flags, the cup, the prizes, the result labels, its buttons and, over its foot, the
// panels shown after a tournament match; and the four message panels.

#include "career/career_parts.h"
#include "career/cups.h"
#include "customization/customization.h"
#include "match/main_script.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/ui/widgets.h"
#include "scene/contract.h"
#include "scene/ui_parts.h"

#include <string>

namespace game {

namespace {

// Indexed by the card's position and written out by hand: a changed level in the cup table needs
// its text changed here too.
constexpr const char* kCupLevels[] = {"CPU: EASY", "CPU: NORMAL", "CPU: HARD"};
// The first text is empty because the first cup needs no key, so its card gets no lock and the
// entry is not shown.
constexpr const char* kLockTexts[] = {"", "WIN THE\nAMATEUR CUP", "WIN THE\nSENIOR CUP"};

constexpr eng::Vec2 kCardSize{280, 380};
// The step is 50 more than the card's width, which is the gap between neighbouring cards.
constexpr float kCardStep = 330, kCardsY = -10;
const eng::Color kDark{0.05f, 0.07f, 0.12f, 1};
const eng::Color kLockShade{0, 0, 0, 0.55f};
const eng::Color kBadge{0.9f, 0.2f, 0.15f, 1};
const eng::Color kLine{1, 1, 1, 0.75f};

// The bracket is drawn in small units and scaled up: the holders' offsets and the rows the
// flags climb to are the fixture routines' own numbers.
constexpr float kBracketScale = 3;
constexpr eng::Vec2 kBracketAt{0, -150};
// From left to right, two pairs. The middle of the left pair is -98.5 and that of the right pair
// 99, which is where kMeet places the stems leading up to the final.
constexpr float kHolderX[] = {-127, -70, 70, 128};
// Heights above the flags' foot in bracket units. Scaled by 3 and set on the bracket's origin at
// -150, the rows 36, 60 and 100 come out at -42, 30 and 150 on the panel.
constexpr float kMeet = 99, kSemiRow = 36, kFinalRow = 60, kChampionRow = 100;
constexpr eng::Vec2 kFlagSize{40, 27};
constexpr float kLineWidth = 1.2f;
constexpr const char* kHolderNames[] = {"YOU", "OPPONENT", "", ""};

// The fixture's buttons and the after-match buttons and strips share this height and overlap,
// which is why most of them are built inactive and shown as the state calls for them.
constexpr float kFootY = -305;

eng::Label& label(eng::GameObject& parent, std::string_view name, std::string_view text,
                  eng::Vec2 at, float size, float width) {
    auto& o = parent.scene().create(std::string(name), &parent);
    o.setLocalPosition({at, 0});
    auto& l = o.addComponent<eng::Label>();
    l.text = text;
    l.fontSize = size;
    // Room for one line, or for two as soon as the text holds a line break: size 24 gives a height
    // of 33.6 or 67.2. A text of three lines would need more than this allows.
    l.size = {width, size * 1.4f * (text.find('\n') == std::string_view::npos ? 1 : 2)};
    l.effect = eng::TextEffect::Outline;
    return l;
}

/// A full-screen panel, put away, that takes the presses meant for what lies below.
eng::GameObject& shadedPanel(eng::GameObject& parent, std::string_view name) {
    auto& panel = addPanel(parent, name, 0);
    panel.raycastTarget = true;
    addShade(panel.gameObject());
    panel.gameObject().setActive(false);
    return panel.gameObject();
}

eng::GameObject& textButton(eng::GameObject& parent, const TextButtonDesc& desc) {
    addTextButtons(parent, {&desc, 1});
    // Looks the new button up by name among the direct children, so the name must not already be
    // used under this parent.
    return *parent.findChild(desc.name);
}

// Puts a coin to the left of the point and a number to the right, with everything scaled from
// size. The number starts as "0"; callers or later code find the label by name and fill it in.
void coinAmount(eng::GameObject& parent, std::string_view name, eng::Vec2 at, float size) {
    addUiSprite(parent, "coin", "coin", {at.x - size * 1.3f, at.y}, {size, size});
    auto& l = label(parent, name, "0", {at.x + size * 0.4f, at.y}, size * 0.9f, size * 4);
    l.alignment = eng::TextAlign::Left;
    l.size.x = size * 4;
    // The label is placed by its centre, so this holds its left edge at a tenth of size right of
    // the point. With size 40 the centre is at 84 and the width 160, so the digits start at 4 and
    // longer numbers grow to the right, away from the coin.
    l.gameObject().setLocalPosition({at.x + size * 2.1f, at.y, 0});
}

// ---- The chooser ---------------------------------------------------------------------------

void buildCupCard(eng::GameObject& panel, size_t i) {
    const Cup& cup = cups()[i];
    // The middle card is the origin: positions 0, 1 and 2 give x = -330, 0 and 330.
    eng::Vec2 at{(static_cast<float>(i) - 1) * kCardStep, kCardsY};
    // Cards and their press handlers are numbered from 1, like the stored cup number; the badge
    // further down is numbered from 0.
    auto& card = addUiSprite(panel, std::string(obj::kCup) + std::to_string(i + 1), "cup_card", at,
                             kCardSize);
    card.getComponent<eng::UiSprite>()->color = cup.chooserTint;
    auto& button = card.addComponent<eng::Button>();
    button.size = kCardSize;
    button.clickHandlers = {std::string(handler::kTournamentPrefix) + std::to_string(i + 1)};
    card.addComponent<eng::AlphaGroup>();

    addUiSprite(card, "trophy", "cup_trophy", {0, 70}, {150, 165})
        .getComponent<eng::UiSprite>()
        ->color = cup.trophyTint;
    label(card, "cupName", cup.name, {0, -40}, 30, 260).color = kDark;
    label(card, "level", kCupLevels[i], {0, -90}, 24, 240);
    auto& fee = card.scene().create("fee", &card);
    fee.setLocalPosition({-30, -135, 0});
    coinAmount(fee, "feeAmount", {0, 0}, 40);
    // coinAmount returns nothing, so the label is found by name to replace its "0" with the fee.
    fee.findChild("feeAmount")->getComponent<eng::Label>()->text = std::to_string(cup.fee);

    // A cup that needs no key gets no lock object at all, so code that hides or shows locks must
    // expect none on the first card.
    if (!cup.needs.empty()) {
        auto& lock = addPanel(card, obj::kCupLock, 1);
        lock.size = kCardSize;
        lock.showBackground = true;
        lock.color = kLockShade;
        addUiSprite(lock.gameObject(), "lockIcon", "cup_lock", {0, 100}, {80, 93});
        label(lock.gameObject(), "lockText", kLockTexts[i], {0, 22}, 24, 260);
    }
    // Numbered from 0, so the cards take 0 to 2; the chooser's own running notice carries on with
    // 3.
    auto& badge = addUiSprite(card, std::string(obj::kInProgressTournament) + std::to_string(i),
                              "square", {0, 168}, {240, 44});
    badge.getComponent<eng::UiSprite>()->color = kBadge;
    label(badge, "badgeText", "IN PROGRESS", {0, 0}, 26, 240);
    badge.setActive(false);
}

// Two levels: an outer holder that is switched on and off, and inside it the shaded panel with the
// cards.
void buildChooser(eng::GameObject& canvas) {
    auto& holder = addPanel(canvas, obj::kTournamentPanel, 1).gameObject();
    auto& panel = shadedPanel(holder, obj::kChooseTournamentPanel);
    // shadedPanel hands its panel back inactive. It is switched on here so that activating the
    // holder is enough to show the chooser.
    panel.setActive(true);
    addUiSprite(panel, "plate", "ui_plate", {0, -10}, {1100, 640});
    addTextLabel(panel, "TOURNAMENTS", 48, 700, 262);
    // The count must match the cup table and the level and lock texts, which are indexed with the
    // same i.
    for (size_t i = 0; i < 3; ++i) buildCupCard(panel, i);
    auto& running = panel.scene().create(std::string(obj::kInProgressTournament) + "3", &panel);
    running.setLocalPosition({0, 215, 0});
    label(running, "text", "A TOURNAMENT IS IN PROGRESS: PLAY IT TO THE END", {0, 0}, 24, 900)
        .color = eng::Color::hex(0xffe14d);
    running.setActive(false);
    const TextButtonDesc close{
        "tournamentCloseButton", {0, -262}, "CLOSE", handler::kTournamentChooserClose};
    textButton(panel, close);
    holder.setActive(false);
}

// ---- The fixture ----------------------------------------------------------------------------

void line(eng::GameObject& bracket, eng::Vec2 from, eng::Vec2 to) {
    eng::Vec2 centre{(from.x + to.x) / 2, (from.y + to.y) / 2};
    // The width is added in both directions: it gives a flat line its thickness and lets ends
    // overlap at the corners. From (-127, 36) to (-70, 36) the piece is 58.2 by 1.2. A slanted
    // line would come out as a filled box, so the ends must share an x or a y.
    eng::Vec2 size{std::abs(to.x - from.x) + kLineWidth, std::abs(to.y - from.y) + kLineWidth};
    addUiSprite(bracket, "line", "square", centre, size).getComponent<eng::UiSprite>()->color =
        kLine;
}

void buildBracket(eng::GameObject& panel) {
    auto& bracket = panel.scene().create("bracket", &panel);
    bracket.setLocalPosition({kBracketAt, 0});
    bracket.setLocalScale({kBracketScale, kBracketScale, 1});
    // From the bottom up: a stem over each flag, a bar joining each pair, a stem from each pair to
    // the final's bar, and one stem from its middle to the champion's row.
    for (float x : kHolderX) line(bracket, {x, 0}, {x, kSemiRow});
    line(bracket, {kHolderX[0], kSemiRow}, {kHolderX[1], kSemiRow});
    line(bracket, {kHolderX[2], kSemiRow}, {kHolderX[3], kSemiRow});
    for (float x : {-kMeet, kMeet}) line(bracket, {x, kSemiRow}, {x, kFinalRow});
    line(bracket, {-kMeet, kFinalRow}, {kMeet, kFinalRow});
    line(bracket, {0, kFinalRow}, {0, kChampionRow});
    // The cup is 33 high and centred at 133, so its lower edge is at 116.5. A flag 27 high centred
    // on the champion's row reaches 113.5 and fits below it.
    addUiSprite(bracket, obj::kFixCupSprite, "cup_trophy", {0, kChampionRow + 33}, {30, 33});
    for (size_t k = 0; k < 4; ++k) {
        auto& holder = bracket.scene().create("cflag_holder" + std::to_string(k), &bracket);
        // The flag is a child of its holder, so its position is counted from the holder's foot and
        // not from the middle of the bracket.
        holder.setLocalPosition({kHolderX[k], 0, 0});
        addUiSprite(holder, std::string(obj::kCflagRow) + std::to_string(k), "FRA", {0, 1},
                    kFlagSize);
        // The names stand below the bracket at the canvas' own scale.
        if (kHolderNames[k][0] != '\0')
            label(panel, "holderName", kHolderNames[k],
                  {kBracketAt.x + kHolderX[k] * kBracketScale, kBracketAt.y - 57}, 24, 170);
    }
}

void buildPrizes(eng::GameObject& panel) {
    struct Prize {
        const char* caption;
        std::string_view name;
        float y;
    };
    // The amounts are built as "0" under their names, because the prizes depend on which cup is
    // being played.
    for (const Prize& p :
         {Prize{"CHAMPION", obj::kChampLabel, 160}, Prize{"RUNNER-UP", obj::kRunnerupLabel, 40}}) {
        auto& row = panel.scene().create(std::string(p.name) + "Row", &panel);
        row.setLocalPosition({470, p.y, 0});
        label(row, "caption", p.caption, {0, 34}, 28, 260);
        coinAmount(row, p.name, {-20, -14}, 42);
    }
    // The result: one of the three shows the prize the claim button pays.
    struct Result {
        std::string_view name;
        const char* caption;
    };
    // The three results stand in the same spot and start inactive, so at most one may be shown at
    // a time.
    for (const Result& r :
         {Result{obj::kGetRewardTextAfterEndTournament, "YOU ARE THE CHAMPION!"},
          Result{obj::kGetRewardTextAfterEndTournamentSecLoss, "RUNNER-UP"},
          Result{obj::kGetRewardTextAfterEndTournamentFirstLoss, "OUT IN THE SEMI-FINAL"}}) {
        auto& l = label(panel, r.name, "0", {-430, 40}, 56, 360);
        l.color = eng::Color::hex(0xffe14d);
        // Caption and heading are children of the amount's label, so switching that one object
        // shows or hides the whole result.
        label(l.gameObject(), "caption", r.caption, {0, 90}, 26, 360);
        label(l.gameObject(), "prize", "YOUR PRIZE", {0, 50}, 24, 360);
        l.gameObject().setActive(false);
    }
}

void buildFixtureButtons(eng::GameObject& panel) {
    const TextButtonDesc buttons[] = {
        {obj::kFiksturStartbuttonMatch1,
         {0, kFootY},
         "PLAY SEMI-FINAL",
         handler::kFiksturstartmatch1},
        {obj::kFiksturStartbuttonMatch2, {0, kFootY}, "PLAY FINAL", handler::kFiksturstartmatch2},
        {obj::kGetRewardButton, {0, kFootY}, "", handler::kGetRewardClaimTournament},
        {obj::kFiksturbackButton, {-460, kFootY}, "BACK", handler::kFixturBack},
    };
    addTextButtons(panel, buttons);
    // These three share one spot at the foot, so they start inactive and the state decides which
    // appears. The back button stands apart at the left and stays active.
    for (std::string_view name :
         {obj::kFiksturStartbuttonMatch1, obj::kFiksturStartbuttonMatch2, obj::kGetRewardButton})
        panel.findChild(name)->setActive(false);
    panel.findChild(obj::kFiksturbackButton)->addComponent<eng::AlphaGroup>();
    // This button was given an empty caption, because its face holds two parts: the word on the
    // left and the coin with the amount on the right.
    auto& claim = *panel.findChild(obj::kGetRewardButton);
    label(claim, "claimText", "CLAIM", {-75, 0}, 34, 150);
    coinAmount(claim, obj::kGetRewardText, {55, 0}, 34);
}

/// The panels over the fixture's foot after a tournament match: the final now or the menu after
/// a won semi-final; a claim after a lost semi-final, a won final, a lost final.
void buildAfterMatch(eng::GameObject& panel) {
    const TextButtonDesc won[] = {
        {obj::kStartSecondMatchAfterFirstWininTournament,
         {170, kFootY},
         "PLAY THE FINAL",
         handler::kStartSecondMatchAfterFirstWin},
        {obj::kBackMenuButtonAfterWin,
         {-170, kFootY},
         "MENU",
         handler::kBackMenuafterWinGameButtonFunc},
    };
    addTextButtons(panel, won);
    for (const TextButtonDesc& b : won) panel.findChild(b.name)->setActive(false);
    struct ClaimPanel {
        std::string_view name, count, handler;
        const char* caption;
    };
    // The order counts: it numbers the claim buttons 1 to 3, in step with the count labels. A new
    // row in the middle would rename the buttons after it.
    const ClaimPanel claims[] = {
        {obj::kGetRewardAfterFirstLoseinTournament, obj::kAfterrewCount1,
         handler::kGetRewardAfterFirstLose, "SEMI-FINAL LOST"},
        {obj::kGetRewardAfterSecondWininTournament, obj::kAfterrewCount2,
         handler::kGetRewardAfterSecondWin, "CHAMPION!"},
        {obj::kGetRewardAfterSecondLoseinTournament, obj::kAfterrewCount3,
         handler::kGetRewardAfterSecondLose, "FINAL LOST"},
    };
    int n = 1;
    for (const ClaimPanel& c : claims) {
        auto& strip = addUiSprite(panel, c.name, "ui_plate", {0, kFootY + 10}, {900, 110});
        label(strip, "caption", c.caption, {-230, 22}, 34, 400);
        coinAmount(strip, c.count, {-250, -24}, 36);
        const std::string button = std::string(obj::kClaimButtonAfterMatch) + std::to_string(n++);
        const TextButtonDesc claim{button, {250, -10}, "CLAIM", c.handler};
        textButton(strip, claim);
        // The three strips cover the same place, so they are put away until a match result calls
        // for one.
        strip.setActive(false);
    }
}

void buildFixture(eng::GameObject& canvas, Customization& garage) {
    auto& panel = shadedPanel(canvas, obj::kFixturPanel);
    addUiSprite(panel, "plate", "ui_plate", {0, -20}, {1240, 700});
    label(panel, obj::kFixtureTitle, "FIXTURE", {-380, 300}, 44, 480);
    // Over the menu's own balance, which the fixture covers.
    auto& bar = addGoldBar(panel, garage, kMenuGoldBarAt);
    addCoins(bar, obj::kTournamentgoldSpriteWin, 1);
    // A second set on the same bar: the single coin above has a bare name and these three are
    // numbered, so the two sets can be moved separately.
    addCoins(bar, obj::kRewAfterAfter, 3);
    // The plate is made before these parts, so that they are later children of the panel and not
    // covered by it.
    buildBracket(panel);
    buildPrizes(panel);
    buildFixtureButtons(panel);
    buildAfterMatch(panel);
}

// ---- Message panels ----------------------------------------------------------------------------

void buildMessages(eng::GameObject& canvas) {
    struct Message {
        std::string_view name;
        const char* title;
        const char* text;
        TextButtonDesc close;
    };
    // Each entry brings one button. The last panel asks a question and needs two, so its second
    // one is added after the loop.
    const Message messages[] = {
        {obj::kNeedAmateurPanel,
         "LOCKED",
         "WIN THE AMATEUR CUP ONCE\nTO OPEN THE SENIOR CUP",
         {"needAmateurOkButton", {0, -120}, "OK", handler::kAmateurNeedClose}},
        {obj::kNeedSeniorPanel,
         "LOCKED",
         "WIN THE SENIOR CUP ONCE\nTO OPEN THE ELITE CUP",
         {"needSeniorOkButton", {0, -120}, "OK", handler::kSeniorNeedClose}},
        {obj::kYoucantrestartPanel,
         "NO REMATCH",
         "A TOURNAMENT MATCH\nCANNOT BE PLAYED AGAIN",
         {"youcantrestartOkButton", {0, -120}, "OK", handler::kYouCantRestartClose}},
        {obj::kTournamentSurePanel,
         "LEAVE THE MATCH?",
         "LEAVING A TOURNAMENT MATCH\nLOSES IT",
         {"tournamentStayButton", {-170, -120}, "STAY", handler::kTournamentSureQuitClose}},
    };
    for (const Message& m : messages) {
        auto& panel = shadedPanel(canvas, m.name);
        auto& box = addUiSprite(panel, "box", "ui_plate", {0, 0}, {760, 420});
        label(box, "title", m.title, {0, 140}, 50, 700);
        label(box, "message", m.text, {0, 30}, 32, 700);
        textButton(box, m.close);
    }
    const TextButtonDesc leave{obj::kSureQuitLeaveButton,
                               {170, -120},
                               "LEAVE",
                               handler::kTournamentSureQuitCloseLEAVEGAME};
    // Relies on the loop above having built the panel and its "box"; both lookups are used without
    // a check, so renaming the box there must be followed here.
    textButton(*canvas.findChild(obj::kTournamentSurePanel)->findChild("box"), leave);
}

} // namespace

void buildTournaments(eng::Scene& scene) {
    eng::GameObject* main = scene.findRoot(obj::kMainObj);
    auto* garage = main ? main->getComponent<Customization>() : nullptr;
    // The fixture's balance label has to join the garage's list, so without a garage none of the
    // screens are built and the log says so.
    if (!garage) return scene.engine().log().line("tournaments: no Customization on MainObj");
    eng::GameObject& canvas = canvasRoot(scene);
    buildChooser(canvas);
    buildFixture(canvas, *garage);
    buildMessages(canvas);
    // Unlike the gold displays, this sets the layer on its own top-level panels and not on the
    // whole canvas. It runs after they are filled so that their children are included, and a new
    // panel has to be added to this list.
    for (std::string_view name :
         {obj::kTournamentPanel, obj::kFixturPanel, obj::kNeedAmateurPanel, obj::kNeedSeniorPanel,
          obj::kYoucantrestartPanel, obj::kTournamentSurePanel})
        canvas.findChild(name)->setLayerRecursive(layer::kUi);
}

} // namespace game
