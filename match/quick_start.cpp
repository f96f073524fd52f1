#include "match/quick_start.h"

#include "match/main_script.h"
#include "match/pref_keys.h"
#include "platform/core/engine.h"
#include "platform/store/prefs.h"
#include "scene/contract.h"

#include <algorithm>
#include <optional>
#include <string>

namespace game {

namespace {

enum class Mode { OnePlayer, TwoPlayers, CpuVsCpu };

std::optional<Mode> parseMode(std::string_view mode) {
    if (mode == "1p") return Mode::OnePlayer;
    if (mode == "2p") return Mode::TwoPlayers;
    if (mode == "cpu") return Mode::CpuVsCpu;
    return std::nullopt;
}

/// A stored car selection may name a car this build has no template for.
int availableCar(int id, size_t templates) {
    return std::clamp(id, 0, std::max(0, static_cast<int>(templates) - 1));
}

/// The mode entry of the menu's start button: the stored match settings, flags, control
/// layout, ball live, the round, goals in; then the side labels and the two cars of the match.
/// The customisation step each mode's start leaves behind, by which a rematch names the sides.
constexpr int kOnePlayerPanel = 0, kTwoPlayersPanel = 2;

void enter(MainScript& m, Mode mode) {
    m.matchSettingsInitialize();
    m.matchSettingsBGinit();
    m.topAktifles();
    switch (mode) {
    case Mode::OnePlayer:
        if (m.oneButtonMode)
            m.oneplayer_onebuttonIn();
        else
            m.oneplayer_twobuttonsIn();
        m._1player = true;
        m._2players = m._penaltymode = false;
        m.prefs().setInt(keys::siraCustomizePanel, kOnePlayerPanel);
        m.newRound();
        m.Kale_InFunction();
        m.cpuMode = true;
        m.tournamentMatchBookkeeping();
        break;
    case Mode::TwoPlayers:
        if (m.oneButtonMode)
            m.twoplayers_onebuttonIn();
        else
            m.twoplayers_twobuttonsIn();
        m._2players = true;
        m._1player = m._penaltymode = false;
        m.prefs().setInt(keys::siraCustomizePanel, kTwoPlayersPanel);
        m.newRound();
        m.Kale_InFunction();
        break;
    case Mode::CpuVsCpu:
        m.cpuvscpuIn();
        m._2players = m._1player = m._penaltymode = false;
        m._cpuvscpumode = m.cpuMode = true;
        m.newRound();
        m.Kale_InFunction();
        break;
    }
    m.releaseKickHolds();

    int blueCar = m.prefs().getInt(keys::siraBluePivot);
    int redCar = m.prefs().getInt(keys::siraRedPivot);
    if (mode == Mode::OnePlayer) {
        std::string nick = m.prefs().getString(keys::myUserNickName);
        if (nick.empty())
            m.setLabelText(obj::kPlayerInfoRed, "YOU");
        else
            m.setUserLabelText(obj::kPlayerInfoRed, nick);
        m.setLabelText(obj::kPlayerInfoBlue, "CPU");
        blueCar = m.random().range(0, m.menuCarCount());
    } else if (mode == Mode::TwoPlayers) {
        m.setLabelText(obj::kPlayerInfoRed, "RED TEAM");
        m.setLabelText(obj::kPlayerInfoBlue, "BLUE TEAM");
    } else {
        m.setLabelText(obj::kPlayerInfoRed, "CPU");
        m.setLabelText(obj::kPlayerInfoBlue, "CPU");
    }
    m.spawnCars(availableCar(blueCar, m.stockBlueCars.size()),
                availableCar(redCar, m.stockRedCars.size()));
}

eng::Routine enterAfterStartUp(MainScript& m, Mode mode) {
    while (!m.startUpDone()) co_await eng::nextFrame();
    enter(m, mode);
}

} // namespace

bool quickStart(eng::Engine& engine, std::string_view mode) {
    std::optional<Mode> m = parseMode(mode);
    if (!m) {
        engine.log().line("quickStart: no mode " + std::string(mode) + " (1p, 2p or cpu)");
        return false;
    }
    eng::GameObject* main = engine.scene().find(obj::kMainObj);
    auto* controller = main ? main->getComponent<MainScript>() : nullptr;
    if (!controller) {
        engine.log().line("quickStart: no MainScript on MainObj");
        return false;
    }
    if (controller->startUpDone())
        enter(*controller, *m);
    else
        controller->startRoutine("quickStart", enterAfterStartUp(*controller, *m));
    return true;
}

} // namespace game
