#pragma once
// App: what the game asks of the application around it: quitting, rebuilding the scene,
// opening a web address, and which kind of device it is running on.

#include <functional>
#include <string>
#include <string_view>

namespace eng {
class Engine;

enum class Platform { Desktop, Android, IPhone, Editor };

class App {
  public:
    /// Hands an accepted address to the system; its outcome cannot be known (the desktop call
    /// reports success even when nothing opens the address), so it returns nothing.
    using UrlOpener = std::function<void(const std::string& url)>;

    explicit App(Engine& engine) : engine_(engine) {}

    /// Asks the front end to end the game after this frame.
    void quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    /// Rebuilds the whole scene at the end of the current frame.
    void reloadScene();

    /// Opens an https address with a proper host name; anything else is refused with a log
    /// line. True when the address was accepted and handed on.
    bool openUrl(std::string_view url);
    /// Null (the default, headless): accepted addresses are only recorded.
    void setUrlOpener(UrlOpener opener) { opener_ = std::move(opener); }
    /// The last accepted address, empty if none.
    const std::string& lastOpenedUrl() const { return lastOpenedUrl_; }

    Platform platform() const { return platform_; }
    void setPlatform(Platform platform) { platform_ = platform; }

  private:
    Engine& engine_;
    UrlOpener opener_;
    std::string lastOpenedUrl_;
    Platform platform_ = Platform::Desktop;
    bool quitRequested_ = false;
};

} // namespace eng
