#pragma once
// Script: the base of every gameplay behaviour. Override the hooks you need; the engine calls
// them in the frame order of docs/architecture.md and never while the object is inactive.

#include "platform/core/game_object.h"
#include "platform/core/routine.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

struct Collision2D;
class Collider2D;
class Time;
class Scene;
class Physics;
class Tweens;
class Input;
class Audio;
class Prefs;
class Random;
class App;
class Log;
class Ui;

class Script : public Component {
  public:
    /// Room for a few routines at once (one starting another in its place among them), so that
    /// a script's first routines in play allocate nothing.
    Script() { routines_.reserve(kRoutineRoom); }
    Script(const Script& o) : Component(o) { routines_.reserve(kRoutineRoom); }
    Script& operator=(const Script& o) {
        Component::operator=(o);
        return *this;
    }
    ~Script() override;

    // Routines owned by this script.
    void startRoutine(std::string_view name, Routine routine);
    /// Ends every running routine of that name on this script.
    void stopRoutines(std::string_view name);
    void stopAllRoutines();
    bool isRoutineRunning(std::string_view name) const;

    // Engine services, for brevity in scripts.
    Time& time() const;
    Physics& physics() const;
    Tweens& tweens() const;
    Input& input() const;
    Audio& audio() const;
    Prefs& prefs() const;
    Random& random() const;
    /// Draws for looks only; see Engine::visualRandom.
    Random& visualRandom() const;
    App& app() const;
    Ui& ui() const;
    /// One debug line to the game's log.
    void log(std::string_view line) const;
    /// A scene object by name (active only), or null.
    GameObject* find(std::string_view name) const;
    /// The script of type T on the scene object of that name (active only), or null: how a
    /// script finds its collaborators when it wakes.
    template <class T> T* findScript(std::string_view name) const {
        GameObject* o = find(name);
        return o ? o->getComponent<T>() : nullptr;
    }

  protected:
    friend class Scene;
    friend class Component;
    friend class Physics;

    virtual void start() {}
    // A frame hook a script does not override marks itself unused the first time it runs,
    // and the scene passes the script by from then on.
    virtual void update();
    virtual void fixedUpdate();
    virtual void lateUpdate();
    virtual void onCollisionEnter(const Collision2D&) {}
    virtual void onCollisionStay(const Collision2D&) {}
    virtual void onCollisionExit(const Collision2D&) {}
    virtual void onTriggerEnter(Collider2D&) {}
    virtual void onTriggerStay(Collider2D&) {}
    virtual void onTriggerExit(Collider2D&) {}

  private:
    struct Slot {
        std::string_view name; // kept once per name for the whole run, see script.cpp
        Routine::Handle handle;
        WaitKind wait = WaitKind::None;
        double until = 0;
        unsigned long long frame = 0; // frame in which it last suspended
        bool stopped = false;
        bool running = false;
    };
    void resume(size_t index);
    void arm(Slot& slot);
    /// Resumes the routines whose wait of the given kind is over; returns true if any remain.
    bool runRoutines(bool endOfFrame);
    void compactRoutines();

    enum Hook : std::uint8_t { kUpdate = 1, kFixedUpdate = 2, kLateUpdate = 4 };
    bool uses(Hook hook) const { return (unusedHooks_ & hook) == 0; }
    void markUnused(Hook hook);

    static constexpr size_t kRoutineRoom = 6; // the computer driver keeps 4, restarts 1 in itself
    std::vector<Slot> routines_;
    std::uint64_t order_ = 0; // the order in which the scene calls its scripts
    bool started_ = false;
    std::uint8_t unusedHooks_ = 0;
    int resuming_ = 0;
};

} // namespace eng
