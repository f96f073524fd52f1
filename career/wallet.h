#pragma once
// Wallet: the game's one currency, gold, kept under "currentGold_" in the preference store.
// Every gold move goes through it: a credit adds its amount, a debit first checks that the
// balance covers the price. The balance never goes below 0 and never past the range of an int.
//
// The match controller holds the wallet and keeps the operation names the rest of the game
// calls as forwards. Besides the money it plays the coin animations that show a credit (coins
// pop up and fly into the balance, whose labels change only when the last coin has arrived),
// pays the video reward in ten visible steps, and opens and closes the three gold panels.

#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/core/routine.h"

#include <array>
#include <string_view>
#include <vector>

namespace eng {
class GameObject;
class Log;
class Prefs;
} // namespace eng

namespace game {

class MainScript;

class Wallet {
  public:
    /// Without a store the wallet holds nothing and refuses every move (a controller that has
    /// not woken yet).
    Wallet() = default;
    Wallet(eng::Prefs& store, eng::Log& log) : store_(&store), log_(&log) {}

    /// The stored balance; a negative stored value (a damaged store) reads as 0.
    int balance() const;
    /// Adds the amount; a balance that would pass the largest int stops there. A negative
    /// amount is refused: false, and nothing changes.
    bool credit(int amount);
    /// Takes the price if the balance covers it; otherwise (or for a negative price) false,
    /// and nothing changes. The balance labels show the new balance at once.
    bool debit(int price);

    /// Finds the coin sprites and the gold panels by their names and registers the panels'
    /// buttons and back-key rows; called when the controller wakes.
    void wake(MainScript& m);

    using Coins = std::array<eng::Ref<eng::GameObject>, 3>;
    Coins endGameWinSprites;    // the end-of-match screen's
    Coins rewAfterAfterSprites; // the claim panels' after a tournament match
    Coins dailygoldSprites;     // the calendar's
    eng::Ref<eng::GameObject> tournamentgoldSpriteWin;
    eng::Ref<eng::GameObject> clickGoldPanel, insuffPanel, insuffGoldinFormPanel;
    /// Further display objects moved out of sight with the garage's previews.
    std::vector<eng::Ref<eng::GameObject>> dummiesForMPEnd;

    // Timed routines: credit the amount and show it with coins.
    /// A won match: the credit lands 0.65 s after the start, the labels change at 1.4 s.
    eng::Routine gainGoldAnim(int amounth);
    eng::Routine gainGoldAnimAfterTournamentMatch(int amounth);
    eng::Routine gainGoldAnimTournament(int amounth);
    /// A claimed calendar day; 1.25 s after the labels change the calendar closes.
    eng::Routine gainGoldAnimDailyRew(int amounth);
    /// Timed routine: the reward of a watched video, 12 gold ten times, 0.2 s apart.
    eng::Routine SuccessVideo_ClaimGold();
    /// A video watched to the end: the reward starts and the gold panels close.
    void scclaimgold();

    void inGoldPanelOpen();
    void inGoldPanelClose();
    void insuffGoldOpen();
    void insuffGoldClose();
    void insuffGold_formOpen();
    void insuffGold_formClose();

    /// Shows the stored balance on every label of the garage's balance list.
    void refreshLabels();

  private:
    enum class Panel { ClickGold, InsufficientForm, Insufficient };
    struct PanelRow;
    static const PanelRow& row(Panel panel);
    void openPanel(Panel panel);
    void closePanel(Panel panel);
    void movePreviews(bool away);

    /// Credits after the first wait; a calendar claim closes the calendar at the end.
    eng::Routine threeCoins(Coins coins, int amount, double firstWait, bool closesCalendar);
    eng::Routine oneCoin(eng::Ref<eng::GameObject> coin, int amount);
    size_t labelCount() const;
    void playCoinSound();
    void store(int balance);

    eng::Prefs* store_ = nullptr;
    eng::Log* log_ = nullptr;
    MainScript* m_ = nullptr;
};

} // namespace game
