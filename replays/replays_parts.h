#pragma once
// The builders of the goal replay's parts of the scene.

namespace eng {
class Scene;
}

namespace game {

/// "ReplayDirector" and its "ReplayPanel": the recorder and player of the goal replay, the
/// "REPLAY" tag and the full-screen touch area that skips it. After "MainObj" and the
/// controls, so that its panel lies over everything a match shows.
void buildReplays(eng::Scene& scene);

} // namespace game
