// Drawing on SDL's offscreen driver with the software renderer: pixels are read back and
// checked where the camera and the canvas put things.

#include "platform/core/engine.h"
#include "platform/render/render.h"
#include "platform/sdl/renderer.h"
#include "platform/sdl/sprites.h"
#include "platform/sdl/text.h"
#include "platform/sdl/window.h"
#include "platform/ui/widgets.h"

#include <SDL.h>
#include <SDL_image.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include <iterator>
#include <set>
#include <sys/stat.h>
#include <thread>

namespace {

namespace fs = std::filesystem;
using eng::Color;
using eng::Vec3;

// A colour read back from the screen. near() compares channel by channel: with the default
// tolerance rgb(215,40,40) still counts as red, rgb(214,0,0) does not.
struct Rgb {
    int r, g, b;
    bool near(Rgb o, int tolerance = 40) const {
        return std::abs(r - o.r) <= tolerance && std::abs(g - o.g) <= tolerance &&
               std::abs(b - o.b) <= tolerance;
    }
};
std::ostream& operator<<(std::ostream& os, Rgb c) {
    return os << "rgb(" << c.r << "," << c.g << "," << c.b << ")";
}

constexpr Rgb kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255}, kBlack{0, 0, 0},
    kWhite{255, 255, 255};

/// A sprite folder of our own, so that the tests do not depend on the game's art.
fs::path makeTestAssets() {
    // The process id in the name keeps test programs running at the same time out of each other's
    // folder.
    fs::path dir = fs::temp_directory_path() / ("axle_render_test_" + std::to_string(getpid()));
    fs::create_directories(dir / "sprites");
    auto write = [&](const char* name, const char* text) {
        std::ofstream(dir / "sprites" / name) << text;
    };
    write("square.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100">
        <rect width="100" height="100" fill="#ffffff"/></svg>)");
    // Left half red, right half blue: shows mirroring and turning.
    write("halves.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 200 100">
        <rect width="100" height="100" fill="#ff0000"/>
        <rect x="100" width="100" height="100" fill="#0000ff"/></svg>)");
    // Left half red, right half clear: the clear part shows what is below.
    write("halfClear.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="400" height="200">
        <rect width="200" height="200" fill="#ff0000"/></svg>)");
    // The four files from here on are each read without trouble but give no usable picture:
    // nothing at all, plain words, a drawing without any size, and sizes in units that give no
    // pixels.
    write("empty.svg", "");
    write("notSvg.svg", "this is not a picture at all");
    write("noSize.svg", R"(<svg xmlns="http://www.w3.org/2000/svg"><rect/></svg>)");
    write("badSize.svg", R"(<svg width="wide" height="10mm"><rect/></svg>)");
    // Files that would hang or exhaust the game if read: a pipe, a device behind a link, a
    // huge file and a drawing of 300,000 points.
    mkfifo((dir / "sprites" / "pipe.svg").c_str(), 0600);
    fs::create_symlink("/dev/zero", dir / "sprites" / "zero.svg");
    // The temporary stream closes at the end of this statement, so its text is in the file before
    // the next line stretches it to 64 MiB. The start looks like a proper SVG with a size; the
    // length is what sets it apart.
    std::ofstream(dir / "sprites" / "huge.svg") << R"(<svg width="10" height="10">)";
    fs::resize_file(dir / "sprites" / "huge.svg", 64 << 20);
    std::ofstream complex(dir / "sprites" / "complex.svg");
    complex
        << R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10"><polygon points=")";
    // The points run 0,0 then 1,7 then 2,4 and so on, all within the 10 by 10 picture. The file is
    // therefore well formed, and only the number of points makes it costly.
    for (int i = 0; i < 300000; ++i) complex << i % 10 << ',' << (i * 7) % 10 << ' ';
    complex << R"("/></svg>)";
    return dir;
}

// The sprite folder is made once for all tests of the suite, while the engine and everything
// opened on it are new for each test. A test calls open() first, builds objects in the engine's
// scene, then draws and reads pixels back.
class Render : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { assets_ = makeTestAssets(); }
    static void TearDownTestSuite() { fs::remove_all(assets_); }

    // The window comes first, since both caches and the renderer are built on its SDL renderer,
    // and the renderer last, since it is handed both caches. With glyphAtlas false, text is drawn
    // from a texture of its own instead of the shared glyphs.
    void open(int w, int h, bool glyphAtlas = true) {
        std::string error;
        window_ = eng::Window::open({"test", w, h, false, true}, engine_.log(), error);
        ASSERT_TRUE(window_) << error;
        sprites_ = std::make_unique<eng::SpriteCache>(window_->renderer(), engine_.log(),
                                                      assets_.string());
        text_ = std::make_unique<eng::TextCache>(window_->renderer(), engine_.log(),
                                                 eng::TextCache::kDefaultFont, glyphAtlas);
        renderer_ =
            std::make_unique<eng::Renderer>(window_->renderer(), engine_, *sprites_, *text_);
    }
    // Takes things down in the reverse order of open(), so that nothing outlives what it was built
    // on. It may run twice: the glyph atlas test calls it between windows, and resetting an empty
    // pointer does nothing.
    void TearDown() override {
        renderer_.reset();
        text_.reset();
        sprites_.reset();
        window_.reset();
    }

    // The size is half the view's height in world units, so a 720 pixel high view with size 5
    // shows 10 units at 72 pixels each, and a 180 pixel high one shows them at 18. The tests'
    // pixel positions all rest on this.
    eng::Camera& camera(Vec3 at, float size, Color background = Color::black()) {
        eng::GameObject& o = engine_.scene().create("Main Camera");
        o.setLocalPosition(at);
        return o.addComponent<eng::Camera>(size, background);
    }
    // With the size left at zero the picture's own size counts, 100 picture units to a world unit:
    // "square" is 1 by 1 and "halves" 2 by 1. The name serves both as the object's name and as the
    // sprite to load.
    eng::GameObject& sprite(const char* name, Vec3 at, int order = 0, Color tint = Color::white(),
                            eng::Vec2 size = {}) {
        eng::GameObject& o = engine_.scene().create(name);
        o.setLocalPosition(at);
        o.addComponent<eng::SpriteRenderer>(name, order, tint).size = size;
        return o;
    }
    eng::GameObject& canvas() {
        eng::GameObject& o = engine_.scene().create("Canvas");
        o.addComponent<eng::Canvas>();
        return o;
    }

    void draw() { renderer_->draw(); }
    // Reads a single pixel, with y counted downwards from the top of the window. The value starts
    // at 0, so a read that fails or falls outside gives black.
    Rgb pixel(int x, int y) const {
        Uint32 p = 0;
        SDL_Rect r{x, y, 1, 1};
        SDL_RenderReadPixels(window_->renderer(), &r, SDL_PIXELFORMAT_ARGB8888, &p, 4);
        return {static_cast<int>((p >> 16) & 0xff), static_cast<int>((p >> 8) & 0xff),
                static_cast<int>(p & 0xff)};
    }

    static inline fs::path assets_;
    // Declared before the window and the caches, so it is destroyed after them: they are given its
    // log, and the renderer is given the engine itself.
    eng::Engine engine_;
    std::unique_ptr<eng::Window> window_;
    std::unique_ptr<eng::SpriteCache> sprites_;
    std::unique_ptr<eng::TextCache> text_;
    std::unique_ptr<eng::Renderer> renderer_;
};

TEST_F(Render, TintedSpriteAppearsWhereTheCameraPutsIt) {
    open(1280, 720);
    camera({10, 5, -10}, 5);                       // 72 pixels a unit
    sprite("square", {12, 4, 0}, 0, {1, 0, 0, 1}); // 2 right, 1 down of the view's centre
    draw();
    EXPECT_TRUE(pixel(640 + 144, 360 + 72).near(kRed)) << pixel(784, 432);
    // The square is 72 pixels wide, 36 to each side of its centre at (784, 432). A point 30 away
    // is therefore inside and one 40 away is outside.
    EXPECT_TRUE(pixel(784 - 30, 432 + 30).near(kRed));
    EXPECT_TRUE(pixel(784 + 40, 432).near(kBlack));
    EXPECT_TRUE(pixel(784, 432 - 40).near(kBlack));
    EXPECT_TRUE(pixel(640, 360).near(kBlack));
}

TEST_F(Render, SpriteSizeFollowsItsScaleAndItsSizeField) {
    open(1280, 720);
    camera({0, 0, -10}, 5);
    sprite("square", {-4, 0, 0}, 0, Color::white(), {3, 1}); // 216 x 72 pixels
    sprite("square", {4, 0, 0}).setLocalScale({1, 3, 1});    // 72 x 216 pixels
    draw();
    // The sprites stand 4 units from the centre, 288 pixels. Each check of 100 pixels lies inside
    // the long half side of 108, and each of 45 lies beyond the short one of 36.
    const int left = 640 - 288, right = 640 + 288;
    EXPECT_TRUE(pixel(left - 100, 360).near(kWhite));
    EXPECT_TRUE(pixel(left, 360 - 45).near(kBlack));
    EXPECT_TRUE(pixel(right, 360 - 100).near(kWhite));
    EXPECT_TRUE(pixel(right - 45, 360).near(kBlack));
}

TEST_F(Render, MirroredAndTurnedSpritesShowTheirHalvesWhereExpected) {
    open(1280, 720);
    camera({0, 0, -10}, 5);
    sprite("halves", {-5, 2, 0});                          // 2 x 1 units
    sprite("halves", {0, 2, 0}).setLocalScale({-1, 1, 1}); // mirrored
    sprite("halves", {5, 0, 0}).setLocalRotation(90);      // red half down
    eng::GameObject& parent = engine_.scene().create("MirroredParent");
    parent.setLocalScale({-1, 1, 1});
    eng::GameObject& child = sprite("halves", {0, -3, 0});
    // With false the child keeps its local position, so the parent's mirroring acts on it: it
    // stays at x = 0 but shows its halves swapped.
    child.setParent(&parent, false);
    // A turned child of an unevenly scaled parent is sheared: drawn as two triangles.
    eng::GameObject& wide = engine_.scene().create("WideParent");
    wide.setLocalScale({2, 1, 1});
    wide.setLocalPosition({-5, -2.5f, 0});
    eng::GameObject& sheared = sprite("square", {0, 0, 0}, 0, {0, 1, 0, 1});
    sheared.setParent(&wide, false);
    sheared.setLocalRotation(30);
    draw();
    EXPECT_TRUE(pixel(640 - 360, 360 + 180).near(kGreen));
    // In the square's own axes, with the stretch and the turn undone, this point lies at about
    // (0.08, -0.69). The edge is at 0.5, so the background must show.
    EXPECT_TRUE(pixel(640 - 360 + 60, 360 + 180 + 40).near(kBlack));
    // The upper sprites stand 2 units, 144 pixels, above the centre. Each half of "halves" is 1
    // unit wide, so 36 pixels to either side is the middle of a half.
    const int top = 360 - 144;
    EXPECT_TRUE(pixel(640 - 360 - 36, top).near(kRed));
    EXPECT_TRUE(pixel(640 - 360 + 36, top).near(kBlue));
    EXPECT_TRUE(pixel(640 - 36, top).near(kBlue));
    EXPECT_TRUE(pixel(640 + 36, top).near(kRed));
    // A turn of 90 degrees is anticlockwise: the left end, which is red, swings down, and the blue
    // end swings up.
    EXPECT_TRUE(pixel(640 + 360, 360 + 36).near(kRed));
    EXPECT_TRUE(pixel(640 + 360, 360 - 36).near(kBlue));
    EXPECT_TRUE(pixel(640 - 36, 360 + 216).near(kBlue)); // mirrored by its parent
    EXPECT_TRUE(pixel(640 + 36, 360 + 216).near(kRed));
}

TEST_F(Render, DrawingOrderIsSortingOrderThenFarToNearThenHierarchy) {
    struct Case {
        const char* what;
        int orderA, orderB;
        float zA, zB;
        Rgb top;
    };
    // A is always made first and red, B second and blue. The camera stands at z = -10 and looks
    // towards larger z, so z = -1 is nearer than 0 and z = 1 is farther.
    const Case cases[] = {
        {"higher order on top although made first", 2, 1, 0, 0, kRed},
        {"lower order below although made later", 0, 1, 0, 0, kBlue},
        {"same order: the nearer (smaller z) on top", 0, 0, -1, 0, kRed},
        {"same order: the farther below although made later", 0, 0, 1, 0, kBlue},
        {"same order and z: the later in the hierarchy on top", 0, 0, 0, 0, kBlue},
    };
    open(320, 180);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case builds its scene inside loadScene(), so the sprites of the case before are
        // gone and cannot cover the pixel that is read.
        engine_.loadScene([&](eng::Scene&) {
            camera({0, 0, -10}, 5);
            sprite("square", {0, 0, c.zA}, c.orderA, {1, 0, 0, 1}); // A, red, first
            sprite("square", {0, 0, c.zB}, c.orderB, {0, 0, 1, 1}); // B, blue, second
        });
        draw();
        EXPECT_TRUE(pixel(160, 90).near(c.top)) << pixel(160, 90);
    }
}

TEST_F(Render, HiddenDisabledAndInactiveSpritesAreNotDrawn) {
    open(320, 180);
    camera({0, 0, -10}, 5);
    // Four ways of not being seen, all at the same spot: not visible, component disabled, object
    // inactive, and a tint with alpha 0. If a single one were drawn, the centre would turn white.
    sprite("square", {0, 0, 0}).getComponent<eng::SpriteRenderer>()->visible = false;
    sprite("square", {0, 0, 0}).getComponent<eng::SpriteRenderer>()->setEnabled(false);
    sprite("square", {0, 0, 0}).setActive(false);
    sprite("square", {0, 0, 0}, 0, {1, 1, 1, 0});
    draw();
    EXPECT_TRUE(pixel(160, 90).near(kBlack));
}

TEST_F(Render, LetterboxAtFourByThreeHasBarsAboveAndBelow) {
    open(800, 600); // a 800 x 450 view from y = 75
    camera({0, 0, -10}, 5, Color::white());
    eng::GameObject& c = canvas();
    eng::GameObject& corner = engine_.scene().create("TopRight", &c);
    // The canvas is 1280 by 720 units with its origin in the middle. A panel of 100 by 100 centred
    // at (590, 310) therefore touches both the right edge at 640 and the top edge at 360.
    corner.setLocalPosition({640 - 50, 360 - 50, 0}); // the canvas's top right corner
    auto& panel = corner.addComponent<eng::Panel>();
    panel.size = {100, 100};
    panel.color = {0, 1, 0, 1};
    panel.showBackground = true;
    draw();
    // The view covers rows 75 to 524, so rows 73 and 527 lie just inside the bars, and rows 77 and
    // 522 below lie just inside the view.
    for (int y : {2, 40, 73, 527, 560, 597}) EXPECT_TRUE(pixel(400, y).near(kBlack)) << y;
    for (int y : {77, 300, 522}) EXPECT_TRUE(pixel(400, y).near(kWhite)) << y;
    // One canvas unit is 0.625 pixels here, which makes the panel 62.5 pixels wide with its left
    // edge at 737.5. The check 110 units from the right falls on column 732, just beside it.
    const float unit = 450.0f / 720; // pixels per canvas unit
    EXPECT_TRUE(pixel(800 - 5, 75 + 5).near(kGreen));
    EXPECT_TRUE(pixel(800 - static_cast<int>(110 * unit), 75 + 5).near(kWhite));

    eng::Letterbox box = renderer_->letterbox();
    EXPECT_FLOAT_EQ(box.y, 75);
    EXPECT_FLOAT_EQ(box.h, 450);
    eng::Vec2 topRight = box.pixelToCanvas({800, 75});
    EXPECT_NEAR(topRight.x, 640, 1e-3);
    EXPECT_NEAR(topRight.y, 360, 1e-3);
}

TEST_F(Render, LetterboxAtATallWindowHasBarsLeftAndRight) {
    eng::Letterbox box = eng::Letterbox::fit(1000, 1000); // 1000 x 563 view
    EXPECT_FLOAT_EQ(box.x, 0);
    EXPECT_FLOAT_EQ(box.w, 1000);
    // The wide window keeps its full height of 720, which allows a width of 1280. The remaining
    // 720 pixels are shared between the two sides, 360 each.
    box = eng::Letterbox::fit(2000, 720);
    EXPECT_FLOAT_EQ(box.x, 360);
    EXPECT_FLOAT_EQ(box.w, 1280);
    EXPECT_FLOAT_EQ(box.scale(), 1);
    eng::Vec2 centre = box.pixelToCanvas({1000, 360});
    EXPECT_NEAR(centre.x, 0, 1e-4);
    EXPECT_NEAR(centre.y, 0, 1e-4);
}

TEST_F(Render, LabelRunsShowTheirColours) {
    open(1280, 720);
    eng::GameObject& c = canvas();
    eng::GameObject& o = engine_.scene().create("Label", &c);
    auto& label = o.addComponent<eng::Label>();
    // Both ways of writing a colour are used, the bracketed one and the tag. The label's own
    // colour is blue, so a run whose colour was not understood would add to neither count.
    label.text = "[ff0000]MMMM[-]<color=#00ff00>MMMM</color>";
    label.fontSize = 120;
    label.color = {0, 0, 1, 1};
    draw();
    int reds[2] = {0, 0}, greens[2] = {0, 0};
    // Samples every second pixel in a band around the centred line. The two runs have the same
    // letters, so they meet at x = 640 and each colour must stay in its own half.
    for (int y = 300; y < 420; y += 2)
        for (int x = 0; x < 1280; x += 2) {
            Rgb p = pixel(x, y);
            int half = x < 640 ? 0 : 1;
            reds[half] += p.near(kRed, 30);
            greens[half] += p.near(kGreen, 30);
        }
    EXPECT_GT(reds[0], 200);
    EXPECT_GT(greens[1], 200);
    EXPECT_EQ(reds[1], 0);
    EXPECT_EQ(greens[0], 0);
}

TEST_F(Render, LabelAlignmentPutsTheTextAtTheRectEdges) {
    struct Case {
        eng::TextAlign align;
        int xMin, xMax; // where the text's ink must lie
    };
    // The label's rectangle is 800 wide and centred, so it reaches from 240 to 1040. The text must
    // lie in its left half, its middle half or its right half.
    const Case cases[] = {{eng::TextAlign::Left, 240, 640},
                          {eng::TextAlign::Center, 440, 840},
                          {eng::TextAlign::Right, 640, 1040}};
    open(1280, 720);
    for (const Case& c : cases) {
        engine_.loadScene([&](eng::Scene&) {
            eng::GameObject& o = engine_.scene().create("Label", &canvas());
            auto& label = o.addComponent<eng::Label>();
            label.text = "WWW";
            label.fontSize = 60;
            label.size = {800, 100};
            label.alignment = c.align;
        });
        draw();
        // If no ink is found these start values pass the two edge checks, but the width check then
        // sees -1 - 9999 and fails, so a missing text cannot pass.
        int inkMin = 9999, inkMax = -1;
        for (int x = 0; x < 1280; ++x)
            if (pixel(x, 360).r > 128) inkMin = std::min(inkMin, x), inkMax = std::max(inkMax, x);
        SCOPED_TRACE(static_cast<int>(c.align));
        EXPECT_GE(inkMin, c.xMin);
        EXPECT_LE(inkMax, c.xMax);
        EXPECT_GT(inkMax - inkMin, 100);
    }
}

/// Every pixel of the view.
std::vector<Uint32> screenPixels(SDL_Renderer* r, int w, int h) {
    std::vector<Uint32> out(static_cast<size_t>(w) * static_cast<size_t>(h));
    // The pitch is given in bytes, four for each pixel, so the rows follow each other in the
    // vector without gaps.
    SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_ARGB8888, out.data(), w * 4);
    return out;
}

// Text composed from the glyph atlas lands exactly where, and exactly as, the text library's
// own rendering of the whole text lands: same size, kerning, outline and blend, to the pixel.
TEST_F(Render, TextFromTheGlyphAtlasIsPixelForPixelTheRenderedText) {
    struct Case {
        const char* what;
        const char* text;
        float size, scale;
        eng::TextAlign align;
        eng::TextEffect effect;
        Color color;
        bool oldWay = false; // a glyph beyond the atlas's set: the text's own texture
    };
    using eng::TextAlign;
    using eng::TextEffect;
    // The cases differ in what decides a glyph's place and look: kerning, alignment, line breaks,
    // coloured runs, effects, fading, and scales below and above 1. The last one has letters
    // outside the atlas and must take the other path even while the atlas is on.
    const Case cases[] = {
        {"kerning", "AVATAR To Wa y. LTyr", 41, 1, TextAlign::Center, TextEffect::None,
         Color::white()},
        {"outline", "GOAL! 1:59", 64, 1, TextAlign::Left, TextEffect::Outline, {1, 0.8f, 0, 1}},
        {"shadow, faded",
         "Axle Ball (x2) {ok}",
         27,
         1,
         TextAlign::Right,
         TextEffect::Shadow,
         {0.3f, 0.6f, 1, 0.55f}},
        {"runs and lines", "[ff0000]Blue[-] 3 : 2\n<color=#00ff00>Red</color> wins", 33, 1,
         TextAlign::Center, TextEffect::Outline, Color::white()},
        {"scaled while popping", "SETTINGS", 36, 0.8f, TextAlign::Center, TextEffect::Outline,
         Color::white()},
        {"grown", "GOAL!", 44, 1.9f, TextAlign::Center, TextEffect::Outline, {1, 1, 0, 1}},
        {"beyond the set: drawn the old way", "Zo\u00eb \u00d1and\u00fa", 30, 1, TextAlign::Center,
         TextEffect::Outline, Color::white(), true},
    };
    constexpr int kW = 640, kH = 360;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Indexed by the bool below: 0 holds the picture drawn without the atlas, 1 the one drawn
        // with it.
        std::vector<Uint32> shown[2];
        for (bool atlas : {false, true}) {
            // Each round opens its own window and closes it with TearDown() at the end, so neither
            // the glyphs nor the textures of one round can serve the other.
            open(kW, kH, atlas);
            eng::Label* label = nullptr;
            engine_.loadScene([&](eng::Scene& scene) {
                camera({0, 0, -10}, 5, {0.2f, 0.3f, 0.1f, 1});
                label = &scene.create("Label", &canvas()).addComponent<eng::Label>();
                label->text = "x";
                label->fontSize = c.size;
                label->size = {1000, 300};
                label->alignment = c.align;
                label->effect = c.effect;
                label->color = c.color;
                label->effectColor = {0, 0, 0.4f, 1};
            });
            // Drawn at its resting size first, then scaled: a size that keeps changing.
            draw();
            // The scale changes between two draws while the text is still "x". The real text is
            // put in only later, so it is first drawn after the size has changed.
            label->gameObject().setLocalScale({c.scale, c.scale, 1});
            draw();
            // Waits up to a second, 500 times 2 ms, for the atlas to finish its work. The test of
            // atlas comes first in the condition, so text_->atlas() is not touched in the round
            // opened without one.
            for (int i = 0; atlas && i < 500 && !text_->atlas()->idle(); ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            label->text = c.text;
            // Counted before the new text is drawn. With the atlas, that draw must add no texture;
            // only the case with letters beyond the set may and must add one.
            const size_t textures = text_->size();
            draw();
            if (atlas) {
                EXPECT_EQ(text_->size() > textures, c.oldWay) << "textures made";
            }
            shown[atlas] = screenPixels(window_->renderer(), kW, kH);
            TearDown();
        }
        int differing = 0;
        // No tolerance here: one pixel that differs in any channel fails the case.
        for (size_t i = 0; i < shown[0].size(); ++i) differing += shown[0][i] != shown[1][i];
        EXPECT_EQ(differing, 0);
    }
}

TEST_F(Render, TextTexturesAreKeptAndEvictedOldestFirstOverBudget) {
    open(320, 180);
    ASSERT_TRUE(text_->ready());
    eng::TextCache::Rendered first = text_->get("score 0", 20);
    EXPECT_EQ(text_->get("score 0", 20).texture, first.texture); // kept
    EXPECT_NE(text_->get("score 0", 21).texture, first.texture); // another size
    EXPECT_EQ(text_->get("", 20).texture, nullptr);
    // Adds 599 more texts to the cache, each different, so none of them is answered by an earlier
    // entry.
    for (int i = 1; i < 600; ++i) text_->get("score " + std::to_string(i), 20);
    for (int f = 0; f < 5; ++f) {
        // Asking for the text in every round marks it as in use, while the "score" texts grow
        // older with each endFrame().
        text_->get("kept", 20); // drawn every frame: never evicted
        text_->endFrame();
    }
    EXPECT_LE(text_->size(), eng::TextCache::kMaxEntries);
    EXPECT_LE(text_->pixels(), eng::TextCache::kMaxPixels);
    size_t before = text_->size();
    // Had "kept" been thrown out, this request would render it anew and the count would grow by
    // one.
    text_->get("kept", 20);
    EXPECT_EQ(text_->size(), before);
}

TEST_F(Render, PanelAlphaMultipliesIntoItsChildren) {
    open(320, 180);
    eng::GameObject& c = canvas();
    eng::GameObject& group = engine_.scene().create("Group", &c);
    // The group only passes its alpha on. Its white child covers the whole canvas over black, so
    // half of 255 remains, about 128 in each channel.
    group.addComponent<eng::Panel>().color.a = 0.5f;
    eng::GameObject& child = engine_.scene().create("Child", &group);
    auto& p = child.addComponent<eng::Panel>();
    p.size = {1280, 720};
    p.showBackground = true;
    draw();
    EXPECT_TRUE(pixel(160, 90).near({128, 128, 128}, 6)) << pixel(160, 90);
}

TEST_F(Render, UiSpriteTakesItsSvgSizeAndFillAmount) {
    open(1280, 720);
    eng::GameObject& c = canvas();
    eng::GameObject& o = engine_.scene().create("Bar", &c);
    auto& s = o.addComponent<eng::UiSprite>();
    // At 1280 by 720 a canvas unit is one pixel, so the picture reaches 100 to each side of the
    // centre, and 110 is already outside.
    s.sprite = "halves"; // 200 x 100 canvas units
    draw();
    EXPECT_TRUE(pixel(640 - 50, 360).near(kRed));
    EXPECT_TRUE(pixel(640 + 50, 360).near(kBlue));
    EXPECT_TRUE(pixel(640 + 110, 360).near(kBlack));
    s.fill = eng::SpriteFill::Horizontal;
    // A quarter of 200 is 50, filled from the left: from -100 to -50 something is drawn. The check
    // at -75 is inside, and the one at -25 is in the red half but no longer filled.
    s.fillAmount = 0.25f;
    draw();
    EXPECT_TRUE(pixel(640 - 75, 360).near(kRed));
    EXPECT_TRUE(pixel(640 - 25, 360).near(kBlack));
}

TEST_F(Render, MissingAndBrokenSpritesAreReportedOnceAndDrawnAsAPlaceholder) {
    open(320, 180);
    const char* names[] = {"noSuchSprite", "empty", "notSvg", "noSize", "badSize",
                           "pipe",         "zero",  "huge",   "complex"};
    for (const char* name : names) {
        engine_.loadScene([&](eng::Scene&) {
            camera({0, 0, -10}, 5);
            sprite(name, {0, 0, 0}, 0, Color::white(), {4, 4});
        });
        // Several draws in a row, because a failed load that was not remembered would be tried and
        // reported again each time, and the count of log lines below would rise to three.
        for (int i = 0; i < 3; ++i) draw();
        SCOPED_TRACE(name);
        int lines = 0;
        for (const std::string& line : engine_.log().recent())
            lines += line.find(std::string("sprite '") + name + "'") != std::string::npos;
        EXPECT_EQ(lines, 1);
        EXPECT_TRUE(sprites_->isPlaceholder(name));
        Rgb p = pixel(160, 90);
        // The placeholder has both magenta and black in it, and the centre may fall on either.
        EXPECT_TRUE(p.near({255, 0, 255}) || p.near(kBlack)) << p;
        bool magenta = false;
        // The sprite is 4 units wide at 18 pixels each and covers columns 124 to 196, so this scan
        // stays inside it. Finding magenta proves that the placeholder is there and not just the
        // black background.
        for (int x = 130; x < 190; ++x) magenta = magenta || pixel(x, 90).near({255, 0, 255});
        EXPECT_TRUE(magenta);
    }
}

TEST_F(Render, SvgSizeComesFromWidthAndHeightElseTheViewBox) {
    struct Case {
        const char* svg;
        bool ok;
        eng::Vec2 size;
    };
    // Relative sizes such as 50% or 2em do not count, and the viewBox decides instead, by its
    // third and fourth numbers: "-10,-10,20,30" gives 20 by 30. A lone width, an empty viewBox,
    // another tag name or a tag that never closes gives no size.
    const Case cases[] = {
        {R"(<svg width="120" height="40">)", true, {120, 40}},
        {R"(<?xml version="1.0"?><!-- x --><svg xmlns="x" width='12.5px' height='8px'>)",
         true,
         {12.5f, 8}},
        {R"(<svg viewBox="0 0 300 150">)", true, {300, 150}},
        {R"(<svg viewBox="-10,-10,20,30" width="50%" height="2em">)", true, {20, 30}},
        {R"(<svg width="100">)", false, {}},
        {R"(<svgx width="1" height="1">)", false, {}},
        {R"(<svg viewBox="0 0 0 10">)", false, {}},
        {R"(<svg width="10" height="10")", false, {}},
        {"", false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.svg);
        auto size = eng::svgSize(c.svg);
        // Has to be an ASSERT: past it, a case marked ok is known to have a value, so reading
        // *size below is allowed.
        ASSERT_EQ(size.has_value(), c.ok);
        if (c.ok) {
            EXPECT_EQ(*size, c.size);
        }
    }
}

TEST_F(Render, ClearPartsShowWhatIsBelowAndOpaqueOnesHideIt) {
    open(1280, 720);
    camera({0, 0, -10}, 5, {0, 0, 1, 1}); // 72 pixels a unit, blue background
    // The square reaches from x = -6 to -4. The next sprite reaches from -8 to -4 with its clear
    // half exactly over the square, so the square can only show if that half is blended rather
    // than copied.
    sprite("square", {-5, 0, 0}, 0, Color::white(), {2, 2});
    sprite("halfClear", {-6, 0, 0}, 1, Color::white(), {4, 2}); // clear half over the square
    draw();
    EXPECT_TRUE(pixel(640 - 7 * 72, 360).near(kRed)) << "opaque half";
    EXPECT_TRUE(pixel(640 - 5 * 72, 360).near(kWhite)) << "the square through the clear half";
    EXPECT_TRUE(pixel(640 + 200, 360).near(kBlue));

    // Opaque sprites over the whole view: the background stays hidden.
    eng::GameObject& wall = sprite("square", {0, 0, 0}, 2, Color::white(), {30, 20});
    // The view is about 17.8 by 10 units and the wall 30 by 20, so even the corner pixels must be
    // white.
    draw();
    EXPECT_TRUE(pixel(10, 10).near(kWhite));
    EXPECT_TRUE(pixel(1270, 710).near(kWhite));
    // Half white over the blue background gives (128, 128, 255). If the background were still
    // treated as hidden by the wall, the blue would be missing here.
    wall.getComponent<eng::SpriteRenderer>()->color.a = 0.5f; // faded: blended again
    draw();
    EXPECT_TRUE(pixel(640 + 200, 360).near({128, 128, 255}, 6)) << pixel(840, 360);
}

TEST_F(Render, AZoomingCameraDrawsFromFewRastersAndASettledSizeGetsItsOwn) {
    open(1280, 720);
    eng::Camera& cam = camera({0, 0, -10}, 5);
    sprite("halves", {0, 0, 0}, 0, Color::white(), {8, 4});
    // Zooming out by a little every frame, as the game's camera eases: the sprite shrinks
    // from 576 to about 430 pixels wide.
    for (int f = 0; f < 120; ++f) {
        // The last of the 120 frames reaches 6.666, at which the 8 units are 8 * 720 / 13.332,
        // about 432 pixels, wide.
        cam.orthographicSize = 5 + f * 0.014f;
        draw();
        EXPECT_TRUE(pixel(640 - 100, 360).near(kRed) && pixel(640 + 100, 360).near(kBlue))
            << "frame " << f;
    }
    EXPECT_LE(sprites_->rasterCount(), 3u) << "no raster for every size on the way";
    EXPECT_LE(sprites_->bytes(), eng::SpriteCache::kBudgetBytes);
    // Held: a raster of exactly the size drawn, made in the background.
    const float w = 8 * 720 / (2 * cam.orthographicSize), h = w / 2;
    const eng::SpriteCache::Raster* r = nullptr;
    // The size now stays the same from frame to frame. The loop ends as soon as the cache hands
    // out a raster of exactly this width and gives up after 600 frames, so a raster that never
    // comes fails the checks below instead of hanging the test.
    for (int f = 0; f < 600 && !(r && r->w == eng::SpriteCache::exact(w)); ++f) {
        draw();
        r = sprites_->raster("halves", w, h);
        // Until the hold is over, frames are all that is needed. After that the raster is made in
        // the background in real time, so each frame gives it a millisecond.
        if (f > eng::SpriteCache::kHoldFrames)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->w, eng::SpriteCache::exact(w));
    EXPECT_EQ(r->h, eng::SpriteCache::exact(h));
}

TEST_F(Render, AHiddenSpriteIsReadyWhenShownAndANewSizeIsDrawnFromTheNearestMeanwhile) {
    open(1280, 720);
    eng::Camera& cam = camera({0, 0, -10}, 5);
    eng::GameObject& hidden = sprite("halves", {0, 0, 0}, 0, Color::white(), {4, 2});
    hidden.setActive(false);
    draw();
    // Goes on drawing while it waits, up to about two seconds, until the cache reports no raster
    // still being made.
    for (int f = 0; f < 2000 && sprites_->making(); ++f) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        draw();
    }
    const size_t ahead = sprites_->rasterCount();
    EXPECT_GE(ahead, 1u) << "made while hidden";
    // Shown: drawn from what was made ahead, nothing made for the frame.
    hidden.setActive(true);
    draw();
    EXPECT_TRUE(pixel(640 - 50, 360).near(kRed) && pixel(640 + 50, 360).near(kBlue));
    EXPECT_EQ(sprites_->rasterCount(), ahead);
    EXPECT_FALSE(sprites_->making());
    // A quarter bigger at once: the raster it had, scaled, until the bigger one is made.
    cam.orthographicSize = 4;
    // The sprite's width goes from 4 * 720 / 10 = 288 to 360 pixels.
    const float w = 4 * 720 / (2 * cam.orthographicSize), h = w / 2;
    draw();
    const eng::SpriteCache::Raster* r = sprites_->raster("halves", w, h);
    ASSERT_NE(r, nullptr);
    // Right after the change the cache still answers with the raster for 288 pixels, while
    // making() shows that the new one is on its way.
    EXPECT_EQ(r->w, eng::SpriteCache::exact(4 * 720 / 10.0f));
    EXPECT_TRUE(sprites_->making());
    // The old raster reaches 144 pixels to each side. Colour at 150 therefore proves that it was
    // stretched to the new size and not drawn as it was.
    EXPECT_TRUE(pixel(640 - 150, 360).near(kRed) && pixel(640 + 150, 360).near(kBlue))
        << pixel(490, 360) << " " << pixel(790, 360);
}

TEST_F(Render, APictureRasterisedInPartsMatchesItRasterisedWhole) {
    // The game's busiest picture: thousands of shapes, each part leaving out those beyond it.
    std::ifstream in(std::string(AXLE_SOURCE_DIR) + "/assets/sprites/arena1_scenery.svg");
    const std::string svg((std::istreambuf_iterator<char>(in)), {});
    ASSERT_FALSE(svg.empty());
    eng::RasterJob job;
    // The job keeps a pointer to the text, not a copy, so svg must stay alive and unchanged until
    // runNow() is done.
    job.svg = &svg;
    job.nominal = *eng::svgSize(svg);
    job.w = 1271, job.h = 203;
    eng::Rasteriser rasteriser(3);
    eng::RasterJob* jobs[] = {&job};
    rasteriser.runNow(jobs);
    ASSERT_NE(job.pixels, nullptr) << job.error;

    std::string whole = eng::svgAtSize(svg, job.nominal, job.w, job.h);
    // SDL reads straight from the string's memory, so whole must outlive src. The loader leaves
    // src open, which is why it is closed by hand on the next line.
    SDL_RWops* src = SDL_RWFromConstMem(whole.data(), static_cast<int>(whole.size()));
    SDL_Surface* loaded = IMG_LoadSizedSVG_RW(src, job.w, job.h);
    SDL_RWclose(src);
    ASSERT_NE(loaded, nullptr);
    // Converted to ARGB8888 so that a shift picks the same channel in both pictures when they are
    // compared.
    SDL_Surface* one = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    int off = 0;
    for (int y = 0; y < job.h; ++y)
        for (int x = 0; x < job.w; ++x) {
            auto at = [&](SDL_Surface* s) {
                return reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch)[x];
            };
            // The job's pixels lie row after row without padding, so y * w + x finds them. The SDL
            // surface needs its pitch, which the lambda uses.
            Uint32 a = job.pixels[static_cast<size_t>(y * job.w + x)], b = at(one);
            // Counts channels, not pixels: a pixel adds up to 4, one for each channel that is off
            // by more than 8. With 1271 * 203 = 258013 pixels, fewer than 258 such channels are
            // allowed in all.
            for (int shift = 0; shift < 32; shift += 8)
                off += std::abs(static_cast<int>((a >> shift) & 255) -
                                static_cast<int>((b >> shift) & 255)) > 8;
        }
    EXPECT_LT(off, job.w * job.h / 1000) << "at most a pixel in a thousand differs a little";
    EXPECT_FALSE(job.spans.empty());
    SDL_FreeSurface(one);
}

TEST_F(Render, ParticlesAreDrawnAtTheirEmitter) {
    open(320, 180);
    camera({0, 0, -10}, 5);
    eng::GameObject& o = engine_.scene().create("Puff");
    o.setLocalPosition({2, 0, 0});
    eng::ParticleSettings s;
    // No steady stream, only a burst of five that neither move nor die during the test, so all of
    // them stay on the emitter as one green unit square.
    s.rate = 0;
    s.burst = 5;
    s.speedMin = s.speedMax = 0;
    s.startSize = s.endSize = 1;
    s.startColor = s.endColor = {0, 1, 0, 1};
    s.lifetimeMin = s.lifetimeMax = 10;
    o.addComponent<eng::ParticleEmitter>(s);
    // Particles are made as the engine advances, not when drawing, so one frame has to pass first.
    // At 18 pixels a unit, the emitter at x = 2 is 36 pixels right of the centre.
    engine_.advanceFrames(1);
    draw();
    EXPECT_TRUE(pixel(160 + 36, 90).near(kGreen)) << pixel(196, 90);
    EXPECT_TRUE(pixel(160, 90).near(kBlack));
}

// ---- Particle simulation (no drawing) ----------------------------------------------------

std::vector<eng::Particle> runEmitter(std::uint64_t seed, eng::ParticleSettings s, int frames) {
    eng::EngineConfig config;
    config.seed = seed;
    eng::Engine engine(config);
    eng::ParticleEmitter* emitter = nullptr;
    engine.loadScene([&](eng::Scene& scene) {
        emitter = &scene.create("Emitter").addComponent<eng::ParticleEmitter>(s);
    });
    engine.advanceFrames(frames);
    // Returned by value: the engine, and the emitter with it, ends with this function, so the
    // caller needs particles of its own.
    return emitter->particles();
}

// Compares bit for bit the same run, without tolerance. Only position and velocity are looked at,
// in order, so two runs must also have made their particles in the same order.
bool same(const std::vector<eng::Particle>& a, const std::vector<eng::Particle>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].position != b[i].position || a[i].velocity != b[i].velocity) return false;
    return true;
}

TEST(RenderParticles, EveryLookRunsTheSameForTheSameSeed) {
    using namespace eng::particle_looks;
    const eng::Vec2 area{15, 8};
    const std::pair<const char*, eng::ParticleSettings> looks[] = {
        {"rain", rain(area)},           {"snow", snow(area)},        {"wind", wind(area)},
        {"lightning", lightning(area)}, {"exhaust", exhaust()},      {"sparks", sparks()},
        {"fireworks", fireworks()},     {"confetti", confetti(area)}};
    for (const auto& [name, s] : looks) {
        SCOPED_TRACE(name);
        // Two runs with seed 7 must agree, and the run with seed 8 is there to show that the seed
        // matters at all. Ten frames are enough for every look to have particles.
        auto a = runEmitter(7, s, 10), b = runEmitter(7, s, 10), c = runEmitter(8, s, 10);
        EXPECT_FALSE(a.empty());
        EXPECT_LE(static_cast<int>(a.size()), s.maxParticles);
        EXPECT_TRUE(same(a, b));
        // The seed check is made only for looks whose particles are given a speed, as velocity is
        // one of the two things same() can tell runs apart by.
        if (s.speedMax > 0) {
            EXPECT_FALSE(same(a, c));
        }
    }
}

TEST(RenderParticles, DrawFromTheVisualStreamAndLeaveTheGamesAlone) {
    eng::Engine engine;
    engine.loadScene([&](eng::Scene& scene) {
        scene.create("Rain").addComponent<eng::ParticleEmitter>(eng::particle_looks::rain({15, 8}));
    });
    engine.advanceFrames(30);
    // A fresh generator with the seed a default engine uses. If the rain had taken even one number
    // from the game's generator, the next values would no longer agree.
    eng::Random untouched(1);
    EXPECT_EQ(engine.random().next(), untouched.next()) << "the game's draws are its own";
}

TEST(RenderParticles, AnEngineNobodyDrawsMakesNone) {
    eng::EngineConfig config;
    config.drawn = false;
    eng::Engine engine(config);
    eng::ParticleEmitter* rain = nullptr;
    engine.loadScene([&](eng::Scene& scene) {
        rain = &scene.create("Rain").addComponent<eng::ParticleEmitter>(
            eng::particle_looks::rain({15, 8}));
    });
    engine.advanceFrames(30);
    // Even a direct request for ten particles makes none. The emitter still reports that it is
    // playing, so code that asks it gets the same answer whether or not anybody draws.
    rain->emit(10);
    EXPECT_TRUE(rain->isPlaying());
    EXPECT_TRUE(rain->particles().empty());
}

TEST(RenderParticles, RateBurstLifetimeAndLimit) {
    eng::ParticleSettings s;
    s.rate = 30; // one every other 1/60 s frame
    s.lifetimeMin = s.lifetimeMax = 0.5f;
    auto p = runEmitter(1, s, 60);
    // 30 a second living for 0.5 s leaves about 15. The margin allows for one more or less at the
    // frame where particles are born and die.
    EXPECT_NEAR(static_cast<double>(p.size()), 15, 1.5); // half a second's worth alive
    for (const auto& q : p) EXPECT_LT(q.age, 0.5f);

    s.rate = 0;
    s.burst = 12;
    s.lifetimeMin = s.lifetimeMax = 100;
    EXPECT_EQ(runEmitter(1, s, 10).size(), 12u);
    // 65 frames are about 1.08 s, just past the third burst, so 3 * 12 = 36 particles. Their
    // lifetime of 100 s means that none has gone by then.
    s.burstIntervalMin = s.burstIntervalMax = 0.5f;
    EXPECT_EQ(runEmitter(1, s, 65).size(), 36u); // at 0, 0.5 and 1.0 s
    // The first burst of 12 fits, and of the second only 8 more do. The limit holds back new
    // particles; the count stays at 20.
    s.maxParticles = 20;
    EXPECT_EQ(runEmitter(1, s, 65).size(), 20u);
}

TEST(RenderParticles, GravityDragAndStretchShapeTheMotion) {
    eng::ParticleSettings s;
    s.rate = 0;
    s.burst = 1;
    s.speedMin = s.speedMax = 0;
    s.gravity = {0, -10};
    s.lifetimeMin = s.lifetimeMax = 10;
    s.stretch = 0.1f;
    eng::Engine engine;
    eng::ParticleEmitter* e = nullptr;
    engine.loadScene([&](eng::Scene& scene) {
        e = &scene.create("Emitter").addComponent<eng::ParticleEmitter>(s);
    });
    // 60 frames are one second, in which gravity of 10 gives a speed of 10 and a fall of 10 / 2 =
    // 5 units. The tolerance of 0.2 covers the error of moving in steps of 1/60 s.
    engine.advanceFrames(60);
    ASSERT_EQ(e->particles().size(), 1u);
    const eng::Particle& p = e->particles()[0];
    EXPECT_NEAR(p.velocity.y, -10, 0.2);
    EXPECT_NEAR(p.position.y, -5, 0.2);
    eng::ParticleEmitter::Look look = e->look(p);
    EXPECT_NEAR(look.axis.y, -1, 1e-4); // streaks point along the motion
    // Speed 10 times stretch 0.1 adds one unit of length, half of it to each side. The 0.1 is the
    // half length the particle has without stretching.
    EXPECT_NEAR(look.halfLength, 0.1 + 0.5, 0.02);
}

TEST(RenderParticles, LocalParticlesMoveWithTheEmitterWorldOnesStay) {
    eng::ParticleSettings s;
    s.rate = 0;
    s.burst = 1;
    s.speedMin = s.speedMax = 0;
    s.lifetimeMin = s.lifetimeMax = 10;
    for (auto space : {eng::ParticleSpace::World, eng::ParticleSpace::Local}) {
        s.space = space;
        eng::Engine engine;
        eng::ParticleEmitter* e = nullptr;
        engine.loadScene([&](eng::Scene& scene) {
            e = &scene.create("Emitter").addComponent<eng::ParticleEmitter>(s);
        });
        // The particle has to be born while the emitter is still at the origin; only then does
        // moving the emitter tell the two spaces apart.
        engine.advanceFrames(1);
        e->gameObject().setLocalPosition({5, 0, 0});
        engine.advanceFrames(1);
        // look() gives the place where the particle is drawn, in world units. A local particle has
        // followed the emitter to 5, and a world one has stayed at 0.
        float x = e->look(e->particles()[0]).centre.x;
        EXPECT_NEAR(x, space == eng::ParticleSpace::Local ? 5 : 0, 1e-4);
    }
}

TEST(RenderParticles, DeactivatingDropsTheParticlesAndStopKeepsThemFlying) {
    eng::ParticleSettings s;
    s.rate = 60;
    s.lifetimeMin = s.lifetimeMax = 0.5f;
    eng::Engine engine;
    eng::ParticleEmitter* e = nullptr;
    engine.loadScene([&](eng::Scene& scene) {
        e = &scene.create("Emitter").addComponent<eng::ParticleEmitter>(s);
    });
    engine.advanceFrames(10);
    e->stop();
    size_t alive = e->particles().size();
    // One frame after stop() the particles made so far are still flying, but there may be no more
    // of them than before.
    engine.advanceFrames(1);
    EXPECT_GT(e->particles().size(), 0u);
    EXPECT_LE(e->particles().size(), alive);
    // Together with the frame above that is 41 frames, about 0.68 s, longer than the lifetime of
    // 0.5 s, so every particle made before the stop has gone.
    engine.advanceFrames(40);
    EXPECT_TRUE(e->particles().empty());
    e->play();
    engine.advanceFrames(5);
    EXPECT_FALSE(e->particles().empty());
    // No frame is advanced after this: the particles must be gone at once, not at the next update.
    e->gameObject().setActive(false);
    EXPECT_TRUE(e->particles().empty());
}

TEST(RenderCamera, ViewportMapsTheVisibleRectangle) {
    eng::Engine engine;
    eng::Camera* cam = nullptr;
    engine.loadScene([&](eng::Scene& scene) {
        eng::GameObject& o = scene.create("Main Camera");
        o.setLocalPosition({0, -1.87f, -20});
        cam = &o.addComponent<eng::Camera>(17.0f);
    });
    // The half height is 17, and at 16:9 the half width is 17 * 16 / 9 = 30.22.
    EXPECT_NEAR(cam->halfExtents().x, 30.22f, 0.01f);
    // Viewport (1, 1) is the top right corner. Its y is the camera's own -1.87 plus 17, which is
    // 15.13, and worldToViewport() has to lead back to (1, 1).
    eng::Vec2 topRight = cam->viewportToWorld({1, 1});
    EXPECT_NEAR(topRight.x, 30.22f, 0.01f);
    EXPECT_NEAR(topRight.y, 15.13f, 0.01f);
    eng::Vec2 back = cam->worldToViewport(topRight);
    EXPECT_NEAR(back.x, 1, 1e-5);
    EXPECT_NEAR(back.y, 1, 1e-5);
}

} // namespace
