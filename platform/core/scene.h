#pragma once
// Scene: owns every game object, finds them, instantiates templates, destroys at the end of
// the frame, and calls the scripts' frame hooks in order.

#include "platform/core/game_object.h"

#include <array>
#include <functional>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace eng {

class Engine;
class Script;

class Scene {
  public:
    explicit Scene(Engine& engine);
    ~Scene();
    Scene(const Scene&) = delete;

    Engine& engine() const { return engine_; }

    /// A new active object, at the root or under a parent (local position zero).
    GameObject& create(std::string name, GameObject* parent = nullptr);
    /// A copy of the template (active, even if the template is not) at a world position and
    /// rotation; references inside the copy to objects of the template point to the copy.
    GameObject& instantiate(const GameObject& original, Vec3 position, float rotation,
                            GameObject* parent = nullptr);
    GameObject& instantiate(const GameObject& original, GameObject* parent = nullptr);
    /// Makes sure that the template has at least this many spare copies kept, made now and
    /// entered nowhere: the next copies instantiate makes of it are these, so that even the
    /// first ones in play allocate nothing. A destroyed copy goes back to its template's
    /// spares by itself.
    void keepSpares(const GameObject& original, size_t count);
    /// Destroys the object and its children at the end of this frame, or after a delay of
    /// game time.
    void destroy(GameObject* object, float delay = 0);
    void destroy(Component* component);

    /// An active object by name, or by path from a root ("Panel/Button"); null when none.
    GameObject* find(std::string_view nameOrPath) const;
    GameObject* findWithTag(std::string_view tag) const;
    void findAllWithTag(std::string_view tag, std::vector<GameObject*>& out) const;
    /// A root object by name, active or not.
    GameObject* findRoot(std::string_view name) const;
    size_t rootCount() const { return roots_.size(); }
    GameObject* root(size_t i) const { return roots_[i].get(); }

    /// Bumped by every transform change a script makes to an object with bodies or colliders
    /// on it or below it, so that physics can tell when to look for moved bodies and resized
    /// colliders.
    std::uint64_t transformEpoch() const { return transformEpoch_; }
    /// Ticks at every change of any object's local transform, by a script or by physics; an
    /// object remembers the tick of its own last change of either kind (GameObject::movedSince
    /// and touchedSince).
    std::uint64_t poseClock() const { return poseClock_; }
    /// Changes whenever an object or a component is added, marked for destruction or removed,
    /// or an object is renamed, switched on or off or moved to another parent: what was
    /// gathered from the hierarchy (all the buttons below a panel, say) holds while it stays
    /// the same.
    std::uint64_t hierarchyVersion() const { return hierarchyVersion_; }

    /// While building, created components wait for finishBuild() before they wake up.
    void beginBuild() { building_ = true; }
    void finishBuild();
    bool building() const { return building_; }

    // Frame phases, driven by the engine.
    void runStarts();
    void runFixedUpdate();
    void runUpdate();
    void runLateUpdate();
    void runRoutines(bool endOfFrame);
    /// Frees the objects and components whose destruction is due.
    void flushDestroyed();
    /// Destroys everything at once (scene reload, shutdown).
    void clear();

    size_t scriptCount() const { return scripts_.size(); }

  private:
    friend class GameObject;
    friend class Component;
    friend class Script;

    void registerComponent(Component& c);
    /// Keeps liveScripts_ in step with a script's live flag, which has just changed.
    void scriptLiveChanged(Script& s);
    void wake(GameObject& root);
    void markDestroyed(GameObject& o);
    static void shutDownTree(GameObject& o);
    template <class F> static void forgetTree(GameObject& o, F& forget);
    void indexName(GameObject& o) { byName_[o.name_].objects.push_back(&o); }
    void unindexName(GameObject& o, const std::string& name);
    void unindexTree(GameObject& o);
    void renamed(GameObject& o, const std::string& oldName);
    /// Whether find sees it: active, and neither it nor anything above it being destroyed.
    static bool findable(const GameObject& o);
    /// Whether a comes before b in hierarchy order (parents before children, then siblings in
    /// order), the order in which find looks.
    bool precedes(const GameObject& a, const GameObject& b) const;
    void bumpTransform() { ++transformEpoch_; }
    std::uint64_t tickPose() { return ++poseClock_; }
    void hierarchyChanged() { ++hierarchyVersion_; }
    /// The passes over the scripts: a frame hook's (the started scripts that use it) and the
    /// routines' (the scripts that have any).
    enum class HookPass : std::uint8_t { Update, FixedUpdate, LateUpdate, Routines };
    /// Calls f on each live script that takes part in the pass.
    template <class F> void forEachUsing(HookPass pass, F&& f);
    /// What the pass's list is made from has changed when this has.
    std::uint64_t passVersion(HookPass pass) const;
    /// Makes the pass's list again if anything it is made from changed since.
    void refreshHookList(HookPass pass);
    GameObject& cloneInto(const GameObject& original, GameObject* parent, CloneContext& ctx);
    /// Whether instantiate copies that component of a template.
    static bool copied(const Component& c) { return c.cloner_ && !c.destroyPending_; }
    /// A copy of the template entered nowhere, for its spares.
    std::unique_ptr<GameObject> makeSpare(const GameObject& original);
    /// A kept copy of the template that still has its shape, or null.
    std::unique_ptr<GameObject> takeSpare(const GameObject& original);
    /// Whether a copy has its template's shape (the same components, the same children), so
    /// that it can become a fresh copy of it again; children added since are let go.
    static bool reshape(const GameObject& original, GameObject& copy);
    /// Makes a kept copy (already in its parent's list) what cloneInto would have made.
    GameObject& renew(const GameObject& original, GameObject& copy, GameObject* parent,
                      CloneContext& ctx);
    static void markDeadTree(GameObject& o);
    /// Room in the name index for that many more copies of the template's objects.
    void reserveNames(const GameObject& original, size_t more);
    void makeRoomForScripts();
    static void sleepTree(GameObject& o);
    /// Frees an object that has left the scene, or keeps it among its template's spares.
    static void release(std::unique_ptr<GameObject> object);

    Engine& engine_;
    std::vector<std::unique_ptr<GameObject>> roots_;
    /// Every object by name, active or not, so that find does not walk the whole scene.
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const noexcept {
            return std::hash<std::string_view>{}(s);
        }
    };
    struct Named {
        std::vector<GameObject*> objects;
        /// What find answered last, while the hierarchy version was foundAt.
        mutable GameObject* found = nullptr;
        mutable std::uint64_t foundAt = ~std::uint64_t{0};
    };
    std::unordered_map<std::string, Named, NameHash, std::equal_to<>> byName_;
    std::vector<Script*> scripts_;
    /// The scripts taking part (enabled on active objects), in the order they were created:
    /// the frame's hooks go through these only. liveChanges_ counts every change of the list,
    /// of a script's start and of the hooks a script turned out not to use.
    std::vector<Script*> liveScripts_;
    std::uint64_t liveChanges_ = 0;
    /// For each pass, the live scripts that take part in it, in creation order: most scripts
    /// use one hook or none and have no routine, and a pass skips them without reading them.
    /// Made again from liveScripts_ when the pass's version has moved since; a script's first
    /// routine moves routineChanges_ (one whose routines have all ended stays listed until the
    /// next change, and finds nothing to do).
    struct HookList {
        std::vector<Script*> scripts;
        std::uint64_t madeAt = ~std::uint64_t{0};
    };
    std::array<HookList, 4> hookLists_;
    std::uint64_t routineChanges_ = 0;
    std::uint64_t nextScriptOrder_ = 0;
    std::vector<Script*> pendingStart_;
    struct Delayed {
        Ref<GameObject> object;
        double at;
    };
    std::vector<Delayed> delayed_;
    std::vector<GameObject*> doomed_;
    std::vector<Component*> doomedComponents_;
    // What one flush or one round of starts works through, kept for their room.
    std::vector<GameObject*> flushing_;
    std::vector<Component*> flushingComponents_;
    std::vector<Script*> starting_;
    CloneRecord cloneRecord_;
    bool cloning_ = false;
    std::uint64_t transformEpoch_ = 0;
    std::uint64_t poseClock_ = 0;
    std::uint64_t hierarchyVersion_ = 0;
    bool building_ = false;
    bool endOfFrameWaits_ = false; // a routine began waiting for the end of a frame
};

} // namespace eng
