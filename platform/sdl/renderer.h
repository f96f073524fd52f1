#pragma once
// Draws a frame of the scene with an SDL_Renderer: black bars, then inside the letterboxed
// 16:9 view the camera's background, the world's sprites and particles in sorting order,
// and on top every canvas's widgets in hierarchy order.

#include "platform/core/math.h"
#include "platform/ui/letterbox.h"

#include <string>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Vertex;

namespace eng {

class Engine;
class Camera;
class SpriteCache;
class TextCache;
class SpriteRenderer;
class ParticleEmitter;
class Widget;
class Panel;
class UiSprite;
class Label;

class Renderer {
  public:
    Renderer(SDL_Renderer* renderer, Engine& engine, SpriteCache& sprites, TextCache& text);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    /// Draws the whole frame into the renderer's output (not presented).
    void draw();
    /// Where the game view was last drawn in the output.
    const Letterbox& letterbox() const { return box_; }
    /// The camera drawn: the first active and enabled one in hierarchy order, or null.
    Camera* findCamera() const;

  private:
    struct WorldItem {
        int order;
        float z;
        size_t index;
        SpriteRenderer* sprite;
        ParticleEmitter* emitter;
    };
    void drawWorld(const Camera& camera);
    void collectWorld();
    void drawSprite(const SpriteRenderer& s);
    void drawParticles(const ParticleEmitter& e);
    void drawWidget(Widget& w);
    void drawPanel(const Panel& p);
    void drawUiSprite(const UiSprite& s);
    void drawLabel(const Label& l);
    /// A sprite stretched over four view points: its top left, top right, bottom right and
    /// bottom left corners.
    void drawQuad(const std::string& sprite, const Vec2 (&corners)[4], Color tint);
    SDL_Texture* circleTexture();
    Vec2 worldToView(Vec2 world) const;

    SDL_Renderer* sdl_;
    Engine& engine_;
    SpriteCache& sprites_;
    TextCache& text_;
    Letterbox box_;
    Vec2 cameraPos_;
    float pixelsPerUnit_ = 1;
    std::vector<WorldItem> items_;
    std::vector<Widget*> widgets_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    SDL_Texture* circle_ = nullptr;
};

/// Saves what the renderer's output shows now as a PNG; on failure says why in error.
bool saveScreenshot(SDL_Renderer* renderer, const std::string& path, std::string& error);

} // namespace eng
