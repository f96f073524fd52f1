/*
 * Opens an SDL window with its renderer, picks out the events that concern the window, and reports
 * output sizes in pixels. Opening goes through hints, video subsystem, window and renderer in that
 * order, and each stage leaves its handle or flag in the Window, so the destructor can undo just
 * the stages reached when a later one fails. The fullscreen state is remembered here, and the F11
 * toggle works from that flag.
 */
#include "platform/sdl/window.h"

#include "platform/core/log.h"

#include <SDL.h>

namespace eng {

namespace {

// Must run before SDL_InitSubSystem: the video driver hint is read when video starts.
void setHints(bool offscreen) {
    if (offscreen) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
        // Without this the offscreen driver emulates a framebuffer through a GL-less path
        // that makes every present and the start-up several times slower.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }
    // The game decides when the screen may sleep (Time::keepScreenAwake).
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    // Fingers and the mouse are mapped separately; no synthetic copies of either.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
}

SDL_Renderer* createRenderer(SDL_Window* window, bool offscreen) {
    if (offscreen) return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    SDL_Renderer* r =
        SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    // Null only if the software renderer fails too.
    return r ? r : SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

} // namespace

std::unique_ptr<Window> Window::open(const WindowConfig& config, Log& log, std::string& error) {
    setHints(config.offscreen);
    // The private constructor rules out make_unique. Each early return below destroys w and so
    // releases what it already holds.
    std::unique_ptr<Window> w(new Window);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("cannot start SDL video: ") + SDL_GetError();
        return nullptr;
    }
    // SDL counts subsystem starts, so the destructor may quit video only after a successful start.
    w->videoStarted_ = true;
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (config.fullscreen && !config.offscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    w->window_ = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                  SDL_WINDOWPOS_CENTERED, config.width, config.height, flags);
    if (!w->window_) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    w->fullscreen_ = (flags & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    w->renderer_ = createRenderer(w->window_, config.offscreen);
    if (!w->renderer_) {
        error = std::string("cannot create a renderer: ") + SDL_GetError();
        return nullptr;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(w->renderer_, &info);
    // Asked of the renderer itself, since the software fallback is created without requesting
    // vsync.
    w->vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    log.line(std::string("window: ") + SDL_GetCurrentVideoDriver() + " video, " + info.name +
             " renderer, " + std::to_string(w->pixelWidth()) + "x" +
             std::to_string(w->pixelHeight()) + (w->vsync_ ? ", vsync" : ""));
    return w;
}

Window::~Window() {
    // The renderer draws to the window and both need video, so they go in reverse order of
    // creation.
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Window::setFullscreen(bool on) {
    // A failed switch leaves the flag alone, so the next F11 tries the same change again.
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0)
        fullscreen_ = on;
}

Window::Change Window::handle(const SDL_Event& event) {
    if (event.type == SDL_QUIT) return Change::Closed;
    // Repeats are skipped, or holding F11 would keep flipping the mode.
    if (event.type == SDL_KEYDOWN && event.key.keysym.scancode == SDL_SCANCODE_F11 &&
        !event.key.repeat) {
        setFullscreen(!fullscreen_);
        return Change::Resized;
    }
    if (event.type != SDL_WINDOWEVENT) return Change::None;
    switch (event.window.event) {
    // Sent for size changes made by the program as well as by the user.
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        return Change::Resized;
    case SDL_WINDOWEVENT_FOCUS_LOST:
    case SDL_WINDOWEVENT_MINIMIZED:
        return Change::FocusLost;
    case SDL_WINDOWEVENT_CLOSE:
        return Change::Closed;
    default:
        return Change::None;
    }
}

int Window::pixelWidth() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return w;
}

int Window::pixelHeight() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return h;
}

float Window::pixelRatio() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    // A 1280-wide window with 2560 output pixels gives 2; a zero width gives 1 instead of dividing
    // by zero.
    return w > 0 ? static_cast<float>(pixelWidth()) / static_cast<float>(w) : 1.0f;
}

} // namespace eng
