// The scene contract: every name of scene/contract.h resolves in the scene the game plays, and
// building that scene, starting it up and starting a match log no missing object, widget or
// label. The names are read from the header itself, so that a name added there is checked
// without being listed again here.

#include "match/main_script.h"
#include "match/quick_start.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/ui/ui.h"
#include "platform/ui/widgets.h"
#include "scene/contract.h"
#include "scene/game_scene.h"
#include "tests/field/sound_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct ContractName {
    std::string group; // the innermost namespace: layer, tag, obj, sprites, handler, routine
    std::string constant;
    std::string value; // the string, or the number of a layer
};

/// Every constant of the contract header with the namespace it is declared in.
std::vector<ContractName> readContract() {
    std::ifstream in(fs::path(AXLE_SOURCE_DIR) / "scene" / "contract.h");
    std::stringstream text;
    text << in.rdbuf();
    const std::string s = text.str();
    const std::regex token(R"re(namespace\s+(\w+)\s*\{|\}\s*//\s*namespace|)re"
                           R"re(inline\s+constexpr\s+[\w:]+\s+(k\w+)\s*=\s*)re"
                           R"re((?:"([^"]*)"|(-?\d+))\s*;)re");
    std::vector<std::string> open;
    std::vector<ContractName> names;
    for (auto it = std::sregex_iterator(s.begin(), s.end(), token); it != std::sregex_iterator();
         ++it) {
        const std::smatch& m = *it;
        if (m[1].matched)
            open.push_back(m[1]);
        else if (m[2].matched)
            names.push_back({open.empty() ? "" : open.back(), m[2], m[3].matched ? m[3] : m[4]});
        else if (!open.empty())
            open.pop_back();
    }
    return names;
}

/// Calls f on every object of the scene, inactive ones included.
void forEachObject(const eng::Scene& scene, const std::function<void(const eng::GameObject&)>& f) {
    std::function<void(const eng::GameObject&)> visit = [&](const eng::GameObject& o) {
        f(o);
        for (size_t i = 0; i < o.childCount(); ++i) visit(*o.child(i));
    };
    for (size_t i = 0; i < scene.rootCount(); ++i) visit(*scene.root(i));
}

/// The game's scene, started up and then with a two-player match under way, remembering what
/// it was made of at both moments and every log line on the way.
struct PlayedScene {
    std::shared_ptr<eng::NullAudioDevice> device = std::make_shared<eng::NullAudioDevice>();
    eng::Engine e{soundtest::recordingConfig(device)};
    std::set<std::string> names, tags;
    std::set<int> layers;
    std::vector<std::string> log;

    PlayedScene() {
        game::prepareGame(e);
        e.loadScene(game::buildGameScene);
        auto* m = e.scene().find(game::obj::kMainObj)->getComponent<game::MainScript>();
        for (int i = 0; i < 30 && !m->startUpDone(); ++i) e.advanceFrames(1);
        EXPECT_TRUE(m->startUpDone());
        look();
        EXPECT_TRUE(game::quickStart(e, "2p"));
        e.advanceSeconds(2); // past the kick-off: the ball is live
        look();
        log.assign(e.log().recent().begin(), e.log().recent().end());
    }

    void look() {
        forEachObject(e.scene(), [&](const eng::GameObject& o) {
            names.insert(o.name());
            tags.insert(o.tag());
            layers.insert(o.layer());
        });
    }
};

PlayedScene& played() {
    static PlayedScene scene;
    return scene;
}

TEST(SceneContract, TheHeaderHasNamesInEveryGroup) {
    std::set<std::string> groups;
    for (const ContractName& n : readContract()) groups.insert(n.group);
    EXPECT_EQ(groups,
              (std::set<std::string>{"layer", "tag", "obj", "sprites", "handler", "routine"}));
}

TEST(SceneContract, EveryNameResolvesInTheGameScene) {
    PlayedScene& s = played();
    for (const ContractName& n : readContract()) {
        SCOPED_TRACE(n.group + "::" + n.constant + " = " + n.value);
        if (n.group == "layer") {
            EXPECT_TRUE(s.layers.contains(std::stoi(n.value))) << "no object on the layer";
        } else if (n.group == "tag") {
            EXPECT_TRUE(s.tags.contains(n.value)) << "no object with the tag";
        } else if (n.group == "obj") {
            // A template name is followed by the model number, a numbered set by its first
            // number.
            EXPECT_TRUE(s.names.contains(n.value) || s.names.contains(n.value + "0") ||
                        s.names.contains(n.value + "1"))
                << "no object of that name";
        } else if (n.group == "sprites") {
            EXPECT_TRUE(
                fs::exists(fs::path(AXLE_SOURCE_DIR) / "assets" / "sprites" / (n.value + ".svg")))
                << "no such sprite";
        } else if (n.group == "handler") {
            EXPECT_TRUE(s.e.ui().hasHandler(n.value) || s.e.ui().hasHandler(n.value + "1"))
                << "no handler registered";
        } else {
            // Routines are started by name on another script; nothing in the scene to find.
            EXPECT_EQ(n.group, "routine") << "a group the test does not know";
        }
    }
}

TEST(SceneContract, EveryButtonCallsRegisteredHandlers) {
    PlayedScene& s = played();
    int buttons = 0;
    forEachObject(s.e.scene(), [&](const eng::GameObject& o) {
        const auto* b = o.getComponent<eng::Button>();
        if (!b) return;
        ++buttons;
        for (const auto* list : {&b->pressHandlers, &b->releaseHandlers, &b->clickHandlers})
            for (const std::string& h : *list)
                EXPECT_TRUE(s.e.ui().hasHandler(h)) << o.name() << " calls " << h;
    });
    EXPECT_GT(buttons, 30);
}

TEST(SceneContract, BuildingStartingAndPlayingFindEveryObjectWidgetAndLabel) {
    // The forms of the game's complaints about a missing piece of the scene.
    const std::regex missing(R"(\bno (MainScript|widget|label|toggle sprite|sound source|)"
                             R"(control layouts?|goal mouth|ball|adsManager|arena|spawn point|)"
                             R"(handler named)\b|is missing|has no |needs \d+ clouds)");
    for (const std::string& line : played().log)
        EXPECT_FALSE(std::regex_search(line, missing)) << line;
}

} // namespace
