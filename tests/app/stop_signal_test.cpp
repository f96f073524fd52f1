#include "platform/sdl/frontend.h"
#include "scene/game_scene.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <string>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

// Ctrl-C and SIGTERM stop a headless run that keeps playing after its screenshot, at once,
// with the shell's codes for them.
TEST(StopSignals, EndTheRunWithinAFrame) {
    for (int signal : {SIGINT, SIGTERM}) {
        SCOPED_TRACE(signal);
        fs::path shot = fs::temp_directory_path() / ("axle_signal_" + std::to_string(getpid()) +
                                                     "_" + std::to_string(signal) + ".png");
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            eng::FrontendConfig config;
            config.headless = true;
            config.keepRunning = true;
            config.assetsDir = std::string(AXLE_SOURCE_DIR) + "/assets";
            config.screenshots.push_back({shot.string(), 0.05});
            _exit(eng::runFrontend(config, game::prepareGame, game::buildGameScene));
        }
        // Once the screenshot is there, the run is past the point where signals were lost.
        for (int i = 0; i < 200 && !fs::exists(shot); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        EXPECT_TRUE(fs::exists(shot));
        kill(child, signal);
        int status = 0;
        pid_t done = 0;
        for (int i = 0; i < 100 && done == 0; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            done = waitpid(child, &status, WNOHANG);
        }
        if (done == 0) {
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            ADD_FAILURE() << "still running 2 s after the signal";
        } else {
            ASSERT_TRUE(WIFEXITED(status));
            EXPECT_EQ(WEXITSTATUS(status), 128 + signal);
        }
        fs::remove(shot);
    }
}
