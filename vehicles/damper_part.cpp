// The goal dampers: a trigger box against the back wall of each goal mouth that slows the
// ball in play (areaEffector), "areaEffectorLeft" in "BluePota" and "areaEffectorRight" in
// "RedPota". The pitch builds them with the mouths, whose shape they follow.
#include "platform/core/scene.h"
#include "platform/physics/collider.h"
#include "scene/contract.h"
#include "vehicles/area_effector.h"
#include "vehicles/vehicle_parts.h"

#include <string>

namespace game {

void buildDamper(eng::GameObject& mouth, bool red, eng::Vec2 localCentre, eng::Vec2 size) {
    auto& o = mouth.scene().create(
        std::string(red ? obj::kAreaEffectorRight : obj::kAreaEffectorLeft), &mouth);
    o.setLocalPosition({localCentre, 0});
    auto& area = o.addComponent<eng::BoxCollider2D>();
    area.setSize(size);
    area.setTrigger(true);
    o.addComponent<areaEffector>();
}

} // namespace game
