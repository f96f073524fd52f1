/*
 * Builds a small scene around one script, which buildDemoScene creates first so that the world and
 * UI builders can hand it the objects it drives. Each update turns the square and checks the back
 * key. Clicks take another path: the button names a handler, the script registers that name in
 * awake, and the handler updates the count, sound, label and log. Space and the pads reach the
 * same button through its path.
 */
#include "scene/demo_scene.h"

#include "platform/app.h"
#include "platform/audio.h"
#include "platform/engine.h"
#include "platform/render.h"
#include "platform/script.h"
#include "platform/time.h"
#include "platform/ui.h"
#include "platform/widgets.h"

namespace game {

namespace {

// Joins the names buildUi gives the canvas and its child button; renaming either there means
// changing this too.
constexpr const char* kButtonPath = "DemoCanvas/DemoButton";

/// Spins the tinted square, counts the button's clicks and quits on the back key.
class DemoScript : public eng::Script {
  public:
    // These references are filled in after the component is added, so each use tests its reference
    // first.
    eng::Ref<eng::GameObject> spinner;
    eng::Ref<eng::Label> clicksLabel;
    eng::Ref<eng::AudioSource> clickSound;
    int clicks = 0;

  protected:
    void awake() override {
        // The name has to match the entry in the button's clickHandlers in buildUi.
        ui().registerHandler(
            "demoClick", [this] { clicked(); }, *this);
        input().bindKey(eng::Key::Space, kButtonPath);
    }
    void update() override {
        // Scaling by the frame time keeps the turning speed independent of frame rate: a 0.02 s
        // frame adds 0.9.
        if (spinner) spinner->setLocalRotation(spinner->localRotation() + 45 * time().deltaTime());
        if (input().backPressed()) app().quit();
    }

  private:
    void clicked() {
        ++clicks;
        if (clickSound) clickSound->playOneShot("buttonClick");
        // buildUi writes the same text with a 0 as the starting value, so a change of wording or
        // colour belongs in both places.
        if (clicksLabel) clicksLabel->text = "clicks: [ffe040]" + std::to_string(clicks) + "[-]";
        log("demo: button clicked " + std::to_string(clicks) + " times");
    }
};

eng::GameObject& sprite(eng::Scene& scene, const char* name, const char* spriteName,
                        eng::Vec3 position, int order, eng::Color tint = eng::Color::white()) {
    eng::GameObject& o = scene.create(name);
    o.setLocalPosition(position);
    o.addComponent<eng::SpriteRenderer>(spriteName, order, tint);
    return o;
}

eng::Label& label(eng::Scene& scene, eng::GameObject& parent, const char* name, std::string text,
                  eng::Vec2 position, float fontSize) {
    eng::GameObject& o = scene.create(name, &parent);
    o.setLocalPosition({position, 0});
    auto& l = o.addComponent<eng::Label>();
    l.text = std::move(text);
    l.fontSize = fontSize;
    // The box height follows the font: size 72 gives 108.
    l.size = {1000, fontSize * 1.5f};
    return l;
}

void buildWorld(eng::Scene& scene, DemoScript& demo) {
    eng::GameObject& camera = scene.create("Main Camera");
    camera.setLocalPosition({0, 0, -10});
    camera.addComponent<eng::Camera>(5.0f, eng::Color::hex(0x5a9fe0));

    sprite(scene, "Sun", "circle", {5.5f, 2.8f, 5}, 0, eng::Color::hex(0xffe070));
    // sprite() takes no size, so the ground's is set on the renderer that call has just added.
    sprite(scene, "Ground", "square", {0, -4, 0}, 0, eng::Color::hex(0x3f9a4a))
        .getComponent<eng::SpriteRenderer>()
        ->size = {20, 2.4f};
    eng::GameObject& spinner =
        sprite(scene, "TintedSquare", "square", {0, 0.6f, 0}, 1, eng::Color::hex(0x3060ff));
    spinner.setLocalRotation(20);
    demo.spinner = &spinner;

    eng::GameObject& car = sprite(scene, "DemoCar", "demoCar", {-3.2f, -1.9f, 0}, 2);
    // As a child of the car, the emitter is placed relative to it: x -3.2 - 1.05 puts it at -4.25
    // in the scene.
    eng::GameObject& exhaust = scene.create("exhaustParticle", &car);
    exhaust.setLocalPosition({-1.05f, -0.25f, 0});
    exhaust.addComponent<eng::ParticleEmitter>(eng::particle_looks::exhaust(), 1);

    eng::GameObject& mirrored =
        sprite(scene, "DemoCarMirrored", "demoCar", {3.2f, -1.9f, 0}, 2, eng::Color::hex(0xff8080));
    // A negative x scale flips the art left to right without changing its size.
    mirrored.setLocalScale({-1, 1, 1});

    eng::GameObject& snow = scene.create("Snow");
    snow.setLocalPosition({0, 6, 0});
    eng::ParticleSettings flakes = eng::particle_looks::snow({9.5f, 0.5f});
    // Setting both ends to one value keeps a flake the same size throughout its life.
    flakes.startSize = flakes.endSize = 0.12f; // the demo's camera is close
    snow.addComponent<eng::ParticleEmitter>(flakes, 3);
}

void buildUi(eng::Scene& scene, DemoScript& demo) {
    eng::GameObject& canvas = scene.create("DemoCanvas");
    canvas.setLayer(5);
    canvas.addComponent<eng::Canvas>();

    auto& title = label(scene, canvas, "Title", "[ffd040]Axle[-] Ball <color=#60e0ff>demo</color>",
                        {0, 290}, 72);
    title.effect = eng::TextEffect::Outline;
    auto& hint =
        label(scene, canvas, "Hint", "Click the button (or Space), Esc quits", {0, 215}, 28);
    hint.effect = eng::TextEffect::Shadow;

    eng::GameObject& button = scene.create("DemoButton", &canvas);
    button.setLocalPosition({0, -250, 0});
    auto& look = button.addComponent<eng::UiSprite>();
    look.sprite = "button";
    look.size = {300, 96};
    look.color = eng::Color::hex(0xff9a30);
    auto& b = button.addComponent<eng::Button>();
    // Copied from the sprite, as is the caption's size below, so resizing the art resizes all
    // three.
    b.size = look.size;
    b.clickHandlers = {"demoClick"};
    // Replaces the 1000 by 60 box that label() derives from font size 40.
    label(scene, button, "Caption", "CLICK ME", {0, 0}, 40).size = look.size;

    demo.clicksLabel = &label(scene, canvas, "Clicks", "clicks: [ffe040]0[-]", {0, -160}, 30);
}

} // namespace

void buildDemoScene(eng::Scene& scene) {
    eng::GameObject& root = scene.create("Demo");
    auto& demo = root.addComponent<DemoScript>();
    demo.clickSound = &root.addComponent<eng::AudioSource>();
    buildWorld(scene, demo);
    buildUi(scene, demo);
}

std::vector<eng::PadBinding> demoPadBindings() {
    // Both pads name the same button, so their presses add to one count.
    return {{0, eng::Key::PadA, kButtonPath}, {1, eng::Key::PadA, kButtonPath}};
}

} // namespace game
