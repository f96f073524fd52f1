#pragma once
// Settings: the five switches of the settings panel (music, sound effects, replays, one- or
// two-button controls, endless mode) and the panel's In / Out. A switch flips its stored value,
// tweens its marker to the new look and applies the setting at once: the music and effect
// sources are switched on or off, the controller's flags are set. At launch the controller has
// the stored values applied while the panel is still active, so that the markers are found.
// The match controller holds one and keeps the switches' and the panel's names as forwards.

#include <string_view>

namespace game {

class MainScript;

class Settings {
  public:
    enum class Switch { Music, Effects, Replays, TwoButtons, Endless };
    static constexpr float kMarkerTween = 0.1f;
    static constexpr float kPanelFade = 0.1f;

    /// Without a controller every operation does nothing (one that has not woken yet).
    Settings() = default;
    explicit Settings(MainScript& m) : m_(&m) {}
    Settings(const Settings&) = delete;
    Settings& operator=(const Settings&) = delete;
    Settings& operator=(Settings&&) = default;

    /// Registers the panel's button handlers and its back-key row, tied to the controller.
    void registerHandlers();
    /// The launch: applies every stored value; the markers of the settings that are off are
    /// hidden at once, the endless marker is tweened.
    void applyStored();
    /// Flips the switch's stored value, its marker and the setting.
    void toggle(Switch s);
    /// True when the stored value shows the marker (music, effects and two buttons at 0,
    /// replays at exactly 1, endless at any non-zero value).
    static bool markerShown(Switch s, int stored);

    void settingsMenuIn();
    void settingsMenuOut();

  private:
    void apply(Switch s, bool shown);
    void enableSource(std::string_view name, bool on);
    void tweenMarker(Switch s, bool shown);
    void hideMarkerAtOnce(Switch s);
    void takesTouches(bool on);

    MainScript* m_ = nullptr;
};

} // namespace game
