// powerUps_: the spawner of pick-ups, the list of those on the pitch and the last-hitter
// read-out.

#include "powerups/power_ups.h"

#include "field/effect_controller.h"
#include "match/main_script.h"
#include "match/pref_keys.h"
#include "platform/core/random.h"
#include "platform/core/scene.h"
#include "platform/store/prefs.h"
#include "platform/ui/widgets.h"
#include "powerups/powerups_parts.h"
#include "scene/contract.h"

namespace game {

namespace {

constexpr std::string_view kGenerator = "powerUpGenerator";

struct Range {
    float min, max;
};

/// Each arena's rhythm: the wait before a spawn, the heights a pick-up may appear at, the
/// wait after it, and whether goal pick-ups are offered (not on the arenas without goal
/// effects).
struct SpawnRhythm {
    Range before, height, after;
    bool goalKinds;
};
constexpr std::array<SpawnRhythm, 6> kRhythms = {{
    {{4, 12}, {-6, 12.5f}, {5, 10}, true},
    {{4, 12}, {-4, 12.5f}, {5, 12}, true},
    {{4, 12}, {-6, 12.5f}, {5, 12}, true},
    {{4, 8}, {-6, 12.5f}, {4, 8}, false},
    {{4, 8}, {-6, 12.5f}, {4, 10}, false},
    {{4, 12}, {-6, 12.5f}, {5, 10}, true},
}};

/// Pick-ups keep this far from the goals.
constexpr float kGoalClearance = 5;
/// The spawner turns every copy a quarter turn about the screen's normal.
constexpr float kSpawnTurn = 90;

using Template = eng::Ref<eng::GameObject> powerUps_::*;
/// The template fields in the order of powerups::kPickupKinds.
constexpr Template kTemplateFields[] = {
    &powerUps_::YELLOWpowerupballBiggerObj,     &powerUps_::YELLOWpowerupballSmallerObj,
    &powerUps_::GREENpowerupPlayerJumpIncrease, &powerUps_::REDpowerupPlayerJumpDecrease,
    &powerUps_::REDpowerupPlayerOwnFreeze,      &powerUps_::GREENpowerupPlayerOppFreeze,
    &powerUps_::GREENpowerupBasketOwnDecrease,  &powerUps_::REDpowerupBasketOppDecrease,
    &powerUps_::GREENpowerupBasketOppIncrease,  &powerUps_::REDpowerupBasketOwnIncrease,
    &powerUps_::GREENpowerupPlayerBigger,       &powerUps_::REDpowerupPlayerSmaller,
};
static_assert(std::size(kTemplateFields) == powerups::kPickupKinds.size());

// The spawned kinds by sub-kind draw.
constexpr Template kYellowKinds[] = {&powerUps_::YELLOWpowerupballBiggerObj,
                                     &powerUps_::YELLOWpowerupballSmallerObj};
constexpr Template kRedKinds[] = {&powerUps_::REDpowerupPlayerJumpDecrease,
                                  &powerUps_::REDpowerupBasketOppDecrease,
                                  &powerUps_::REDpowerupBasketOwnIncrease};
constexpr Template kGreenKinds[] = {&powerUps_::GREENpowerupPlayerJumpIncrease,
                                    &powerUps_::GREENpowerupBasketOwnDecrease,
                                    &powerUps_::GREENpowerupBasketOppIncrease};

/// Spare copies made of each spawned kind: rarely is more than one of a kind on the pitch
/// before the next kick-off clears them.
constexpr size_t kSparesPerKind = 2;
/// Pick-ups on the pitch the list has room for at first.
constexpr size_t kListRoom = 16;

/// A draw in [0, n) that differs from the previous one, when there is one (-1: none).
int drawApartFrom(eng::Random& random, int n, int last) {
    int value = random.range(0, n);
    while (last != -1 && value == last) value = random.range(0, n);
    return value;
}

} // namespace

void powerUps_::start() {
    m = findScript<MainScript>(obj::kMainObj);
    currentPowerUpList.reserve(kListRoom);
    lastHit = "";
    BallnormalScale = gameObject().localScale();
    // The ball grows by 16.35 and shrinks to 9.25 against a normal size of 11.61754.
    BallbigScale = BallnormalScale * (16.35f / 11.61754f);
    BallsmallScale = BallnormalScale * (9.25f / 11.61754f);
    if (!m) return log("powerUps_: no MainScript on MainObj");

    const eng::Vec3 step{0.25f, 0.25f, 0.25f};
    for (const auto& car : m->stockBlueCars) {
        eng::Vec3 normal = car ? car->localScale() : eng::Vec3{1, 1, 1};
        PlayernormalScales.push_back(normal);
        PlayerbigScales.push_back(normal + step);
        PlayersmallScales.push_back(normal - step);
    }
    for (const auto& arena : m->mapList) {
        eng::GameObject* left = arena ? arena->findChild(obj::kKale1) : nullptr;
        eng::GameObject* right = arena ? arena->findChild(obj::kKale2) : nullptr;
        auto place = [](const eng::GameObject* g) {
            return g ? GoalPlace{g->localPosition(), g->localScale().x} : GoalPlace{};
        };
        normalGoalPlaces_.push_back({place(left), place(right)});
    }
    if (const eng::GameObject* canvas = scene().findRoot(obj::kCanvas))
        lastHitLog_ = canvas->findChild(powerups::kLastHitLogObj);
}

void powerUps_::update() {
    if (!lastHitLog_) return;
    // A developer's read-out: shown only with the developer keys.
    lastHitLog_->setActive(m && m->devKeys);
    if (auto* label = lastHitLog_->getComponent<eng::Label>())
        label->text = "LAST HIT ? " + lastHit;
}

// ---- Spawner ----------------------------------------------------------------------------

void powerUps_::startpowerUpSpawn() {
    if (!isRoutineRunning(kGenerator)) startRoutine(kGenerator, powerUpGenerator());
}

void powerUps_::stoppowerUpSpawn() {
    stopRoutines(kGenerator);
    destroyListed();
    randYellowLast = randRedLast = randGreenLast = -1;
}

bool powerUps_::spawning() const {
    return isRoutineRunning(kGenerator);
}

void powerUps_::deleteCurrentPowerUps() {
    destroyListed();
}

void powerUps_::destroyListed() {
    for (auto& pickup : currentPowerUpList)
        if (pickup) scene().destroy(pickup.get());
    currentPowerUpList.clear();
}

int powerUps_::arena() const {
    return prefs().getInt(keys::mapStatus);
}

eng::Routine powerUps_::powerUpGenerator() {
    const int index = arena();
    if (index < 0 || index >= static_cast<int>(kRhythms.size())) co_return;
    const SpawnRhythm& rhythm = kRhythms[static_cast<size_t>(index)];
    co_await eng::waitSeconds(random().range(rhythm.before.min, rhythm.before.max));
    spawnOne(index);
    co_await eng::waitSeconds(random().range(rhythm.after.min, rhythm.after.max));
    startRoutine(kGenerator, powerUpGenerator());
}

void powerUps_::spawnOne(int index) {
    const SpawnRhythm& rhythm = kRhythms[static_cast<size_t>(index)];
    if (!m || !m->Kale_1 || !m->Kale_2) return log("powerUpGenerator: no goals to spawn between");
    float left = m->Kale_1->position().x + kGoalClearance;
    float right = m->Kale_2->position().x - kGoalClearance;
    float x = random().range(left, right);
    float y = random().range(rhythm.height.min, rhythm.height.max);
    SpawnLocation = {x, y, 0};
    drawSubKinds();
    if (!rhythm.goalKinds) randRed = randGreen = 0;

    const int colour = random().range(0, 3);
    // The yellow kind is remembered only when a yellow one appears, so that yellow pick-ups
    // take turns however many of other colours come between them.
    if (colour == 0) randYellowLast = randYellow;
    eng::GameObject* original = chooseTemplate(colour);
    if (!original) return log("powerUpGenerator: a pick-up template is missing");
    eng::GameObject& copy = scene().instantiate(*original, SpawnLocation, kSpawnTurn);
    copy.setName(original->name());
    if (auto* sounds = findScript<effectController>(obj::kEffectSource)) sounds->playPopInst();
    copy.setActive(true);
    currentPowerUpList.push_back(&copy);
    ++spawnedCount;
}

void powerUps_::drawSubKinds() {
    randYellow = drawApartFrom(random(), 2, randYellowLast);
    randRedLast = randRed = drawApartFrom(random(), 3, randRedLast);
    randGreenLast = randGreen = drawApartFrom(random(), 3, randGreenLast);
}

eng::GameObject* powerUps_::chooseTemplate(int colour) const {
    switch (colour) {
    case 0:
        return (this->*kYellowKinds[randYellow]).get();
    case 1:
        return (this->*kRedKinds[randRed]).get();
    default:
        return (this->*kGreenKinds[randGreen]).get();
    }
}

void powerUps_::keepSparePickups() {
    auto keep = [&](const auto& kinds) {
        for (Template t : kinds)
            if (const eng::GameObject* original = (this->*t).get())
                scene().keepSpares(*original, kSparesPerKind);
    };
    keep(kYellowKinds);
    keep(kRedKinds);
    keep(kGreenKinds);
}

eng::Ref<eng::GameObject>* powerUps_::templateSlot(std::string_view name) {
    for (size_t i = 0; i < std::size(kTemplateFields); ++i)
        if (powerups::kPickupKinds[i].name == name) return &(this->*kTemplateFields[i]);
    return nullptr;
}

} // namespace game
