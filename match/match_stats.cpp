#include "match/match_stats.h"

#include "match/main_script.h"
#include "platform/core/time.h"
#include "platform/physics/physics_types.h"
#include "platform/physics/rigidbody.h"
#include "scene/contract.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {
constexpr size_t kBlue = 0, kRed = 1;
} // namespace

void MatchStats::awake() {
    m = findScript<MainScript>(obj::kMainObj);
    if (!m) log("MatchStats: no MainScript on MainObj");
    path_.reserve(static_cast<size_t>(kShotHorizon / BallPredictor::kStep) + 2);
    // A side scores at most 3 goals in a match to 3: their times kept in room made here, not at
    // the first goal (an endless match grows past it as it must).
    constexpr size_t kGoalRoom = 8;
    for (SideStats& s : sides_) s.goalTimes.reserve(kGoalRoom);
}

const MatchStats::SideStats& MatchStats::of(Side side) const {
    return side == Side::Blue ? blue() : red();
}

double MatchStats::clock() const {
    return time().time() - matchStart_;
}

bool MatchStats::counting() const {
    if (!m || !(m->_1player || m->_2players || m->_penaltymode || m->_cpuvscpumode)) return false;
    const auto* body = gameObject().getComponent<eng::Rigidbody2D>();
    return gameObject().layer() == layer::kLiveBall && body && !body->isKinematic() && m->canGoal &&
           m->canAutTrig && !m->gameEndFlag;
}

void MatchStats::update() {
    if (!m) return;
    // The first kick-off of a match: the ball frozen at 0-0 with no out yet (every later
    // kick-off follows a goal or an out).
    const auto* body = gameObject().getComponent<eng::Rigidbody2D>();
    const bool frozen = body && body->isKinematic() && gameObject().layer() == layer::kLiveBall;
    if (frozen && !wasFrozen_ && m->blueTeamScore == 0 && m->redTeamScore == 0 &&
        m->totalBoundCount == 0)
        startMatch();
    wasFrozen_ = frozen;
    noteGoals();
    const bool now = counting();
    if (wasCounting_ && !now) endPossession();
    wasCounting_ = now;
}

void MatchStats::startMatch() {
    for (SideStats& s : sides_) {
        s.touches = s.shots = 0;
        s.longestPossession = 0;
        s.goalTimes.clear();
    }
    lastTouch_ = {-1e9, -1e9};
    lastTouchOnTarget_ = {false, false};
    possessor_ = -1;
    scores_ = {0, 0};
    matchStart_ = time().time();
}

void MatchStats::noteGoals() {
    const int scores[2] = {m->blueTeamScore, m->redTeamScore};
    for (size_t side : {kBlue, kRed}) {
        if (scores[side] <= scores_[side]) continue;
        scores_[side] = scores[side];
        SideStats& s = sides_[side];
        s.goalTimes.push_back(clock());
        // A goal is a shot on goal, even one the ball's path did not foresee (a deflection).
        if (!lastTouchOnTarget_[side]) ++s.shots;
        lastTouchOnTarget_ = {false, false}; // a goal ends every attack
        endPossession();
    }
}

void MatchStats::onCollisionEnter(const eng::Collision2D& c) {
    if (!c.gameObject || !counting()) return;
    const int layer = c.gameObject->layer();
    if (layer == layer::kBlueCar) touch(kBlue);
    if (layer == layer::kRedCar) touch(kRed);
}

void MatchStats::touch(size_t side) {
    const double now = time().time();
    if (now - lastTouch_[side] < kTouchGap) return;
    lastTouch_[side] = now;
    ++sides_[side].touches;
    lastTouchOnTarget_[side] = onTarget(side);
    sides_[side].shots += lastTouchOnTarget_[side];
    if (possessor_ != static_cast<int>(side)) {
        endPossession();
        possessor_ = static_cast<int>(side);
        possessionFrom_ = now;
    }
}

bool MatchStats::onTarget(size_t side) const {
    const auto* body = gameObject().getComponent<eng::Rigidbody2D>();
    if (!body) return false;
    predictor_.predict({gameObject().position().xy(), body->velocity()}, kShotHorizon, path_);
    // Blue attacks the Red goal at +x, Red the Blue goal at -x.
    const float ahead = side == kBlue ? 1.0f : -1.0f;
    return std::any_of(path_.begin(), path_.end(), [ahead](const BallState& s) {
        return s.position.x * ahead > kGoalLine && s.position.y < kBarBottom;
    });
}

void MatchStats::endPossession() {
    if (possessor_ < 0) return;
    SideStats& s = sides_[static_cast<size_t>(possessor_)];
    s.longestPossession = std::max(s.longestPossession, time().time() - possessionFrom_);
    possessor_ = -1;
}

} // namespace game
