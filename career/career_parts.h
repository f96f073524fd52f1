#pragma once
// The career's parts of the scene: the gold displays, panels and daily-reward calendar, the
// country picker and the tournaments' screens.

#include "platform/core/math.h"

#include <string_view>

namespace eng {
class GameObject;
class Scene;
} // namespace eng

namespace game {

class Customization;

/// Where the screens show the balance, clear of the banner; the menu's, clear of its title too;
/// the result screen's, under Red's name and score, which stay in view there.
inline constexpr eng::Vec2 kGoldBarAt{490, 312};
inline constexpr eng::Vec2 kMenuGoldBarAt{352, 326};
inline constexpr eng::Vec2 kResultGoldBarAt{490, 200};
/// A balance display; its label joins the garage's balance list. With a handler the whole bar
/// is a button.
eng::GameObject& addGoldBar(eng::GameObject& parent, Customization& garage, eng::Vec2 at,
                            std::string_view handler = {});
/// Coin sprites resting at scale 0 in a frame whose point (5, -7) is the bar's coin; they pop
/// up below and left of it (around the screen's middle) and fly into it. One coin is named by
/// the prefix, several by the prefix and 1, 2, 3.
void addCoins(eng::GameObject& bar, std::string_view prefix, int count);

/// The balance displays of the menu and the result screen, the coin sprites, the three gold
/// panels and the daily-reward calendar; the calendar's daily amounts. Comes after "MainObj".
void buildGoldAndCalendar(eng::Scene& scene);
void buildCountryPicker(eng::Scene& scene); // career/country_part.cpp; after "MainObj"
/// The tournament chooser, the fixture with the panels after a tournament match, and the
/// tournaments' message panels (career/tournament_part.cpp); after "MainObj" and the match's
/// panels, before the gold panels that open over the chooser.
void buildTournaments(eng::Scene& scene);

} // namespace game
