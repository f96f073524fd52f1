#pragma once
// Physics: the Box2D world behind Rigidbody2D, the colliders and the joints. Units are Box2D
// metres, which are world units; angles at the script surface are degrees. Once per fixed step
// it applies constant forces, moves the bodies whose objects a script moved, rebuilds resized
// colliders, steps the world, writes the poses back to the objects and then tells the scripts
// about their contacts (enter, stay, exit), never from inside a Box2D callback.

#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/physics/physics_types.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

class b2World;
class b2Body;
class b2Contact;

namespace eng {

class Engine;
class GameObject;
class Rigidbody2D;
class Collider2D;
class Joint2D;
class ConstantForce2D;
class ShapeSink;

class Physics {
  public:
    static constexpr int kVelocityIterations = 8;
    static constexpr int kPositionIterations = 3;
    static constexpr int kLayerCount = 32;

    explicit Physics(Engine& engine);
    ~Physics();
    Physics(const Physics&) = delete;
    Physics& operator=(const Physics&) = delete;

    /// One fixed step of dt seconds, then the contact callbacks of that step.
    void step(float dt);
    /// Starts again with an empty world (scene reload); gravity and the layer matrix stay.
    void clear();
    /// The object's layer changed: its colliders are refiltered at once.
    void onLayerChanged(GameObject& object);

    Vec2 gravity() const { return gravity_; }
    void setGravity(Vec2 g);

    /// Whether colliders on layers a and b (0-31) touch; every pair does by default.
    void setLayerCollision(int a, int b, bool collide);
    bool layersCollide(int a, int b) const;

    /// The closest collider hit by the ray within distance, on the layers of the mask.
    RaycastHit2D raycast(Vec2 origin, Vec2 direction, float distance,
                         std::uint32_t layerMask = kAllLayers, bool hitTriggers = false) const;
    /// The first collider found overlapping the circle, or null.
    Collider2D* overlapCircle(Vec2 center, float radius, std::uint32_t layerMask = kAllLayers,
                              bool hitTriggers = false) const;

    /// Steps run since the scene was (re)loaded.
    std::uint64_t stepCount() const { return stepCount_; }

    /// Where the time of the steps goes: the whole step (contact callbacks included) and
    /// Box2D's own part of it, in seconds, summed while a record is attached (benchmarks).
    struct StepTiming {
        std::uint64_t steps = 0;
        double stepSeconds = 0;
        double worldSeconds = 0;
    };
    void setStepTiming(StepTiming* timing) { timing_ = timing; }

  private:
    friend class Rigidbody2D;
    friend class Collider2D;
    friend class ShapeSink;
    friend class Joint2D;
    friend class ConstantForce2D;

    struct Hooks; // the contact listener and filter handed to Box2D

    /// Contact facts taken from Box2D, oriented from the pair's collider a to its collider b.
    struct Snapshot {
        Vec2 points[2];
        Vec2 normal;
        int count = 0;
        Vec2 velocityA, velocityB;
    };
    enum class Event { Enter, Stay, Exit };

    /// Two colliders touching (through one or more fixture contacts), and what the scripts
    /// were told about them.
    struct Pair {
        Collider2D* keyA = nullptr;
        Collider2D* keyB = nullptr;
        Ref<Collider2D> a, b;
        bool trigger = false;
        int touching = 0;      ///< touching Box2D contacts between the two
        bool reported = false; ///< the scripts were told they entered
        bool enterDue = false, exitDue = false, queued = false;
        std::uint64_t stamp = 0; ///< step of the last enter or stay
        Snapshot first;          ///< at the first touch
        Snapshot now;            ///< for this step's stay
    };

    b2World& world() const { return *world_; }
    b2Body& ground() const { return *ground_; }
    void report(std::string_view line) const;
    void createWorld();

    // Registration by the components.
    void addBody(Rigidbody2D& body);
    void removeBody(Rigidbody2D& body, b2Body& leaving);
    void addCollider(Collider2D& collider);
    void removeCollider(Collider2D& collider);
    void markDirty(Collider2D& collider);
    void addJoint(Joint2D& joint);
    void removeJoint(Joint2D& joint);
    void addForce(ConstantForce2D& force);
    void removeForce(ConstantForce2D& force);
    /// Contacts that ended outside a step (a body switched or disabled, a collider removed)
    /// are reported as soon as the world change is over.
    void flushIfIdle();

    // The step.
    void followTransforms();
    void sortBodies();
    void writePoses();

    // Contacts.
    static Snapshot snapshot(b2Contact& contact, bool swapped);
    void contactBegan(b2Contact& contact);
    void contactEnded(b2Contact& contact);
    int findPair(const Collider2D* x, const Collider2D* y, bool trigger) const;
    void queue(Pair& pair, int index);
    void dispatch(bool afterStep);
    void deliverQueued();
    void collectStays();
    void deliver(int pairIndex, Event event);
    void notify(Collider2D& self, Collider2D& other, Event event, bool trigger,
                const Snapshot& snap, bool selfIsA);
    void compactPairs();

    Engine& engine_;
    std::unique_ptr<Hooks> hooks_;
    std::unique_ptr<b2World> world_;
    b2Body* ground_ = nullptr;
    Vec2 gravity_{0, -9.81f};
    std::array<std::uint32_t, kLayerCount> layerMasks_;

    std::vector<Rigidbody2D*> bodies_; // parents before children, for writing poses back
    std::vector<Collider2D*> colliders_;
    std::vector<Collider2D*> dirty_;
    std::vector<Joint2D*> joints_;
    std::vector<ConstantForce2D*> forces_;

    std::vector<Pair> pairs_;
    std::vector<int> queued_;
    std::vector<int> stays_;

    // Scratch space for building shapes, kept to avoid allocating while a scale tween runs.
    std::vector<Vec2> scratchPoints_;
    std::vector<int> scratchRing_;

    StepTiming* timing_ = nullptr;
    std::uint64_t stepCount_ = 0;
    std::uint64_t epochSeen_ = ~std::uint64_t{0};
    bool stepping_ = false;
    bool dispatching_ = false;
};

} // namespace eng
