/*
 * Keeps the object tree, its transforms and the life of its components. Local values are what is
 * stored; the world transform is a cache that setters mark stale down the tree and world()
 * rebuilds on demand, parents first. Activity also flows downwards: refreshActive wakes components
 * and refreshLive then calls their enable and disable hooks. The scene supplies the pose ticks and
 * is told of changes to names, hierarchy and live scripts.
 */
#include "platform/core/game_object.h"

#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/core/script.h"

namespace eng {

namespace {

// A mirror on one axis reverses the sense in which children turn; mirrors on both axes equal a
// half turn and leave it alone.
float mirrorSign(Vec3 s) {
    return s.x * s.y < 0 ? -1.0f : 1.0f;
}

} // namespace

// Scales first, then turns, then moves. (a, b) is where the local x axis lands: at 90 degrees with
// scale (2, 1), the point (1, 0) goes to about (0, 2) plus pos.
GameObject::Affine GameObject::Affine::local(Vec3 pos, float degrees, Vec3 scale) {
    float cs = std::cos(degrees * kDegToRad), sn = std::sin(degrees * kDegToRad);
    return {cs * scale.x, sn * scale.x, -sn * scale.y, cs * scale.y, pos.x, pos.y};
}

// The right-hand map is applied first, so a world matrix is the parent's times the local one.
GameObject::Affine GameObject::Affine::operator*(const Affine& m) const {
    return {a * m.a + c * m.b, b * m.a + d * m.b,        a * m.c + c * m.d,
            b * m.c + d * m.d, a * m.tx + c * m.ty + tx, b * m.tx + d * m.ty + ty};
}

Vec2 GameObject::Affine::applyInverse(Vec2 p) const {
    float det = a * d - b * c;
    // A scale of zero on either axis flattens the map and leaves no inverse, so a default Vec2 is
    // returned instead of dividing by almost nothing.
    if (std::fabs(det) < 1e-12f) return {};
    float x = p.x - tx, y = p.y - ty;
    return {(d * x - c * y) / det, (-b * x + a * y) / det};
}

// ---- Component --------------------------------------------------------------------------

Engine& Component::engine() const {
    // The owner is set by GameObject::attach, after construction, so a component's constructor
    // must not call this.
    return owner_->engine();
}
Scene& Component::scene() const {
    return owner_->scene();
}

void Component::setEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    refreshLive();
}

bool Component::isActiveAndEnabled() const {
    return live_;
}

void Component::setLive(bool on) {
    live_ = on;
    if (auto* s = as<Script>()) owner_->scene_->scriptLiveChanged(*s);
}

void Component::refreshLive() {
    bool should = enabled_ && awoken_ && !destroyPending_ && owner_->activeInHierarchy_;
    // Hooks run only on a real change, which keeps onEnable and onDisable alternating. live_ is
    // updated before the hook, so a hook that calls setEnabled is compared with the new state.
    if (should == live_) return;
    setLive(should);
    if (live_) {
        onEnable();
        if (auto* s = as<Script>(); s && !s->started_) owner_->scene_->pendingStart_.push_back(s);
    } else {
        onDisable();
    }
}

void Component::shutDown() {
    if (auto* s = as<Script>()) s->stopAllRoutines();
    if (live_) {
        setLive(false);
        onDisable();
    }
    // A component that was never awake gets no onDestroy. Clearing the flag first makes a second
    // shutDown skip the hook.
    if (awoken_) {
        awoken_ = false;
        onDestroy();
    }
}

// ---- GameObject -------------------------------------------------------------------------

GameObject::GameObject(Scene& scene, std::string name) : scene_(&scene), name_(std::move(name)) {}

GameObject::~GameObject() = default;

Engine& GameObject::engine() const {
    return scene_->engine();
}

void GameObject::setName(std::string_view name) {
    if (name == name_) return;
    std::string old = std::exchange(name_, std::string(name));
    scene_->renamed(*this, old);
}

void GameObject::setLayer(int layer) {
    // A layer outside 0 to 31 is ignored without notice.
    if (layer < 0 || layer > 31 || layer == layer_) return;
    layer_ = layer;
    if (engine().onLayerChanged) engine().onLayerChanged(*this);
}

void GameObject::setLayerRecursive(int layer) {
    setLayer(layer);
    for (auto& c : children_) c->setLayerRecursive(layer);
}

void GameObject::setActive(bool on) {
    if (active_ == on) return;
    active_ = on;
    refreshActive(parent_ ? parent_->activeInHierarchy_ : true);
}

void GameObject::refreshActive(bool parentActive) {
    bool now = parentActive && active_;
    // Descendants depend on this object only through this value, so when it stays the same nothing
    // below needs a visit.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    scene_->hierarchyChanged();
    // Indexes, not iterators: a hook may add components or children.
    for (size_t i = 0; i < components_.size(); ++i) {
        Component& c = *components_[i];
        // While the scene is being built awake is held back here, and refreshLive then keeps the
        // component out because awoken_ is still false.
        if (now && !c.awoken_ && !scene_->building_) {
            c.awoken_ = true;
            c.awake();
        }
        // Done here because refreshLive does nothing for a script that is already disabled, whose
        // routines would otherwise outlive the deactivation.
        if (!now)
            if (auto* s = c.as<Script>()) s->stopAllRoutines();
        c.refreshLive();
    }
    // Reads the member again instead of using now, since a hook above may have switched this
    // object meanwhile.
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->refreshActive(activeInHierarchy_);
}

Component& GameObject::attach(std::unique_ptr<Component> c, Component::Cloner cloner,
                              ComponentKind& kind) {
    // Owner, cloner and kind must be in place before awake, which may already use the owner or
    // look up components by type.
    c->owner_ = this;
    c->cloner_ = cloner;
    c->kind_ = &kind;
    Component& ref = *c;
    components_.push_back(std::move(c));
    scene_->registerComponent(ref);
    scene_->hierarchyChanged();
    if (activeInHierarchy_ && !scene_->building_) {
        ref.awoken_ = true;
        ref.awake();
        ref.refreshLive();
    }
    return ref;
}

void GameObject::touchTransform() {
    markWorldStale();
    // Only this object is stamped, not its children; movedSince and touchedSince find the change
    // by walking up. The comparison there is strict: a move at tick 7 counts since 6, not since 7.
    movedAt_ = touchedAt_ = scene_->tickPose();
    if (followed_ > 0) scene_->bumpTransform();
}

void GameObject::countFollowed(int change) {
    for (GameObject* o = this; o; o = o->parent_) o->followed_ += change;
}

bool GameObject::movedSince(std::uint64_t tick) const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (o->movedAt_ > tick) return true;
    return false;
}

bool GameObject::touchedSince(std::uint64_t tick) const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (o->touchedAt_ > tick) return true;
    return false;
}

void GameObject::markWorldStale() {
    if (worldStale_) return;
    worldStale_ = true;
    for (auto& c : children_) c->markWorldStale();
}

const GameObject::World& GameObject::world() const {
    if (!worldStale_) return world_;
    Affine local = Affine::local(localPosition_, localRotation_, localScale_);
    if (!parent_) {
        world_ = {local, localScale_, localRotation_, localPosition_.z};
    } else {
        // Refreshing the parent first keeps the rule markWorldStale relies on: an object is fresh
        // only if all those above it are.
        const World& p = parent_->world();
        world_.matrix = p.matrix * local;
        world_.scale = {p.scale.x * localScale_.x, p.scale.y * localScale_.y,
                        p.scale.z * localScale_.z};
        // Under a parent turned 30 and mirrored in x, a local turn of 20 gives 30 - 20 = 10.
        world_.rotation = p.rotation + mirrorSign(p.scale) * localRotation_;
        world_.z = p.z + localPosition_.z;
    }
    worldStale_ = false;
    return world_;
}

void GameObject::setLocalPosition(Vec3 p) {
    localPosition_ = p;
    touchTransform();
}

void GameObject::setLocalRotation(float degrees) {
    localRotation_ = degrees;
    touchTransform();
}

void GameObject::setLocalScale(Vec3 s) {
    localScale_ = s;
    touchTransform();
}

Vec3 GameObject::position() const {
    if (!parent_) return localPosition_;
    if (!worldStale_) return {world_.matrix.tx, world_.matrix.ty, world_.z};
    // The parent's transform applied to the local position is exactly the translation of this
    // object's own world matrix, without working out its turn.
    const World& p = parent_->world();
    Vec2 at = p.matrix.apply(localPosition_.xy());
    return {at.x, at.y, p.z + localPosition_.z};
}

void GameObject::setPosition(Vec3 p) {
    if (!parent_) return setLocalPosition(p);
    Vec2 local = parent_->inverseTransformPoint(p.xy());
    setLocalPosition({local.x, local.y, p.z - parent_->position().z});
}

float GameObject::rotation() const {
    if (!parent_) return localRotation_;
    if (!worldStale_) return world_.rotation;
    const World& p = parent_->world();
    return p.rotation + mirrorSign(p.scale) * localRotation_;
}

void GameObject::setRotation(float degrees) {
    if (!parent_) return setLocalRotation(degrees);
    // Undoes the sum in world(). The sign is 1 or -1 and so its own inverse: for a world turn of
    // 10 under a mirrored parent at 30, (10 - 30) * -1 = 20.
    setLocalRotation((degrees - parent_->rotation()) * mirrorSign(parent_->lossyScale()));
}

void GameObject::setWorldPoseFromPhysics(Vec2 p, float degrees) {
    markWorldStale();
    // Leaves touchedAt_ and the scene's transform bump alone, so the physics does not take its own
    // result for a script's move. Depth stays as it was.
    movedAt_ = scene_->tickPose();
    if (!parent_) {
        localPosition_ = {p.x, p.y, localPosition_.z};
        localRotation_ = degrees;
        return;
    }
    Vec2 local = parent_->inverseTransformPoint(p);
    localPosition_ = {local.x, local.y, localPosition_.z};
    localRotation_ = (degrees - parent_->rotation()) * mirrorSign(parent_->lossyScale());
}

Vec3 GameObject::lossyScale() const {
    if (!parent_) return localScale_;
    if (!worldStale_) return world_.scale;
    Vec3 p = parent_->world().scale;
    return {p.x * localScale_.x, p.y * localScale_.y, p.z * localScale_.z};
}

Vec2 GameObject::transformPoint(Vec2 local) const {
    return world().matrix.apply(local);
}

Vec2 GameObject::inverseTransformPoint(Vec2 point) const {
    return world().matrix.applyInverse(point);
}

void GameObject::setParent(GameObject* parent, bool keepWorldPosition) {
    // Refusing itself and its descendants as parent keeps the tree free of cycles. A null parent
    // makes the object a root.
    if (parent == parent_ || parent == this || (parent && parent->isDescendantOf(this))) return;
    Vec3 worldPos = position();
    float worldRot = rotation();
    auto& from = parent_ ? parent_->children_ : scene_->roots_;
    std::unique_ptr<GameObject> self;
    for (auto it = from.begin(); it != from.end(); ++it)
        if (it->get() == this) {
            self = std::move(*it);
            from.erase(it);
            break;
        }
    // The counts leave the old chain before parent_ changes and join the new one after it, because
    // countFollowed walks parent_ links.
    if (parent_) parent_->countFollowed(-followed_);
    parent_ = parent;
    if (parent_) parent_->countFollowed(followed_);
    (parent ? parent->children_ : scene_->roots_).push_back(std::move(self));
    scene_->hierarchyChanged();
    markWorldStale();
    // Position and rotation are restored but the local scale is not adjusted, so the object may
    // change size under a scaled parent.
    if (keepWorldPosition) {
        setPosition(worldPos);
        setRotation(worldRot);
    }
    touchTransform();
    refreshActive(parent_ ? parent_->activeInHierarchy_ : true);
}

GameObject* GameObject::findDescendant(std::string_view name) const {
    for (auto& c : children_) {
        if (c->name() == name) return c.get();
        if (GameObject* deeper = c->findDescendant(name)) return deeper;
    }
    return nullptr;
}

GameObject* GameObject::findChild(std::string_view path) const {
    auto slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    for (auto& c : children_) {
        if (c->name_ != head) continue;
        if (slash == std::string_view::npos) return c.get();
        // Siblings may share a name: for "Body/Wheel", a first Body without a Wheel does not end
        // the search, and the next Body is tried.
        if (auto* found = c->findChild(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

bool GameObject::isDescendantOf(const GameObject* ancestor) const {
    // Starts at the parent, so an object is not its own descendant; a null ancestor gives false.
    for (const GameObject* o = parent_; o; o = o->parent_)
        if (o == ancestor) return true;
    return false;
}

} // namespace eng
