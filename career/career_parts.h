#pragma once
// The career's parts of the scene: the country picker with the fixture stand-in.

namespace eng {
class Scene;
}

namespace game {

void buildCountryPicker(eng::Scene& scene); // career/country_part.cpp; after "MainObj"

} // namespace game
