#pragma once
// The career's parts of the scene: the gold displays, panels and daily-reward calendar, and
// the country picker with the fixture stand-in.

namespace eng {
class Scene;
}

namespace game {

/// The balance displays of the menu and the result screen, the coin sprites, the three gold
/// panels and the daily-reward calendar; the calendar's daily amounts. Comes after "MainObj".
void buildGoldAndCalendar(eng::Scene& scene);
void buildCountryPicker(eng::Scene& scene); // career/country_part.cpp; after "MainObj"

} // namespace game
