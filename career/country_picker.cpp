/*
 * Carries a tournament player from the open flag panel to the fixture: the pressed flag's code and
 * index are saved, three opponents are drawn and the controller starts the fixture. Presses arrive
 * through handlers registered by name for each code, so the controller's list of codes must be
 * filled before registration. The controller's open flag, set and cleared here, tells the cursor
 * and the back key whether the panel is in use.
 */
#include "career/country_picker.h"

#include "match/main_script.h"
#include "match/pref_keys.h"
#include "platform/core/random.h"
#include "platform/core/scene.h"
#include "platform/store/prefs.h"
#include "platform/tweens/tweens.h"
#include "platform/ui/ui.h"
#include "platform/ui/widgets.h"
#include "scene/contract.h"

#include <string>

namespace game {

namespace {

// Draw number k is stored under entry k - 1.
constexpr std::string_view kOpponentKeys[] = {keys::oppCountryId1, keys::oppCountryId2,
                                              keys::oppCountryId3};

} // namespace

CountryPicker::CountryPicker(MainScript& m) : m_(&m) {
    // Looked up once, so the panel must already be on the canvas; otherwise this stays null and
    // show() and hide() do nothing.
    countrypickPanel = child(obj::kCountrypickPanel);
}

eng::GameObject* CountryPicker::child(std::string_view name) const {
    eng::GameObject* canvas = m_->scene().findRoot(obj::kCanvas);
    eng::GameObject* o = canvas ? canvas->findChild(name) : nullptr;
    if (!o) m_->log("no " + std::string(name) + " on the canvas");
    return o;
}

void CountryPicker::registerHandlers() {
    if (!m_) return;
    eng::Ui& ui = m_->ui();
    for (const std::string& code : m_->countriesIOC) {
        // The handler keeps its own copy of the code but points back to this picker, so register
        // only when the picker is in its final place. The flag is looked up at the press; a
        // missing one reaches pickCountry() as null and is logged.
        ui.registerHandler(
            std::string(CountryPicker::kPickHandlerPrefix) + code,
            [this, code] {
                pickCountry(countrypickPanel ? countrypickPanel->findChild(code) : nullptr);
            },
            *m_);
    }
    ui.registerHandler(
        std::string(handler::kChooseCountryOpen), [this] { chooseCountryOpen(); }, *m_);
    ui.registerHandler(
        std::string(handler::kChooseCountryClose), [this] { chooseCountryClose(); }, *m_);
    // The tournament screens give way to the pause of a one-player match.
    m_->backKeys().add({backkey::kSelectCountry,
                        [m = m_] { return m->inSelectCountryOpenFlag && !m->_1player; },
                        [m = m_] { m->ui().call(handler::kChooseCountryClose); }},
                       *m_);
}

// Activating the panel also makes its CountryCursor place the frame; the fade in follows.
void CountryPicker::show(eng::GameObject* panel) {
    if (!panel) return;
    panel->setActive(true);
    if (auto* look = panel->getComponent<eng::Widget>()) m_->tweens().fade(*look, 1, kFade);
}

// A panel that is already inactive is left alone, so closing twice starts no second fade.
void CountryPicker::hide(eng::GameObject* panel) {
    if (!panel || !panel->activeSelf()) return;
    m_->panelDeaktif(panel);
    if (auto* look = panel->getComponent<eng::Widget>()) m_->tweens().fade(*look, 0, kFade);
}

void CountryPicker::chooseCountryOpen() {
    if (!m_) return;
    m_->inSelectCountryOpenFlag = true;
    show(countrypickPanel.get());
}

// The flag drops at once, before the fade ends, so the cursor takes no more keys from a panel that
// is going away.
void CountryPicker::chooseCountryClose() {
    if (!m_) return;
    m_->inSelectCountryOpenFlag = false;
    hide(countrypickPanel.get());
}

void CountryPicker::pickCountry(const eng::GameObject* c_ioc) {
    if (!m_) return;
    if (!c_ioc) return m_->log("pickCountry: no flag button");
    eng::Prefs& p = m_->prefs();
    p.setString(keys::currentCountry, c_ioc->name());
    p.setInt(keys::countrySelected, 1);
    chooseCountryClose();
    m_->log("ilk girdin fikstur acildi");
    // With the same code twice the last one wins; with none the stored index stays.
    const auto& codes = m_->countriesIOC;
    for (size_t i = 0; i < codes.size(); ++i)
        if (codes[i] == c_ioc->name()) p.setInt(keys::currentCountryId, static_cast<int>(i));
    // The choice is already saved and the panel closed at this point; only the draw and the
    // fixture are skipped.
    if (static_cast<int>(codes.size()) < kOpponentPool)
        return m_->log("pickCountry: fewer than 16 countries to draw opponents from");
    // Needs the index saved just above, since the draw reads the person's own country back from
    // the store.
    drawOpponents();
    m_->FixturStarting();
}

void CountryPicker::drawOpponents() {
    eng::Prefs& p = m_->prefs();
    // Slot 0 is the person's own country and the rest fill up as opponents are drawn; -1 matches
    // no country.
    int taken[4] = {p.getInt(keys::currentCountryId), -1, -1, -1};
    for (int k = 1; k <= 3; ++k) {
        int d = 0;
        bool clash = true;
        while (clash) {
            // Draws again until the number differs from all those taken. With own country 5, a
            // draw of 5 is thrown away and 9 is kept; the next opponent can then be neither 5 nor
            // 9. At most three numbers are ever barred, so a pool of 16 leaves plenty.
            d = m_->random().range(0, kOpponentPool);
            clash = false;
            for (int j = 0; j < k; ++j) clash = clash || d == taken[j];
        }
        taken[k] = d;
        p.setInt(kOpponentKeys[k - 1], d);
    }
}

} // namespace game
