// Screenshots of the tournaments' screens as the executable draws them, offscreen: the chooser
// during a tournament of cup 2 (cup 2 red and bright, cup 1 dimmed), and the fixture of a won
// cup once the person's flag stands at the champion's place. Each picture is read where the
// screen should show something. With AXLE_KEEP_TOURNAMENT_SHOTS set to a folder the pictures
// are kept there.

#include "match/main_script.h"
#include "match/pref_keys.h"
#include "platform/core/app.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/core/script.h"
#include "platform/core/time.h"
#include "platform/store/prefs.h"
#include "platform/ui/ui.h"
#include "platform/ui/widgets.h"
#include "scene/game_scene.h"
#include "tests/scene/canvas_shot.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace keys = game::keys;

namespace {

struct Rgb {
    int r = 0, g = 0, b = 0;
};

/// Acts once the game has started: calls a handler as a finger on its button would, or runs
/// what the game does at some moment.
class Presser : public eng::Script {
  public:
    std::function<void(eng::Script&)> action;

  protected:
    void update() override {
        if (time().frameCount() == 30) action(*this);
    }
};

std::function<void(eng::Script&)> pressing(std::string handler) {
    return [handler](eng::Script& s) { s.ui().call(handler); };
}

std::vector<Rgb> shot(const std::string& name, const std::function<void(eng::Prefs&)>& seed,
                      std::function<void(eng::Script&)> action, double at,
                      const std::vector<eng::Vec2>& points) {
    auto build = [&](eng::Scene& scene) {
        seed(scene.engine().prefs());
        game::buildGameScene(scene);
        scene.create("presser").addComponent<Presser>().action = action;
    };
    return shots::canvasShot<Rgb>({name, "AXLE_KEEP_TOURNAMENT_SHOTS", at}, build, points);
}

void inCup(eng::Prefs& p, int cup, int status, int first, int second) {
    p.setInt(keys::currentGold, 500);
    p.setInt(keys::tournament1Completed, 1);
    p.setInt(keys::isInTournament, 1);
    p.setInt(keys::whichTournament, cup);
    p.setInt(keys::countrySelected, 1);
    p.setString(keys::currentCountry, "ITA");
    p.setInt(keys::oppCountryId1, 2);
    p.setInt(keys::oppCountryId2, 3);
    p.setInt(keys::oppCountryId3, 6);
    p.setInt(keys::tournamentMatchStatus, status);
    p.setInt(keys::tournamentFirstMatchStatus, first);
    p.setInt(keys::tournamentSecondMatchStatus, second);
}

} // namespace

TEST(TournamentScreenshot, TheChooserShowsTheCupInProgressBrightAndTheOthersDimmed) {
    // The left edges of cup 1's and cup 2's cards, clear of their cups and texts.
    std::vector<Rgb> c = shot("chooser", [](eng::Prefs& p) { inCup(p, 2, 0, 0, 0); },
                              pressing("tournamentChooserOpen"), 1.5, {{-455, 60}, {-125, 60}});
    ASSERT_EQ(c.size(), 2u);
    EXPECT_LT(c[0].r, 110) << "cup 1 dimmed: " << c[0].r << "," << c[0].g << "," << c[0].b;
    EXPECT_GT(c[1].r, c[1].g + 80) << "cup 2 red: " << c[1].r << "," << c[1].g << "," << c[1].b;
}

TEST(TournamentScreenshot, AWonCupPutsThePersonsFlagAtTheChampionsPlace) {
    // The champion's place: the middle of the top of the bracket, where Italy's flag stands.
    std::vector<Rgb> c = shot("fixture", [](eng::Prefs& p) { inCup(p, 1, 2, 1, 1); },
                              pressing("tournament_1"), 8.5, {{-40, 150}});
    ASSERT_EQ(c.size(), 1u);
    EXPECT_TRUE(c[0].g > 100 && c[0].r < 100)
        << "green of the flag: " << c[0].r << "," << c[0].g << "," << c[0].b;
}

TEST(TournamentScreenshot, ALostFinalOffersItsPrizeOverTheFixture) {
    // The claim strip over the fixture's foot, its CLAIM button green.
    auto finalLost = [](eng::Script& s) {
        s.prefs().setInt(keys::isThisTournamentMatch, 1);
        s.findScript<game::MainScript>("MainObj")->blueWinsTournament_InFunction();
    };
    std::vector<Rgb> c = shot("afterMatch", [](eng::Prefs& p) { inCup(p, 3, 2, 1, 0); }, finalLost,
                              2, {{170, -305}});
    ASSERT_EQ(c.size(), 1u);
    EXPECT_TRUE(c[0].g > c[0].r + 40) << "green: " << c[0].r << "," << c[0].g << "," << c[0].b;
}
