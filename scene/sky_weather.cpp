// Placeholder: being written.
#include "match/main_script.h"
#include "platform/scene.h"
#include "scene/match_scene.h"

namespace game {

void buildSkyAndWeather(eng::Scene&) {}

// Appends the children of "Maps" to mapList in child order and takes Kale_1 and Kale_2 from entry
// 0 alone; without a "Maps" object m stays untouched.
void wireArenaReferences(eng::Scene& scene, MainScript& m) {
    if (eng::GameObject* maps = scene.find("Maps")) {
        for (size_t i = 0; i < maps->childCount(); ++i) m.mapList.push_back(maps->child(i));
        if (!m.mapList.empty()) {
            m.Kale_1 = m.mapList[0]->findChild("Kale_1");
            m.Kale_2 = m.mapList[0]->findChild("Kale_2");
        }
    }
}

} // namespace game
