// A screenshot of a match with power-ups at work, taken offscreen as the executable draws it:
// a pick-up over the pitch, the ball grown, the Blue car boosted with its arrow and the Red car
// frozen under ice. The picture is read where each should show. Set AXLE_SHOT_DIR to keep it.

#include "match/main_script.h"
#include "match/quick_start.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/render/render.h"
#include "platform/sdl/frontend.h"
#include "powerups/power_ups.h"
#include "scene/contract.h"
#include "scene/game_scene.h"

#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr int kWidth = 1280, kHeight = 720;
constexpr double kStage = 3, kShot = 3.6; // game seconds

/// Where the pieces looked at are drawn, as fractions of the view (0, 0 bottom left).
struct Seen {
    eng::Vec2 pickup, arrow, ice, ballEdge;
    bool staged = false;
};
Seen seen;

/// Lays a pick-up and starts the effects once the match is under way, and notes every frame
/// where the camera shows them.
class Staging : public eng::Script {
  protected:
    void start() override { startRoutine("stage", stage()); }
    void lateUpdate() override {
        auto* m = findScript<game::MainScript>(game::obj::kMainObj);
        auto* cam = findScript<eng::Camera>(game::obj::kMainCamera);
        if (!seen.staged || !m || !cam || !m->Car_1 || !m->Car_2 || !pickup_) return;
        // Beside the icon, on the token's face.
        seen.pickup = cam->worldToViewport(pickup_->position().xy() + eng::Vec2{0.85f, 0});
        seen.arrow = cam->worldToViewport(m->Car_1->transformPoint({0, 1.7f}));
        seen.ice = cam->worldToViewport(m->Car_2->transformPoint({0, 0.75f}));
        // Past the normal ball's edge, inside the grown one's, where it is lit.
        seen.ballEdge =
            cam->worldToViewport(m->activeTop->position().xy() + eng::Vec2{-1.0f, 1.0f});
    }

  private:
    eng::Routine stage() {
        co_await eng::waitSeconds(kStage);
        auto* m = findScript<game::MainScript>(game::obj::kMainObj);
        if (!m || !m->u) co_return;
        game::powerUps_& u = *m->u;
        u.stoppowerUpSpawn();
        eng::GameObject& copy =
            scene().instantiate(*u.GREENpowerupPlayerJumpIncrease, {-6, 7, 0}, 90);
        copy.setName(u.GREENpowerupPlayerJumpIncrease->name());
        copy.setActive(true);
        pickup_ = &copy;
        u.ballBig();
        u.PlayerJumpIncrease(1);
        u.PlayerFreeze(0);
        seen.staged = true;
    }
    eng::Ref<eng::GameObject> pickup_;
};

struct Rgb {
    int r = 0, g = 0, b = 0;
};

Rgb pixel(SDL_Surface* s, eng::Vec2 viewport) {
    const int x = static_cast<int>(viewport.x * s->w),
              y = static_cast<int>((1 - viewport.y) * s->h);
    Uint32 v = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch)[x];
    return {static_cast<int>((v >> 16) & 0xff), static_cast<int>((v >> 8) & 0xff),
            static_cast<int>(v & 0xff)};
}

TEST(PowerUpScreenshot, AMatchShowsThePickUpTheGrownBallTheBoostedCarAndTheFrozenOne) {
    const char* keep = std::getenv("AXLE_SHOT_DIR");
    fs::path dir = keep ? fs::path(keep)
                        : fs::temp_directory_path() / ("axle_powerups_" + std::to_string(getpid()));
    fs::create_directories(dir);
    const fs::path file = dir / "powerups.png";
    eng::FrontendConfig config;
    config.headless = true;
    config.width = kWidth;
    config.height = kHeight;
    config.assetsDir = std::string(AXLE_SOURCE_DIR) + "/assets";
    config.screenshots.push_back({file.string(), kShot});
    auto build = [](eng::Scene& scene) {
        game::buildGameScene(scene);
        scene.create("Staging").addComponent<Staging>();
        game::quickStart(scene.engine(), "2p");
    };
    ASSERT_EQ(eng::runFrontend(config, game::prepareGame, build), 0);
    ASSERT_TRUE(seen.staged);

    SDL_Surface* loaded = IMG_Load(file.string().c_str());
    ASSERT_NE(loaded, nullptr);
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB888, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(s, nullptr);
    const Rgb token = pixel(s, seen.pickup), arrow = pixel(s, seen.arrow), ice = pixel(s, seen.ice),
              ball = pixel(s, seen.ballEdge);
    SDL_FreeSurface(s);
    if (!keep) fs::remove_all(dir);

    EXPECT_GT(token.g, token.r + 40) << "a green token";
    EXPECT_GT(arrow.g, arrow.r + 40) << "a green arrow over the boosted car";
    EXPECT_GT(ice.b, 150) << "ice over the frozen car";
    EXPECT_GT(ball.r + ball.g + ball.b, 3 * 190) << "the grown ball reaches past its normal edge";
}

} // namespace
