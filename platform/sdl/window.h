#pragma once
// The game's SDL window and its renderer. On a display: a resizable window (F11 toggles
// fullscreen) with an accelerated, vsynced renderer where there is one. Offscreen (headless
// screenshots, tests): SDL's offscreen video driver and the software renderer.

#include <memory>
#include <string>

struct SDL_Window;
struct SDL_Renderer;
union SDL_Event;

namespace eng {

class Log;

struct WindowConfig {
    std::string title = "Axle Ball";
    int width = 1280, height = 720;
    bool fullscreen = false;
    bool offscreen = false;
};

class Window {
  public:
    /// Opens the window, or returns null and says why in error.
    static std::unique_ptr<Window> open(const WindowConfig& config, Log& log, std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    SDL_Window* sdlWindow() const { return window_; }
    SDL_Renderer* renderer() const { return renderer_; }
    bool vsync() const { return vsync_; }
    bool fullscreen() const { return fullscreen_; }
    void setFullscreen(bool on);

    /// What a window event meant for the game.
    enum class Change { None, Resized, FocusLost, Closed };
    /// Handles window events and F11; other events are left for the input mapping.
    Change handle(const SDL_Event& event);

    /// Size of the renderer's output in pixels.
    int pixelWidth() const;
    int pixelHeight() const;
    /// Output pixels per window coordinate (above 1 on high-density screens).
    float pixelRatio() const;

  private:
    Window() = default;

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    bool vsync_ = false;
    bool fullscreen_ = false;
    bool videoStarted_ = false;
};

} // namespace eng
