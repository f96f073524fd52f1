// The tournaments on the whole scene: a cup entered for its fee, the country picked, the
// semi-final and the final played against the cup's computer level, the prize claimed and the
// next cup opened; the chooser's locks and dimming, leaving a match, the fixture's delays and
// its fixed final opponent, a restart in every state, and the money rules.

#include "tests/career/tournament_fixture.h"

#include "vehicles/cpu_level.h"

#include <gtest/gtest.h>

#include <string>

using cuptest::CupScene;
using cuptest::standing;
using game::TournamentState;
namespace keys = game::keys;

// The gold is chosen to tie the steps together: 150 - 100 for cup 1 leaves 50, the 250 prize makes
// 300, and cup 2 takes all 300. A wrong fee or prize anywhere shows up in a later balance.
TEST(Tournament, AWholeCupWonAgainstTheEasyComputerOpensTheNext) {
    CupScene s([](eng::Prefs& p) { p.setInt(keys::currentGold, 150); });
    s.pressCup(2);
    EXPECT_TRUE(s.m().inNeedCompleteAmateur) << "cup 2 needs cup 1";
    s.click("needAmateurOkButton");
    s.e.advanceSeconds(0.35);
    s.pressCup(3);
    EXPECT_TRUE(s.m().inNeedCompleteSenior);
    s.click("needSeniorOkButton");
    s.e.advanceSeconds(0.35);
    EXPECT_EQ(s.gold(), 150) << "a locked cup charges nothing";

    // The fee of 100 goes at the press, before a country is picked: the gold reads 50 while the
    // state is still Entered. Picking the country is what moves it on to Ready.
    s.pressCup(1);
    EXPECT_EQ(s.gold(), 50);
    EXPECT_EQ(s.state(), TournamentState::Entered);
    EXPECT_TRUE(s.m().inSelectCountryOpenFlag);
    s.click("ITA");
    EXPECT_EQ(s.state(), TournamentState::Ready);

    // Starting the match also stores the cup's computer level in the prefs, which is where the
    // level is read back from.
    s.startMatch(1);
    EXPECT_EQ(s.state(), TournamentState::SemiFinal);
    EXPECT_TRUE(s.m()._1player);
    EXPECT_EQ(game::storedCpuLevel(s.prefs()), game::CpuLevel::Easy);
    s.decide(true);
    EXPECT_EQ(s.state(), TournamentState::SemiFinalWon);
    ASSERT_TRUE(s.shown("startSecondMatchAfterFirstWininTournament"));
    EXPECT_FALSE(s.shown("fiksturStartbuttonMatch2")) << "the fixture's own waits for the menu";
    // The final is reached from the after-match panel here, not from the fixture, so the flow has
    // to pass through the garage before the state turns to Final.
    s.click("startSecondMatchAfterFirstWininTournament");
    s.e.advanceSeconds(0.2);
    s.throughGarage();
    EXPECT_EQ(s.state(), TournamentState::Final);
    EXPECT_EQ(s.gold(), 50) << "no match-win gold in a tournament";
    s.decide(true);
    EXPECT_EQ(s.state(), TournamentState::Champion);
    ASSERT_TRUE(s.shown("getRewardAfterSecondWininTournament"));
    EXPECT_EQ(s.text("afterrewCount2"), "250");

    s.click("claimAfterMatchButton2");
    // Read before any time is advanced: 50 + 250 = 300 must be there while the coin animation
    // still has to run.
    EXPECT_EQ(s.gold(), 300) << "the claim pays at once";
    s.e.advanceSeconds(0.3);
    EXPECT_GT(s.find("rewAfterAfter1")->localScale().x, 0) << "the coins are flying";
    s.e.advanceSeconds(3);
    EXPECT_FALSE(s.m()._1player) << "back in the menu";
    EXPECT_EQ(s.state(), TournamentState::Idle);
    EXPECT_EQ(s.prefs().getInt(keys::tournament1Completed), 1);
    EXPECT_EQ(s.prefs().getString(keys::currentCountry), "");
    s.click("menuCupButton");
    s.e.advanceSeconds(0.2);
    // Looks the card up again on each call, and reads the lock from the object's own active flag,
    // not from the stored completion keys.
    auto locked = [&](int cup) {
        return s.find("cup" + std::to_string(cup))->findChild("cupLock")->activeSelf();
    };
    EXPECT_FALSE(locked(2)) << "cup 2 is open for good";
    EXPECT_TRUE(locked(3)) << "cup 3 needs cup 2";
    s.click("cup2");
    // The balance of 300 is exactly cup 2's fee, so this also shows that a fee equal to the whole
    // balance is accepted.
    EXPECT_EQ(s.gold(), 0);
    EXPECT_EQ(s.prefs().getInt(keys::whichTournament), 2);
}

TEST(Tournament, DuringACupOnlyItCanBePressedTheOthersDimmed) {
    // Cups 1 and 2 are stored as completed so that no cup is locked for want of an earlier one.
    // What blocks cups 1 and 3 below is then the running tournament alone.
    CupScene s([](eng::Prefs& p) {
        p.setInt(keys::currentGold, 1000);
        p.setInt(keys::tournament1Completed, 1);
        p.setInt(keys::tournament2Completed, 1);
        p.setInt(keys::isInTournament, 1);
        p.setInt(keys::whichTournament, 2);
    });
    s.click("menuCupButton");
    s.e.advanceSeconds(0.2);
    for (int cup = 1; cup <= 3; ++cup) {
        SCOPED_TRACE(cup);
        eng::GameObject* card = s.find("cup" + std::to_string(cup));
        EXPECT_EQ(card->getComponent<eng::Button>()->canPress(), cup == 2);
        EXPECT_FLOAT_EQ(card->getComponent<eng::AlphaGroup>()->alpha, cup == 2 ? 1 : 0.3f);
        // These labels count from 0 while the cards count from 1: cup 2's label is
        // inProgressTournament1. Number 3 belongs to no card in this loop and is checked by itself
        // after it.
        EXPECT_EQ(s.shown("inProgressTournament" + std::to_string(cup - 1)), cup == 2);
    }
    EXPECT_TRUE(s.shown("inProgressTournament3"));
    s.click("cup2");
    s.e.advanceSeconds(0.35);
    // The seed stores a cup but no country, so resuming leads to the country picker and not to the
    // fixture.
    EXPECT_TRUE(s.m().inSelectCountryOpenFlag) << "resumed where it stood";
    EXPECT_EQ(s.gold(), 1000) << "a cup in progress is never charged again";
}

TEST(Tournament, NotEnoughGoldOpensItsPanelAndChargesNothing) {
    // One below cup 1's fee of 100, the closest balance that must be refused.
    CupScene s([](eng::Prefs& p) { p.setInt(keys::currentGold, 99); });
    s.pressCup(1);
    EXPECT_TRUE(s.m().insufficientGoldOpenFlag);
    EXPECT_EQ(s.gold(), 99);
    EXPECT_EQ(s.state(), TournamentState::Idle);
}

// Leaving a match through the quit panel loses it: the fixture plays out the rest and offers
// the consolation prize, paid once whichever way and however fast the claim is pressed.
TEST(Tournament, LeavingAMatchLosesItAndItsPrizeIsPaidOnce) {
    struct Case {
        int cup;
        bool final;
        int prize;
    } cases[] = {{1, false, 25}, {2, false, 60}, {3, false, 200},
                 {1, true, 100}, {2, true, 300}, {3, true, 800}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.cup) + (c.final ? " final" : " semi-final"));
        // A final is set up as status 1 with the first match won, a semi-final as status 0 with
        // nothing won. The last argument is the starting gold: 10 rather than 0, so that a claim
        // which overwrote the balance instead of adding to it would be caught.
        CupScene s(standing(c.cup, c.final ? 1 : 0, c.final ? 1 : 0, 0, 10));
        s.pressCup(c.cup);
        s.startMatch(c.final ? 2 : 1);
        EXPECT_EQ(game::storedCpuLevel(s.prefs()), game::cupOf(c.cup)->level);
        s.leaveMatch();
        EXPECT_FALSE(s.m()._1player);
        EXPECT_EQ(s.state(), c.final ? TournamentState::RunnerUp : TournamentState::SemiFinalLost);

        // The quit leads back to the menu, so the cup is pressed again to open the fixture, which
        // now offers the prize for the lost match.
        s.pressCup(c.cup);
        EXPECT_EQ(s.text("getRewardText"), std::to_string(c.prize));
        // The claim button comes 7 seconds after the fixture starts, and the extra 0.1 puts the
        // check just past it.
        s.e.advanceSeconds(7.1);
        ASSERT_TRUE(s.shown("getRewardButton"));
        s.click("getRewardButton");
        // Calling the handler directly goes past the button, so the claim itself has to refuse the
        // second payment. For a lost final of cup 1 the gold goes from 10 to 110 and must stay at
        // 110 through both repeats.
        s.m().getRewardClaimTournament(); // at once again: ignored
        EXPECT_EQ(s.gold(), 10 + c.prize);
        s.e.advanceSeconds(3.1);
        s.m().getRewardClaimTournament(); // the tournament is over: pays nothing
        EXPECT_EQ(s.gold(), 10 + c.prize);
        EXPECT_EQ(s.state(), TournamentState::Idle);
        EXPECT_FALSE(s.m().inFixtureOpenFlag);
    }
}

TEST(Tournament, AWonFinalPaysItsPrizeFromEitherClaimButton) {
    for (int cup = 1; cup <= 3; ++cup) {
        // A won final can be claimed in two places, each with its own button and text. Both have
        // to pay the same amount for each cup.
        for (bool onFixture : {true, false}) {
            SCOPED_TRACE(std::to_string(cup) + (onFixture ? " fixture" : " after the match"));
            const int prize = game::cupOf(cup)->finalWon;
            // Status 2 with both matches won is the stored form of a champion whose prize is still
            // unclaimed. No gold is seeded, so the balance after the claim is the prize itself.
            if (onFixture) {
                // Won before a restart: the fixture offers it.
                CupScene s(standing(cup, 2, 1, 1));
                s.pressCup(cup);
                s.e.advanceSeconds(7.1);
                s.click("getRewardButton");
                EXPECT_EQ(s.gold(), prize);
                continue;
            }
            // This path plays the final instead: status 1 with the semi-final won is the standing
            // just before it.
            CupScene s(standing(cup, 1, 1, 0));
            s.pressCup(cup);
            s.startMatch(2);
            s.decide(true);
            EXPECT_EQ(s.text("afterrewCount2"), std::to_string(prize));
            s.click("claimAfterMatchButton2");
            EXPECT_EQ(s.gold(), prize);
            EXPECT_EQ(s.prefs().getInt(keys::tournament1Completed), 1);
            // After cup 1 the second key must still be 0, or cup 3 would open too early. After
            // cups 2 and 3 both keys read 1.
            EXPECT_EQ(s.prefs().getInt(keys::tournament2Completed), cup >= 2 ? 1 : 0);
        }
    }
}

// The other semi-final's winner is drawn when the semi-final starts and stays in every later
// showing of the fixture, across a restart too.
TEST(Tournament, TheFinalOpponentIsFixedAtTheSemiFinalsStart) {
    // Several seeds let the draw vary, and the checks below follow whichever winner was stored.
    for (unsigned seed : {1u, 2u, 3u, 4u}) {
        SCOPED_TRACE(seed);
        CupScene s(standing(1, 0, 0, 0));
        // Reseeding has to come before startMatch(1), because the draw is made there.
        s.e.random().reseed(seed);
        s.pressCup(1);
        s.startMatch(1);
        s.decide(true);
        // The stored value 1 means the flag of row 3 and any other value the flag of row 2. The
        // two flags end on opposite sides of the middle, at x -29.5 and 28, both at height 60.
        const int other = s.prefs().getInt(keys::sagAltKazanan) == 1 ? 3 : 2;
        const float meet = other == 3 ? -29.5f : 28;
        // The first pass looks at the fixture right after the won semi-final. The second goes back
        // to the menu and opens the cup again, so a draw repeated on opening could put the other
        // flag there.
        for (int showing = 0; showing < 2; ++showing) {
            s.e.advanceSeconds(4.1);
            eng::GameObject* w =
                s.e.scene().findRoot("Canvas")->findDescendant("cflag_row" + std::to_string(other));
            EXPECT_NEAR(w->localPosition().x, meet, 0.01f);
            EXPECT_NEAR(w->localPosition().y, 60, 0.01f);
            if (showing == 0) {
                s.click("backMenuButtonAfterWin");
                s.e.advanceSeconds(1);
                s.pressCup(1);
            }
        }
    }
}

TEST(Tournament, TheFixturesButtonsComeAfterTheirDelays) {
    // Status and first are the stored standing that leads to each button: with status 1, a won
    // first match offers the final and a lost one offers the claim.
    struct Case {
        const char* what;
        int status, first;
        const char* button;
        double delay;
    } cases[] = {
        {"semi-final", 0, 0, "fiksturStartbuttonMatch1", 1},
        {"final", 1, 1, "fiksturStartbuttonMatch2", 2.5},
        {"claim", 1, 0, "getRewardButton", 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CupScene s(standing(1, c.status, c.first, 0));
        // The fixture is started directly, so the delays count from this call and not from a press
        // in the menu.
        s.m().FixturStarting();
        // Each delay is bracketed by 0.05 seconds on both sides: for the final's 2.5 the button
        // must be hidden at 2.45 and shown at 2.55.
        s.e.advanceSeconds(c.delay - 0.05);
        EXPECT_FALSE(s.shown(c.button));
        s.e.advanceSeconds(0.1);
        EXPECT_TRUE(s.shown(c.button));
    }
}

// Every state as a killed or closed game left it: the next launch resumes it, a match that was
// being played counting as lost.
TEST(Tournament, ARestartResumesEveryState) {
    struct Case {
        const char* what;
        std::function<void(eng::Prefs&)> seed;
        TournamentState after;
        const char* offered; // what the fixture offers, or the picker
    } cases[] = {
        {"entered",
         [](eng::Prefs& p) {
             // Only the cup is stored and no country, which is how a game closed at the picker
             // looks. The other cases get a full standing from the helper.
             p.setInt(keys::isInTournament, 1);
             p.setInt(keys::whichTournament, 1);
         },
         TournamentState::Entered, "countrypickPanel"},
        {"ready", standing(1, 0, 0, 0), TournamentState::Ready, "fiksturStartbuttonMatch1"},
        {"semi-final", standing(1, 1, 0, 0, 0, 1), TournamentState::SemiFinalLost,
         "getRewardButton"},
        {"semi-final won", standing(1, 1, 1, 0), TournamentState::SemiFinalWon,
         "fiksturStartbuttonMatch2"},
        {"final", standing(1, 2, 1, 0, 0, 1), TournamentState::RunnerUp, "getRewardButton"},
        {"champion", standing(1, 2, 1, 1), TournamentState::Champion, "getRewardButton"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Building the scene on the stored keys stands for the next launch. Where the seed's last
        // argument marks a match as being played, the loss is settled here, before any press:
        // status 1 becomes SemiFinalLost and status 2 becomes RunnerUp.
        CupScene s(c.seed);
        EXPECT_EQ(s.state(), c.after);
        s.pressCup(1);
        // The claim button has the longest delay, 7 seconds, so one wait covers whatever the
        // fixture offers.
        s.e.advanceSeconds(7.1);
        EXPECT_TRUE(s.shown(c.offered));
        EXPECT_EQ(s.gold(), 0) << "resuming charges nothing";
    }
}

TEST(Tournament, ATournamentMatchIsNeverEndlessAndTheSwitchStaysOff) {
    CupScene s([](eng::Prefs& p) {
        // The helper returns a seeding function. It is called on the prefs first, and the endless
        // switch is then added to that standing.
        standing(1, 0, 0, 0)(p);
        p.setInt(keys::endlessToggleStatus, 1);
    });
    // The scene must really have loaded with endless mode on, otherwise finding it off after the
    // start would prove nothing.
    ASSERT_TRUE(s.m().endlessMode);
    s.pressCup(1);
    s.startMatch(1);
    EXPECT_FALSE(s.m().endlessMode);
    // The stored switch is cleared along with the running flag, so a later launch does not bring
    // endless mode back.
    EXPECT_EQ(s.prefs().getInt(keys::endlessToggleStatus), 0);
    EXPECT_EQ(s.m().goalThreshold, 3);
    EXPECT_EQ(s.logged("blueRandomCust Tournament"), 1);
}
