// What drawing costs: one frame of a busy made-up scene at 1280 x 720 with the software
// renderer on the offscreen driver. The real scene's frames are frame_bench's.

#include "platform/core/engine.h"
#include "platform/render/render.h"
#include "platform/sdl/renderer.h"
#include "platform/sdl/sprites.h"
#include "platform/sdl/text.h"
#include "platform/sdl/window.h"
#include "platform/ui/widgets.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

namespace {

// The scene indexes this list with `i % 4`, so the list's length and that divisor have to change
// together: a shorter list would be read past its end, and a longer one would leave its last names
// undrawn.
constexpr const char* kSprites[] = {"square", "circle", "demoCar", "button"};

/// About what a match shows: a pitch of large sprites, some turned, labels and two effects.
void buildBusyScene(eng::Scene& scene, int sprites, int turned, int labels) {
    eng::GameObject& camera = scene.create("Main Camera");
    camera.setLocalPosition({0, -1.87f, -20});
    camera.addComponent<eng::Camera>(17.0f, eng::Color::hex(0x5a9fe0));
    // The fixed seed gives every run the same layout. Values are taken in sequence, so adding or
    // removing a draw in the loop below changes everything that comes after it.
    eng::Random layout(3);
    for (int i = 0; i < sprites; ++i) {
        eng::GameObject& o = scene.create("Sprite" + std::to_string(i));
        o.setLocalPosition({layout.range(-28.0f, 28.0f), layout.range(-17.0f, 13.0f), 0});
        float size = layout.range(2.0f, 6.0f);
        o.setLocalScale({size, size, 1});
        // A turned sprite takes one more value from `layout`, so the cases with 50 and with 0
        // turned sprites differ from sprite 1 on in places and sizes too, not in rotation alone.
        if (i < turned) o.setLocalRotation(layout.range(0.0f, 360.0f));
        // Most art is drawn as it is; every third sprite is tinted.
        eng::Color tint = i % 3 ? eng::Color::white()
                                : eng::Color{layout.value(), layout.value(), layout.value(), 1};
        // The two remainders run through 20 combinations before they repeat, so each of the four
        // pictures meets each value from 0 to 4.
        o.addComponent<eng::SpriteRenderer>(kSprites[i % 4], i % 5, tint);
    }
    eng::GameObject& rain = scene.create("Rain");
    rain.setLocalPosition({0, 16, 0});
    rain.addComponent<eng::ParticleEmitter>(eng::particle_looks::rain({31, 1}), 10);
    eng::GameObject& exhaust = scene.create("Exhaust");
    exhaust.setLocalPosition({-8, -4, 0});
    exhaust.addComponent<eng::ParticleEmitter>(eng::particle_looks::exhaust(), 10);

    eng::GameObject& canvas = scene.create("Canvas");
    canvas.addComponent<eng::Canvas>();
    for (int i = 0; i < labels; ++i) {
        eng::GameObject& o = scene.create("Label" + std::to_string(i), &canvas);
        // Even labels stand on the left and odd ones on the right, each 32 lower than the one
        // before: label 0 is at (-300, 320), label 1 at (300, 288) and label 19 at (300, -288).
        o.setLocalPosition({i % 2 ? 300.0f : -300.0f, 320.0f - 32 * i, 0});
        auto& l = o.addComponent<eng::Label>();
        // The index makes every text different; label 2 gets "SCORE [ffd040]2[-] : 6".
        l.text = "SCORE [ffd040]" + std::to_string(i) + "[-] : " + std::to_string(3 * i);
        l.fontSize = 28;
        l.effect = i % 3 == 0 ? eng::TextEffect::Outline : eng::TextEffect::Shadow;
    }
}

// Members are destroyed in reverse order: the renderer goes before the caches it refers to, they
// go before the window whose SDL renderer they were given, and the engine goes last. Keep the
// declarations in this order.
struct Offscreen {
    eng::Engine engine;
    std::unique_ptr<eng::Window> window;
    std::unique_ptr<eng::SpriteCache> sprites;
    std::unique_ptr<eng::TextCache> text;
    std::unique_ptr<eng::Renderer> renderer;

    // The window comes first because the caches and the renderer are built on its SDL renderer.
    // When it cannot be opened the other pointers stay null, so nothing may be drawn after a false
    // result.
    bool open(int w, int h) {
        std::string error;
        window = eng::Window::open({"bench", w, h, false, true}, engine.log(), error);
        if (!window) return false;
        sprites = std::make_unique<eng::SpriteCache>(window->renderer(), engine.log(),
                                                     std::string(AXLE_SOURCE_DIR) + "/assets");
        text = std::make_unique<eng::TextCache>(window->renderer(), engine.log());
        renderer = std::make_unique<eng::Renderer>(window->renderer(), engine, *sprites, *text);
        return true;
    }
};

/// One frame drawn and presented (the scene's simulation is not timed).
void BM_RenderFrame(benchmark::State& state) {
    // The benchmark library may call this function several times while it settles the iteration
    // count; each call sets up its own engine and window, outside the timed loop.
    Offscreen o;
    if (!o.open(1280, 720)) return state.SkipWithError("no offscreen window");
    // The positions follow ArgNames below: sprites, turned, labels.
    int sprites = static_cast<int>(state.range(0)), turned = static_cast<int>(state.range(1));
    int labels = static_cast<int>(state.range(2));
    o.engine.loadScene([&](eng::Scene& s) { buildBusyScene(s, sprites, turned, labels); });
    // The scene runs for a while first, so that the emitters are not measured in their very first
    // frame.
    o.engine.advanceFrames(60);
    o.renderer->draw(); // rasterises the sprites and the texts once
    for (auto _ : state) {
        state.PauseTiming();
        o.engine.frame(1.0 / 60);
        state.ResumeTiming();
        o.renderer->draw();
        // Presenting belongs to the timed part because SDL may hold drawing commands back until
        // then; without it some of the work asked for by draw() could go uncounted.
        SDL_RenderPresent(o.window->renderer());
    }
}
// The cases are the full scene, the same counts with no sprite turned, and no sprites or labels at
// all. The last still has the camera, the canvas and both particle emitters, so it shows the base
// cost rather than that of an empty scene.
BENCHMARK(BM_RenderFrame)
    ->ArgNames({"sprites", "turned", "labels"})
    ->Args({150, 50, 20})
    ->Args({150, 0, 20})
    ->Args({0, 0, 0})
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
