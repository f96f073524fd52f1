#pragma once
// The builders of the advertising parts of the scene.

namespace eng {
class Scene;
}

namespace game {

/// The two advert scripts on "MainObj" (built before), the house ads' banner and video
/// overlay, and the cross-promotion panel, drawn over everything else.
void buildAds(eng::Scene& scene);

} // namespace game
