// MainScript: arena, weather and sky. The arena and the weather come from the match settings
// in the preference store; the sky is drawn at random by the start-up and the rematch.

#include "match/main_script.h"

#include "match/pref_keys.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/render.h"
#include "platform/store/prefs.h"
#include "scene/contract.h"

#include <array>
#include <optional>

namespace game {

namespace {

// Applies the stored match settings to the scene (power-ups, weather, the arena with its goals and
// launchers) and sets the look of the sky. Weather, arena and sky objects sit in lists ordered by
// number: the chosen one is switched on and the rest are off. matchSettingsBGinit depends on
// mapDisabler running first, because that parks the launchers and drops the goal references which
// it then fills in again for one arena. A stored weather or map number out of range leaves the
// current choice as it is.
struct ArenaSetup {
    const char* name;
    /// Centres of mass of the goal bodies "Kale_1" and "Kale_2", in their own frames; none
    /// keeps the ones their colliders give.
    std::optional<std::array<eng::Vec2, 2>> goalCentres;
};

const std::array<ArenaSetup, 6> kArenas = {{
    {"ARENA 1", {}},
    {"ARENA 2", {}},
    {"ARENA 3", {}},
    {"ARENA 4", {{{{2.5f, 0}, {-2.5f, 0}}}}},
    {"ARENA 5", {{{{-2.5f, 0}, {2.5f, 0}}}}},
    {"ARENA 6", {}},
}};

/// Launchers of the arenas not in use wait here, far outside every play.
constexpr eng::Vec3 kLauncherParking{10000, 10000, 10000};

constexpr int kWeatherCount = 4; // rain, snow, wind, lightning; status 0 is none

struct SkyLook {
    eng::Color background;
    // A pointer to member, so the constant table only says which string to use and setSky reads it
    // from its own instance when called.
    std::string MainScript::*spotlight;
};

// Day, sunset, night.
const std::array<SkyLook, 3> kSkies = {{
    {{0.5882353f, 0.92941177f, 1, 0.019607844f}, &MainScript::spotSpriteGunduz},
    {{1, 0.47843137f, 0.34117648f, 0.019607844f}, &MainScript::spotSpriteGunBatimi},
    {{0.12941177f, 0.2f, 0.37254903f, 0.019607844f}, &MainScript::spotSpriteGece},
}};

void setAllActive(const std::vector<eng::Ref<eng::GameObject>>& objects, bool on) {
    for (const auto& o : objects)
        if (o) o->setActive(on);
}

void setCentreOfMass(eng::GameObject* goal, eng::Vec2 centre) {
    if (auto* body = goal ? goal->getComponent<eng::Rigidbody2D>() : nullptr)
        body->setCenterOfMass(centre);
}

} // namespace

void MainScript::matchSettingsInitialize() {
    switch (prefs().getInt(keys::powerUpStatus)) {
    case 0:
        powerUps = true;
        break;
    case 1:
        powerUps = false;
        break;
    default:
        break;
    }

    int weather = prefs().getInt(keys::weatherStatus);
    if (weather < 0 || weather > kWeatherCount) return;
    setAllActive(weatherSourceObjs, false);
    weatherStatus_.clear();
    // Status 1 is the first source, so status 3 gives index 2. Status 0 wraps round to a huge
    // unsigned value here, but the next line tests for 0 first and leaves with every source off.
    auto chosen = static_cast<size_t>(weather - 1);
    if (weather == 0 || chosen >= weatherSourceObjs.size() || !weatherSourceObjs[chosen]) return;
    weatherSourceObjs[chosen]->setActive(true);
    weatherStatus_ = weatherSourceObjs[chosen]->tag();
    log("weather " + weatherStatus_);
}

void MainScript::matchSettingsBGinit() {
    int index = prefs().getInt(keys::mapStatus);
    if (index < 0 || index >= static_cast<int>(kArenas.size())) return;
    auto i = static_cast<size_t>(index);
    const ArenaSetup& setup = kArenas[i];
    MapStatus_ = setup.name;
    // Must precede the steps below: it clears Kale_1 and Kale_2 and moves all launchers away, the
    // chosen arena's included.
    mapDisabler();

    eng::GameObject* arena = i < mapList.size() ? mapList[i].get() : nullptr;
    if (!arena) return log("no arena " + MapStatus_);
    arena->setActive(true);
    auto restore = [i](const std::vector<eng::Ref<eng::GameObject>>& launchers,
                       const std::vector<eng::Vec3>& places) {
        if (i < launchers.size() && i < places.size() && launchers[i])
            launchers[i]->setLocalPosition(places[i]);
    };
    restore(shooterLefts, shooterLeftsPos);
    restore(shooterRights, shooterRightsPos);

    Kale_1 = arena->findChild(obj::kKale1);
    Kale_2 = arena->findChild(obj::kKale2);
    if (setup.goalCentres) {
        setCentreOfMass(Kale_1.get(), (*setup.goalCentres)[0]);
        setCentreOfMass(Kale_2.get(), (*setup.goalCentres)[1]);
    }
    log("arena " + MapStatus_);
}

void MainScript::mapDisabler() {
    setAllActive(mapList, false);
    for (const auto* launchers : {&shooterLefts, &shooterRights})
        for (const auto& launcher : *launchers)
            if (launcher) launcher->setPosition(kLauncherParking);
    Kale_1 = nullptr;
    Kale_2 = nullptr;
}

void MainScript::repositionEdgeCovers(eng::Vec3 leftposition, eng::Vec3 rightPosition) {
    for (const auto& cover : edgeCoversLeft)
        if (cover) cover->setLocalPosition(leftposition);
    for (const auto& cover : edgeCoversRight)
        if (cover) cover->setLocalPosition(rightPosition);
}

void MainScript::setSky(int skyID) {
    // An id outside the table keeps the background and spotlights, yet the loop over skyObjs still
    // runs: -1 matches no index and so switches every sky object off.
    if (skyID >= 0 && skyID < static_cast<int>(kSkies.size())) {
        const SkyLook& sky = kSkies[static_cast<size_t>(skyID)];
        eng::GameObject* cam = find(obj::kMainCamera);
        if (auto* camera = cam ? cam->getComponent<eng::Camera>() : nullptr)
            camera->backgroundColor = sky.background;
        for (auto& spot : spotlightMainList)
            if (auto* sprite = spot ? spot->getComponent<eng::SpriteRenderer>() : nullptr)
                sprite->sprite = this->*sky.spotlight;
    }
    for (size_t j = 0; j < skyObjs.size(); ++j)
        if (skyObjs[j]) skyObjs[j]->setActive(static_cast<int>(j) == skyID);
}

} // namespace game
