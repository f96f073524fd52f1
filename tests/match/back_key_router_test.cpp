#include "match/back_key_router.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

using game::BackKeyRouter;

namespace {

/// Rows whose open flags a test sets, recording which actions ran.
struct Screens {
    BackKeyRouter router;
    std::map<int, bool> open;
    std::vector<std::string> ran;

    void add(int priority, bool withConfirm = false) {
        open[priority] = false;
        BackKeyRouter::Row row{
            priority, [this, priority] { return open[priority]; },
            [this, priority] { ran.push_back("close " + std::to_string(priority)); }};
        if (withConfirm)
            row.confirm = [this, priority] {
                ran.push_back("confirm " + std::to_string(priority));
            };
        router.add(std::move(row));
    }
    std::vector<std::string> route(bool back, bool confirm) {
        ran.clear();
        router.route(back, confirm);
        return ran;
    }
};

using Calls = std::vector<std::string>;

} // namespace

TEST(BackKeyRouter, TheFirstOpenRowByPlaceOwnsTheKeys) {
    Screens s;
    for (int p : {300, 100, 200, 150}) s.add(p); // 150: a later screen between two others
    EXPECT_EQ(s.router.owner(), std::nullopt);
    EXPECT_TRUE(s.route(true, true).empty());
    // With every row at or after a place open, the row at that place owns the keys.
    const int places[] = {100, 150, 200, 300};
    for (int i = 3; i >= 0; --i) {
        for (int p : places) s.open[p] = p >= places[i];
        EXPECT_EQ(s.router.owner(), places[i]);
        EXPECT_EQ(s.route(true, false), Calls{"close " + std::to_string(places[i])});
    }
    EXPECT_TRUE(s.route(false, false).empty()); // nothing runs without a key
}

TEST(BackKeyRouter, ConfirmRunsOnlyForTheOwningRow) {
    Screens s;
    s.add(100);
    s.add(200, true);
    s.open[200] = true;
    EXPECT_EQ(s.route(false, true), Calls{"confirm 200"});
    EXPECT_EQ(s.route(true, true), (Calls{"close 200", "confirm 200"}));
    s.open[100] = true; // a row without a confirm action above it takes the keys
    EXPECT_EQ(s.route(false, true), Calls{});
}

TEST(BackKeyRouter, RowsOfTheSamePlaceKeepTheirOrderAndOwnedRowsGoWithTheirOwner) {
    Screens s;
    auto screen = std::make_unique<eng::Object>();
    s.router.add({500, [] { return true; }, [&s] { s.ran.push_back("first"); }}, *screen);
    s.router.add({500, [] { return true; }, [&s] { s.ran.push_back("second"); }});
    EXPECT_EQ(s.route(true, false), Calls{"first"});
    screen.reset();
    EXPECT_EQ(s.route(true, false), Calls{"second"});
}
