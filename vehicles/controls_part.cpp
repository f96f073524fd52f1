// The on-screen controls: "ControlButtonsPanel" under the canvas holds PlayerButtonControls and
// the ten control layouts, each hidden (alpha 0, inactive) until a match fades it in. Buttons
// call the panel script's handlers by name; keys of a keyboard and pads hold the same buttons.
#include "controls/control_bindings.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/input/input.h"
#include "platform/ui/widgets.h"
#include "scene/contract.h"
#include "scene/ui_parts.h"
#include "vehicles/player_button_controls.h"
#include "vehicles/vehicle_parts.h"

#include <span>
#include <string>
#include <string_view>

namespace game {

namespace {

// Side lengths in canvas units. A jump button reaches 80 from its centre, so at y = -265 its lower
// edge is at -345, 15 above the canvas bottom at -360.
constexpr float kDriveSize = 140, kJumpSize = 160;
// Thumb positions along the bottom edge of the 1280 x 720 canvas.
constexpr float kRowY = -265;
// Distances from the centre, negated for the left side. At 555 a jump button ends at 635, 5 short
// of the canvas edge at 640. Drive buttons at 395 and 555 leave a gap of 20 (160 less 70 twice),
// and a jump button at 230 leaves 15 to the drive button beside it (165 less 70 and 80), so
// changing one position or size shifts these gaps.
constexpr float kEdgeX = 555, kMiddleX = 395, kInnerX = 230;

// One row of a layout table. The handlers are plain text, so the compiler does not notice a name
// that matches no handler. For a button without a release handler, release must be "" rather than
// null, because addButton reads its first character.
struct ButtonDesc {
    std::string_view name;
    eng::Vec2 position;
    float size;
    std::string_view sprite;
    std::string_view pressedSprite; // "" keeps the sprite while held
    const char* press;
    const char* release; // "" for buttons that act on the press only
};

// One player drives Red: arrows at the bottom left, jump at the bottom right.
constexpr ButtonDesc kOnePlayerTwoButtons[] = {
    {obj::kOneplayerRedLeftButton,
     {-kEdgeX, kRowY},
     kDriveSize,
     "button_left",
     "",
     "oneplayerRed_twobuttonsmode1KickHold",
     "oneplayerRed_twobuttonsmode1KickRelease"},
    {obj::kOneplayerRedRightButton,
     {-kMiddleX, kRowY},
     kDriveSize,
     "button_right",
     "",
     "oneplayerRed_twobuttonsmode2KickHold",
     "oneplayerRed_twobuttonsmode2KickRelease"},
    {obj::kOneplayerRedJumpButton,
     {kEdgeX, kRowY},
     kJumpSize,
     sprites::kRedJumpButton,
     sprites::kRedJumpButtonPressed,
     "oneplayersRed_twobuttonsjump",
     ""},
};

// Two players: Blue's three buttons at the bottom left, Red's at the bottom right.
constexpr ButtonDesc kTwoPlayersTwoButtons[] = {
    {obj::kTwoPlayersBlueLeftButton,
     {-kEdgeX, kRowY},
     kDriveSize,
     "button_left",
     "",
     "twoplayersBlue_twobuttonsmode2KickHold",
     "twoplayersBlue_twobuttonsmode2KickRelease"},
    {obj::kTwoPlayersBlueRightButton,
     {-kMiddleX, kRowY},
     kDriveSize,
     "button_right",
     "",
     "twoplayersBlue_twobuttonsmode1KickHold",
     "twoplayersBlue_twobuttonsmode1KickRelease"},
    {obj::kTwoPlayersBlueJumpButton,
     {-kInnerX, kRowY},
     kJumpSize,
     sprites::kBlueJumpButton,
     sprites::kBlueJumpButtonPressed,
     "twoplayersBlue_twobuttonsjump",
     ""},
    {obj::kTwoPlayersRedJumpButton,
     {kInnerX, kRowY},
     kJumpSize,
     sprites::kRedJumpButton,
     sprites::kRedJumpButtonPressed,
     "twoplayersRed_twobuttonsjump",
     ""},
    {obj::kTwoPlayersRedLeftButton,
     {kMiddleX, kRowY},
     kDriveSize,
     "button_left",
     "",
     "twoplayersRed_twobuttonsmode1KickHold",
     "twoplayersRed_twobuttonsmode1KickRelease"},
    {obj::kTwoPlayersRedRightButton,
     {kEdgeX, kRowY},
     kDriveSize,
     "button_right",
     "",
     "twoplayersRed_twobuttonsmode2KickHold",
     "twoplayersRed_twobuttonsmode2KickRelease"},
};

// The one-button layouts: held, the button drives toward the opponent's goal; each press jumps.
constexpr ButtonDesc kOnePlayerOneButton[] = {
    {obj::kOneplayerOneButton,
     {kEdgeX, kRowY},
     kJumpSize,
     sprites::kRedJumpButton,
     sprites::kRedJumpButtonPressed,
     "oneplayer_onebuttonmodeKickHold",
     "oneplayer_onebuttonmodeKickRelease"},
};
// The buttons stand at opposite edges, x = -555 and 555. Each has a release handler, unlike the
// jump buttons of the two-button layouts, because holding it also drives.
constexpr ButtonDesc kTwoPlayersOneButton[] = {
    {obj::kTwoPlayersBlueOneButton,
     {-kEdgeX, kRowY},
     kJumpSize,
     sprites::kBlueJumpButton,
     sprites::kBlueJumpButtonPressed,
     "twoplayersBlue_onebuttonmodeKickHold",
     "twoplayersBlue_onebuttonmodeKickRelease"},
    {obj::kTwoPlayersRedOneButton,
     {kEdgeX, kRowY},
     kJumpSize,
     sprites::kRedJumpButton,
     sprites::kRedJumpButtonPressed,
     "twoplayersRed_onebuttonmodeKickHold",
     "twoplayersRed_onebuttonmodeKickRelease"},
};
// Same place and handlers as kOnePlayerOneButton under another object name, so a change to those
// handlers acts on both layouts.
constexpr ButtonDesc kPenaltyOneButton[] = {
    {obj::kPenaltyOneButton,
     {kEdgeX, kRowY},
     kJumpSize,
     sprites::kRedJumpButton,
     sprites::kRedJumpButtonPressed,
     "oneplayer_onebuttonmodeKickHold",
     "oneplayer_onebuttonmodeKickRelease"},
};
// The online layouts are never shown; their buttons call empty handlers.
constexpr ButtonDesc kOnlineRedOneButton[] = {
    {"multiplayerRedOneButton",
     {kEdgeX, kRowY},
     kJumpSize,
     sprites::kRedJumpButton,
     sprites::kRedJumpButtonPressed,
     "multiplayer_onebuttonRedmodeKickHold",
     "multiplayer_onebuttonRedmodeKickRelease"},
};
constexpr ButtonDesc kOnlineRedTwoButtons[] = {
    {"multiplayerRedLeftButton",
     {-kEdgeX, kRowY},
     kDriveSize,
     "button_left",
     "",
     "multiplayerRed_twobuttonsmode1KickHold",
     "multiplayerRed_twobuttonsmode1KickRelease"},
    {"multiplayerRedRightButton",
     {-kMiddleX, kRowY},
     kDriveSize,
     "button_right",
     "",
     "multiplayerRed_twobuttonsmode2KickHold",
     "multiplayerRed_twobuttonsmode2KickRelease"},
};
constexpr ButtonDesc kOnlineBlueOneButton[] = {
    {"multiplayerBlueOneButton",
     {kEdgeX, kRowY},
     kJumpSize,
     sprites::kBlueJumpButton,
     sprites::kBlueJumpButtonPressed,
     "multiplayer_onebuttonBluemodeKickHold",
     "multiplayer_onebuttonBluemodeKickRelease"},
};
// Blue's left button calls mode2 and its right one mode1, the reverse of Red's tables but the same
// as Blue's rows in kTwoPlayersTwoButtons. The number in a handler name does not tell left from
// right, so a row cannot be moved between the sides by changing only the colour.
constexpr ButtonDesc kOnlineBlueTwoButtons[] = {
    {"multiplayerBlueLeftButton",
     {-kEdgeX, kRowY},
     kDriveSize,
     "button_left",
     "",
     "multiplayerBlue_twobuttonsmode2KickHold",
     "multiplayerBlue_twobuttonsmode2KickRelease"},
    {"multiplayerBlueRightButton",
     {-kMiddleX, kRowY},
     kDriveSize,
     "button_right",
     "",
     "multiplayerBlue_twobuttonsmode1KickHold",
     "multiplayerBlue_twobuttonsmode1KickRelease"},
};

// The span only points at one of the tables above and takes its length from it, so a row added
// there needs no count here. The tables must outlive it, which they do as namespace-scope
// constants.
struct LayoutDesc {
    std::string_view name;
    std::span<const ButtonDesc> buttons;
};

// One layout object is made per row, in this order. The kCpuVsCpuModeButtons row has an empty
// span: its object still exists under its name, but the button loop in addLayout runs zero times.
constexpr LayoutDesc kLayouts[] = {
    {obj::kOnePlayerOneButtonMode, kOnePlayerOneButton},
    {obj::kOnePlayerTwoButtonsMode, kOnePlayerTwoButtons},
    {obj::kTwoPlayersOneButtonMode, kTwoPlayersOneButton},
    {obj::kTwoPlayersTwoButtonsMode, kTwoPlayersTwoButtons},
    {obj::kCpuVsCpuModeButtons, {}},
    {obj::kPenaltyModeOneButtonMode, kPenaltyOneButton},
    {obj::kMultiplayerRedOneButtonMode, kOnlineRedOneButton},
    {obj::kMultiplayerRedTwoButtonsMode, kOnlineRedTwoButtons},
    {obj::kMultiplayerBlueOneButtonMode, kOnlineBlueOneButton},
    {obj::kMultiplayerBlueTwoButtonsMode, kOnlineBlueTwoButtons},
};

void addButton(eng::GameObject& layout, const ButtonDesc& desc) {
    auto& o = layout.scene().create(std::string(desc.name), &layout);
    o.setLocalPosition({desc.position, 0});
    auto& look = o.addComponent<eng::UiSprite>();
    look.sprite = desc.sprite;
    look.size = {desc.size, desc.size};
    auto& button = o.addComponent<eng::Button>();
    button.size = look.size;
    button.pressedSprite = desc.pressedSprite;
    button.pressHandlers = {desc.press};
    // An empty string begins with its terminating zero, so the test fails and no release handler
    // is set: the button calling twoplayersRed_twobuttonsjump acts on the press alone.
    if (*desc.release) button.releaseHandlers = {desc.release};
}

void addLayout(eng::GameObject& panel, const LayoutDesc& desc) {
    auto& layout = panel.scene().create(std::string(desc.name), &panel);
    auto& group = layout.addComponent<eng::Panel>();
    group.size = {eng::Canvas::kWidth, eng::Canvas::kHeight};
    // Alpha and the active flag hide the layout separately, so code that shows it has to raise the
    // one and set the other.
    group.setAlpha(0);
    for (const ButtonDesc& b : desc.buttons) addButton(layout, b);
    layout.setActive(false);
}

} // namespace

void buildControls(eng::Scene& scene) {
    auto& panel = scene.create(std::string(obj::kControlButtonsPanel), &canvasRoot(scene));
    panel.addComponent<PlayerButtonControls>();
    for (const LayoutDesc& layout : kLayouts) addLayout(panel, layout);
    // This reaches the objects that exist by now, so it has to follow the loop; a layout added
    // later would not get the UI layer from it.
    panel.setLayerRecursive(layer::kUi);
    // Keys and pads hold the buttons as the player chose them (controls/).
    ControlBindings::load(scene.engine().prefs()).apply(scene.engine().input());
}

} // namespace game
