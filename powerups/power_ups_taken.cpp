/*
 * Runs a pick-up from its idle animation to its removal. A routine swaps the sprite of the child
 * picture matching the pick-up's colour and restarts itself after each pass. When the ball enters
 * the trigger, the sound and burst come first, then the colour and object name are looked up in a
 * constant table whose entry starts the effect on the ball's manager. The team affected is worked
 * out at that moment from the manager's last-hit string, and the pick-up is destroyed only if the
 * lookup succeeds.
 */
#include "powerups/power_ups_taken.h"

#include "field/effect_controller.h"
#include "match/main_script.h"
#include "platform/core/scene.h"
#include "platform/physics/collider.h"
#include "platform/render/render.h"
#include "powerups/power_ups.h"
#include "powerups/powerups_parts.h"
#include "scene/contract.h"

namespace game {

namespace {

/// Whose side a pick-up's effect concerns.
enum class Whom { Nobody, Hitter, Other };

struct Effect {
    std::string_view colour, name;
    Whom whom;
    // The team is the side to be affected, already resolved by dispatch(), not the hitter. The
    // lambdas capture nothing, so they convert to plain function pointers and the table can be
    // constexpr.
    void (*start)(powerUps_& u, int team);
};

// Own means the hitter's team and Opp the other one. Two names have no template of their own
// and act like the own-goal kinds.
constexpr Effect kEffects[] = {
    {powerups::kYellow, "YELLOWpowerupballBiggerObj", Whom::Nobody,
     [](powerUps_& u, int) { u.ballBig(); }},
    {powerups::kYellow, "YELLOWpowerupballSmallerObj", Whom::Nobody,
     [](powerUps_& u, int) { u.ballSmall(); }},
    {powerups::kGreen, "GREENpowerupPlayerJumpIncrease", Whom::Hitter,
     [](powerUps_& u, int t) { u.PlayerJumpIncrease(t); }},
    {powerups::kGreen, "GREENpowerupPlayerOppFreeze", Whom::Other,
     [](powerUps_& u, int t) { u.PlayerFreeze(t); }},
    {powerups::kGreen, "GREENpowerupBasketSmaller", Whom::Hitter,
     [](powerUps_& u, int t) { u.PlayerBasketDecrease(t); }},
    {powerups::kGreen, "GREENpowerupPlayerBigger", Whom::Hitter,
     [](powerUps_& u, int t) { u.PlayerBig(t); }},
    {powerups::kGreen, "GREENpowerupBasketOwnDecrease", Whom::Hitter,
     [](powerUps_& u, int t) { u.PlayerBasketDecrease(t); }},
    {powerups::kGreen, "GREENpowerupBasketOppIncrease", Whom::Other,
     [](powerUps_& u, int t) { u.PlayerBasketIncrease(t); }},
    {powerups::kRed, "REDpowerupPlayerJumpDecrease", Whom::Hitter,
     [](powerUps_& u, int t) { u.PlayerJumpDecrease(t); }},
    {powerups::kRed, "REDpowerupPlayerOwnFreeze", Whom::Hitter,
     [](powerUps_& u, int t) { u.PlayerFreeze(t); }},
    {powerups::kRed, "REDpowerupBasketBigger", Whom::Hitter,
     [](powerUps_& u, int t) { u.PlayerBasketIncrease(t); }},
    {powerups::kRed, "REDpowerupPlayerSmaller", Whom::Hitter,
     [](powerUps_& u, int t) { u.PlayerSmall(t); }},
    {powerups::kRed, "REDpowerupBasketOppDecrease", Whom::Other,
     [](powerUps_& u, int t) { u.PlayerBasketDecrease(t); }},
    {powerups::kRed, "REDpowerupBasketOwnIncrease", Whom::Hitter,
     [](powerUps_& u, int t) { u.PlayerBasketIncrease(t); }},
};

/// The hitter's team index (0 Red, 1 Blue), or -1 when nobody has touched the ball.
int hitterTeam(std::string_view lastHit) {
    if (lastHit == "red") return 0;
    if (lastHit == "blue") return 1;
    return -1;
}

} // namespace

void powerUps_Taken::start() {
    m = findScript<MainScript>(obj::kMainObj);
    u = m && m->activeTop ? m->activeTop->getComponent<powerUps_>() : nullptr;
    // Replaces any value set on the field before start; the routine reads it at every wait.
    frameTime = 0.16f;
    startRoutine("powerUpFrames", powerUpFrames());
}

eng::Routine powerUps_Taken::powerUpFrames() {
    const std::vector<std::string>* frames = nullptr;
    std::string_view picture;
    // A colour matching none of the three leaves frames null, which keeps sprite null too, so the
    // loop below never dereferences frames.
    if (thisPowerUp == powerups::kYellow)
        frames = &yellowFrames, picture = powerups::kYellowPicture;
    if (thisPowerUp == powerups::kGreen) frames = &greenFrames, picture = powerups::kGreenPicture;
    if (thisPowerUp == powerups::kRed) frames = &redFrames, picture = powerups::kRedPicture;
    eng::GameObject* child = frames ? gameObject().findChild(picture) : nullptr;
    auto* sprite = child ? child->getComponent<eng::SpriteRenderer>() : nullptr;
    for (size_t i = 0; i < 4; ++i) {
        if (sprite && i < frames->size()) sprite->sprite = (*frames)[i];
        // The wait runs even without a sprite, so one pass lasts 4 x 0.16 = 0.64 s and the restart
        // below cannot spin.
        co_await eng::waitSeconds(frameTime);
    }
    startRoutine("powerUpFrames", powerUpFrames());
}

void powerUps_Taken::onTriggerEnter(eng::Collider2D& other) {
    if (!m || !m->powerUps || !m->activeTop) return;
    if (other.gameObject().name() != m->activeTop->name()) return; // only the ball takes it
    log("ball trigger to powerup");
    if (auto* sounds = findScript<effectController>(obj::kEffectSource)) sounds->playPopTake();
    if (m->takenObj) {
        eng::GameObject& burst =
            scene().instantiate(*m->takenObj, other.gameObject().position(), 0);
        burst.setActive(true);
    }
    // A kind missing from the table is neither counted nor destroyed.
    if (dispatch()) {
        if (u) ++u->takenCount;
        scene().destroy(&gameObject());
    }
}

bool powerUps_Taken::dispatch() {
    for (const Effect& e : kEffects) {
        if (e.colour != thisPowerUp || e.name != gameObject().name()) continue;
        // Without a manager no effect can start, but a known kind still reports true, so the
        // pick-up disappears.
        if (!u) return true;
        const int hitter = hitterTeam(u->lastHit);
        if (e.whom == Whom::Nobody)
            e.start(*u, -1);
        else if (hitter != -1)
            e.start(*u, e.whom == Whom::Hitter ? hitter : 1 - hitter);
        return true;
    }
    return false;
}

} // namespace game
