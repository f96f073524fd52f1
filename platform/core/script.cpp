/*
 * Runs a script's coroutines and passes its service calls on to the engine. A started routine
 * becomes a slot in routines_ and runs at once to its first wait; resume then either frees it or
 * has arm record what it waits for, and runRoutines resumes it once that is over. While resuming_
 * is above zero a routine body is on the stack, so slots are only flagged as stopped and the
 * vector is not shrunk, which keeps indices valid.
 */
#include "platform/core/script.h"

#include "platform/core/engine.h"

#include <array>
#include <cstddef>
#include <memory_resource>
#include <mutex>
#include <new>
#include <unordered_set>

namespace eng {

namespace {

/// Routine names, each kept once for the life of the program: starting a routine by a name
/// seen before allocates nothing, however long the name, and one seen for the first time is
/// kept in room made with the table (the game starts its routines by fewer than 200 names,
/// about 90 bytes each as kept). Never destroyed: a script ending late still reads its names.
std::string_view keptName(std::string_view name) {
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const noexcept {
            return std::hash<std::string_view>{}(s);
        }
    };
    constexpr size_t kNames = 512, kRoomBytes = 32 * 1024;
    struct Names {
        std::array<std::byte, kRoomBytes> room;
        std::pmr::monotonic_buffer_resource pool{room.data(), room.size()};
        std::pmr::unordered_set<std::pmr::string, Hash, std::equal_to<>> kept{&pool};
        std::mutex lock;
        // Buckets are made up front because a monotonic pool does not reuse freed memory: growing
        // the table later would leave the old one as waste in the room.
        Names() { kept.reserve(kNames); }
    };
    alignas(Names) static std::byte storage[sizeof(Names)];
    static Names* const names = ::new (storage) Names;
    std::lock_guard hold(names->lock);
    auto it = names->kept.find(name);
    if (it == names->kept.end()) it = names->kept.emplace(name).first;
    // The view outlives the lock: set nodes stay where they are on a rehash, and no name is
    // erased.
    return *it;
}

} // namespace

Script::~Script() {
    // Slots hold plain handles, so clearing the vector alone would leak the coroutine frames.
    stopAllRoutines();
}

void Script::update() {
    markUnused(kUpdate);
}
void Script::fixedUpdate() {
    markUnused(kFixedUpdate);
}
void Script::lateUpdate() {
    markUnused(kLateUpdate);
}

void Script::markUnused(Hook hook) {
    // An override that calls this base hook gets marked as well, and is then left out of the
    // passes.
    unusedHooks_ |= hook;
    ++scene().liveChanges_; // the scene's passes leave it out from now on
}

Time& Script::time() const {
    return engine().time();
}
Physics& Script::physics() const {
    return engine().physics();
}
Tweens& Script::tweens() const {
    return engine().tweens();
}
Input& Script::input() const {
    return engine().input();
}
Audio& Script::audio() const {
    return engine().audio();
}
Prefs& Script::prefs() const {
    return engine().prefs();
}
Random& Script::random() const {
    return engine().random();
}
Random& Script::visualRandom() const {
    return engine().visualRandom();
}
App& Script::app() const {
    return engine().app();
}
Ui& Script::ui() const {
    return engine().ui();
}
void Script::log(std::string_view line) const {
    engine().log().line(line);
}
GameObject* Script::find(std::string_view name) const {
    return scene().find(name);
}

void Script::startRoutine(std::string_view name, Routine routine) {
    // From here the script owns the frame, so each way out must store or destroy it.
    Routine::Handle h = routine.release();
    if (!h) return;
    if (!gameObject().activeInHierarchy()) {
        h.destroy();
        log("routine " + std::string(name) + " not started: " + gameObject().name() +
            " is inactive");
        return;
    }
    if (routines_.empty()) ++scene().routineChanges_; // it joins the routines' pass
    routines_.push_back({keptName(name), h});
    resume(routines_.size() - 1);
}

void Script::stopRoutines(std::string_view name) {
    for (auto& s : routines_) {
        if (s.stopped || s.name != name) continue;
        // A routine that stops itself is still executing, and its frame can't be destroyed yet;
        // resume does that at its next suspension.
        s.stopped = true;
        if (!s.running && s.handle) {
            s.handle.destroy();
            s.handle = {};
        }
    }
}

void Script::stopAllRoutines() {
    for (auto& s : routines_) {
        s.stopped = true;
        if (!s.running && s.handle) {
            s.handle.destroy();
            s.handle = {};
        }
    }
    if (resuming_ == 0) routines_.clear();
}

bool Script::isRoutineRunning(std::string_view name) const {
    for (auto& s : routines_)
        if (!s.stopped && s.name == name) return true;
    return false;
}

void Script::resume(size_t index) {
    // Copied out, since the body may start routines and move the vector under a reference.
    Routine::Handle h = routines_[index].handle;
    routines_[index].running = true;
    ++resuming_;
    h.resume();
    --resuming_;
    // The body may have started routines, so the vector may have moved.
    Slot& s = routines_[index];
    s.running = false;
    if (s.stopped || h.done()) {
        h.destroy();
        s.handle = {};
        s.stopped = true;
        return;
    }
    arm(s);
}

void Script::arm(Slot& s) {
    const Time& t = time();
    const auto& p = s.handle.promise();
    s.wait = p.wait;
    // Except at the end of a frame, a wait begun in frame 10 ends in frame 11 at the earliest,
    // even one of zero seconds.
    s.frame = t.frameCount();
    if (p.wait == WaitKind::GameSeconds) s.until = t.time() + p.seconds;
    if (p.wait == WaitKind::RealSeconds) s.until = t.realtime() + p.seconds;
    if (p.wait == WaitKind::EndOfFrame) scene().endOfFrameWaits_ = true;
}

bool Script::runRoutines(bool endOfFrame) {
    if (routines_.empty()) return false;
    const Time& t = time();
    constexpr double kEps = 1e-6;
    // Routines started during this loop land beyond n; they have already run to their first wait.
    const size_t n = routines_.size();
    for (size_t i = 0; i < n; ++i) {
        const Slot& s = routines_[i];
        if (s.stopped || s.running) continue;
        bool due = false;
        bool later = s.frame < t.frameCount();
        switch (s.wait) {
        case WaitKind::EndOfFrame:
            due = endOfFrame;
            break;
        case WaitKind::NextFrame:
            due = !endOfFrame && later;
            break;
        case WaitKind::GameSeconds:
            // The tolerance absorbs rounding in summed frame times: with until at 0.3, a clock at
            // 0.2999995 counts as due instead of costing another frame.
            due = !endOfFrame && later && t.time() + kEps >= s.until;
            break;
        case WaitKind::RealSeconds:
            due = !endOfFrame && later && t.realtime() + kEps >= s.until;
            break;
        case WaitKind::None:
            break;
        }
        if (due) resume(i);
    }
    compactRoutines();
    return !routines_.empty();
}

void Script::compactRoutines() {
    if (resuming_ != 0) return;
    std::erase_if(routines_, [](const Slot& s) { return s.stopped && !s.running; });
}

} // namespace eng
