#pragma once
// The whole scene with a tournament in reach: gold to enter, the chooser and the fixture
// worked with a finger, tournament matches decided by goals, and the stored state read back.

#include "career/cups.h"
#include "match/pref_keys.h"
#include "platform/core/scene.h"
#include "platform/ui/widgets.h"
#include "tests/match/match_fixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace cuptest {

namespace keys = game::keys;

struct CupScene : matchtest::MatchScene {
    explicit CupScene(const std::function<void(eng::Prefs&)>& seed = {}) : MatchScene(seed) {
        startUp();
        e.advanceSeconds(0.4);
        e.log().clearRecent();
    }

    eng::Prefs& prefs() { return e.prefs(); }
    int gold() { return prefs().getInt(keys::currentGold); }
    game::TournamentState state() { return game::tournamentState(prefs()); }
    bool shown(std::string_view name) { return find(name) != nullptr; }
    eng::Button* button(std::string_view name) {
        eng::GameObject* o = find(name);
        return o ? o->getComponent<eng::Button>() : nullptr;
    }
    /// The text of a label, shown or put away.
    std::string text(std::string_view name) {
        eng::GameObject* o = e.scene().findRoot("Canvas")->findDescendant(name);
        auto* l = o ? o->getComponent<eng::Label>() : nullptr;
        return l ? l->text : "(missing)";
    }
    int logged(std::string_view text) {
        int n = 0;
        for (const std::string& line : e.log().recent()) n += line.find(text) != std::string::npos;
        return n;
    }
    /// The cup pressed on the chooser, opened from the menu's button.
    void pressCup(int cup) {
        click("menuCupButton");
        e.advanceSeconds(0.2);
        click("cup" + std::to_string(cup));
        e.advanceSeconds(0.35);
    }
    /// The fixture's start button of the semi-final (1) or the final (2), once it is offered;
    /// then the kick-off.
    void startMatch(int which) {
        e.advanceSeconds(which == 1 ? 1.05 : 2.55);
        click(which == 1 ? "fiksturStartbuttonMatch1" : "fiksturStartbuttonMatch2");
        throughGarage();
    }
    /// A tournament match starts as every one-player match does: the garage's ready, then the
    /// match settings' start; then the kick-off.
    void throughGarage() {
        e.advanceSeconds(0.4);
        click("_1playerStartButton");
        e.advanceSeconds(0.5);
        click("startAfterMatchSettingsButton");
        e.advanceSeconds(1.7);
    }
    /// The deciding goal of the match for the person (Red) or the computer, and the
    /// sequence after it.
    void decide(bool personWins) {
        game::MainScript& main = m();
        (personWins ? main.redTeamScore : main.blueTeamScore) = 2;
        eng::GameObject* area =
            e.scene().findWithTag(personWins ? "blueGoalTrigger" : "redGoalTrigger");
        ASSERT_NE(area, nullptr);
        for (int i = 0; i < 20 && !main.macBittimi; ++i) {
            main.activeTop->setPosition(area->position());
            e.advanceFrames(1);
        }
        ASSERT_TRUE(main.macBittimi);
        e.advanceSeconds(5.5);
        ASSERT_TRUE(main.gameEndFlag);
    }
    /// Leaves the running match through the pause panel and the leave question.
    void leaveMatch() {
        press(eng::Key::Back);
        e.advanceSeconds(0.5);
        click("menuButton");
        e.advanceSeconds(0.35);
        ASSERT_TRUE(m().tournamentSureQuitFlag);
        EXPECT_FLOAT_EQ(find("tournamentSurePanel")->getComponent<eng::Widget>()->alpha(), 1)
            << "shown over the paused match";
        click("tournamentLeaveButton");
        e.advanceSeconds(1);
    }
};

/// Keys of a tournament of the cup standing in a state, as an earlier launch left them.
inline std::function<void(eng::Prefs&)> standing(int cup, int status, int first, int second,
                                                 int gold = 0, int playing = 0) {
    return [=](eng::Prefs& p) {
        p.setInt(keys::currentGold, gold);
        p.setInt(keys::isInTournament, 1);
        p.setInt(keys::whichTournament, cup);
        p.setInt(keys::countrySelected, 1);
        p.setString(keys::currentCountry, "FRA");
        p.setInt(keys::oppCountryId1, 3);
        p.setInt(keys::oppCountryId2, 4);
        p.setInt(keys::oppCountryId3, 5);
        p.setInt(keys::tournamentMatchStatus, status);
        p.setInt(keys::tournamentFirstMatchStatus, first);
        p.setInt(keys::tournamentSecondMatchStatus, second);
        p.setInt(keys::isThisTournamentMatch, playing);
        if (cup >= 2) p.setInt(keys::tournament1Completed, 1);
        if (cup >= 3) p.setInt(keys::tournament2Completed, 1);
    };
}

} // namespace cuptest
