// The on-screen controls: "ControlButtonsPanel" under the canvas holds PlayerButtonControls and
// the ten control layouts, each hidden (alpha 0, inactive) until a match fades it in. Buttons
// call the panel script's handlers by name; keys of a keyboard hold the same buttons.
#include "menus/key_help_overlay.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/input/input.h"
#include "platform/ui/widgets.h"
#include "scene/match_scene.h"
#include "scene/ui_parts.h"
#include "vehicles/player_button_controls.h"

#include <span>

namespace game {

namespace {

// Side lengths of the square buttons in canvas units, used for both the picture and the touch
// area, so jump gets the larger target.
constexpr float kDriveSize = 140, kJumpSize = 160;
// Thumb positions along the bottom edge of the 1280 x 720 canvas.
constexpr float kRowY = -265;
// Distances from the canvas centre, negated for the left side. Edge and middle are 160 apart, so
// two 140-wide drive buttons leave a gap of 20; middle and inner are 165 apart, so a 140 and a 160
// button leave 15. A jump button at the edge reaches 555 + 80 = 635, just inside the half width of
// 640. Enlarging a button or moving a column has to keep these gaps.
constexpr float kEdgeX = 555, kMiddleX = 395, kInnerX = 230;

// One row of a layout table, filled by position, so the order of the fields matters. Handlers are
// plain names, and the compiler does not catch a misspelt one.
struct ButtonSpec {
    // Also the key for keyboard control: kKeyBindings refers to buttons by this name, and keysFor
    // reads the side and the action out of it.
    const char* name;
    eng::Vec2 position;
    float size;
    const char* sprite;
    const char* pressedSprite; // "" keeps the sprite while held
    const char* press;
    const char* release; // "" for buttons that act on the press only
};

// One player drives Red: arrows at the bottom left, jump at the bottom right.
constexpr ButtonSpec kOnePlayerTwoButtons[] = {
    {"oneplayerRedLeftButton",
     {-kEdgeX, kRowY},
     kDriveSize,
     "button_left",
     "",
     "oneplayerRed_twobuttonsmode1KickHold",
     "oneplayerRed_twobuttonsmode1KickRelease"},
    {"oneplayerRedRightButton",
     {-kMiddleX, kRowY},
     kDriveSize,
     "button_right",
     "",
     "oneplayerRed_twobuttonsmode2KickHold",
     "oneplayerRed_twobuttonsmode2KickRelease"},
    {"oneplayerRedJumpButton",
     {kEdgeX, kRowY},
     kJumpSize,
     "ButonKirmizi",
     "ButonKirmiziBasili",
     "oneplayersRed_twobuttonsjump",
     ""},
};

// Two players: Blue's three buttons at the bottom left, Red's at the bottom right.
constexpr ButtonSpec kTwoPlayersTwoButtons[] = {
    {"twoPlayersBlueLeftButton",
     {-kEdgeX, kRowY},
     kDriveSize,
     "button_left",
     "",
     "twoplayersBlue_twobuttonsmode2KickHold",
     "twoplayersBlue_twobuttonsmode2KickRelease"},
    {"twoPlayersBlueRightButton",
     {-kMiddleX, kRowY},
     kDriveSize,
     "button_right",
     "",
     "twoplayersBlue_twobuttonsmode1KickHold",
     "twoplayersBlue_twobuttonsmode1KickRelease"},
    {"twoPlayersBlueJumpButton",
     {-kInnerX, kRowY},
     kJumpSize,
     "ButonMavi",
     "ButonMaviBasili",
     "twoplayersBlue_twobuttonsjump",
     ""},
    {"twoPlayersRedJumpButton",
     {kInnerX, kRowY},
     kJumpSize,
     "ButonKirmizi",
     "ButonKirmiziBasili",
     "twoplayersRed_twobuttonsjump",
     ""},
    {"twoPlayersRedLeftButton",
     {kMiddleX, kRowY},
     kDriveSize,
     "button_left",
     "",
     "twoplayersRed_twobuttonsmode1KickHold",
     "twoplayersRed_twobuttonsmode1KickRelease"},
    {"twoPlayersRedRightButton",
     {kEdgeX, kRowY},
     kDriveSize,
     "button_right",
     "",
     "twoplayersRed_twobuttonsmode2KickHold",
     "twoplayersRed_twobuttonsmode2KickRelease"},
};

// The one-button layouts press handlers that drive nothing.
constexpr ButtonSpec kOnePlayerOneButton[] = {
    {"oneplayerOneButton",
     {kEdgeX, kRowY},
     kJumpSize,
     "ButonKirmizi",
     "ButonKirmiziBasili",
     "oneplayer_onebuttonmodeKickHold",
     "oneplayer_onebuttonmodeKickRelease"},
};
constexpr ButtonSpec kTwoPlayersOneButton[] = {
    {"twoPlayersBlueOneButton",
     {-kEdgeX, kRowY},
     kJumpSize,
     "ButonMavi",
     "ButonMaviBasili",
     "twoplayersBlue_onebuttonmodeKickHold",
     "twoplayersBlue_onebuttonmodeKickRelease"},
    {"twoPlayersRedOneButton",
     {kEdgeX, kRowY},
     kJumpSize,
     "ButonKirmizi",
     "ButonKirmiziBasili",
     "twoplayersRed_onebuttonmodeKickHold",
     "twoplayersRed_onebuttonmodeKickRelease"},
};
// Calls the same handlers as the one-player one-button layout, but under its own object name.
constexpr ButtonSpec kPenaltyOneButton[] = {
    {"penaltyOneButton",
     {kEdgeX, kRowY},
     kJumpSize,
     "ButonKirmizi",
     "ButonKirmiziBasili",
     "oneplayer_onebuttonmodeKickHold",
     "oneplayer_onebuttonmodeKickRelease"},
};
// The online layouts are never shown; their buttons call empty handlers.
constexpr ButtonSpec kOnlineRedOneButton[] = {
    {"multiplayerRedOneButton",
     {kEdgeX, kRowY},
     kJumpSize,
     "ButonKirmizi",
     "ButonKirmiziBasili",
     "multiplayer_onebuttonRedmodeKickHold",
     "multiplayer_onebuttonRedmodeKickRelease"},
};
constexpr ButtonSpec kOnlineRedTwoButtons[] = {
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
constexpr ButtonSpec kOnlineBlueOneButton[] = {
    {"multiplayerBlueOneButton",
     {kEdgeX, kRowY},
     kJumpSize,
     "ButonMavi",
     "ButonMaviBasili",
     "multiplayer_onebuttonBluemodeKickHold",
     "multiplayer_onebuttonBluemodeKickRelease"},
};
// Blue's left button calls the mode2 pair and its right button the mode1 pair, the reverse of
// Red's and the same as in the two-player layout. A table copied from Red needs the numbers
// swapped.
constexpr ButtonSpec kOnlineBlueTwoButtons[] = {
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

struct LayoutSpec {
    const char* name;
    // A view that owns nothing; the tables it points to are constants that live as long as the
    // program. It may be empty, as for cpuvscpuModeButtons, which still gets its layout object but
    // no buttons.
    std::span<const ButtonSpec> buttons;
};

constexpr LayoutSpec kLayouts[] = {
    {"onePlayer_oneButtonMode", kOnePlayerOneButton},
    {"onePlayer_twoButtonsMode", kOnePlayerTwoButtons},
    {"twoPlayers_oneButtonMode", kTwoPlayersOneButton},
    {"twoPlayers_TwoButtonsMode", kTwoPlayersTwoButtons},
    {"cpuvscpuModeButtons", {}},
    {"penaltyMode_oneButtonMode", kPenaltyOneButton},
    {"multiplayer_RedoneButtonMode", kOnlineRedOneButton},
    {"multiplayer_RedtwoButtonsMode", kOnlineRedTwoButtons},
    {"multiplayer_BlueoneButtonMode", kOnlineBlueOneButton},
    {"multiplayer_BluetwoButtonsMode", kOnlineBlueTwoButtons},
};

// One key holding one button, named as in ButtonSpec. A key may have several rows: Left is listed
// for both the one-player and the two-player Red button.
struct KeyBinding {
    eng::Key key;
    const char* button;
};

// Keys that hold the on-screen buttons, for playing on a computer (listed in the README and by the
// F1 help). Blue keeps off A, D and Space, which the cars' own keyboard test controls give to Red.
constexpr KeyBinding kKeyBindings[] = {
    {eng::Key::Left, "oneplayerRedLeftButton"},  {eng::Key::Right, "oneplayerRedRightButton"},
    {eng::Key::Up, "oneplayerRedJumpButton"},    {eng::Key::RightCtrl, "oneplayerRedJumpButton"},
    {eng::Key::Left, "twoPlayersRedLeftButton"}, {eng::Key::Right, "twoPlayersRedRightButton"},
    {eng::Key::Up, "twoPlayersRedJumpButton"},   {eng::Key::RightCtrl, "twoPlayersRedJumpButton"},
    {eng::Key::Z, "twoPlayersBlueLeftButton"},   {eng::Key::X, "twoPlayersBlueRightButton"},
    {eng::Key::C, "twoPlayersBlueJumpButton"},
};

void addButton(eng::GameObject& layout, const ButtonSpec& desc) {
    auto& o = layout.scene().create(desc.name, &layout);
    o.setLocalPosition({desc.position, 0});
    auto& look = o.addComponent<eng::UiSprite>();
    look.sprite = desc.sprite;
    look.size = {desc.size, desc.size};
    auto& button = o.addComponent<eng::Button>();
    // The touch area follows the picture, so a size changed in the table changes both.
    button.size = look.size;
    button.pressedSprite = desc.pressedSprite;
    button.pressHandlers = {desc.press};
    // An empty string here means no release handler, so the list stays empty rather than holding
    // an empty name. The test reads the first character, so the field must be "" and not null.
    if (*desc.release) button.releaseHandlers = {desc.release};
}

void addLayout(eng::GameObject& panel, const LayoutSpec& desc) {
    auto& layout = panel.scene().create(desc.name, &panel);
    auto& group = layout.addComponent<eng::Panel>();
    group.size = {eng::Canvas::kWidth, eng::Canvas::kHeight};
    // Hidden in two ways, here and by the setActive call below, so showing a layout takes both
    // activating it and raising its alpha.
    group.setAlpha(0);
    for (const ButtonSpec& b : desc.buttons) addButton(layout, b);
    layout.setActive(false);
}

/// The keys of one side's action ("Left", "Right", "Jump"), from the binding table.
std::string keysFor(std::string_view side, std::string_view action) {
    std::string keys;
    // Button names end in the action, so "Left" becomes "LeftButton" and matches both
    // oneplayerRedLeftButton and twoPlayersRedLeftButton.
    const std::string suffix = std::string(action) + "Button";
    for (const KeyBinding& b : kKeyBindings) {
        std::string_view button = b.button;
        if (button.find(side) == std::string_view::npos || !button.ends_with(suffix)) continue;
        std::string name = eng::keyName(b.key);
        // For Red and "Jump" four rows match: Up and RightCtrl, then the same two for the other
        // layout. The second pair is dropped here, leaving two names joined by " / ".
        if (keys.find(name) != std::string::npos) continue; // bound in both layouts
        keys += (keys.empty() ? "" : " / ") + name;
    }
    return keys;
}

std::string keyHelpText() {
    std::string text;
    // The side is both printed and searched for in the button names, so its spelling and capitals
    // must match theirs. These two lines follow the binding table by themselves.
    for (auto [side, colour] : {std::pair{"Red", "[ff6a5a]"}, std::pair{"Blue", "[6aa8ff]"}})
        text += std::string(colour) + side + " car[-]   left " + keysFor(side, "Left") +
                "   right " + keysFor(side, "Right") + "   jump " + keysFor(side, "Jump") + "\n";
    // Fixed text, unlike the car lines above: a change to the pad, Esc, F11 or F1 controls has to
    // be made here by hand.
    return text +
           "[ffe14d]Pads[-]   first pad plays Red, second Blue: d-pad or stick drives, A jumps\n"
           "[ffe14d]Esc[-] back / pause     [ffe14d]F11[-] fullscreen     "
           "[ffe14d]F1[-] or [ffe14d]H[-] this help";
}

void buildKeyHelp(eng::GameObject& canvas) {
    eng::Scene& scene = canvas.scene();
    auto& panelObj = scene.create("KeyHelpPanel", &canvas);
    auto& panel = panelObj.addComponent<eng::Panel>();
    panel.size = {1060, 200};
    panel.showBackground = true;
    panel.color = {0.05f, 0.07f, 0.12f, 0.82f};
    auto& text = scene.create("KeyHelpText", &panelObj).addComponent<eng::Label>();
    text.size = panel.size;
    text.fontSize = 24;
    // Composed once while the scene is built, from the constant table.
    text.text = keyHelpText();
    panelObj.setActive(false);

    auto& hint = scene.create("KeyHelpHint", &canvas);
    // With a width of 200 the label spans -620 to -420, and with a height of 30 its lower edge
    // lies on the canvas bottom at -360.
    hint.setLocalPosition({-520, -345, 0});
    auto& hintLabel = hint.addComponent<eng::Label>();
    hintLabel.size = {200, 30};
    hintLabel.fontSize = 18;
    hintLabel.alignment = eng::TextAlign::Left;
    hintLabel.effect = eng::TextEffect::Shadow;
    hintLabel.text = "F1: keys";

    // The overlay sits on an object of its own, which stays active while the panel it points to is
    // switched off.
    auto& overlay = scene.create("KeyHelp", &canvas).addComponent<KeyHelpOverlay>();
    overlay.panel = &panelObj;
}

void bindKeys(eng::Input& input) {
    // Unbound first, so that a reload of the scene does not bind them twice.
    for (const KeyBinding& b : kKeyBindings) input.unbindKey(b.key);
    // A separate pass is needed because unbinding takes only the key. In a single loop, the second
    // row for Left would remove the binding just made for oneplayerRedLeftButton.
    for (const KeyBinding& b : kKeyBindings) input.bindKey(b.key, b.button);
}

} // namespace

// Needs the canvas to exist already, since the panel and the key help are created as its children.
void buildControls(eng::Scene& scene) {
    auto& panel = scene.create("ControlButtonsPanel", &canvasRoot(scene));
    panel.addComponent<PlayerButtonControls>();
    for (const LayoutSpec& layout : kLayouts) addLayout(panel, layout);
    // Comes after the layouts are added, so that the walk reaches their buttons too. The key help
    // hangs from the canvas instead and is not covered by this call.
    panel.setLayerRecursive(kUiLayer);
    bindKeys(scene.engine().input());
    buildKeyHelp(canvasRoot(scene));
}

} // namespace game
