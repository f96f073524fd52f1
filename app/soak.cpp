#include "app/soak.h"

#include "match/ball_watchdog.h"
#include "match/main_script.h"
#include "match/pref_keys.h"
#include "platform/ads/ads.h"
#include "platform/core/app.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/input/input.h"
#include "platform/physics/rigidbody.h"
#include "platform/store/prefs.h"
#include "platform/ui/ui.h"
#include "platform/ui/widgets.h"
#include "scene/contract.h"
#include "scene/game_scene.h"

#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>
#include <ostream>
#include <random>
#include <regex>
#include <vector>

namespace app {

namespace {

constexpr double kFrame = 1.0 / 60.0;
// The farthest anything of the game goes is the launchers' parking spot at (10000, 10000).
constexpr float kWorldLimit = 15000;
constexpr float kBallMargin = 1.5f;    // the live ball may touch the watchdog's bounds, no more
constexpr int kBackPressesToMenu = 10; // from any screen, this many back presses reach the menu
constexpr double kBackProbeGap = 1;    // seconds between the probe's presses
constexpr double kMenuSeconds = 3;     // a menu button shows the menu within this time
constexpr int kPointerId = 9001, kPadSource = 9100;

/// The keys a player may hit: the drive and jump keys of both sides, the back key, the key
/// help, the confirm key, and the keys of the keyboard tests.
constexpr eng::Key kKeys[] = {
    eng::Key::Left, eng::Key::Right, eng::Key::Up, eng::Key::RightCtrl, eng::Key::Z,
    eng::Key::X,    eng::Key::C,     eng::Key::A,  eng::Key::D,         eng::Key::Space,
    eng::Key::Back, eng::Key::F1,    eng::Key::H,  eng::Key::Y,         eng::Key::Enter,
    eng::Key::Left, eng::Key::Right, eng::Key::Up, eng::Key::Z,         eng::Key::X,
};

/// The drive and jump keys of both sides.
constexpr eng::Key kPlayKeys[] = {
    eng::Key::Left, eng::Key::Right, eng::Key::Up, eng::Key::RightCtrl, eng::Key::Z,
    eng::Key::X,    eng::Key::C,     eng::Key::A,  eng::Key::D,         eng::Key::Space};

/// Log lines that mean something is wrong: a missing piece of the scene, a handler that is not
/// there, a refused routine, a body or joint that could not be made.
const std::regex& errorLine() {
    static const std::regex re(
        R"(\bno (MainScript|widget|label|toggle sprite|sound source|handler named|control layout|)"
        R"(arena|side|spawn point|ball sounds|adsManager)\b|is missing|has no |needs \d+ |)"
        R"(refused a negative|instantiate:|^Rigidbody2D on|^ConstantForce2D on|^collider on|)"
        R"(^joint on|^routine )");
    return re;
}

bool finite(eng::Vec2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

/// One launch of the game: an engine with the game's scene, as a player starts it.
struct Launch {
    std::unique_ptr<eng::Engine> e;
    std::shared_ptr<eng::HouseAds> ads;
    /// Reads as null once a scene reload (the online panels' close) destroyed it.
    eng::Ref<game::MainScript> m;
    Launch(std::uint64_t seed, bool log) {
        eng::EngineConfig config;
        config.seed = seed;
        // Each launch answers the adverts another way, so the banner, the video overlay (watched,
        // closed, skipped, failed) and the cross-promotion panel all come into reach.
        constexpr eng::AdsMode kAdModes[] = {eng::AdsMode::Ready, eng::AdsMode::Finish,
                                             eng::AdsMode::Skip, eng::AdsMode::Fail};
        ads = std::make_shared<eng::HouseAds>(kAdModes[seed % std::size(kAdModes)]);
        config.ads = ads;
        e = std::make_unique<eng::Engine>(config);
        e->log().echo = log;
        // The launches start as different devices: a phone's 150 gold, the editor's plenty (the
        // garage's purchases come into reach at once), a desktop's none.
        constexpr eng::Platform kPlatforms[] = {eng::Platform::Android, eng::Platform::Editor,
                                                eng::Platform::Desktop};
        e->app().setPlatform(kPlatforms[seed % std::size(kPlatforms)]);
        // Gold enough to enter every cup a few times, and on some launches the first cups
        // already won, so that the storm reaches all three.
        e->prefs().setInt(game::keys::currentGold, 5000);
        if (seed % 3 != 0) e->prefs().setInt(game::keys::tournament1Completed, 1);
        if (seed % 3 == 2) e->prefs().setInt(game::keys::tournament2Completed, 1);
        game::prepareGame(*e);
        e->loadScene(game::buildGameScene);
        refind();
    }
    void refind() {
        eng::GameObject* o = e->scene().find(game::obj::kMainObj);
        m = o ? o->getComponent<game::MainScript>() : nullptr;
    }
};

class Soak {
  public:
    explicit Soak(const SoakOptions& options) : options_(options), rng_(options.seed) {}

    SoakReport run() {
        const double goal = options_.minutes * 60;
        while (report_.fault.empty() && played_ < goal) {
            Launch launch(options_.seed + static_cast<std::uint64_t>(report_.launches),
                          options_.log);
            ++report_.launches;
            playLaunch(launch, goal);
        }
        report_.gameMinutes = played_ / 60;
        return std::move(report_);
    }

  private:
    void playLaunch(Launch& l, double goal) {
        l_ = &l;
        held_.clear();
        padHeld_ = nullptr;
        pointerHeld_ = false;
        lastGold_ = gold();
        wasPlaying_ = wasDecided_ = false;
        wasInCup_ = l.e->prefs().getInt(game::keys::isInTournament) == 1;
        lastCup_ = l.e->prefs().getInt(game::keys::whichTournament);
        nextProbe_ = played_ + uniform(30, 240);
        l.e->log().clearRecent();
        while (report_.fault.empty() && played_ < goal) {
            if (played_ >= nextProbe_) {
                backProbe();
                nextProbe_ = played_ + uniform(30, 240);
            } else {
                act();
                step();
            }
            if (l.e->app().quitRequested()) {
                ++report_.quits;
                return;
            }
        }
    }

    // ---- Input ------------------------------------------------------------------------

    /// The storm changes its mood every few seconds: taps and keys at a calm, busy or
    /// mashing pace, or a spell of play on the drive and jump keys and pads alone, long
    /// enough for matches to be decided.
    void act() {
        if (--paceFrames_ <= 0) {
            static constexpr double kPaces[] = {0.5, 4, 12, 100};
            pressesPerSecond_ = kPaces[rng_() % std::size(kPaces)];
            // A spell of play keys is for a match a person drives; anywhere else it would
            // leave the menus and panels untouched for minutes.
            playOnly_ = rng_() % 2 == 0 && personPlaying();
            cupSpell_ = !playOnly_ && rng_() % 3 == 0;
            paceFrames_ = static_cast<int>(playOnly_   ? uniform(1800, 9000)
                                           : cupSpell_ ? uniform(1800, 6000)
                                                       : uniform(60, 600));
        }
        double due = pressesPerSecond_ * kFrame;
        int n = static_cast<int>(due) + (uniform(0, 1) < due - std::floor(due) ? 1 : 0);
        for (int i = 0; i < n; ++i) oneAction();
        releaseSome();
    }

    bool personPlaying() const {
        const game::MainScript* m = l_->m.get();
        return m && (m->_1player || m->_2players) && !m->gameEndFlag;
    }

    void oneAction() {
        if (playOnly_) return rng_() % 3 == 0 ? padPress() : keyPress(kPlayKeys);
        if (cupSpell_ && rng_() % 2 == 0) return tapTournamentButton();
        switch (rng_() % 10) {
        case 0:
        case 1:
        case 2:
        case 3:
            return tapButton();
        case 4:
            return tapAnywhere();
        case 5:
            return padPress();
        default:
            return keyPress(kKeys);
        }
    }

    template <size_t N> void keyPress(const eng::Key (&keys)[N]) {
        eng::Key k = keys[rng_() % N];
        // The back key is kept rarer, or the storm would spend its time in the quit countdown.
        if (k == eng::Key::Back && rng_() % 4 != 0) k = eng::Key::Up;
        input().pressKey(k);
        held_.push_back(k);
        ++report_.presses;
    }

    /// The buttons a player could press now: active, interactable and drawn.
    std::vector<eng::Button*> pressable() {
        std::vector<eng::Widget*> widgets;
        l_->e->ui().collectWidgets(widgets);
        std::vector<eng::Button*> out;
        for (eng::Widget* w : widgets)
            if (auto* b = dynamic_cast<eng::Button*>(w);
                b && b->canPress() && b->effectiveAlpha() > 0.05f && onCanvas(b->rect().center))
                out.push_back(b);
        return out;
    }

    static bool onCanvas(eng::Vec2 p) {
        return std::fabs(p.x) <= eng::Canvas::kWidth / 2 &&
               std::fabs(p.y) <= eng::Canvas::kHeight / 2;
    }

    /// Puts a finger on a button's centre; whatever is on top there is what it presses.
    void tapButton() {
        auto buttons = pressable();
        if (buttons.empty()) return tapAnywhere();
        tapAt(buttons[rng_() % buttons.size()]->rect().center);
    }

    /// A spell that follows a tournament: its buttons first (the menu's cup button, the cups,
    /// the countries, the fixture's and the after-match panels'), and in its matches the play
    /// keys.
    void tapTournamentButton() {
        static const std::regex kCupButtons(
            "menuCupButton|cup[123]|fiksturStart.*|getRewardButton|claimAfterMatchButton[123]|"
            "startSecondMatchAfterFirstWininTournament|backMenuButtonAfterWin|"
            "tournamentLeaveButton|[A-Z]{3}");
        std::vector<eng::Button*> buttons;
        for (eng::Button* b : pressable())
            if (std::regex_match(b->gameObject().name(), kCupButtons)) buttons.push_back(b);
        if (!buttons.empty()) return tapAt(buttons[rng_() % buttons.size()]->rect().center);
        const game::MainScript* m = l_->m.get();
        if (m && m->_1player) return keyPress(kPlayKeys);
        // Some other screen is in the way: back toward the menu.
        if (rng_() % 20 == 0) {
            input().pressKey(eng::Key::Back);
            held_.push_back(eng::Key::Back);
            ++report_.presses;
        }
    }

    void tapAnywhere() {
        tapAt({static_cast<float>(uniform(-640, 640)), static_cast<float>(uniform(-360, 360))});
    }

    void tapAt(eng::Vec2 p) {
        if (pointerHeld_) input().pointerUp(kPointerId, pointerAt_);
        input().pointerDown(kPointerId, p);
        pointerHeld_ = true;
        pointerAt_ = p;
        ++report_.taps;
    }

    void padPress() {
        // The game's own pad table and the controls as the player has bound them now; copied,
        // as a press may rebind them.
        const std::vector<eng::PadBinding>& bound = input().padBindings();
        static const std::vector<eng::PadBinding> fixed = game::gamepadBindings();
        const size_t count = bound.size() + fixed.size();
        if (count == 0) return;
        const size_t pick = rng_() % count;
        const eng::PadBinding b = pick < bound.size() ? bound[pick] : fixed[pick - bound.size()];
        if (padHeld_) input().releaseButton(*padHeld_, kPadSource);
        padHeld_ = nullptr;
        eng::GameObject* o = l_->e->scene().find(b.button);
        auto* button = o ? o->getComponent<eng::Button>() : nullptr;
        if (!button || !button->canPress()) return;
        input().pressButton(*button, kPadSource);
        padHeld_ = button;
        ++report_.presses;
    }

    /// Held keys, the finger and the pad let go after a random hold.
    void releaseSome() {
        for (size_t i = 0; i < held_.size();) {
            if (uniform(0, 1) < 0.15) {
                input().releaseKey(held_[i]);
                held_.erase(held_.begin() + static_cast<long>(i));
            } else {
                ++i;
            }
        }
        if (pointerHeld_ && uniform(0, 1) < 0.3) {
            input().pointerUp(kPointerId, pointerAt_);
            pointerHeld_ = false;
        }
        if (padHeld_ && uniform(0, 1) < 0.2) {
            if (padHeld_->canPress()) input().releaseButton(*padHeld_, kPadSource);
            padHeld_ = nullptr;
        }
    }

    void releaseAll() {
        for (eng::Key k : held_) input().releaseKey(k);
        held_.clear();
        if (pointerHeld_) input().pointerUp(kPointerId, pointerAt_);
        pointerHeld_ = false;
        padHeld_ = nullptr;
        input().pointerCancelAll();
    }

    /// From wherever the storm left the game, the back key leads to the menu, or to a screen
    /// whose menu button does (the pause and result screens: in a match the back key pauses
    /// and resumes).
    void backProbe() {
        ++report_.backProbes;
        releaseAll();
        step();
        for (int presses = 0; report_.fault.empty(); ++presses) {
            if (inMenu()) return rng_() % 3 == 0 ? quitFromMenu() : void();
            if (eng::Button* menu = menuButtonShown()) return leaveByMenuButton(*menu);
            if (presses == kBackPressesToMenu)
                return fail("the back key did not reach the menu in " +
                            std::to_string(kBackPressesToMenu) + " presses" + ownerSaid());
            input().pressKey(eng::Key::Back);
            ++report_.presses;
            step();
            input().releaseKey(eng::Key::Back);
            wait(kBackProbeGap);
            if (l_->e->app().quitRequested())
                return fail("the back key quit the game from a screen other than the menu");
        }
    }

    /// In the menu, the back key twice quits through the countdown.
    void quitFromMenu() {
        for (int i = 0; i < 2 && report_.fault.empty(); ++i) {
            input().pressKey(eng::Key::Back);
            ++report_.presses;
            step();
            input().releaseKey(eng::Key::Back);
            wait(kBackProbeGap);
        }
        if (report_.fault.empty() && !l_->e->app().quitRequested())
            fail("the back key twice in the menu did not quit" + ownerSaid());
    }

    /// A button shown that leads to the menu: the pause and result screens' menu buttons, and
    /// after a tournament match its menu button or its claim.
    eng::Button* menuButtonShown() {
        static const std::string kClaims[] = {std::string(game::obj::kClaimButtonAfterMatch) + "1",
                                              std::string(game::obj::kClaimButtonAfterMatch) + "2",
                                              std::string(game::obj::kClaimButtonAfterMatch) + "3"};
        for (std::string_view name :
             {game::obj::kMenuButton, game::obj::kMenuButtonEndGame,
              game::obj::kBackMenuButtonAfterWin, std::string_view(kClaims[0]),
              std::string_view(kClaims[1]), std::string_view(kClaims[2])}) {
            eng::GameObject* o = l_->e->scene().find(name);
            auto* b = o ? o->getComponent<eng::Button>() : nullptr;
            if (b && b->canPress() && b->effectiveAlpha() > 0.5f && onCanvas(b->rect().center) &&
                l_->e->ui().buttonAt(b->rect().center) == b)
                return b;
        }
        return nullptr;
    }

    void leaveByMenuButton(eng::Button& menu) {
        eng::Vec2 at = menu.rect().center;
        input().pointerDown(kPointerId, at);
        step();
        input().pointerUp(kPointerId, at);
        ++report_.taps;
        for (double t = 0; t < kMenuSeconds && report_.fault.empty(); t += kFrame) {
            step();
            if (inMenu() || advertOverMenu()) return;
            // An advert on the way to the menu is watched or closed before the menu counts.
            if (l_->ads->videoPlaying()) {
                t = 0;
                if (l_->ads->videoClosable() && rng_() % 60 == 0)
                    tapNamed(game::obj::kHouseVideoCloseButton);
            }
            // A tournament match asks first; leaving loses it.
            if (l_->m && l_->m->tournamentSureQuitFlag) tapLeaveTournament();
        }
        if (report_.fault.empty())
            fail(menu.gameObject().name() + " did not lead to the menu" + ownerSaid());
    }

    void tapLeaveTournament() { tapNamed(game::obj::kSureQuitLeaveButton); }

    void tapNamed(std::string_view name) {
        eng::GameObject* o = l_->e->scene().find(name);
        auto* b = o ? o->getComponent<eng::Button>() : nullptr;
        if (!b || !b->canPress() || b->effectiveAlpha() < 0.5f) return;
        eng::Vec2 at = b->rect().center;
        input().pointerDown(kPointerId, at);
        step();
        input().pointerUp(kPointerId, at);
        ++report_.taps;
    }

    void wait(double seconds) {
        for (double t = 0; t < seconds && report_.fault.empty(); t += kFrame) step();
    }

    /// Which back-key row held the key, for a fault's message.
    std::string ownerSaid() const {
        const game::MainScript* m = l_->m.get();
        std::optional<int> owner = m ? m->backKeys().owner() : std::nullopt;
        return owner ? " (the back key's row: " + std::to_string(*owner) + ")" : "";
    }

    bool inMenu() const {
        const game::MainScript* m = l_->m.get();
        if (!m) return false;
        // A panel opened over the menu (settings, online, countries, the garage), even over
        // a running quit countdown, takes the back key first.
        return m->backKeys().owner() == game::backkey::kMenu && (m->quitFlag || menuShown());
    }

    /// The menu is back with an advert over it (the video after a match left), which takes
    /// the back key before the menu.
    bool advertOverMenu() const {
        const game::MainScript* m = l_->m.get();
        std::optional<int> owner = m ? m->backKeys().owner() : std::nullopt;
        return owner && *owner < game::backkey::kFirstRegistration && menuShown();
    }

    bool menuShown() const {
        const game::MainScript* m = l_->m.get();
        eng::GameObject* o = l_->e->scene().find(game::obj::kMainMenuButtonsPanel);
        auto* menu = o ? o->getComponent<eng::Widget>() : nullptr;
        return m && menu && menu->effectiveAlpha() > 0.99f && !m->_1player && !m->_2players &&
               !m->_cpuvscpumode && !m->gameEndFlag;
    }

    // ---- Frames and checks -------------------------------------------------------------

    void step() {
        l_->e->frame(kFrame);
        ++report_.frames;
        played_ += kFrame;
        if (!l_->m) l_->refind();
        check();
        observe();
        l_->e->log().clearRecent();
    }

    void check() {
        checkLog();
        checkBodies();
        checkGold();
        checkMatch();
        checkGarage();
    }

    /// No slot of the garage has a locked item equipped: only a purchase equips one, and it
    /// clears the item's locks in the same store transaction.
    void checkGarage() {
        struct Slot {
            const char* side;
            const char* kind;
            std::string_view equipped;
        };
        static constexpr Slot kSlots[] = {{"Blue", "Pivot", game::keys::siraBluePivot},
                                          {"Blue", "Guard", game::keys::siraBlueGuard},
                                          {"Red", "Pivot", game::keys::siraRedPivot},
                                          {"Red", "Guard", game::keys::siraRedGuard}};
        const eng::Prefs& p = l_->e->prefs();
        for (const Slot& s : kSlots) {
            int item = p.getInt(s.equipped);
            if (p.getInt(game::keys::formalarLockStatus(s.side, s.kind, item)) != 0)
                return fail(std::string(s.side) + " " + s.kind + " item " + std::to_string(item) +
                            " is equipped while locked");
        }
    }

    void checkLog() {
        for (const std::string& line : l_->e->log().recent())
            if (std::regex_search(line, errorLine())) return fail("error logged: " + line);
    }

    void checkBodies() {
        eng::Scene& scene = l_->e->scene();
        for (size_t i = 0; i < scene.rootCount() && report_.fault.empty(); ++i)
            checkBodies(*scene.root(i));
    }

    void checkBodies(eng::GameObject& o) {
        if (auto* body = o.getComponent<eng::Rigidbody2D>()) {
            eng::Vec2 p = body->position();
            if (!finite(p) || !finite(body->velocity()) || !std::isfinite(body->rotation()))
                return fail("a body of " + o.name() + " is not finite");
            if (std::fabs(p.x) > kWorldLimit || std::fabs(p.y) > kWorldLimit)
                return fail("a body of " + o.name() + " left the world");
        }
        for (size_t i = 0; i < o.childCount() && report_.fault.empty(); ++i)
            checkBodies(*o.child(i));
    }

    int gold() const { return l_->e->prefs().getInt(game::keys::currentGold); }

    /// Gold never goes negative and moves only when the wallet says it moved it.
    void checkGold() {
        int now = gold();
        if (now < 0) return fail("gold is negative: " + std::to_string(now));
        if (now == lastGold_) return;
        bool byWallet = false;
        for (const std::string& line : l_->e->log().recent())
            byWallet = byWallet || line.starts_with("gold +") || line.starts_with("gold -");
        if (!byWallet)
            return fail("gold moved from " + std::to_string(lastGold_) + " to " +
                        std::to_string(now) + " outside the wallet");
        lastGold_ = now;
    }

    void checkMatch() {
        const game::MainScript* m = l_->m.get();
        if (!m) return;
        int limit = m->goalThreshold > 0 ? m->goalThreshold : 1 << 30;
        if (m->blueTeamScore < 0 || m->redTeamScore < 0 || m->blueTeamScore > limit ||
            m->redTeamScore > limit)
            return fail("score " + std::to_string(m->blueTeamScore) + ":" +
                        std::to_string(m->redTeamScore) + " outside 0.." + std::to_string(limit));
        eng::GameObject* ball = m->activeTop.get();
        if (!ball || ball->layer() != game::layer::kLiveBall || !ball->activeInHierarchy()) return;
        auto* body = ball->getComponent<eng::Rigidbody2D>();
        if (!body) return;
        game::BallWatchdog::Limits pitch;
        eng::Vec2 p = body->position();
        if (p.x < pitch.left - kBallMargin || p.x > pitch.right + kBallMargin ||
            p.y < pitch.bottom - kBallMargin || p.y > pitch.top + kBallMargin)
            return fail("the live ball is outside the pitch at (" + std::to_string(p.x) + ", " +
                        std::to_string(p.y) + ")");
    }

    /// Counts matches and the screens on show.
    void observe() {
        const game::MainScript* m = l_->m.get();
        if (!m) return;
        bool playing = m->_1player || m->_2players || m->_cpuvscpumode;
        if (playing && !wasPlaying_) ++report_.matchesStarted;
        const eng::Prefs& p = l_->e->prefs();
        if (playing && !wasPlaying_ && p.getInt(game::keys::isThisTournamentMatch) == 1)
            ++report_.tournamentMatches;
        const bool inCup = p.getInt(game::keys::isInTournament) == 1;
        const int cup = p.getInt(game::keys::whichTournament);
        if (inCup && !wasInCup_ && cup >= 1 && cup <= 3)
            ++report_.cupsEntered[static_cast<size_t>(cup - 1)];
        if (!inCup && wasInCup_ && lastCup_ >= 1 && lastCup_ <= 3)
            ++report_.cupsClaimed[static_cast<size_t>(lastCup_ - 1)];
        wasInCup_ = inCup;
        lastCup_ = cup;
        if (m->gameEndFlag && !wasDecided_) ++report_.matchesDecided;
        wasPlaying_ = playing;
        wasDecided_ = m->gameEndFlag;
        if (report_.frames % 30 != 0) return;
        std::vector<eng::Widget*> widgets;
        l_->e->ui().collectWidgets(widgets);
        for (eng::Widget* w : widgets)
            if (dynamic_cast<eng::Panel*>(w) && w->effectiveAlpha() > 0.5f)
                report_.screens.insert(w->gameObject().name());
    }

    void fail(std::string what) {
        if (!report_.fault.empty()) return;
        report_.fault = std::move(what);
        report_.faultFrame = report_.frames;
    }

    eng::Input& input() { return l_->e->input(); }
    double uniform(double a, double b) { return std::uniform_real_distribution<>(a, b)(rng_); }

    SoakOptions options_;
    std::mt19937_64 rng_;
    SoakReport report_;
    Launch* l_ = nullptr;
    double played_ = 0, nextProbe_ = 0, pressesPerSecond_ = 4;
    int paceFrames_ = 0, lastGold_ = 0, lastCup_ = 0;
    std::vector<eng::Key> held_;
    eng::Button* padHeld_ = nullptr;
    bool playOnly_ = false, pointerHeld_ = false, wasPlaying_ = false, wasDecided_ = false;
    bool wasInCup_ = false, cupSpell_ = false;
    eng::Vec2 pointerAt_;
};

std::string quoted(const std::string& s) {
    std::string out = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\') out += '\\';
        if (static_cast<unsigned char>(c) >= 0x20) out += c;
    }
    return out + "\"";
}

} // namespace

SoakReport runSoak(const SoakOptions& options) {
    return Soak(options).run();
}

std::string toJson(const SoakReport& r, std::uint64_t seed) {
    std::string screens = "[";
    for (const std::string& s : r.screens) screens += (screens.size() > 1 ? "," : "") + quoted(s);
    screens += "]";
    char buf[512];
    std::snprintf(buf, sizeof buf,
                  "{\"soak\":true,\"seed\":%llu,\"gameMinutes\":%.2f,\"frames\":%llu,"
                  "\"presses\":%lld,\"taps\":%lld,\"launches\":%d,\"matchesStarted\":%d,"
                  "\"matchesDecided\":%d,\"quits\":%d,\"backProbes\":%d,"
                  "\"cupsEntered\":[%d,%d,%d],\"tournamentMatches\":%d,"
                  "\"cupsClaimed\":[%d,%d,%d],",
                  static_cast<unsigned long long>(seed), r.gameMinutes,
                  static_cast<unsigned long long>(r.frames), r.presses, r.taps, r.launches,
                  r.matchesStarted, r.matchesDecided, r.quits, r.backProbes, r.cupsEntered[0],
                  r.cupsEntered[1], r.cupsEntered[2], r.tournamentMatches, r.cupsClaimed[0],
                  r.cupsClaimed[1], r.cupsClaimed[2]);
    std::string faults = "[]";
    if (!r.fault.empty())
        faults = "[{\"fault\":" + quoted(r.fault) + ",\"seed\":" + std::to_string(seed) +
                 ",\"frame\":" + std::to_string(r.faultFrame) + "}]";
    return buf + std::string("\"screens\":") + screens + ",\"faults\":" + faults + "}";
}

int runSoak(const SoakOptions& options, std::ostream& out) {
    SoakReport r = runSoak(options);
    out << toJson(r, options.seed) << '\n';
    return r.fault.empty() ? 0 : 1;
}

} // namespace app
