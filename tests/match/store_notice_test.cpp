/*
 * Starts the whole game on three kinds of preference path and reads the StoreNotice label by its
 * alpha and text. Each row prepares its path, builds a separate engine and scene, and looks at the
 * label after 1 s and, where a notice is expected, again after 8 s.
 */
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/store/prefs.h"
#include "platform/ui/widgets.h"
#include "scene/game_scene.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

namespace fs = std::filesystem;

// A damaged store set aside, or a store that cannot be written, is told in the window for a
// few seconds once; a good store shows nothing.
TEST(StoreNotice, ShownInTheWindowWhenTheStoreHadTrouble) {
    // The process id keeps test processes running at the same time out of each other's directory.
    fs::path dir = fs::temp_directory_path() / ("axle_notice_" + std::to_string(getpid()));
    fs::create_directories(dir);
    struct Case {
        const char* what;
        std::string path;
        void (*prepare)(const std::string& path);
        const char* startsWith; // null: no notice
    } cases[] = {
        {"good", (dir / "good.sqlite3").string(), [](const std::string&) {}, nullptr},
        {"damaged", (dir / "bad.sqlite3").string(),
         [](const std::string& p) { std::ofstream(p) << "this is not a store at all, not at all"; },
         "Saved settings were damaged"},
        {"cannot be used", dir.string(), [](const std::string&) {}, "Settings cannot be saved"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Must run before the engine is built, so the damaged file is already on disk when the
        // store is opened.
        c.prepare(c.path);
        eng::EngineConfig config;
        config.prefsPath = c.path;
        eng::Engine e(config);
        game::prepareGame(e);
        e.loadScene(game::buildGameScene);
        e.advanceSeconds(1);
        eng::GameObject* o = e.scene().findRoot("Canvas")->findChild("StoreNotice");
        ASSERT_NE(o, nullptr);
        auto* label = o->getComponent<eng::Label>();
        // The label exists even with a good store; only its alpha tells whether a notice is
        // showing.
        if (!c.startsWith) {
            EXPECT_FLOAT_EQ(label->alpha(), 0);
            continue;
        }
        EXPECT_FLOAT_EQ(label->alpha(), 1);
        EXPECT_TRUE(label->text.starts_with(c.startsWith)) << label->text;
        e.advanceSeconds(7);
        EXPECT_FLOAT_EQ(label->alpha(), 0);
    }
    fs::remove_all(dir);
}
