// Customization: the match-settings panel, its pickers (power-ups, weather, arena, and the
// computer's level for a one-player match) and the two side panels no screen uses.

#include "customization/customization.h"

#include "match/main_script.h"
#include "platform/core/scene.h"
#include "platform/store/prefs.h"
#include "platform/tweens/tweens.h"
#include "platform/ui/widgets.h"
#include "vehicles/cpu_level.h"

#include <array>
#include <string_view>

namespace game {

namespace {

// Drives the panel from stored numbers: a picker reads its number, moves it, stores it and writes
// the matching name on its labels, so showMatchSettings() can rebuild the labels from the store
// whenever the panel opens. The main script is told of power-up, weather and arena changes, while
// the computer's level is only stored. Sliding out leaves a delayed switch-off behind, which
// sliding in has to stop.
constexpr float kSettingsMove = 0.35f;
/// Where the match-settings panel stands when shown, and where it slides in from.
constexpr eng::Vec3 kSettingsShownAt{0, 24.00032f, 0};
constexpr eng::Vec3 kSettingsStartAt{0, -720, 0};
constexpr eng::Vec3 kSidePanelInAt{0, 10, 0}, kSidePanelOutAt{0, 1200, 0};

// A name's position is the number kept in the store, so reordering a list changes what stored
// choices mean; for power-ups 0 is ON and 1 is OFF.
constexpr std::array<std::string_view, 2> kPowerUpNames = {"ON", "OFF"};
constexpr std::array<std::string_view, 5> kWeatherNames = {"NORMAL", "RAIN", "SNOW", "WINDY",
                                                           "LIGHTNING"};
constexpr std::array<std::string_view, 6> kArenaNames = {"ARENA 1", "ARENA 2", "ARENA 3",
                                                         "ARENA 4", "ARENA 5", "ARENA 6"};
/// The computer's levels in the picker's order.
constexpr std::array<CpuLevel, 3> kLevels = {CpuLevel::Easy, CpuLevel::Normal, CpuLevel::Hard};
// Shares its index with kLevels, so the two lists must keep the same order and length.
constexpr std::array<std::string_view, 3> kLevelNames = {"EASY", "NORMAL", "HARD"};

template <size_t N>
void show(const std::vector<eng::Ref<eng::Label>>& labels,
          const std::array<std::string_view, N>& names, int value) {
    if (value < 0 || value >= static_cast<int>(N)) return;
    for (const auto& label : labels)
        if (label) label->text = names[static_cast<size_t>(value)];
}

/// The stored value moved by one step, wrapping at both ends; a value outside the range stays.
int stepped(int value, int step, int count) {
    if (value < 0 || value >= count) return value;
    // The count is added first because a C++ remainder keeps the minus sign: value 0, step -1 and
    // count 5 give 4, and value 4 with step 1 gives 0.
    return (value + step + count) % count;
}

int levelIndex(CpuLevel level) {
    for (size_t i = 0; i < kLevels.size(); ++i)
        if (kLevels[i] == level) return static_cast<int>(i);
    return 1;
}

} // namespace

void Customization::MatchSettingsPanelPanelIn() {
    if (!m) return;
    m->matchSettingsEnable = true;
    stopRoutines("matchSettingsPanelDeaktif");
    eng::GameObject* panel = MatchSettingsPanel.get();
    if (!panel) return;
    // Only a panel that was off is put at the start position; one caught while still fading out
    // slides on from where it stands.
    if (!panel->activeSelf()) {
        panel->setLocalPosition(kSettingsStartAt);
        panel->setActive(true);
    }
    showMatchSettings();
    if (auto* w = panel->getComponent<eng::Widget>()) tweens().fade(*w, 1, kSettingsMove);
    tweens().moveLocal(*panel, kSettingsShownAt, kSettingsMove).setCurve(easeCurveIn);
}

void Customization::MatchSettingsPanelPanelOut() {
    if (!m) return;
    m->matchSettingsEnable = false;
    eng::GameObject* panel = MatchSettingsPanel.get();
    if (!panel || !panel->activeSelf()) return;
    if (auto* w = panel->getComponent<eng::Widget>()) tweens().fade(*w, 0, kSettingsMove);
    tweens().moveLocal(*panel, kSettingsShownAt, kSettingsMove).setCurve(easeCurveOut);
    // Put away once faded, so that its buttons catch no touches unseen.
    startRoutine("matchSettingsPanelDeaktif", [](eng::Ref<eng::GameObject> p) -> eng::Routine {
        // The panel is a parameter, not a capture, because parameters are copied into the
        // coroutine's frame, while a capture would live in the temporary lambda, which is gone
        // before the wait ends.
        co_await eng::waitSeconds(kSettingsMove);
        if (p) p->setActive(false);
    }(MatchSettingsPanel));
}

void Customization::showMatchSettings() {
    show(powerUpTexts, kPowerUpNames, prefs().getInt(keys::powerUpStatus));
    show(weatherTexts, kWeatherNames, prefs().getInt(keys::weatherStatus));
    show(backgroundTexts, kArenaNames, prefs().getInt(keys::mapStatus));
    show(cpuLevelTexts, kLevelNames, levelIndex(storedCpuLevel(prefs())));
    if (cpuLevelPicker) cpuLevelPicker->setActive(currentStartStatus == "1");
}

void Customization::togglePowerUps() {
    int stored = prefs().getInt(keys::powerUpStatus);
    if (stored != 0 && stored != 1) return;
    // Subtracting from 1 swaps 0 and 1, which is why other numbers are turned away above. The main
    // script's flag runs opposite to the number: stored 0 sets powerUps to true.
    int next = 1 - stored;
    prefs().setInt(keys::powerUpStatus, next);
    if (m) m->powerUps = next == 0;
    show(powerUpTexts, kPowerUpNames, next);
}

void Customization::stepWeather(int step) {
    int next =
        stepped(prefs().getInt(keys::weatherStatus), step, static_cast<int>(kWeatherNames.size()));
    prefs().setInt(keys::weatherStatus, next);
    show(weatherTexts, kWeatherNames, next);
    if (m) m->matchSettingsInitialize();
}

void Customization::stepArena(int step) {
    int next = stepped(prefs().getInt(keys::mapStatus), step, static_cast<int>(kArenaNames.size()));
    prefs().setInt(keys::mapStatus, next);
    show(backgroundTexts, kArenaNames, next);
    if (!m) return;
    // The sign of the step picks the main script's call; by now the number is stored and the
    // labels are updated, even when there is no main script.
    if (step > 0)
        m->matchSettingsBGinitRight();
    else
        m->matchSettingsBGinitLeft();
}

void Customization::stepCpuLevel(int step) {
    // The level a stored value outside the known ones plays at is the normal one.
    int next = stepped(levelIndex(storedCpuLevel(prefs())), step, static_cast<int>(kLevels.size()));
    // levelIndex() gives 0 to 2 and a single step keeps within that, so the index is valid: from
    // Hard, (2 + 1 + 3) % 3 = 0 leads round to Easy.
    storeCpuLevel(prefs(), kLevels[static_cast<size_t>(next)]);
    show(cpuLevelTexts, kLevelNames, next);
}

void Customization::sidePanel(Team team, bool in) {
    if (!m) return;
    (team == Team::Red ? m->redCostimizeEnable : m->blueCostimizeEnable) = in;
    eng::GameObject* panel = find(team == Team::Red ? "RedCustomizePanel" : "BlueCustomizePanel");
    if (!panel) return;
    if (auto* w = panel->getComponent<eng::Widget>()) tweens().fade(*w, in ? 1 : 0, kSettingsMove);
    tweens()
        .moveLocal(*panel, in ? kSidePanelInAt : kSidePanelOutAt, kSettingsMove)
        .setCurve(in ? easeCurveIn : easeCurveOut);
}

} // namespace game
