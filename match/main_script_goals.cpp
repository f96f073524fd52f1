// MainScript: goals and outs, and the celebrations of a goal. A goal blocks goals and outs for
// 2.3 s and an out for 3.6 s; a goal runs in quarter-speed slow motion with its banner, then
// either restarts play or decides the match. All waits are game time, so the celebrations
// stretch with the slow motion.

#include "match/main_script.h"

#include "ads/ads_manager.h"
#include "field/effect_controller_ball.h"
#include "field/fps_display.h"
#include "match/pref_keys.h"
#include "match/stored_values.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/store/prefs.h"
#include "platform/tweens/tweens.h"
#include "platform/ui/widgets.h"
#include "powerups/power_ups.h"
#include "replays/replay_director.h"
#include "scene/contract.h"
#include "vehicles/player_button_controls.h"

#include <string>

namespace game {

namespace {

// Carries a goal or an out from its banner to the next round or the result. goalSequence and
// autSequence are routines that wait between their steps, while lights, fireworks, crowd flashes
// and computer hops run beside them as routines of their own. After a goal the score is raised
// first, and once banner and replay are over it decides between playOn and decideMatch. The guards
// canGoal and canAutTrig are timed separately from the sequences, so changing a banner time does
// not change them. canClickBack and goalWidgetEnable hold off pausing meanwhile.
constexpr double kGoalBlock = 2.3;
// An out sequence lasts 1.8 + 1.1 = 2.9 s, so a block started with it outlasts it by 0.7 s and
// still covers the start of the next round.
constexpr double kAutBlock = 3.6;
// A factor on _timeScale, not a speed of its own. With _timeScale at 1, the 1 + 0.25 s of goal
// banner waits take 5 s of real time.
constexpr float kSlowMotion = 0.25f;
constexpr int kEndlessAdvertEvery = 7; // goals of a side
constexpr int kMatchWinGold = 50;
constexpr double kAdvertDelay = 0.05;

// Banners: the goal banner stands out stretched, the out banner at its own size.
constexpr float kBannerFade = 0.1f;
// Shorter than both hiding waits, 0.25 and 1.1 s, so the banner has finished shrinking before play
// goes on.
constexpr float kBannerScaleTime = 0.2f;
constexpr eng::Vec3 kGoalBannerScale{0.8481383f, 1.914153f, 0.7117156f};
constexpr eng::Vec3 kAutBannerScale{1, 1, 1};
constexpr double kGoalBannerShown = 1, kGoalBannerHiding = 0.25;
constexpr double kAutBannerShown = 1.8, kAutBannerHiding = 1.1;

// Celebrations.
constexpr double kCheerStep = 0.1;
constexpr int kCheerSwitches = 10;
constexpr double kFireworksTime = 1;
constexpr double kCrowdFlashStep = 0.3;
constexpr int kCrowdFlashes = 5;
constexpr float kBotWaitMin = 0.3f, kBotWaitMax = 1.5f;
constexpr float kBotHoldMax = 0.32f;
constexpr float kBotGapMin = 0.1f, kBotGapMax = 0.42f;
constexpr double kBotRest = 0.5;

Side opponent(Side s) {
    return s == Side::Red ? Side::Blue : Side::Red;
}

void setActive(eng::Ref<eng::GameObject>& o, bool on) {
    if (o) o->setActive(on);
}

} // namespace

// ---- Guards ----------------------------------------------------------------------------

void MainScript::goalFlagChangerTrigger() {
    startRoutine("goalFlagChanger", goalFlagChanger());
}

void MainScript::autFlagChangerTrigger() {
    startRoutine("autFlagChanger", autFlagChanger());
}

// If this routine is stopped during the wait, the last line does not run and canGoal stays false,
// so whoever stops it has to set the flag again.
eng::Routine MainScript::goalFlagChanger() {
    canGoal = false;
    co_await eng::waitSeconds(kGoalBlock);
    canGoal = true;
}

eng::Routine MainScript::autFlagChanger() {
    canAutTrig = false;
    co_await eng::waitSeconds(kAutBlock);
    canAutTrig = true;
}

// ---- Goal ------------------------------------------------------------------------------

eng::Routine MainScript::goalSequence(Side scorer) {
    const bool red = scorer == Side::Red;
    goalCheer(red ? "Red" : "Blue");
    if (red)
        redGoalCelebrate();
    else
        blueGoalCelebrate();
    fakeBotJumperAfterSingle();
    eng::GameObject* camera = find(obj::kMainCamera);
    if (auto* shaker = camera ? camera->getComponent<FPSDisplay>() : nullptr) shaker->ShakeCam();
    goalWidgetEnable = true;

    // A reference to the member, not a copy: the comparison with goalThreshold after the waits
    // reads the score as it stands then.
    int& score = red ? redTeamScore : blueTeamScore;
    // Runs before the score is raised, hence the + 1: with a threshold of 5, the goal made at 4 is
    // the deciding one.
    goalSounds(score + 1 == goalThreshold);
    ++score;
    ++totalGoalCount;
    prefs().setInt(red ? keys::redScorePref : keys::blueScorePref, score);
    for (auto& label : red ? redScoreStatusLabel : blueScoreStatusLabel)
        if (label) label->text = std::to_string(score);
    // stopFunction refuses to pause a local match while this is false, so no pause can save the
    // slow-motion speed set on the next line as the one to return to.
    canClickBack = false;
    time().setTimeScale(_timeScale * kSlowMotion);
    showBanner(obj::kGoalPanel, obj::kGoalSprite, red ? "redGoal" : "blueGoal", kGoalBannerScale);
    co_await eng::waitSeconds(kGoalBannerShown);

    hideBanner(obj::kGoalPanel, obj::kGoalSprite);
    co_await eng::waitSeconds(kGoalBannerHiding);

    // The goal's replay, when replays are on: the match stands still while it plays, so the
    // restart comes as long after its end as it would have come after the banner.
    if (eng::Ref<ReplayDirector> replay = findScript<ReplayDirector>(obj::kReplayDirector);
        replay && replay->startReplay())
        while (replay && replay->replaying()) co_await eng::nextFrame();

    canClickBack = true;
    // Normal speed returns before the match goes on or ends, as the result screen's slides run on
    // game time and would otherwise take four times as long.
    time().setTimeScale(_timeScale);
    if (score != goalThreshold)
        playOn(scorer, score);
    else
        decideMatch(scorer);
    goalWidgetEnable = false;
}

// Ordinary goals get the three goal sounds in either mode. A deciding goal adds the final one
// outside endless mode and is silent within it. The same branch sets macBittimi, which
// returnMenuinGame reads later.
void MainScript::goalSounds(bool deciding) {
    eng::GameObject* o = find(obj::kEffectSourceBall);
    auto* fx = o ? o->getComponent<effectControllerBall>() : nullptr;
    if (!fx) return log("no ball sounds for the goal");
    // In endless mode the deciding goal is greeted by the result screen alone.
    if (!endlessMode || !deciding) {
        fx->PlayBasket();
        fx->PlayGolAlkis();
        fx->PlayGoalHorn();
    }
    if (!endlessMode && deciding) {
        fx->MacBitti();
        macBittimi = true;
    }
}

void MainScript::playOn(Side scorer, int score) {
    if (endlessMode) {
        // The score already includes this goal, so it is at least 1 here and the advert comes at
        // 7, 14 and so on, counted for each side by itself.
        if (score % kEndlessAdvertEvery == 0)
            startRoutine("gameAndAdsinComingEndless", gameAndAdsinComingEndless());
    } else {
        // The side that conceded is up next, in this flag as in the call below: a Red goal gives
        // false and Side::Blue.
        sira_Red = scorer == Side::Blue;
    }
    nextRound(opponent(scorer));
}

// Each early return skips the rest. Endless mode shows the result without counting a played game,
// paying gold or stopping power-ups. An online match is counted and marked as ended, but no result
// screen is opened from here. gameEndFlag is set before either screen opens, so stopFunction
// already refuses to pause.
void MainScript::decideMatch(Side winner) {
    const bool red = winner == Side::Red;
    if (endlessMode) {
        startRoutine("gameAndAdsinComing", gameAndAdsinComing());
        gameEndFlag = true;
        winsIn(winner);
        return;
    }
    countUp(prefs(), keys::playedGameCount);
    startRoutine("gameAndAdsinComing", gameAndAdsinComing());
    gameEndFlag = true;
    if (prefs().getInt(keys::isMultiplayer) != 0) return;
    if (tournamentMatch()) {
        if (red)
            redWinsTournament_InFunction();
        else
            blueWinsTournament_InFunction();
    } else {
        winsIn(winner);
    }
    if (u) u->stoppowerUpSpawn();
    // The person drives Red in a one-player match; a computer win pays nothing.
    if (red && _1player && !_2players && !tournamentMatch())
        startRoutine("gainGoldAnim", gainGoldAnim(kMatchWinGold));
}

// A routine of its own, so that decideMatch can go on to the result without waiting for the
// advert.
eng::Routine MainScript::gameAndAdsinComing() {
    co_await eng::waitSeconds(kAdvertDelay);
    if (adsManager* ads = adverts()) ads->showIntAd();
}

// ---- Out -------------------------------------------------------------------------------

eng::Routine MainScript::autSequence(Side side) {
    ++totalBoundCount;
    canClickBack = false;
    showBanner(obj::kAutPanel, obj::kAutSprite, side == Side::Red ? "redAut" : "blueAut",
               kAutBannerScale);
    co_await eng::waitSeconds(kAutBannerShown);

    hideBanner(obj::kAutPanel, obj::kAutSprite);
    co_await eng::waitSeconds(kAutBannerHiding);

    canClickBack = true;
    // Passes on the side it was given, whereas a goal passes the scorer's opponent.
    nextRound(side);
}

// ---- Banners ---------------------------------------------------------------------------

void MainScript::showBanner(std::string_view panel, std::string_view sprite, std::string_view look,
                            eng::Vec3 scale) {
    // The picture is changed before the fade starts, so the previous banner does not show up.
    // Without a banner object the panel still fades in.
    eng::GameObject* banner = find(sprite);
    if (auto* picture = banner ? banner->getComponent<eng::UiSprite>() : nullptr)
        picture->sprite = look;
    fadeNamed(panel, 1, kBannerFade);
    if (banner) tweens().scale(*banner, scale, kBannerScaleTime);
}

void MainScript::hideBanner(std::string_view panel, std::string_view sprite) {
    if (eng::GameObject* banner = find(sprite)) tweens().scale(*banner, {}, kBannerScaleTime);
    fadeNamed(panel, 0, kBannerFade);
}

// ---- Celebrations ----------------------------------------------------------------------

void MainScript::goalCheer(std::string_view) {
    startRoutine("goalCheerNum", goalCheerNum());
}

eng::Routine MainScript::goalCheerNum() {
    auto lights = [this](bool on) {
        for (auto& light : lightCheerObjs) setActive(light, on);
    };
    lights(true);
    for (int i = 1; i <= kCheerSwitches; ++i) {
        co_await eng::waitSeconds(kCheerStep);
        // Odd steps switch off and even steps on, so the tenth leaves the lights on and the extra
        // wait below lets that last flash show. The whole show takes 11 x 0.1 = 1.1 s.
        lights(i % 2 == 0);
    }
    co_await eng::waitSeconds(kCheerStep);
    lights(false);
}

void MainScript::redGoalCelebrate() {
    crowdCelebrate();
    startRoutine("redGoalCelebrateNum", goalCelebrateNum(Side::Red));
}

void MainScript::blueGoalCelebrate() {
    crowdCelebrate();
    startRoutine("blueGoalCelebrateNum", goalCelebrateNum(Side::Blue));
}

eng::Routine MainScript::goalCelebrateNum(Side side) {
    // Held by reference across the wait, so the object switched off is the one the member refers
    // to at that time; an empty reference is skipped.
    eng::Ref<eng::GameObject>& fireworks = side == Side::Red ? redGoalFireworks : blueGoalFireworks;
    setActive(fireworks, true);
    co_await eng::waitSeconds(kFireworksTime);
    setActive(fireworks, false);
}

void MainScript::crowdCelebrate() {
    startRoutine("crowdGoalCelebrateNum", crowdGoalCelebrateNum());
}

eng::Routine MainScript::crowdGoalCelebrateNum() {
    for (int i = 0; i < kCrowdFlashes; ++i) {
        setActive(crowdFlashCelebObj, true);
        co_await eng::waitSeconds(kCrowdFlashStep);
        setActive(crowdFlashCelebObj, false);
        // No pause after the last flash: five flashes and four gaps of 0.3 s make 2.7 s.
        if (i + 1 < kCrowdFlashes) co_await eng::waitSeconds(kCrowdFlashStep);
    }
}

void MainScript::fakeBotJumperAfterSingle() {
    if (prefs().getInt(keys::isMultiplayer) == 0)
        startRoutine("fakeBotJumperAfterSingleNum", fakeBotJumperAfterSingleNum());
}

eng::Routine MainScript::fakeBotJumperAfterSingleNum() {
    co_await eng::waitSeconds(random().range(kBotWaitMin, kBotWaitMax));
    // With two computer sides both hop, one after the other in random order. Against a person only
    // Blue hops, and only if a nickname is stored; two-team matches get no hop. The longest run is
    // 1.5 + 0.32 + 0.42 + 0.32 + 0.5 = 3.06 s of game time.
    int panel = prefs().getInt(keys::siraCustomizePanel);
    if (_cpuvscpumode) {
        Side first = random().range(0, 2) == 1 ? Side::Red : Side::Blue;
        kickHold(first, true);
        co_await eng::waitSeconds(random().range(0.0f, kBotHoldMax));
        kickHold(first, false);
        co_await eng::waitSeconds(random().range(kBotGapMin, kBotGapMax));
        kickHold(opponent(first), true);
        co_await eng::waitSeconds(random().range(0.0f, kBotHoldMax));
        kickHold(opponent(first), false);
    } else if ((panel == 0 || panel == 1) && !prefs().getString(keys::myUserNickName).empty()) {
        kickHold(Side::Blue, true);
        co_await eng::waitSeconds(random().range(0.0f, kBotHoldMax));
        kickHold(Side::Blue, false);
    }
    co_await eng::waitSeconds(kBotRest);
}

// The panel is looked up on each call because the caller waits between hold and release, and it
// may be gone by then. Each hold needs its release; a rematch gives both through releaseKickHolds.
void MainScript::kickHold(Side side, bool hold) {
    eng::GameObject* panel = find(obj::kControlButtonsPanel);
    auto* controls = panel ? panel->getComponent<PlayerButtonControls>() : nullptr;
    if (!controls) return;
    if (side == Side::Red)
        hold ? controls->twoplayersRed_onebuttonmodeKickHold()
             : controls->twoplayersRed_onebuttonmodeKickRelease();
    else
        hold ? controls->twoplayersBlue_onebuttonmodeKickHold()
             : controls->twoplayersBlue_onebuttonmodeKickRelease();
}

} // namespace game
