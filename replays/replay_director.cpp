#include "replays/replay_director.h"

#include "match/back_key_router.h"
#include "match/main_script.h"
#include "platform/audio/audio.h"
#include "platform/core/time.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/render.h"
#include "platform/ui/ui.h"
#include "platform/ui/widgets.h"
#include "scene/contract.h"

#include <algorithm>
#include <iterator>
#include <string>

namespace game {

namespace {

// The replay covers the whole screen, so it answers the back key before any panel.
constexpr int kBackKeyPlace = backkey::kFirstRegistration / 2;

// The camera keeps the ground and the end walls where the match view has them.
constexpr float kGroundTop = -4.8f, kBelowGround = 9;
constexpr float kWallOuter = 33.5f;

eng::Camera* cameraOf(eng::GameObject* o) {
    return o ? o->getComponent<eng::Camera>() : nullptr;
}

} // namespace

void ReplayDirector::awake() {
    m = findScript<MainScript>(obj::kMainObj);
    if (!m) return log("ReplayDirector: no MainScript on MainObj");
    ui().registerHandler(
        std::string(handler::kReplaySkip), [this] { skip(); }, *this);
    m->backKeys().add({kBackKeyPlace, [this] { return replaying_; }, [this] { skip(); }}, *this);
    audio().setPlayListener(
        [self = eng::Ref<ReplayDirector>(this)](std::string_view clip, const eng::VoiceStart& how) {
            if (self) self->recordSound(clip, how.volume, how.pitch);
        });
}

bool ReplayDirector::inMatch() const {
    return m && (m->_1player || m->_2players || m->_penaltymode || m->_cpuvscpumode);
}

bool ReplayDirector::recording() const {
    return !skipReplays && !replaying_ && inMatch() && m->replayMode && m->activeTop &&
           m->activeTop->layer() == layer::kLiveBall;
}

// ---- Recording ---------------------------------------------------------------------------

void ReplayDirector::fixedUpdate() {
    if (!recording()) {
        if (!replaying_) buffer_.clear();
        return;
    }
    // The ball frozen for a kick-off: the rally that the next goal may end starts afresh.
    const auto* ballBody = m->activeTop->getComponent<eng::Rigidbody2D>();
    if (ballBody && ballBody->isKinematic()) return buffer_.clear();
    if (!trackSameBodies()) buffer_.clear();
    for (size_t i = 0; i < bodyCount_; ++i)
        poses_[i] = {bodies_[i]->position().xy(), bodies_[i]->rotation()};
    // Before the step the bodies stand where the step before left them.
    buffer_.record(time().time() - time().fixedDeltaTime(), {poses_.data(), bodyCount_});
}

bool ReplayDirector::trackSameBodies() {
    const eng::GameObject* cars[2] = {m->Car_1.get(), m->Car_2.get()};
    bool same = trackedBall_ == m->activeTop.get() && trackedCars_[0] == cars[0] &&
                trackedCars_[1] == cars[1];
    for (size_t i = 0; same && i < bodyCount_; ++i) same = bool(bodies_[i]);
    if (same) return true;

    trackedBall_ = m->activeTop.get();
    trackedCars_[0] = cars[0];
    trackedCars_[1] = cars[1];
    bodyCount_ = 0;
    // Parents before their children, so that a replayed pose of a car's body is set before
    // the poses of the wheels that hang from it.
    auto add = [this](auto& self, eng::GameObject& o) -> void {
        if (bodyCount_ < bodies_.size() && o.getComponent<eng::Rigidbody2D>())
            bodies_[bodyCount_++] = &o;
        for (size_t c = 0; c < o.childCount(); ++c) self(self, *o.child(c));
    };
    if (m->activeTop) add(add, *m->activeTop);
    for (eng::GameObject* car : {m->Car_1.get(), m->Car_2.get()})
        if (car) add(add, *car);
    return false;
}

void ReplayDirector::recordSound(std::string_view clip, float volume, float pitch) {
    if (recording()) buffer_.recordSound(time().time(), clip, volume, pitch);
}

void ReplayDirector::update() {
    if (m && m->totalGoalCount != goalsSeen_) {
        if (m->totalGoalCount > goalsSeen_) goalAt_ = time().time();
        goalsSeen_ = m->totalGoalCount;
    }
    if (replaying_ && (!inMatch() || jumpPressed())) skip();
}

// ---- Playing back ------------------------------------------------------------------------

bool ReplayDirector::startReplay() {
    if (skipReplays || !m || !m->replayMode || replaying_ || buffer_.frameCount() == 0)
        return false;
    from_ = std::max(buffer_.firstTime(), goalAt_ - kBeforeGoal);
    to_ = std::min(buffer_.lastTime(), goalAt_ + kAfterGoal);
    if (to_ - from_ < kShortest || !trackSameBodies()) {
        log("replay: too short or the cars changed, not shown");
        return false;
    }

    for (size_t i = 0; i < bodyCount_; ++i)
        livePoses_[i] = {bodies_[i]->position().xy(), bodies_[i]->rotation()};
    eng::GameObject* cameraObject = find(obj::kMainCamera);
    if (eng::Camera* camera = cameraOf(cameraObject)) {
        liveCameraPosition_ = cameraObject->position();
        liveCameraSize_ = camera->orthographicSize;
        if (closeView()) camera->orthographicSize = kCameraSize;
    }
    liveTimeScale_ = time().timeScale();
    time().setTimeScale(0);
    clock_ = from_;
    nextSound_ = 0;
    while (nextSound_ < buffer_.soundCount() && buffer_.sound(nextSound_).time < from_)
        ++nextSound_;
    log("replay of the goal");
    jumpPressed(); // a button already held when the replay starts does not skip it
    replaying_ = true;
    if (panel) panel->setActive(true);
    showControls(false);
    showFrame();
    followBall(1); // straight onto the ball
    return true;
}

void ReplayDirector::lateUpdate() {
    if (!replaying_) return;
    const float dt = time().unscaledDeltaTime();
    clock_ += dt * kSpeed;
    if (clock_ >= to_) return finish();
    playSoundsUpTo(clock_);
    showFrame();
    followBall(kCameraFollow * dt);
}

void ReplayDirector::showFrame() {
    const size_t n = std::min(buffer_.posesAt(clock_, poses_), bodyCount_);
    for (size_t i = 0; i < n; ++i)
        if (bodies_[i]) bodies_[i]->setWorldPoseFromPhysics(poses_[i].position, poses_[i].rotation);
}

void ReplayDirector::playSoundsUpTo(double clock) {
    for (; nextSound_ < buffer_.soundCount() && buffer_.sound(nextSound_).time <= clock;
         ++nextSound_) {
        const ReplayBuffer::Sound& s = buffer_.sound(nextSound_);
        audio().play(s.name(), {s.volume, s.pitch, false, true});
    }
}

bool ReplayDirector::closeView() const {
    return m->_1player || m->_2players;
}

void ReplayDirector::followBall(float share) {
    eng::GameObject* cameraObject = find(obj::kMainCamera);
    eng::Camera* camera = cameraOf(cameraObject);
    if (!camera || bodyCount_ == 0 || !closeView()) return;
    const eng::Vec2 half = camera->halfExtents();
    const eng::Vec2 ball = poses_[0].position;
    const eng::Vec2 target{std::clamp(ball.x, -kWallOuter + half.x, kWallOuter - half.x),
                           std::max(ball.y, kGroundTop - kBelowGround + half.y)};
    // Kept here, not read back: the goal's camera shake, frozen with the match, puts the
    // camera back at its own place every frame.
    cameraAt_ = eng::lerp(cameraAt_, target, std::min(1.0f, share));
    cameraObject->setPosition({cameraAt_, liveCameraPosition_.z});
}

void ReplayDirector::skip() {
    if (replaying_) finish();
}

void ReplayDirector::finish() {
    replaying_ = false;
    for (size_t i = 0; i < bodyCount_; ++i)
        if (bodies_[i])
            bodies_[i]->setWorldPoseFromPhysics(livePoses_[i].position, livePoses_[i].rotation);
    eng::GameObject* cameraObject = find(obj::kMainCamera);
    if (eng::Camera* camera = cameraOf(cameraObject)) {
        cameraObject->setPosition(liveCameraPosition_);
        camera->orthographicSize = liveCameraSize_;
    }
    time().setTimeScale(liveTimeScale_);
    if (panel) panel->setActive(false);
    showControls(true);
    buffer_.clear();
}

void ReplayDirector::showControls(bool shown) {
    // Only drawn away: the keys and pads that hold the jump buttons still skip the replay,
    // and the skip button above takes every tap.
    if (auto* group = controls ? controls->getComponent<eng::AlphaGroup>() : nullptr)
        group->alpha = shown ? 1.0f : 0.0f;
}

// ---- Skipping by the jump button ------------------------------------------------------------

namespace {
// Every button that jumps: the jump buttons of the two-button layouts and the one buttons.
constexpr std::string_view kJumpButtons[] = {
    obj::kOneplayerRedJumpButton,  obj::kTwoPlayersRedJumpButton, obj::kTwoPlayersBlueJumpButton,
    obj::kOneplayerOneButton,      obj::kPenaltyOneButton,        obj::kTwoPlayersRedOneButton,
    obj::kTwoPlayersBlueOneButton,
};
static_assert(std::size(kJumpButtons) == ReplayDirector::kJumpButtonCount);
} // namespace

bool ReplayDirector::jumpPressed() {
    bool pressed = false;
    for (size_t i = 0; i < jumpHeld_.size(); ++i) {
        const eng::GameObject* o = find(kJumpButtons[i]);
        const auto* button = o ? o->getComponent<eng::Button>() : nullptr;
        const bool held = button && button->isPressed();
        pressed = pressed || (held && !jumpHeld_[i]);
        jumpHeld_[i] = held;
    }
    return pressed;
}

} // namespace game
