// MainScript: arena, weather and sky. For now only the sky is applied: the camera's background
// colour, the spotlights' sprite and the one sky object of the chosen sky.

#include "match/main_script.h"

#include "platform/render.h"

#include <array>

namespace game {

namespace {

struct SkyLook {
    eng::Color background;
    std::string MainScript::*spotlight;
};

// Day, sunset, night.
const std::array<SkyLook, 3> kSkies = {{
    {{0.5882353f, 0.92941177f, 1, 0.019607844f}, &MainScript::spotSpriteGunduz},
    {{1, 0.47843137f, 0.34117648f, 0.019607844f}, &MainScript::spotSpriteGunBatimi},
    {{0.12941177f, 0.2f, 0.37254903f, 0.019607844f}, &MainScript::spotSpriteGece},
}};

} // namespace

void MainScript::setSky(int skyID) {
    if (skyID >= 0 && skyID < static_cast<int>(kSkies.size())) {
        const SkyLook& sky = kSkies[static_cast<size_t>(skyID)];
        eng::GameObject* cam = find("Main Camera");
        if (auto* camera = cam ? cam->getComponent<eng::Camera>() : nullptr)
            camera->backgroundColor = sky.background;
        for (auto& spot : spotlightMainList)
            if (auto* sprite = spot ? spot->getComponent<eng::SpriteRenderer>() : nullptr)
                sprite->sprite = this->*sky.spotlight;
    }
    for (size_t j = 0; j < skyObjs.size(); ++j)
        if (skyObjs[j]) skyObjs[j]->setActive(static_cast<int>(j) == skyID);
}

} // namespace game
