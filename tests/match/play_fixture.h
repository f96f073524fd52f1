#pragma once
// A match in play on the whole scene: started as the menu starts it, run until the ball is
// live and released at the kick-off, with helpers to put the ball into a trigger area and to
// read the panels the match shows.

#include "match/quick_start.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/physics/rigidbody.h"
#include "platform/ui/widgets.h"
#include "tests/match/match_fixture.h"

#include <string>
#include <string_view>

namespace matchtest {

struct PlayScene : MatchScene {
    /// Seconds from the mode's entry until the ball is live and released at the kick-off.
    static constexpr double kKickOff = 1.7;

    explicit PlayScene(std::string_view mode = "1p",
                       const std::function<void(eng::Prefs&)>& seed = {})
        : MatchScene(seed) {
        startUp();
        EXPECT_TRUE(game::quickStart(e, mode));
        e.advanceSeconds(kKickOff);
        device->clearPlays();
        e.log().clearRecent();
    }

    eng::GameObject& ball() { return *m().activeTop; }
    eng::Rigidbody2D& ballBody() { return *ball().getComponent<eng::Rigidbody2D>(); }

    /// Puts the ball, at rest, in the middle of the trigger area with that tag; the area
    /// reports it in the next physics step.
    void putBallIn(std::string_view tag) {
        eng::GameObject* area = e.scene().findWithTag(tag);
        ASSERT_NE(area, nullptr) << tag;
        putBallAt(area->position());
    }
    void putBallAt(eng::Vec3 p) {
        ball().setPosition(p);
        ballBody().setVelocity({});
    }
    /// Runs a few frames, enough for at least one physics step.
    void step() { e.advanceFrames(3); }

    float alpha(std::string_view name) {
        eng::GameObject* o = find(name);
        return o ? o->getComponent<eng::Widget>()->alpha() : -1;
    }
    float localY(std::string_view name) {
        eng::GameObject* o = find(name);
        return o ? o->localPosition().y : -1e9f;
    }
    bool active(std::string_view name) { return find(name) != nullptr; }
    std::string text(std::string_view name) {
        eng::GameObject* o = find(name);
        return o ? o->getComponent<eng::Label>()->text : "(missing)";
    }
    /// Log lines since the match started that contain the text.
    int logged(std::string_view text) {
        int n = 0;
        for (const std::string& line : e.log().recent()) n += line.find(text) != std::string::npos;
        return n;
    }
    float timeScale() { return e.time().timeScale(); }
};

} // namespace matchtest
