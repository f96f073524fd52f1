#pragma once
// Until the garage's screens are built, a mode's start passes straight through them: each of
// the four garage handlers the menu calls that nobody has registered is given a pass-through,
// so that a mode button still leads to a match. The garage's own handlers, registered by its
// script on "MainObj", take their places (they are registered before or after these, and
// replace them).

namespace game {

class MainMenuScript;
class MainScript;

void registerGaragePassThrough(MainMenuScript& menu, MainScript& m);

} // namespace game
