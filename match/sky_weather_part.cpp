// The sky and the weather: three sky backdrops (day with its sun, sunset, night with moon and
// stars), the two stadium floodlights whose sprite follows the sky, and the four weather
// effects (rain, snow, wind, a thunderstorm), which start hidden until the match settings show
// one. Also points the match controller at all of these and at the arenas and launchers.
#include "match/main_script.h"
#include "match/match_parts.h"
#include "match/storm_flashes.h"
#include "platform/core/scene.h"
#include "platform/render/render.h"
#include "scene/contract.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace game {

namespace {

// ---- Layout (world units, +y up) ---------------------------------------------------------

// Draw order: the sky at the back, lightning bolts in the sky (under the clouds, -90), the
// floodlights behind the arenas' stands (-60), the sky's shade over the stands and the edge
// covers (3) but under the ground (5); the weather over everything in the world, the storm's
// flash on top.
constexpr int kSkyOrder = -100, kBoltOrder = -95, kSpotlightOrder = -75, kShadeOrder = 4;
constexpr int kWeatherOrder = 60, kFlashOrder = 70;

// The skies reach from just under the ground line to above the highest view of the following
// camera, and as far to the sides; below them the ground.
constexpr float kSkyBottom = -6, kSkyTop = 21.5f;
constexpr float kSkyWidth = 77;
constexpr float kSkyDepth = 60;

struct SkyDesc {
    const char* name;
    const char* sprite;
    /// A tint over the arena's scenery and edges in the sky's light (the floodlit pitch and
    /// everything on it keep their colours); none by day.
    const char* shade;
};
constexpr std::array<SkyDesc, 3> kSkies = {{
    {"skyGunduz", "sky_day", nullptr},
    {"skyGunBatimi", "sky_sunset", "sky_sunset_shade"},
    {"skyGece", "sky_night", "sky_night_shade"},
}};
// The shade reaches from the ground line to above the highest scenery, fading out at its top.
constexpr float kShadeBottom = -5, kShadeTop = 8.5f;

constexpr const char* kSpotDay = "spot_day";
constexpr const char* kSpotSunset = "spot_sunset";
constexpr const char* kSpotNight = "spot_night";
// Floodlight pylons at the corners of the pitch: the lamp bank on top, the mast down to the
// ground behind the stands. The art is the left one; the right one is its mirror image.
constexpr float kSpotX = 24;
constexpr eng::Vec2 kSpotSize{8, 20};
constexpr float kSpotBottom = -4.8f;

// Weather: emitters just above the view (rain, snow) or across the play area (wind).
constexpr float kSkyEmitterY = 21.8f;
constexpr eng::Vec2 kSkyEmitterArea{39, 0.3f};
constexpr eng::Vec2 kWindCentre{-2, 7.5f};
constexpr eng::Vec2 kWindArea{40, 12.5f};

struct BoltDesc {
    eng::Vec2 centre, size;
};
constexpr std::array<BoltDesc, 3> kBolts = {{
    {{-15, 9}, {4, 12}},
    {{6, 10}, {3.4f, 10}},
    {{19, 8.5f}, {3.8f, 13}},
}};

// ---- Builders ----------------------------------------------------------------------------

eng::SpriteRenderer& art(eng::GameObject& o, const char* sprite, eng::Vec2 size, int order) {
    auto& r = o.addComponent<eng::SpriteRenderer>(sprite, order);
    r.size = size;
    return r;
}

void buildSkies(eng::Scene& scene) {
    auto& skies = scene.create(std::string(obj::kSkies));
    for (size_t i = 0; i < kSkies.size(); ++i) {
        auto& sky = scene.create(kSkies[i].name, &skies);
        sky.setPosition({0, (kSkyBottom + kSkyTop) / 2, kSkyDepth});
        art(sky, kSkies[i].sprite, {kSkyWidth, kSkyTop - kSkyBottom}, kSkyOrder);
        if (kSkies[i].shade) {
            auto& shade = scene.create("skyShade", &sky);
            shade.setPosition({0, (kShadeBottom + kShadeTop) / 2, 0});
            art(shade, kSkies[i].shade, {kSkyWidth, kShadeTop - kShadeBottom}, kShadeOrder);
        }
        sky.setActive(i == 0); // until the start-up draws one
    }
}

void buildSpotlights(eng::Scene& scene) {
    auto& spots = scene.create(std::string(obj::kSpotlights));
    for (float side : {-1.0f, 1.0f}) {
        auto& spot = scene.create(side < 0 ? "spotlightLeft" : "spotlightRight", &spots);
        spot.setPosition({side * kSpotX, kSpotBottom + kSpotSize.y / 2, kSkyDepth - 5});
        spot.setLocalScale({-side, 1, 1});
        art(spot, kSpotDay, kSpotSize, kSpotlightOrder);
    }
}

eng::GameObject& weatherSource(eng::GameObject& parent, const char* name, std::string_view tag,
                               eng::Vec2 centre, const eng::ParticleSettings& look) {
    auto& o = parent.scene().create(name, &parent);
    o.setTag(std::string(tag));
    o.setPosition({centre, 0});
    o.addComponent<eng::ParticleEmitter>(look, kWeatherOrder);
    return o;
}

eng::ParticleSettings rainLook(eng::Vec2 area, float perUnit, float slant) {
    eng::ParticleSettings s = eng::particle_looks::rain(area);
    s.rate = 2 * area.x * perUnit;
    s.direction = -90 - slant;
    s.lifetimeMin = 1.2f, s.lifetimeMax = 1.6f; // down past the ground line
    s.shape = eng::ParticleShape::Sprite;
    s.sprite = "rain_drop";
    s.startSize = s.endSize = 0.3f;
    s.stretch = 0.04f;
    s.startColor = s.endColor = {0.85f, 0.9f, 1, 0.7f};
    s.maxParticles = static_cast<int>(s.rate * s.lifetimeMax) + 20;
    return s;
}

eng::ParticleSettings snowLook() {
    eng::ParticleSettings s = eng::particle_looks::snow(kSkyEmitterArea);
    s.rate = 2 * kSkyEmitterArea.x * 0.7f;
    s.speedMin = 2.6f, s.speedMax = 3.6f;
    s.lifetimeMin = 13, s.lifetimeMax = 15; // down past the ground line
    s.shape = eng::ParticleShape::Sprite;
    s.sprite = "snow_flake";
    s.startSize = s.endSize = 0.42f;
    s.sizeJitter = 0.45f;
    s.rotationMin = 0, s.rotationMax = 360;
    s.spinMin = -50, s.spinMax = 50;
    s.startColor = {1, 1, 1, 0.95f};
    s.endColor = {1, 1, 1, 0.7f};
    s.maxParticles = 900;
    s.prewarm = 14;
    return s;
}

eng::ParticleSettings windLook() {
    eng::ParticleSettings s = eng::particle_looks::wind(kWindArea);
    s.shape = eng::ParticleShape::Sprite;
    s.sprite = "wind_streak";
    s.startSize = s.endSize = 0.3f;
    s.stretch = 0.11f;
    s.startColor = {1, 1, 1, 0.55f};
    return s;
}

/// Specks of dust and leaves carried along by the wind.
eng::ParticleSettings windDustLook() {
    eng::ParticleSettings s;
    s.area = kWindArea;
    s.rate = 14;
    s.lifetimeMin = 1.5f, s.lifetimeMax = 2.5f;
    s.speedMin = 14, s.speedMax = 22;
    s.direction = -4, s.spread = 8;
    s.swayAmplitude = 0.5f, s.swayFrequency = 1.2f;
    s.startSize = s.endSize = 0.16f;
    s.sizeJitter = 0.4f;
    s.rotationMin = 0, s.rotationMax = 360;
    s.startColor = {1, 1, 1, 0.8f};
    s.endColor = {1, 1, 1, 0};
    s.palette = {eng::Color::hex(0xc8b27a), eng::Color::hex(0x9bbf5a), eng::Color::hex(0xe0d6c0)};
    s.maxParticles = 60;
    s.prewarm = 2;
    return s;
}

void buildStorm(eng::GameObject& weather) {
    eng::Scene& scene = weather.scene();
    auto& storm = weatherSource(weather, "lightningSource", tag::kLightning, {0, kSkyEmitterY},
                                rainLook(kSkyEmitterArea, 6, 16));
    auto& flashes = storm.addComponent<StormFlashes>();
    auto& flash = scene.create("lightningFlash", &storm);
    flashes.flash = &art(flash, "flash_white", {}, kFlashOrder);
    flashes.flash->visible = false;
    for (size_t i = 0; i < kBolts.size(); ++i) {
        auto& bolt = scene.create("lightningBolt" + std::to_string(i), &storm);
        bolt.setPosition({kBolts[i].centre, kSkyDepth - 1});
        auto& look = art(bolt, "lightning_bolt", kBolts[i].size, kBoltOrder);
        look.visible = false;
        flashes.bolts.push_back(&look);
    }
}

void buildWeather(eng::Scene& scene) {
    auto& weather = scene.create(std::string(obj::kWeather));
    weatherSource(weather, "rainSource", tag::kRain, {0, kSkyEmitterY},
                  rainLook(kSkyEmitterArea, 5, 10));
    weatherSource(weather, "snowSource", tag::kSnow, {0, kSkyEmitterY}, snowLook());
    auto& wind = weatherSource(weather, "windSource", tag::kWind, kWindCentre, windLook());
    auto& dust = scene.create("windDust", &wind);
    dust.addComponent<eng::ParticleEmitter>(windDustLook(), kWeatherOrder);
    buildStorm(weather);
    for (size_t i = 0; i < weather.childCount(); ++i) weather.child(i)->setActive(false);
}

/// Every descendant of root with that name, depth first.
void collectNamed(eng::GameObject& root, std::string_view name,
                  std::vector<eng::Ref<eng::GameObject>>& out) {
    for (size_t i = 0; i < root.childCount(); ++i) {
        eng::GameObject* c = root.child(i);
        if (c->name() == name)
            out.push_back(c);
        else
            collectNamed(*c, name, out);
    }
}

void collectChildren(eng::Scene& scene, std::string_view root,
                     std::vector<eng::Ref<eng::GameObject>>& out) {
    if (eng::GameObject* r = scene.findRoot(root))
        for (size_t i = 0; i < r->childCount(); ++i) out.push_back(r->child(i));
}

} // namespace

void buildSkyAndWeather(eng::Scene& scene) {
    buildSkies(scene);
    buildSpotlights(scene);
    buildWeather(scene);
}

void wireArenaReferences(eng::Scene& scene, MainScript& m) {
    collectChildren(scene, obj::kMaps, m.mapList);
    if (!m.mapList.empty()) {
        m.Kale_1 = m.mapList[0]->findChild(obj::kKale1);
        m.Kale_2 = m.mapList[0]->findChild(obj::kKale2);
    }
    for (const auto& arena : m.mapList) {
        if (eng::GameObject* left = arena->findChild(obj::kEdgeCoverLeft)) {
            m.edgeCoversLeft.push_back(left);
            m.edgeCoversLeftPosition.push_back(left->localPosition());
        }
        if (eng::GameObject* right = arena->findChild(obj::kEdgeCoverRight)) {
            m.edgeCoversRight.push_back(right);
            m.edgeCoversRightPosition.push_back(right->localPosition());
        }
    }

    if (eng::GameObject* shooters = scene.findRoot(obj::kShootersMainObj)) {
        m.ShootersMainObj = shooters;
        collectNamed(*shooters, obj::kShooterLeft, m.shooterLefts);
        collectNamed(*shooters, obj::kShooterRight, m.shooterRights);
    }

    collectChildren(scene, obj::kWeather, m.weatherSourceObjs);
    collectChildren(scene, obj::kSkies, m.skyObjs);
    collectChildren(scene, obj::kSpotlights, m.spotlightMainList);
    m.spotSpriteGunduz = kSpotDay;
    m.spotSpriteGunBatimi = kSpotSunset;
    m.spotSpriteGece = kSpotNight;
}

} // namespace game
