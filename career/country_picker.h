#pragma once
// CountryPicker: the country the person plays a tournament for. The panel of flag buttons
// ("countrypickPanel") opens after a tournament's entry; a flag pressed stores its code, draws
// three different opponents among the first 16 countries (never the person's own) and opens
// the tournament's fixture. The codes are scene data on the controller (`countriesIOC`): a code
// names both the flag button and its sprite. The match controller holds one and keeps the
// operation names as forwards.

#include "platform/core/ref.h"

#include <array>
#include <string>
#include <string_view>

namespace eng {
class GameObject;
}

namespace game {

class MainScript;

class CountryPicker {
  public:
    static constexpr float kFade = 0.3f;
    /// The opponents are drawn from the first this many countries.
    static constexpr int kOpponentPool = 16;
    /// A flag button calls this handler followed by its code.
    static constexpr std::string_view kPickHandlerPrefix = "pickCountry:";

    /// Without a controller every operation does nothing (one that has not woken yet).
    CountryPicker() = default;
    explicit CountryPicker(MainScript& m);
    CountryPicker(const CountryPicker&) = delete;
    CountryPicker& operator=(const CountryPicker&) = delete;
    CountryPicker& operator=(CountryPicker&&) = default;

    /// Registers a handler per flag ("pickCountry:" and the code), the panel's handlers and its
    /// back-key row, tied to the controller.
    void registerHandlers();

    void chooseCountryOpen();
    void chooseCountryClose();
    /// Chooses the country named by the flag button c_ioc.
    void pickCountry(const eng::GameObject* c_ioc);

  private:
    void drawOpponents();
    eng::GameObject* child(std::string_view name) const;
    void show(eng::GameObject* panel);
    void hide(eng::GameObject* panel);

    MainScript* m_ = nullptr;
    eng::Ref<eng::GameObject> countrypickPanel;
};

} // namespace game
