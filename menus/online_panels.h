#pragma once
// OnlinePanels: the online menu and the panels around it (room search, the start and
// leaderboard searches, the connection-error, first-connection and server-error panels, the
// exit question, the registration panel and the rematch request). This build has no server, so
// every online entry ends in the connection-error panel, and closing that panel reloads the
// scene: a fresh menu, with every stored value kept. The match controller holds one and keeps
// the panels' operation names as forwards.

#include "platform/core/ref.h"

#include <string_view>

namespace eng {
class GameObject;
}

namespace game {

class MainScript;

class OnlinePanels {
  public:
    static constexpr float kFade = 0.3f;
    static constexpr float kRematchFade = 0.2f;

    /// Without a controller every operation does nothing (one that has not woken yet).
    OnlinePanels() = default;
    /// The panels are the canvas's children by their contract names.
    explicit OnlinePanels(MainScript& m);
    OnlinePanels(const OnlinePanels&) = delete;
    OnlinePanels& operator=(const OnlinePanels&) = delete;
    OnlinePanels& operator=(OnlinePanels&&) = default;

    /// Registers the panels' button handlers and their back-key rows, tied to the controller.
    void registerHandlers();
    /// A match that starts puts every online panel away (their flags are reset with it).
    void closeForMatch();

    void MuliplayerMenuIn();
    void MuliplayerMenuOut();
    void findMatchRoom1();
    void openStartMatchButtonIn();
    void openStartMatchButtonOut();
    void openBigLeaderBoardButtonIn();
    void openBigLeaderBoardButtonOut();
    void connectionErrorFirstIn();
    void connectionErrorFirstOut();
    void firstconnectionErrorFirstIn();
    void firstconnectionErrorFirstOut();
    void serverErrorOccurredFirstIn();
    void serverErrorOccurredFirstOut();
    void openRoomsButtonOut();
    void openRoomsButtonOutMulti();
    void areyousureexitButtonIn();
    void areyousureexitButtonOut();
    void RematchRequestMenuOut();
    void firstRegisterOpen();
    void firstRegisterClose();

  private:
    /// Only "NetVerified" counts as connected, and nothing in this build stores it.
    bool connected() const;
    /// Without a connection an online entry puts the online menu away and reports the error,
    /// so that the back key answers the error panel at once.
    bool refusedOffline();
    void show(std::string_view panel, float seconds = kFade);
    void hide(std::string_view panel, float seconds = kFade);
    eng::GameObject* panel(std::string_view name) const;

    MainScript* m_ = nullptr;
    eng::Ref<eng::GameObject> canvas_;
};

} // namespace game
