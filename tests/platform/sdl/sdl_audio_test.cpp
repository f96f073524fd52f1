/*
 * Checks the SDL audio device against SDL's dummy driver, then against a driver name that cannot
 * open, where voices must still start and end.
 */
#include "platform/core/log.h"
#include "platform/sdl/sdl_audio.h"
#include "tests/platform/audio/audio_probe.h"

#include <SDL.h>
#include <gtest/gtest.h>

using namespace eng;

TEST(SdlAudio, DeviceOpensTheDummyDriver) {
    SdlAudioDevice dev("dummy");
    ASSERT_TRUE(dev.isOpen()) << dev.describe();
    EXPECT_NE(dev.describe().find("dummy"), std::string::npos);
    VoiceId v = dev.start(probe::shared(probe::sine(441, 1)), {.loop = true});
    EXPECT_TRUE(dev.isVoicePlaying(v));
    dev.stopVoice(v);
    EXPECT_FALSE(dev.isVoicePlaying(v));
}

TEST(SdlAudio, DeviceFallsBackToSilenceWhenItCannotOpen) {
    // SDL picks its driver when audio starts, so a bad name proves nothing once audio is running.
    if (SDL_WasInit(SDL_INIT_AUDIO)) GTEST_SKIP() << "SDL audio already running in this process";
    SdlAudioDevice dev("no-such-driver");
    EXPECT_FALSE(dev.isOpen());
    Log log;
    dev.setLog(&log);
    EXPECT_TRUE(log.contains("SDL audio unavailable")) << dev.describe();
    VoiceId v = dev.start(probe::shared(probe::sine(441, 0.1f)), {});
    EXPECT_TRUE(dev.isVoicePlaying(v));
    // 0.2 runs past the 0.1 sine, which does not loop.
    dev.update(0.2);
    EXPECT_FALSE(dev.isVoicePlaying(v)) << "frames move the voices on in silence";
}
