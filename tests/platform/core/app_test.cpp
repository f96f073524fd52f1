#include "platform/core/app.h"
#include "platform/core/engine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace eng;

TEST(App, OpensOnlySaneHttpsAddresses) {
    const std::string accepted[] = {
        "https://example.com",
        "https://www.example.com/path/page.html?q=1&r=two#part",
        "https://shop.example.co.uk:8443/item",
        "HTTPS://Example.COM/",
        "https://my-game.example.org/%E2%9A%BD",
    };
    const std::string refused[] = {
        "",
        "garbage",
        "http://example.com",
        "file:///etc/passwd",
        "javascript:alert(1)",
        "ftp://example.com",
        "https:",
        "https://",
        "https:///path",
        " https://example.com",
        "https://example.com/a b",
        "https://example.com/\nsecond line",
        std::string("https://example.com/\0tail", 25),
        "https://ex\\ample.com",
        "https://example.com/\"quoted\"",
        "https://user:pass@example.com",
        "https://example.com@evil.example",
        "https://localhost/",
        "https://1.2.3.4/",
        "https://[::1]/",
        "https://example..com",
        "https://.example.com",
        "https://example.com.",
        "https://-bad.example.com",
        "https://bad-.example.com",
        "https://under_score.example.com",
        "https://ex\xC3\xA4mple.com",
        "https://" + std::string(64, 'a') + ".com",
        "https://example.com:",
        "https://example.com:0",
        "https://example.com:65536",
        "https://example.com:-1",
        "https://example.com:80x",
        "https://example.com/" + std::string(3000, 'p'),
    };
    Engine engine;
    App& app = engine.app();
    std::vector<std::string> opened;
    app.setUrlOpener([&](const std::string& url) { opened.push_back(url); });
    for (const std::string& url : accepted) {
        EXPECT_TRUE(app.openUrl(url)) << url;
        EXPECT_EQ(app.lastOpenedUrl(), url);
    }
    EXPECT_EQ(opened, std::vector<std::string>(std::begin(accepted), std::end(accepted)));

    for (const std::string& url : refused) {
        engine.log().clearRecent();
        EXPECT_FALSE(app.openUrl(url)) << url;
        EXPECT_TRUE(engine.log().contains("refused to open")) << url;
    }
    EXPECT_EQ(opened.size(), std::size(accepted)) << "a refused address never reaches the opener";
    EXPECT_EQ(app.lastOpenedUrl(), accepted[std::size(accepted) - 1]);
}

TEST(App, WithoutOpenerAcceptedAddressesAreRecorded) {
    Engine engine;
    EXPECT_EQ(engine.app().lastOpenedUrl(), "");
    EXPECT_TRUE(engine.app().openUrl("https://example.com/store"));
    EXPECT_EQ(engine.app().lastOpenedUrl(), "https://example.com/store");
}

TEST(App, QuitIsARequest) {
    Engine engine;
    EXPECT_FALSE(engine.app().quitRequested());
    engine.app().quit();
    EXPECT_TRUE(engine.app().quitRequested());
    engine.advanceFrames(1);
    EXPECT_TRUE(engine.app().quitRequested()) << "the front end reads it after the frame";
}

TEST(App, ReloadRebuildsTheSceneAtFrameEnd) {
    Engine engine;
    int builds = 0;
    engine.loadScene([&](Scene& s) {
        ++builds;
        s.create("Thing");
    });
    ASSERT_EQ(builds, 1);
    engine.advanceFrames(2);
    EXPECT_EQ(builds, 1);
    engine.app().reloadScene();
    EXPECT_EQ(builds, 1) << "nothing is rebuilt in the middle of a frame";
    engine.advanceFrames(1);
    EXPECT_EQ(builds, 2);
    engine.advanceFrames(3);
    EXPECT_EQ(builds, 2);
}

TEST(App, PlatformIsASetting) {
    Engine engine;
    EXPECT_EQ(engine.app().platform(), Platform::Desktop);
    for (Platform p : {Platform::Android, Platform::IPhone, Platform::Editor, Platform::Desktop}) {
        engine.app().setPlatform(p);
        EXPECT_EQ(engine.app().platform(), p);
    }
}
