// The country picker "countrypickPanel": a flag button per country, named by its code and
// showing the sprite of that name, in rows under the title. The country codes and names are the
// controller's scene data.
#include "career/career_parts.h"
#include "career/country_cursor.h"
#include "career/country_picker.h"
#include "match/main_script.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/ui/widgets.h"
#include "scene/contract.h"
#include "scene/ui_parts.h"

#include <string>

namespace game {

namespace {

// The code names the flag object and its sprite and ends the handler's name, so it must be unique.
// A country's place in the table is what gets saved as the chosen index, so reordering the rows
// changes the meaning of stored choices.
struct Country {
    const char* code;
    const char* name;
};
// The first 16 are the opponents a draw can give.
constexpr Country kCountries[] = {
    {"FRA", "France"},      {"ITA", "Italy"},   {"GER", "Germany"},     {"ESP", "Spain"},
    {"NED", "Netherlands"}, {"BEL", "Belgium"}, {"POL", "Poland"},      {"UKR", "Ukraine"},
    {"IRL", "Ireland"},     {"AUT", "Austria"}, {"SWE", "Sweden"},      {"DEN", "Denmark"},
    {"NOR", "Norway"},      {"FIN", "Finland"}, {"SUI", "Switzerland"}, {"JPN", "Japan"},
    {"ARG", "Argentina"},   {"NGR", "Nigeria"},
};

// The cursor is given this number too, so that up and down move by exactly one row of the layout.
constexpr int kColumns = 6;
constexpr eng::Vec2 kFlagSize{120, 80};
// Larger than a flag by 20 each way, which leaves a border of 10 on every side.
constexpr eng::Vec2 kFocusSize{140, 100};
// The steps leave 30 between flags in a row and 46 between rows; a name is centred 16 below its
// flag's lower edge.
constexpr float kColumnStep = 150, kRowStep = 126, kTopRowY = 130, kNameBelow = 56;
constexpr TextButtonDesc kPickerClose[] = {
    {"countryCloseButton", {0, -262}, "CLOSE", handler::kChooseCountryClose}};

void addName(eng::GameObject& parent, std::string_view text, eng::Vec2 at, float size) {
    addLabel(parent, "name", text, at, size, 240);
}

// Flags are added in table order, and CountryCursor walks the children in that order, so the order
// here is also the order of the keys.
void buildPicker(eng::GameObject& canvas) {
    auto& panel = addPanel(canvas, obj::kCountrypickPanel, 0).gameObject();
    addShade(panel);
    addUiSprite(panel, "plate", "ui_plate", {0, -10}, {1000, 650});
    addTextLabel(panel, "CHOOSE YOUR COUNTRY", 44, 900, 262);
    int i = 0;
    for (const Country& c : kCountries) {
        int row = i / kColumns, column = i % kColumns;
        // Centres the columns on x = 0: column 0 is at -375 and column 5 at 375. The third row is
        // at 130 - 252 = -122.
        eng::Vec2 at{(column - (kColumns - 1) / 2.0f) * kColumnStep, kTopRowY - row * kRowStep};
        auto& flag = addUiSprite(panel, c.code, c.code, at, kFlagSize);
        auto& button = flag.addComponent<eng::Button>();
        button.size = kFlagSize;
        // Has to match the name that CountryPicker::registerHandlers() builds from the same code.
        button.clickHandlers = {std::string(CountryPicker::kPickHandlerPrefix) + c.code};
        addName(panel, c.name, {at.x, at.y - kNameBelow}, 20);
        ++i;
    }
    addTextButtons(panel, kPickerClose);
    auto& cursor = panel.addComponent<CountryCursor>();
    cursor.columns = kColumns;
    // The frame has no button, so the cursor does not count it as a flag. It rests at the origin
    // until the cursor places it.
    cursor.frame = &addUiSprite(panel, "flagFocus", "flag_focus", {}, kFocusSize);
    panel.setActive(false);
}

} // namespace

void buildCountryPicker(eng::Scene& scene) {
    eng::GameObject& canvas = canvasRoot(scene);
    buildPicker(canvas);
    // Done once the panel is complete, so that the layer reaches every child.
    canvas.findChild(obj::kCountrypickPanel)->setLayerRecursive(layer::kUi);
    eng::GameObject* main = scene.findRoot(obj::kMainObj);
    auto* m = main ? main->getComponent<MainScript>() : nullptr;
    // The panel exists by now, but without the controller the country lists stay unfilled.
    if (!m) return scene.engine().log().line("country picker: no MainScript on MainObj");
    for (const Country& c : kCountries) {
        // Both lists grow together, so one index finds the code and the name of the same country.
        // They are appended to, so building twice would double them.
        m->countriesIOC.emplace_back(c.code);
        m->countries.emplace_back(c.name);
    }
}

} // namespace game
