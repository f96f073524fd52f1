#pragma once
// BackKeyRouter: who answers the back key. Each screen registers a row: its place, a test
// whether it is open, the action that closes it and, if it has one, what the confirm key (Y)
// does. Every frame the first open row, by place, owns the keys; the rows after it are not
// asked. The match controller holds the router; a screen registers its row from its own code
// (usually when it wakes), tied to itself so that the row goes away with the screen.

#include "platform/core/ref.h"

#include <functional>
#include <optional>
#include <vector>

namespace game {

/// The rows' places, first first. They step by 100 so that a screen that comes later takes its
/// row between two others without renumbering them.
namespace backkey {
inline constexpr int kFirstRegistration = 100; // first online registration
inline constexpr int kGoldPanel = 200;
inline constexpr int kInsufficientGoldForm = 300; // not enough gold for an outfit
inline constexpr int kInsufficientGold = 400;
inline constexpr int kDailyReward = 500;
inline constexpr int kYouCantRestart = 600;
inline constexpr int kTournamentSureQuit = 700;
inline constexpr int kNeedAmateur = 800;
inline constexpr int kNeedSenior = 900;
inline constexpr int kFixture = 1000;
inline constexpr int kSelectCountry = 1100;
inline constexpr int kTournament = 1200;
inline constexpr int kCustomize = 1300;
inline constexpr int kMatchSettings = 1400;
inline constexpr int kControls = 1450; // the controls panel, over the settings panel
inline constexpr int kSettings = 1500;
inline constexpr int kMultiplayer = 1600;
inline constexpr int kConnectionError = 1700;
inline constexpr int kFirstConnectionError = 1800;
inline constexpr int kServerError = 1900;
inline constexpr int kJoinRoom = 2000;
inline constexpr int kAreYouSureExit = 2100;
inline constexpr int kBigLeaderBoard = 2200;
inline constexpr int kMatch = 2300; // pause and resume
inline constexpr int kMenu = 2400;  // the quit countdown: open whenever nothing else is
} // namespace backkey

class BackKeyRouter {
  public:
    struct Row {
        int priority = 0;
        std::function<bool()> isOpen;
        std::function<void()> close;
        /// Runs on the confirm key while the row owns the keys; may be empty.
        std::function<void()> confirm = {};
    };

    BackKeyRouter() = default;
    // Rows call back into whoever registered them: a copy would call the originals.
    BackKeyRouter(const BackKeyRouter&) = delete;
    BackKeyRouter& operator=(const BackKeyRouter&) = delete;

    /// Adds the row at its place, after rows of the same place; it lasts as long as the router.
    void add(Row row);
    /// As add(row), but the row goes away with its owner.
    void add(Row row, const eng::Object& owner);

    /// The place of the row that owns the keys now, or none when no row is open.
    std::optional<int> owner() const;
    /// Gives this frame's keys to the owning row: its close action when back went down, then
    /// its confirm action when confirm went down.
    void route(bool back, bool confirm);

  private:
    struct Entry {
        Row row;
        eng::RefBase owner;
        bool owned = false;
        bool gone() const { return owned && !owner.object(); }
    };
    void insert(Entry entry);
    const Entry* first() const;

    std::vector<Entry> rows_;
};

} // namespace game
