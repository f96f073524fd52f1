/*
 * Walks from a component through its object and scene to the engine's ads service.
 */
#include "ads/ad_placements.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"

namespace game {

eng::AdsService& adsService(const eng::Component& from) {
    return from.gameObject().scene().engine().ads();
}

} // namespace game
