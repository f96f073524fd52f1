// The online panels on the canvas, each hidden (inactive, alpha 0) until its In operation:
// the online menu, and over it the searching, rooms, error, exit-question, registration and
// rematch panels. Their texts say plainly that this build has no online play.
#include "menus/menu_parts.h"
#include "platform/core/scene.h"
#include "platform/ui/widgets.h"
#include "scene/contract.h"
#include "scene/ui_parts.h"

#include <span>
#include <string>

namespace game {

namespace {

// The plate reaches 360 to each side of its centre and 260 up and down, so the title at 190 and
// the lowest button at -200 lie within it.
constexpr eng::Vec2 kPlateSize{720, 520};
constexpr float kTitleY = 190, kMessageY = 90;

// The last field names a handler that OnlinePanels registers and must match it letter for letter.
// The first three entries need a connection and otherwise end in the connection error; the other
// two open their panels without that check.
constexpr TextButtonDesc kMenuButtons[] = {
    {obj::kFindRoomButton, {-170, 10}, "FIND A ROOM", "findMatchRoom1"},
    {"startOnlineButton", {170, 10}, "START", "openStartMatchButtonIn"},
    {"leaderboardButton", {-170, -95}, "LEADERBOARD", "openBigLeaderBoardButtonIn"},
    {"registerButton", {170, -95}, "REGISTER", "firstRegisterOpen"},
    {"leaveOnlineButton", {0, -200}, "LEAVE", "areyousureexitButtonIn"},
};
// This OK reloads the scene through connectionErrorFirstOut, while the OK of the next two tables
// just closes its own panel.
constexpr TextButtonDesc kConnectionErrorOk[] = {
    {obj::kNetworkErrorOkButton, {0, -150}, "OK", "connectionErrorFirstOut"}};
constexpr TextButtonDesc kFirstErrorOk[] = {
    {"firstnetworkErrorOkButton", {0, -150}, "OK", "firstconnectionErrorFirstOut"}};
constexpr TextButtonDesc kServerErrorOk[] = {
    {"serverErrorOkButton", {0, -150}, "OK", "serverErrorOccurredFirstOut"}};
// Uses the handler that also shows the online menu again, so BACK returns there.
constexpr TextButtonDesc kRoomsBack[] = {
    {"joinRoomBackButton", {0, -150}, "BACK", "openRoomsButtonOut"}};
// Both answers close the question with the same handler; YES gets a second one, MuliplayerMenuOut,
// in buildOnlinePanels.
constexpr TextButtonDesc kExitQuestion[] = {
    {obj::kAreYouSureExitYesButton, {-170, -150}, "YES", "areyousureexitButtonOut"},
    {"areyousureexitNoButton", {170, -150}, "NO", "areyousureexitButtonOut"},
};
constexpr TextButtonDesc kSearchCancel[] = {
    {"searchCancelButton", {0, -150}, "CANCEL", "openStartMatchButtonOut"}};
constexpr TextButtonDesc kRegisterClose[] = {
    {"registerCloseButton", {0, -150}, "CLOSE", "firstRegisterClose"}};
constexpr TextButtonDesc kRematchClose[] = {
    {"rematchRequestCloseButton", {0, -150}, "CLOSE", "RematchRequestMenuOut"}};

struct PanelDesc {
    std::string_view name;
    std::string_view title;
    std::string_view message;
    // Points into the button tables above, which are static and so outlive the descriptions.
    std::span<const TextButtonDesc> buttons;
};
// Panels are created in this order, the online menu first because the others open over it.
const PanelDesc kPanels[] = {
    {obj::kMuliplayerMenuPanel, "ONLINE", "Play against people far away.", kMenuButtons},
    {obj::kStartingMultiplayerMatch, "SEARCHING", "Looking for an opponent...", kSearchCancel},
    {obj::kJoinRoomPanel, "ROOMS", "No rooms to join:\nthis build has no online play.", kRoomsBack},
    {obj::kAreYouSureExit, "LEAVE ONLINE PLAY?", "Back to the main menu.", kExitQuestion},
    {obj::kFirstRegisterScreenPanel, "REGISTER",
     "Online names come with online play,\nwhich this build does not have.", kRegisterClose},
    {obj::kMultiRematchRequestPanel, "REMATCH?", "Your opponent asks for a rematch.",
     kRematchClose},
    {obj::kFirstNetworkErrorPanel, "NO CONNECTION",
     "Online play needs a connection,\nand this build has none.", kFirstErrorOk},
    {obj::kServerErrorOccurred, "SERVER ERROR",
     "The server could not be reached:\nthis build has no online play.", kServerErrorOk},
    {obj::kNetworkErrorPanel, "CONNECTION ERROR",
     "No server answers:\nthis build has no online play.", kConnectionErrorOk},
};

eng::GameObject& buildPanel(eng::GameObject& canvas, const PanelDesc& desc) {
    auto& panel = addPanel(canvas, desc.name, 0).gameObject();
    addShade(panel);
    addUiSprite(panel, "plate", "ui_plate", {0, 0}, kPlateSize);
    addTextLabel(panel, desc.title, 48, 620, kTitleY);
    addTextLabel(panel, desc.message, 28, 600, kMessageY);
    addTextButtons(panel, desc.buttons);
    // The panel is now both inactive and transparent, so when show activates it the fade starts
    // from nothing instead of flashing the full panel.
    panel.setActive(false);
    return panel;
}

} // namespace

void buildOnlinePanels(eng::Scene& scene) {
    eng::GameObject& canvas = canvasRoot(scene);
    // The layer is set after buildPanel has added the children, so that it reaches them too. The
    // lookup of YES below also needs the finished panels; without its extra handler YES would
    // close the question but leave the online menu open.
    for (const PanelDesc& desc : kPanels) buildPanel(canvas, desc).setLayerRecursive(layer::kUi);
    // Yes leaves the online menu along with the question.
    if (eng::GameObject* yes = canvas.findChild(std::string(obj::kAreYouSureExit) + "/" +
                                                std::string(obj::kAreYouSureExitYesButton)))
        yes->getComponent<eng::Button>()->clickHandlers.push_back("MuliplayerMenuOut");
}

} // namespace game
