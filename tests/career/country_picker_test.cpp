// The country picker on the whole scene: opened from the menu, a flag per country named by its
// code, the person's choice stored, three different opponents drawn among the first 16 and
// never the person's own, and the fixture showing the four flags.

#include "match/pref_keys.h"
#include "platform/core/scene.h"
#include "platform/ui/widgets.h"
#include "tests/match/match_fixture.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

using game::MainScript;
using matchtest::MatchScene;
namespace keys = game::keys;

namespace {

// Brings the scene to the menu before a test begins; the seed goes to MatchScene, so its
// preferences are given before startUp runs.
struct PickerScene : MatchScene {
    explicit PickerScene(const std::function<void(eng::Prefs&)>& seed = {}) : MatchScene(seed) {
        startUp();
        e.advanceSeconds(0.4);
    }
    /// As a tournament's entry opens it.
    void open() {
        m().chooseCountryOpen();
        e.advanceSeconds(0.35);
        // A fatal assertion leaves open() but not the test that called it, which goes on with its
        // next line.
        ASSERT_TRUE(m().inSelectCountryOpenFlag);
    }
    // Takes k from 0 to 2 without a check and returns the stored index into countriesIOC, not a
    // code.
    int opponent(int k) {
        const std::string_view opp[] = {keys::oppCountryId1, keys::oppCountryId2,
                                        keys::oppCountryId3};
        return e.prefs().getInt(opp[k]);
    }
    // Row 0 is the person's flag and rows 1 to 3 are the opponents'. A row that is absent gives a
    // text that matches no code, so the comparison fails readably instead of following a null
    // pointer.
    std::string fixtureFlag(int k) {
        eng::GameObject* o = find("cflag_row" + std::to_string(k));
        return o ? o->getComponent<eng::UiSprite>()->sprite : "(missing)";
    }
};

} // namespace

TEST(CountryPicker, AFlagPerCountryNamedByItsCode) {
    PickerScene s;
    s.open();
    const auto& codes = s.m().countriesIOC;
    // Opponents are drawn from indices 0 to 15, so a shorter list would leave some of them without
    // a country.
    ASSERT_GE(codes.size(), 16u);
    EXPECT_EQ(s.m().countries.size(), codes.size());
    for (const std::string& code : codes) {
        eng::GameObject* flag = s.find(code);
        ASSERT_NE(flag, nullptr) << code;
        EXPECT_EQ(flag->getComponent<eng::UiSprite>()->sprite, code);
        EXPECT_TRUE(flag->getComponent<eng::Button>()->canPress()) << code;
    }
    // Flags are found by name and a choice is stored by its code, so a code listed twice would
    // make both ambiguous; the set drops duplicates and would come out smaller.
    EXPECT_EQ(std::set<std::string>(codes.begin(), codes.end()).size(), codes.size());
}

TEST(CountryPicker, ThreeDifferentOpponentsNeverThePersonsOwn) {
    // Every country of the first 16 and one beyond them, each under its own seed.
    PickerScene probe;
    const std::vector<std::string> codes = probe.m().countriesIOC;
    for (size_t i = 0; i < codes.size(); ++i) {
        SCOPED_TRACE(codes[i]);
        PickerScene s;
        // Reseeded before the click that draws, so a failing country repeats with the same
        // opponents: index 3 always runs under seed 103.
        s.e.random().reseed(static_cast<unsigned>(100 + i));
        s.open();
        s.click(codes[i]);
        EXPECT_FALSE(s.m().inSelectCountryOpenFlag);
        EXPECT_EQ(s.e.prefs().getString(keys::currentCountry), codes[i]);
        EXPECT_EQ(s.e.prefs().getInt(keys::countrySelected), 1);
        EXPECT_EQ(s.e.prefs().getInt(keys::currentCountryId), static_cast<int>(i));
        std::set<int> drawn;
        for (int k = 0; k < 3; ++k) {
            int id = s.opponent(k);
            EXPECT_GE(id, 0);
            EXPECT_LT(id, 16);
            EXPECT_NE(id, static_cast<int>(i));
            // The set keeps one of each index, so a repeated opponent leaves fewer than the three
            // expected below.
            drawn.insert(id);
            // The loop's k counts from 0 while the fixture's opponents start at row 1: the first
            // opponent, say index 7, must show codes[7] in row 1.
            EXPECT_EQ(s.fixtureFlag(k + 1), codes[static_cast<size_t>(id)]);
        }
        EXPECT_EQ(drawn.size(), 3u);
        EXPECT_EQ(s.fixtureFlag(0), codes[i]);
        EXPECT_TRUE(s.m().inFixtureOpenFlag);
        bool logged = false;
        for (const std::string& line : s.e.log().recent())
            logged = logged || line.find("ilk girdin fikstur acildi") != std::string::npos;
        EXPECT_TRUE(logged);
    }
}

TEST(CountryPicker, AMissingCodeKeepsTheLastIndexAndItsOpponentsAvoidIt) {
    // The index 5 stands for an earlier choice. The stray object's name matches no listed code, so
    // picking it stores the name but finds no new index to store.
    PickerScene s([](eng::Prefs& p) { p.setInt(keys::currentCountryId, 5); });
    auto& stray = s.e.scene().create("XYZ");
    // One draw proves little: three different indices out of 16 miss 5 by luck 13 times in 16.
    // Over twenty seeds a draw that ignored the index would pass only about 1.6% of the time.
    for (unsigned seed = 1; seed <= 20; ++seed) {
        s.e.random().reseed(seed);
        s.m().pickCountry(&stray);
        EXPECT_EQ(s.e.prefs().getString(keys::currentCountry), "XYZ");
        EXPECT_EQ(s.e.prefs().getInt(keys::currentCountryId), 5);
        for (int k = 0; k < 3; ++k) EXPECT_NE(s.opponent(k), 5);
    }
}

TEST(CountryPicker, PickerAndFixtureCloseWithTheBackKeyOrTheirButtons) {
    for (bool byButton : {true, false}) {
        SCOPED_TRACE(byButton ? "buttons" : "back key");
        PickerScene s;
        MainScript& m = s.m();
        // Closes the panel on top in the way under test, then waits out its closing before the
        // caller looks for the panel object. The menu must not have taken the same key as a wish
        // to quit.
        auto close = [&](const char* button) {
            if (byButton)
                s.click(button);
            else
                s.press(eng::Key::Back);
            s.e.advanceSeconds(0.35);
            EXPECT_FALSE(m.quitFlag) << "the panel took the key, not the menu";
        };
        s.open();
        close("countryCloseButton");
        EXPECT_FALSE(m.inSelectCountryOpenFlag);
        EXPECT_EQ(s.find("countrypickPanel"), nullptr);
        EXPECT_EQ(s.e.prefs().getInt(keys::countrySelected), 0) << "closed without a choice";

        // Opened a second time in the same scene, so the first closing must have left the picker
        // usable.
        s.open();
        // A choice leads straight on to the fixture, which is the second panel to be closed.
        s.click("FRA");
        s.e.advanceSeconds(0.35);
        ASSERT_NE(s.find("fixturPanel"), nullptr);
        close("fiksturbackButton");
        EXPECT_FALSE(m.inFixtureOpenFlag);
        EXPECT_EQ(s.find("fixturPanel"), nullptr);
        EXPECT_TRUE(m.tournamentOpenFlag) << "back from the fixture to the chooser";
    }
}
