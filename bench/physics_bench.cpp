// One physics step of a match-sized world through the engine (a whole Engine::frame of 1/50 s,
// which runs exactly one step, contact callbacks to trivial scripts included), against the same
// world built and stepped on raw Box2D; then the heap allocations per frame once the match
// runs. The world: ground, walls and ceiling, two goals with a bar and a sensor area each, a
// bullet ball, and two cars of a body, two sprung slider pivots and two hinged motor wheels
// (the second car mirrored by an x scale of -1, as the game builds it). The real match's own
// figure is match_bench's.

#include "bench/alloc_counter.h"
#include "bench/bench_support.h"

#include "platform/core/engine.h"
#include "platform/core/script.h"
#include "platform/physics/collider.h"
#include "platform/physics/joints.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>

namespace {

// ---- the arena, shared by both worlds -------------------------------------------------------

constexpr float kStep = 0.02f;
constexpr int kEpisodeSteps = 500; // a kick-off every 10 s of game time keeps the play lively

struct Block {
    float x, y, w, h;
    bool sensor;
};
constexpr Block kStatics[] = {
    {0, -0.5f, 40, 1, false},      {-15.5f, 10, 1, 20, false},     {15.5f, 10, 1, 20, false},
    {0, 12.5f, 40, 1, false},      {-13.5f, 3.2f, 2, 0.2f, false}, {13.5f, 3.2f, 2, 0.2f, false},
    {-13.8f, 1.5f, 1.6f, 3, true}, {13.8f, 1.5f, 1.6f, 3, true},
};

constexpr float kBallRadius = 0.5f, kBallMass = 0.5f;
constexpr float kBodyW = 2, kBodyH = 0.6f, kBodyMass = 2;
constexpr float kPivotX = 0.7f, kPivotY = -0.45f, kPivotRadius = 0.1f, kPivotMass = 0.2f;
constexpr float kSpringRise = 0.3f, kSpringHz = 5, kSpringDamping = 0.6f, kTravel = 0.15f;
constexpr float kWheelRadius = 0.35f, kWheelMass = 0.3f, kWheelSpeed = 720, kWheelTorque = 20;

struct CarDesc {
    float x, y;
    float mirror; // +1 drives right, -1 is the mirrored car driving left
    int layer;    // engine: its layer, which does not collide with itself
    int group;    // raw Box2D: the same, as a negative group index
};
constexpr CarDesc kCars[] = {{-5, 1.3f, 1, 8, -1}, {5, 1.3f, -1, 10, -2}};

// ---- the engine world -----------------------------------------------------------------------

struct Tally : eng::Script {
    int events = 0;
    void onCollisionEnter(const eng::Collision2D&) override { ++events; }
    void onCollisionStay(const eng::Collision2D&) override { ++events; }
    void onCollisionExit(const eng::Collision2D&) override { ++events; }
    void onTriggerEnter(eng::Collider2D&) override { ++events; }
    void onTriggerStay(eng::Collider2D&) override { ++events; }
    void onTriggerExit(eng::Collider2D&) override { ++events; }
};

/// Moves its object onto the ball every frame, as a following camera would.
struct Follow : eng::Script {
    eng::Ref<eng::GameObject> target;
    void lateUpdate() override {
        if (target) gameObject().setPosition({target->position().xy(), -10});
    }
};

eng::Rigidbody2D& addBody(eng::GameObject& o, float mass) {
    auto& rb = o.addComponent<eng::Rigidbody2D>();
    rb.setMass(mass);
    return rb;
}

void buildEngineCar(eng::Scene& s, const CarDesc& c) {
    auto& car = s.create("Car");
    car.setPosition({c.x, c.y, 0});
    car.setLocalScale({c.mirror, 1, 1});
    auto& carBody = addBody(car, kBodyMass);
    car.addComponent<eng::BoxCollider2D>().setSize({kBodyW, kBodyH});
    car.addComponent<Tally>();
    for (float side : {1.0f, -1.0f}) {
        auto& pivot = s.create("Pivot", &car);
        pivot.setLocalPosition({side * kPivotX, kPivotY, 0});
        auto& pivotBody = addBody(pivot, kPivotMass);
        auto& mass = pivot.addComponent<eng::CircleCollider2D>();
        mass.setRadius(kPivotRadius);
        mass.setTrigger(true);
        auto& slide = pivot.addComponent<eng::SliderJoint2D>();
        slide.setConnectedBody(&carBody);
        slide.setAngle(90);
        slide.setUseLimits(true);
        slide.setLimits(-kTravel, kTravel);
        auto& spring = pivot.addComponent<eng::SpringJoint2D>();
        spring.setConnectedBody(&carBody);
        spring.setConnectedAnchor({side * kPivotX, kPivotY + kSpringRise});
        spring.setFrequency(kSpringHz);
        spring.setDampingRatio(kSpringDamping);

        auto& wheel = s.create("Wheel", &pivot);
        addBody(wheel, kWheelMass);
        auto& tyre = wheel.addComponent<eng::CircleCollider2D>();
        tyre.setRadius(kWheelRadius);
        tyre.setFriction(0.9f);
        auto& hinge = wheel.addComponent<eng::HingeJoint2D>();
        hinge.setConnectedBody(&pivotBody);
        hinge.setUseMotor(true);
        hinge.setMotorSpeed(-c.mirror * kWheelSpeed);
        hinge.setMaxMotorTorque(kWheelTorque);
        wheel.addComponent<Tally>();
    }
    car.setLayerRecursive(c.layer);
    s.engine().physics().setLayerCollision(c.layer, c.layer, false);
}

void buildEngineWorld(eng::Scene& s, bool movingCamera) {
    for (const Block& b : kStatics) {
        auto& o = s.create(b.sensor ? "GoalArea" : "Wall");
        o.setPosition({b.x, b.y, 0});
        auto& box = o.addComponent<eng::BoxCollider2D>();
        box.setSize({b.w, b.h});
        box.setTrigger(b.sensor);
        if (b.sensor) o.addComponent<Tally>();
    }
    auto& ball = s.create("Ball");
    ball.setPosition({0, 4, 0});
    auto& rb = addBody(ball, kBallMass);
    rb.setBullet(true);
    auto& circle = ball.addComponent<eng::CircleCollider2D>();
    circle.setRadius(kBallRadius);
    circle.setBounciness(0.7f);
    ball.addComponent<Tally>();
    for (const CarDesc& c : kCars) buildEngineCar(s, c);
    if (movingCamera) s.create("Camera").addComponent<Follow>().target = &ball;
}

/// An engine running the arena, kicked off again (rebuilt) every episode.
struct EngineArena {
    eng::Engine engine;
    eng::GameObject* camera = nullptr;
    int steps = 0;

    explicit EngineArena(bool movingCamera) {
        engine.loadScene([movingCamera](eng::Scene& s) { buildEngineWorld(s, movingCamera); });
        camera = engine.scene().find("Camera");
    }
    /// True when an episode is over; kickOff() then starts the next.
    bool counted() { return ++steps % kEpisodeSteps == 0; }
    void kickOff() {
        engine.reloadScene();
        engine.frame(0); // no step; the scene is rebuilt at the end of the frame
        camera = engine.scene().find("Camera");
    }
};

// ---- the raw Box2D world --------------------------------------------------------------------

b2Fixture* addBox(b2Body* b, float w, float h, b2Vec2 at, float density, bool sensor) {
    b2PolygonShape shape;
    shape.SetAsBox(w / 2, h / 2, at, 0);
    b2FixtureDef def;
    def.shape = &shape;
    def.density = density;
    def.isSensor = sensor;
    def.friction = 0.4f;
    return b->CreateFixture(&def);
}

b2Fixture* addCircle(b2Body* b, float radius, float mass, bool sensor, float friction) {
    b2CircleShape shape;
    shape.m_radius = radius;
    b2FixtureDef def;
    def.shape = &shape;
    def.density = mass / (eng::kPi * radius * radius);
    def.isSensor = sensor;
    def.friction = friction;
    return b->CreateFixture(&def);
}

b2Body* dynamicBody(b2World& w, b2Vec2 at, bool bullet = false) {
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position = at;
    def.bullet = bullet;
    def.angularDamping = 0.05f;
    return w.CreateBody(&def);
}

void buildRawCar(b2World& w, const CarDesc& c) {
    b2Vec2 origin(c.x, c.y);
    b2Body* car = dynamicBody(w, origin);
    b2Filter own;
    own.groupIndex = static_cast<int16>(c.group);
    addBox(car, kBodyW, kBodyH, b2Vec2_zero, kBodyMass / (kBodyW * kBodyH), false)
        ->SetFilterData(own);
    for (float side : {1.0f, -1.0f}) {
        b2Vec2 seat(c.mirror * side * kPivotX, kPivotY);
        b2Body* pivot = dynamicBody(w, origin + seat);
        addCircle(pivot, kPivotRadius, kPivotMass, true, 0.4f)->SetFilterData(own);

        b2PrismaticJointDef slide;
        slide.bodyA = car;
        slide.bodyB = pivot;
        slide.localAnchorA = seat;
        slide.localAxisA.Set(0, 1);
        slide.enableLimit = true;
        slide.lowerTranslation = -kTravel;
        slide.upperTranslation = kTravel;
        w.CreateJoint(&slide);

        b2DistanceJointDef spring;
        spring.bodyA = car;
        spring.bodyB = pivot;
        spring.localAnchorA = seat + b2Vec2(0, kSpringRise);
        spring.length = kSpringRise;
        spring.minLength = 0;
        spring.maxLength = kSpringRise * 4 + 10;
        b2LinearStiffness(spring.stiffness, spring.damping, kSpringHz, kSpringDamping, car, pivot);
        w.CreateJoint(&spring);

        b2Body* wheel = dynamicBody(w, origin + seat);
        addCircle(wheel, kWheelRadius, kWheelMass, false, 0.9f)->SetFilterData(own);
        b2RevoluteJointDef hinge;
        hinge.bodyA = pivot;
        hinge.bodyB = wheel;
        hinge.enableMotor = true;
        hinge.motorSpeed = -c.mirror * kWheelSpeed * eng::kDegToRad;
        hinge.maxMotorTorque = kWheelTorque;
        w.CreateJoint(&hinge);
    }
}

std::unique_ptr<b2World> buildRawWorld() {
    auto w = std::make_unique<b2World>(b2Vec2(0, -9.81f));
    b2BodyDef def;
    b2Body* ground = w->CreateBody(&def);
    for (const Block& b : kStatics) addBox(ground, b.w, b.h, b2Vec2(b.x, b.y), 0, b.sensor);
    b2Body* ball = dynamicBody(*w, b2Vec2(0, 4), true);
    addCircle(ball, kBallRadius, kBallMass, false, 0.4f)->SetRestitution(0.7f);
    for (const CarDesc& c : kCars) buildRawCar(*w, c);
    return w;
}

// ---- benchmarks -----------------------------------------------------------------------------

void BM_RawBox2dStep(benchmark::State& state) {
    auto world = buildRawWorld();
    int steps = 0;
    for (auto _ : state) {
        world->Step(kStep, eng::Physics::kVelocityIterations, eng::Physics::kPositionIterations);
        if (++steps % kEpisodeSteps == 0) {
            state.PauseTiming();
            world = buildRawWorld();
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_RawBox2dStep);

void engineFrames(benchmark::State& state, bool movingCamera) {
    EngineArena arena(movingCamera);
    for (auto _ : state) {
        arena.engine.frame(kStep);
        if (arena.counted()) {
            state.PauseTiming();
            arena.kickOff();
            state.ResumeTiming();
        }
    }
}

void BM_EngineFrame(benchmark::State& state) {
    engineFrames(state, false);
}
BENCHMARK(BM_EngineFrame);

void BM_EngineFrameMovingCamera(benchmark::State& state) {
    engineFrames(state, true);
}
BENCHMARK(BM_EngineFrameMovingCamera);

/// Physics::step alone, with a transform moved before every step as the camera would.
void BM_PhysicsStepOnly(benchmark::State& state) {
    EngineArena arena(true);
    for (auto _ : state) {
        arena.camera->setPosition({0, 0, -10});
        arena.engine.physics().step(kStep);
        if (arena.counted()) {
            state.PauseTiming();
            arena.kickOff();
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_PhysicsStepOnly);

/// Keeps each benchmark's time per iteration, for the ratios printed at the end.
class Keeper : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) times[r.benchmark_name()] = r.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> times;
};

/// Heap allocations per frame of the running arena, after a warm-up.
void countAllocations() {
    EngineArena arena(true);
    for (int i = 0; i < 200; ++i) arena.engine.frame(kStep);
    constexpr int kFrames = 400;
    long before = bench::allocations();
    for (int i = 0; i < kFrames; ++i) arena.engine.frame(kStep);
    bench::figure("arena.allocs",
                  bench::fixed(static_cast<double>(bench::allocations() - before) / kFrames, 2) +
                      " per frame",
                  "0");
}

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    Keeper keeper;
    benchmark::RunSpecifiedBenchmarks(&keeper);
    // With --benchmark_repetitions the medians are compared.
    auto timeOf = [&](const std::string& name) {
        auto it = keeper.times.find(name + "_median");
        if (it == keeper.times.end()) it = keeper.times.find(name);
        return it == keeper.times.end() ? 0.0 : it->second;
    };
    auto ratio = [&](const char* name, const char* figure) {
        double raw = timeOf("BM_RawBox2dStep"), ours = timeOf(name);
        if (raw > 0 && ours > 0)
            bench::figure(figure, bench::fixed(ours / raw, 2) + "x", "<= 1.5x");
    };
    ratio("BM_EngineFrame", "arena.frame_over_box2d");
    ratio("BM_EngineFrameMovingCamera", "arena.frame_moving_camera_over_box2d");
    ratio("BM_PhysicsStepOnly", "arena.step_over_box2d");
    countAllocations();
    benchmark::Shutdown();
}
