/*
 * Opens and closes the online panels on the canvas for the match controller. A typical operation
 * sets the controller's open flag for its panel, then fades the panel in or out. Buttons reach the
 * operations by handler name, and the back key runs the closing ones through the same names, so
 * both take one path. The flags live in the controller and tell the back key which panel is open.
 * Entries that need a connection pass one check first, which swaps the online menu for the
 * connection error.
 */
#include "menus/online_panels.h"

#include "match/main_script.h"
#include "match/pref_keys.h"
#include "platform/core/app.h"
#include "platform/core/scene.h"
#include "platform/store/prefs.h"
#include "platform/tweens/tweens.h"
#include "platform/ui/ui.h"
#include "platform/ui/widgets.h"
#include "scene/contract.h"

#include <string>

namespace game {

namespace {

constexpr std::string_view kNetVerified = "NetVerified";

using Op = void (OnlinePanels::*)();
struct NamedOp {
    std::string_view name;
    Op run;
};
// Makes the handler name from the method's own identifier, so the two cannot drift apart. Renaming
// a method therefore renames its handler, and the strings in kBackRows and in the panels' button
// tables have to follow, odd spelling included.
#define AXLE_OP(n)                                                                                 \
    NamedOp {                                                                                      \
#n, &OnlinePanels::n                                                                       \
    }
constexpr NamedOp kOps[] = {
    AXLE_OP(MuliplayerMenuIn),
    AXLE_OP(MuliplayerMenuOut),
    AXLE_OP(findMatchRoom1),
    AXLE_OP(openStartMatchButtonIn),
    AXLE_OP(openStartMatchButtonOut),
    AXLE_OP(openBigLeaderBoardButtonIn),
    AXLE_OP(openBigLeaderBoardButtonOut),
    AXLE_OP(connectionErrorFirstIn),
    AXLE_OP(connectionErrorFirstOut),
    AXLE_OP(firstconnectionErrorFirstIn),
    AXLE_OP(firstconnectionErrorFirstOut),
    AXLE_OP(serverErrorOccurredFirstIn),
    AXLE_OP(serverErrorOccurredFirstOut),
    AXLE_OP(openRoomsButtonOut),
    AXLE_OP(openRoomsButtonOutMulti),
    AXLE_OP(areyousureexitButtonIn),
    AXLE_OP(areyousureexitButtonOut),
    AXLE_OP(RematchRequestMenuOut),
    AXLE_OP(firstRegisterOpen),
    AXLE_OP(firstRegisterClose),
};
#undef AXLE_OP

// The back-key rows: each panel's place, its open flag and the handler that closes it.
struct BackRow {
    int priority;
    // A member pointer to the controller's flag, so that one table serves both the back key, which
    // reads it, and closeForMatch, which clears it.
    bool MainScript::*open;
    // Must equal a name in kOps, since it is called as a handler.
    std::string_view close;
};
constexpr BackRow kBackRows[] = {
    {backkey::kFirstRegistration, &MainScript::firstRegistertoMultiplayer, "firstRegisterClose"},
    {backkey::kMultiplayer, &MainScript::multiplayerOpenFlag, "MuliplayerMenuOut"},
    {backkey::kConnectionError, &MainScript::connectionErrorOpenFlag, "connectionErrorFirstOut"},
    {backkey::kFirstConnectionError, &MainScript::firstconnectionErrorOpenFlag,
     "firstconnectionErrorFirstOut"},
    {backkey::kServerError, &MainScript::serverErrorOccurred, "serverErrorOccurredFirstOut"},
    {backkey::kJoinRoom, &MainScript::joinRoomFlag, "openRoomsButtonOut"},
    {backkey::kAreYouSureExit, &MainScript::areyousureexitPanel, "areyousureexitButtonOut"},
    {backkey::kBigLeaderBoard, &MainScript::inBigLeaderBoardFlag, "openBigLeaderBoardButtonOut"},
    // The opponent search and the rematch request close with the key too, after the others.
    {backkey::kBigLeaderBoard + 50, &MainScript::inMultiOppSearching, "openStartMatchButtonOut"},
    {backkey::kBigLeaderBoard + 60, &MainScript::multiRematchRequestFlag, "RematchRequestMenuOut"},
};

} // namespace

OnlinePanels::OnlinePanels(MainScript& m) : m_(&m), canvas_(m.scene().findRoot(obj::kCanvas)) {}

// The handlers keep this object's address, so it must already sit in its final place when they are
// registered. The back-key rows capture the controller instead.
void OnlinePanels::registerHandlers() {
    if (!m_) return;
    for (const NamedOp& op : kOps)
        m_->ui().registerHandler(
            std::string(op.name), [this, run = op.run] { (this->*run)(); }, *m_);
    // Closed through their handlers by name, as their buttons close them.
    for (const BackRow& r : kBackRows)
        m_->backKeys().add({r.priority, [m = m_, open = r.open] { return m->*open; },
                            [m = m_, close = r.close] { m->ui().call(close); }},
                           *m_);
}

// Null when there is no canvas or no such child; show and hide then change nothing on screen,
// while the caller's flag is still set or cleared.
eng::GameObject* OnlinePanels::panel(std::string_view name) const {
    eng::GameObject* o = canvas_ ? canvas_->findChild(name) : nullptr;
    if (!o && m_) m_->log("no online panel " + std::string(name));
    return o;
}

void OnlinePanels::show(std::string_view name, float seconds) {
    eng::GameObject* o = panel(name);
    if (!o) return;
    // Activated before the fade, so that the panel is on screen while its alpha rises.
    o->setActive(true);
    if (auto* look = o->getComponent<eng::Widget>()) m_->tweens().fade(*look, 1, seconds);
}

void OnlinePanels::hide(std::string_view name, float seconds) {
    eng::GameObject* o = panel(name);
    // An inactive panel is left alone, which lets closeForMatch go through its whole list whatever
    // is open.
    if (!o || !o->activeSelf()) return;
    if (auto* look = o->getComponent<eng::Widget>()) m_->tweens().fade(*look, 0, seconds);
    m_->panelDeaktif(o);
}

bool OnlinePanels::connected() const {
    return m_->prefs().getString(keys::netStatus) == kNetVerified;
}

bool OnlinePanels::refusedOffline() {
    // Counts as refused without a controller, so a false result also tells the callers that m_ can
    // be used.
    if (!m_) return true;
    if (connected()) return false;
    MuliplayerMenuOut();
    connectionErrorFirstIn();
    return true;
}

void OnlinePanels::closeForMatch() {
    if (!m_) return;
    // The flags are cleared directly rather than through the close handlers:
    // connectionErrorFirstOut would reload the scene and openRoomsButtonOut would bring the online
    // menu back. Ten flags go with nine panels, because the opponent search and the leaderboard
    // share one.
    for (const BackRow& r : kBackRows) m_->*r.open = false;
    for (std::string_view name :
         {obj::kMuliplayerMenuPanel, obj::kStartingMultiplayerMatch, obj::kJoinRoomPanel,
          obj::kAreYouSureExit, obj::kFirstRegisterScreenPanel, obj::kMultiRematchRequestPanel,
          obj::kFirstNetworkErrorPanel, obj::kServerErrorOccurred, obj::kNetworkErrorPanel})
        hide(name);
}

void OnlinePanels::MuliplayerMenuIn() {
    if (!m_) return;
    m_->multiplayerOpenFlag = true;
    show(obj::kMuliplayerMenuPanel);
}

void OnlinePanels::MuliplayerMenuOut() {
    if (!m_) return;
    m_->multiplayerOpenFlag = false;
    hide(obj::kMuliplayerMenuPanel);
}

void OnlinePanels::findMatchRoom1() {
    refusedOffline();
}

void OnlinePanels::openStartMatchButtonIn() {
    if (refusedOffline()) return;
    m_->inMultiOppSearching = true;
    show(obj::kStartingMultiplayerMatch);
}

void OnlinePanels::openStartMatchButtonOut() {
    if (!m_) return;
    m_->inMultiOppSearching = false;
    // The panel stays while the leaderboard still uses it: with both flags set, closing the search
    // leaves it up, and closing the leaderboard after that hides it.
    if (!m_->inBigLeaderBoardFlag) hide(obj::kStartingMultiplayerMatch);
}

void OnlinePanels::openBigLeaderBoardButtonIn() {
    if (refusedOffline()) return;
    m_->inBigLeaderBoardFlag = true;
    show(obj::kStartingMultiplayerMatch);
}

void OnlinePanels::openBigLeaderBoardButtonOut() {
    if (!m_) return;
    m_->inBigLeaderBoardFlag = false;
    if (!m_->inMultiOppSearching) hide(obj::kStartingMultiplayerMatch);
}

void OnlinePanels::connectionErrorFirstIn() {
    if (!m_) return;
    m_->connectionErrorOpenFlag = true;
    show(obj::kNetworkErrorPanel);
}

// Neither clears the flag nor hides the panel, since the reload replaces the menu with a fresh
// one.
void OnlinePanels::connectionErrorFirstOut() {
    if (!m_) return;
    m_->log("connection error closed: reloading the scene");
    m_->app().reloadScene();
}

void OnlinePanels::firstconnectionErrorFirstIn() {
    if (!m_) return;
    m_->firstconnectionErrorOpenFlag = true;
    show(obj::kFirstNetworkErrorPanel);
}

void OnlinePanels::firstconnectionErrorFirstOut() {
    if (!m_) return;
    m_->firstconnectionErrorOpenFlag = false;
    hide(obj::kFirstNetworkErrorPanel);
}

void OnlinePanels::serverErrorOccurredFirstIn() {
    if (!m_) return;
    m_->serverErrorOccurred = true;
    show(obj::kServerErrorOccurred);
}

void OnlinePanels::serverErrorOccurredFirstOut() {
    if (!m_) return;
    m_->serverErrorOccurred = false;
    hide(obj::kServerErrorOccurred);
}

// Goes back from the rooms to the online menu, whereas openRoomsButtonOutMulti just puts the rooms
// away.
void OnlinePanels::openRoomsButtonOut() {
    if (!m_) return;
    MuliplayerMenuIn();
    openRoomsButtonOutMulti();
}

void OnlinePanels::openRoomsButtonOutMulti() {
    if (!m_) return;
    m_->joinRoomFlag = false;
    hide(obj::kJoinRoomPanel);
}

void OnlinePanels::areyousureexitButtonIn() {
    if (!m_) return;
    m_->areyousureexitPanel = true;
    show(obj::kAreYouSureExit);
}

void OnlinePanels::areyousureexitButtonOut() {
    if (!m_) return;
    m_->areyousureexitPanel = false;
    hide(obj::kAreYouSureExit);
}

void OnlinePanels::RematchRequestMenuOut() {
    if (!m_) return;
    m_->multiRematchRequestFlag = false;
    hide(obj::kMultiRematchRequestPanel, kRematchFade);
}

void OnlinePanels::firstRegisterOpen() {
    if (!m_) return;
    m_->firstRegistertoMultiplayer = true;
    show(obj::kFirstRegisterScreenPanel);
}

void OnlinePanels::firstRegisterClose() {
    if (!m_) return;
    m_->firstRegistertoMultiplayer = false;
    hide(obj::kFirstRegisterScreenPanel);
}

} // namespace game
