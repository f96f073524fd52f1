/*
 * Opens, fades and closes the cross-promotion panel. start opens it where the service supports
 * ads; either button, the back key or the start of a match ends in reklamKapa. open_ changes at
 * once while the panel stays active until its fade is over, so the two can differ for a quarter of
 * a second.
 */
#include "ads/vorelo_ads.h"

#include "ads/ad_placements.h"
#include "match/main_script.h"
#include "match/pref_keys.h"
#include "platform/core/app.h"
#include "platform/store/prefs.h"
#include "platform/tweens/tweens.h"
#include "platform/ui/ui.h"
#include "platform/ui/widgets.h"
#include "scene/contract.h"

namespace game {

namespace {
constexpr float kFadeIn = 0.75f;
constexpr float kFadeOut = 0.25f;
} // namespace

void vorelo_ads::awake() {
    ui().registerHandler(
        std::string(handler::kReklamKapa), [this] { reklamKapa(); }, *this);
    ui().registerHandler(
        std::string(handler::kLinkOpeningOnStore), [this] { linkOpeningOnStore(); }, *this);
    main_ = findScript<MainScript>(obj::kMainObj);
    if (main_)
        main_->backKeys().add({backkey::kCrossPromotion, [this] { return open_; },
                               [this] { reklamKapa(); }, [this] { linkOpeningOnStore(); }},
                              *this);
}

void vorelo_ads::start() {
    // Where no ads are shown at all, the studio's own advert stays away too.
    if (adsService(*this).isSupported()) reklamAc();
}

void vorelo_ads::update() {
    const bool inMatch = main_ && (main_->_1player || main_->_2players || main_->_penaltymode ||
                                   main_->_cpuvscpumode);
    if (open_ && inMatch) reklamKapa();
}

void vorelo_ads::reklamAc() {
    if (!AdsUnitInGamePanel) return log("no AdsUnitInGamePanel to open");
    open_ = true;
    AdsUnitInGamePanel->setActive(true);
    if (auto* panel = AdsUnitInGamePanel->getComponent<eng::Panel>()) {
        // Set to clear first, so the fade runs from 0 to 1 however the last one ended.
        panel->setAlpha(0);
        tweens().fade(*panel, 1, kFadeIn);
    }
}

void vorelo_ads::reklamKapa() {
    open_ = false;
    prefs().setInt(keys::adsShowd, 0);
    if (!AdsUnitInGamePanel || !AdsUnitInGamePanel->activeSelf()) return;
    // A second close during the fade replaces the pending wait instead of adding another.
    stopRoutines("panelDeaktif");
    startRoutine("panelDeaktif", panelDeaktif());
    if (auto* panel = AdsUnitInGamePanel->getComponent<eng::Panel>())
        tweens().fade(*panel, 0, kFadeOut);
}

eng::Routine vorelo_ads::panelDeaktif() {
    co_await eng::waitSeconds(kFadeOut);
    // If the panel was opened again during the 0.25 s wait, open_ is true and the panel stays.
    if (AdsUnitInGamePanel && !open_) AdsUnitInGamePanel->setActive(false);
}

void vorelo_ads::linkOpeningOnStore() {
    adsStoreURL = promotedAppStorePage;
    app().openUrl(adsStoreURL);
    log("link aciliyor");
    log(adsStoreURL);
    reklamKapa();
}

} // namespace game
