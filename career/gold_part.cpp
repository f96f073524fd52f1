// The gold on screen: a balance display on the menu (its button opens the gold panel), on the
// result screen and on every gold panel and the calendar, each with its coin sprites; the
// three gold panels; the daily-reward calendar with its day cards. The balance labels go into
// the garage's list, which the wallet refreshes.

#include "career/career_parts.h"

#include "customization/customization.h"
#include "match/main_script.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/ui/widgets.h"
#include "scene/contract.h"
#include "scene/ui_parts.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace game {

namespace {

/// Seven days of rising gold: a week of claims is worth about eight won matches.
const std::vector<int> kDailyRewards = {20, 30, 40, 50, 60, 80, 120};

constexpr eng::Vec2 kGoldBarSize{240, 64};
// Shared by addGoldBar and addCoins, so moving it moves the drawn coin and the flying coins' place
// together.
constexpr eng::Vec2 kBarCoinAt{-92, 0}; // the coin on the bar, where the coins fly to
constexpr eng::Vec2 kCoinSize{64, 64};
constexpr float kBalanceText = 34;
const eng::Color kShade{0.02f, 0.05f, 0.1f, 0.92f};

constexpr eng::Vec2 kCardSize{200, 170};
constexpr float kCardGap = 24;
// One height per row; buildCalendar uses two rows, so a third would need another entry here.
constexpr float kCardRowsY[] = {150, -45};
constexpr int kCardsInFirstRow = 4;

struct GoldPanelDesc {
    std::string_view name;
    const char* title;
    const char* message;
    std::string_view closeHandler;
};
// The three panels differ in their texts and in the handler of the close button; buildGoldPanel
// gives them the same layout, balance bar and video button.
constexpr GoldPanelDesc kGoldPanels[] = {
    {obj::kClickGoldPanel, "GOLD", "WIN MATCHES, CLAIM YOUR DAILY REWARD\nOR WATCH A VIDEO",
     handler::kInGoldPanelClose},
    {obj::kInsuffPanel, "NOT ENOUGH GOLD", "THIS CUP NEEDS MORE GOLD TO ENTER",
     handler::kInsuffGoldClose},
    {obj::kInsuffGoldinFormPanel, "NOT ENOUGH GOLD", "THIS ONE NEEDS MORE GOLD",
     handler::kInsuffGoldFormClose},
};

eng::GameObject& addShadedPanel(eng::GameObject& canvas, std::string_view name) {
    auto& panel = addPanel(canvas, name, 0);
    panel.raycastTarget = true; // the screens below take no presses while it is open
    auto& shade = addPanel(panel.gameObject(), "shade", 1);
    shade.showBackground = true;
    shade.color = kShade;
    // Built inactive, so the panel stays unseen until its opening code activates it.
    panel.gameObject().setActive(false);
    return panel.gameObject();
}

void buildGoldPanel(eng::GameObject& canvas, Customization& garage, const GoldPanelDesc& desc) {
    auto& panel = addShadedPanel(canvas, desc.name);
    auto& box = addUiSprite(panel, "box", "gold_panel", {0, 0}, {760, 420});
    addLabel(box, "title", desc.title, {0, 150}, 52, 700);
    addLabel(box, "message", desc.message, {0, 40}, 30, 700);
    addGoldBar(panel, garage, kGoldBarAt);
    // A finished video pays 120 gold and closes the panel; skipped or failed pays nothing.
    const TextButtonDesc buttons[] = {
        {"videoButton", {-170, -120}, "WATCH VIDEO", "video_reklam_izle"},
        {"closeButton", {170, -120}, "CLOSE", desc.closeHandler},
    };
    addTextButtons(box, buttons);
}

void buildCalendar(eng::GameObject& canvas, Customization& garage) {
    auto& panel = addShadedPanel(canvas, obj::kDailyRewPanel);
    addLabel(panel, "title", "DAILY REWARD", {0, 290}, 56, 700);
    auto& bar = addGoldBar(panel, garage, kGoldBarAt);
    addCoins(bar, obj::kDailygoldSpriteWin, 3);
    // The cards and buttons step aside while a claim's coins fly.
    auto& screen = panel.scene().create(std::string(obj::kDailyCalendarScreen), &panel);
    // The group sits on this inner object, so what hangs directly on the panel, such as the title,
    // the gold bar and the got label, lies outside it.
    screen.addComponent<eng::AlphaGroup>();
    int days = static_cast<int>(kDailyRewards.size());
    for (int day = 1; day <= days; ++day) {
        int row = day <= kCardsInFirstRow ? 0 : 1;
        // The second row holds what the first leaves over: seven days make four cards and then
        // three.
        int inRow = row == 0 ? kCardsInFirstRow : days - kCardsInFirstRow;
        int column = row == 0 ? day - 1 : day - 1 - kCardsInFirstRow;
        // Centres each row on x = 0 with a step of 224, the card width plus the gap. Four cards
        // stand at -336, -112, 112 and 336; three stand at -224, 0 and 224.
        float x = (column - (inRow - 1) / 2.0f) * (kCardSize.x + kCardGap);
        auto& card = addUiSprite(screen, std::string(obj::kDailyDayCard) + std::to_string(day),
                                 "day_card", {x, kCardRowsY[row]}, kCardSize);
        auto& button = card.addComponent<eng::Button>();
        button.size = kCardSize;
        // The same prefix and day number that DailyRewardCalendar::wake registers; if either side
        // changes its numbering, the cards' presses no longer reach their claims.
        button.clickHandlers = {std::string(handler::kDailyRewardDay) + std::to_string(day)};
        addLabel(card, "dayName", "Day " + std::to_string(day), {0, 52}, 30, 190);
        addUiSprite(card, "dayCoin", "coin", {0, 2}, {52, 52});
        // The starting text; the calendar's refresh later swaps it for CLAIMED or the amount,
        // finding the label by this name under its card.
        addLabel(card, obj::kDailyDayAmount, std::to_string(kDailyRewards[day - 1]), {0, -50}, 32,
                 190);
    }
    addLabel(screen, obj::kDailyCountdown, "", {0, -170}, 30, 1100);
    // Hung on the panel and not on the screen object, so it is not part of the group that steps
    // aside.
    addLabel(panel, obj::kDailyGotLabel, "", {0, -215}, 34, 900);
    const TextButtonDesc buttons[] = {
        {"dailyClaimButton", {170, -290}, "CLAIM", handler::kDailyRewardClaim},
        {"dailyCloseButton", {-170, -290}, "CLOSE", handler::kCloseDailyFull},
    };
    addTextButtons(screen, buttons);
}

} // namespace

// Builds the bar and enters its label in the garage's list, so every call adds one more label to
// refresh. An empty handler gives a plain display with no button.
eng::GameObject& addGoldBar(eng::GameObject& parent, Customization& garage, eng::Vec2 at,
                            std::string_view handler) {
    auto& bar = addUiSprite(parent, "goldBar", "gold_bar", at, kGoldBarSize);
    addUiSprite(bar, "goldBarCoin", "coin", kBarCoinAt, {48, 48})
        .getComponent<eng::UiSprite>()
        ->alsoShows = sprites::kGoldFrames;
    // A label left out of this list would stay at the "0" it is built with.
    garage.goldBarLabels.push_back(&addLabel(bar, "goldBarLabel", "0", {4, 2}, kBalanceText, 140));
    if (!handler.empty()) {
        auto& button = bar.addComponent<eng::Button>();
        button.size = kGoldBarSize;
        button.clickHandlers = {std::string(handler)};
    }
    return bar;
}

void addCoins(eng::GameObject& bar, std::string_view prefix, int count) {
    auto& frame = bar.scene().create(std::string(prefix) + "Coins", &bar);
    // The frame's offset and the coins' own offset cancel out: -97 + 5 is -92 and 7 - 7 is 0, so
    // the coins start exactly on the bar's coin.
    frame.setLocalPosition({kBarCoinAt.x - 5, kBarCoinAt.y + 7, 0});
    for (int i = 1; i <= count; ++i) {
        // A lone coin carries the bare prefix as its name; several are numbered from 1. Changing a
        // count from 1 to 3 therefore also changes the names that a lookup must use.
        std::string name =
            count == 1 ? std::string(prefix) : std::string(prefix) + std::to_string(i);
        auto& coin = addUiSprite(frame, name, "coin", {5, -7}, kCoinSize);
        // Scaled to nothing, so the coins cannot be seen until something scales them up.
        coin.setLocalScale({0, 0, 0});
    }
}

// Runs after the menu and result panels have been built, since it hangs bars on them; either may
// be absent and is then skipped. Without the garage or the controller on the main object nothing
// is built and the log says so.
void buildGoldAndCalendar(eng::Scene& scene) {
    auto* main = scene.findRoot(obj::kMainObj);
    auto* garage = main ? main->getComponent<Customization>() : nullptr;
    auto* m = main ? main->getComponent<MainScript>() : nullptr;
    if (!garage || !m) return scene.engine().log().line("no MainObj for the gold displays");
    // Must be set before the calendar wakes, because wake looks for as many cards as there are
    // amounts. buildCalendar lays out its cards from the same table, so the two agree.
    m->calendar().dailyRewards = kDailyRewards;

    eng::GameObject& canvas = canvasRoot(scene);
    if (auto* menu = canvas.findChild(obj::kMainMenuButtonsPanel)) {
        addGoldBar(*menu, *garage, kMenuGoldBarAt, handler::kInGoldPanelOpen);
    }
    if (auto* result = canvas.findChild(obj::kEndGamePanel))
        addCoins(addGoldBar(*result, *garage, kResultGoldBarAt), obj::kEndGameWinSprite, 3);
    for (const GoldPanelDesc& desc : kGoldPanels) buildGoldPanel(canvas, *garage, desc);
    buildCalendar(canvas, *garage);
    // Done last because the layer is given to the objects that exist at the time of the call.
    canvas.setLayerRecursive(layer::kUi);
}

} // namespace game
