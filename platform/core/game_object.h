#pragma once
// GameObject: a named node of the scene with a 2D transform (z kept for depth), a tag, a
// physics layer, an active flag and components. Component: the base of everything attached.

#include "platform/core/math.h"
#include "platform/core/ref.h"

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace eng {

class Engine;
class Scene;
class GameObject;
class Script;

/// A tag whose address names a type, without run-time type information.
template <class T> inline constexpr char kTypeTag = 0;

/// What is known about one concrete component type: its own tag, and for every type it has
/// been asked to be (by getComponent or Component::as) whether it is one. Each answer is worked
/// out once with dynamic_cast and then remembered, so that finding a component by type costs a
/// comparison or two. The scene is used from one thread, and so is this.
struct ComponentKind {
    const void* exact;
    std::vector<std::pair<const void*, bool>> answers;

    template <class T> static ComponentKind& of() {
        static ComponentKind kind = make(&kTypeTag<T>);
        return kind;
    }

  private:
    /// With room for the answers, so that a type asked for the first time in play allocates
    /// nothing.
    static ComponentKind make(const void* exact) {
        ComponentKind kind{exact, {}};
        kind.answers.reserve(64);
        return kind;
    }
};

class Component : public Object {
  public:
    Component() = default;
    Component(const Component& o) : Object(o), enabled_(o.enabled_) {}
    /// Takes the other's settings as a copy would, keeping its own place and identity: how the
    /// scene makes a kept component a fresh copy of its template again.
    Component& operator=(const Component& o) {
        enabled_ = o.enabled_;
        return *this;
    }
    ~Component() override = default;

    GameObject& gameObject() const { return *owner_; }
    Engine& engine() const;
    Scene& scene() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    bool isActiveAndEnabled() const;

    /// This component as a T (its own type or one it derives from), or null.
    template <class T> T* as();
    template <class T> const T* as() const { return const_cast<Component*>(this)->as<T>(); }

  protected:
    // Lifecycle, called by the engine. awake once when the object is first active; onEnable and
    // onDisable whenever the component starts or stops taking part; onDestroy once at the end.
    virtual void awake() {}
    virtual void onEnable() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}

  private:
    friend class GameObject;
    friend class Scene;
    /// Copies a component of its type: into a new one, or over one of the same type the scene
    /// kept (then returned).
    using Cloner = Component* (*)(const Component& from, Component* into);

    void refreshLive();
    void setLive(bool on);
    void shutDown();

    GameObject* owner_ = nullptr;
    Cloner cloner_ = nullptr;
    ComponentKind* kind_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool live_ = false; // between onEnable and onDisable
    bool destroyPending_ = false;
    bool script_ = false; // a Script: asked for at every hook and contact, so kept apart
};

class GameObject final : public Object {
  public:
    GameObject(Scene& scene, std::string name);
    ~GameObject() override;
    GameObject(const GameObject&) = delete;

    Scene& scene() const { return *scene_; }
    Engine& engine() const;

    const std::string& name() const { return name_; }
    /// Renaming to the name it has already costs nothing.
    void setName(std::string_view name);
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    bool compareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void setLayer(int layer);
    /// Sets the layer of this object and all of its descendants.
    void setLayerRecursive(int layer);

    bool activeSelf() const { return active_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool on);
    bool destroyPending() const { return destroyPending_; }

    // Transform. Rotation is about z in degrees; scale is per axis, negative x mirrors.
    Vec3 localPosition() const { return localPosition_; }
    void setLocalPosition(Vec3 p);
    float localRotation() const { return localRotation_; }
    void setLocalRotation(float degrees);
    Vec3 localScale() const { return localScale_; }
    void setLocalScale(Vec3 s);

    Vec3 position() const;
    void setPosition(Vec3 p);
    float rotation() const;
    void setRotation(float degrees);
    /// Product of the scales up the parent chain (rotation is ignored, as for any 2D sprite).
    Vec3 lossyScale() const;
    Vec2 transformPoint(Vec2 local) const;
    Vec2 inverseTransformPoint(Vec2 world) const;
    Vec2 transformDirection(Vec2 local) const { return rotate(local, rotation()); }
    /// Moves the object to where its body is after a physics step, without marking the
    /// transform as moved by a script.
    void setWorldPoseFromPhysics(Vec2 position, float degrees);
    /// Whether this object or one above it changed its local transform after the given tick
    /// of the scene's pose clock: in any way, or by a script (moved, turned, scaled,
    /// re-parented; physics writing poses back does not count).
    bool movedSince(std::uint64_t tick) const;
    bool touchedSince(std::uint64_t tick) const;
    /// Counts a body or collider the physics follows on this object (1) or one it no longer
    /// follows (-1), here and on every object above: only moving an object that has some on it
    /// or below it tells the physics to look for moved ones, not the menus' tweened buttons.
    void countFollowed(int change);

    GameObject* parent() const { return parent_; }
    void setParent(GameObject* parent, bool keepWorldPosition = true);
    size_t childCount() const { return children_.size(); }
    GameObject* child(size_t i) const { return children_[i].get(); }
    /// A child by name, or a descendant by path ("Body/Wheel"); inactive ones too.
    GameObject* findChild(std::string_view nameOrPath) const;
    /// The first descendant of that name, depth first in child order; inactive ones too.
    GameObject* findDescendant(std::string_view name) const;
    bool isDescendantOf(const GameObject* ancestor) const;

    template <class T, class... Args> T& addComponent(Args&&... args);
    template <class T> T* getComponent() const;
    template <class T> T* getComponentInChildren(bool includeInactive = false) const;
    template <class T> T* getComponentInParent() const;
    template <class T>
    void getComponentsInChildren(std::vector<T*>& out, bool includeInactive = true) const;
    size_t componentCount() const { return components_.size(); }
    Component* component(size_t i) const { return components_[i].get(); }

  private:
    friend class Scene;
    friend class Component;

    /// A 2D affine map: [a c tx; b d ty].
    struct Affine {
        float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

        static Affine local(Vec3 pos, float degrees, Vec3 scale);
        Affine operator*(const Affine& m) const;
        Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
        Vec2 applyInverse(Vec2 p) const;
    };
    /// The transform composed with every parent's, kept until this object or one above it
    /// moves.
    struct World {
        Affine matrix;
        Vec3 scale{1, 1, 1};
        float rotation = 0;
        float z = 0;
    };
    const World& world() const;
    /// The world transform of this object and everything below it is out of date. Below a
    /// stale object everything is stale already, so the walk stops there.
    void markWorldStale();

    Component& attach(std::unique_ptr<Component> c, Component::Cloner cloner, ComponentKind& kind);
    void refreshActive(bool parentActive);
    void touchTransform();

    Scene* scene_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool active_ = true;
    bool activeInHierarchy_ = false;
    bool destroyPending_ = false;
    Vec3 localPosition_;
    float localRotation_ = 0;
    Vec3 localScale_{1, 1, 1};
    GameObject* parent_ = nullptr;
    mutable World world_;
    mutable bool worldStale_ = true;
    std::uint64_t movedAt_ = 0, touchedAt_ = 0; // ticks of the scene's pose clock
    int followed_ = 0; // bodies and colliders the physics follows here and below
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    /// On a copy made by instantiate: its template, to whose spares it goes when destroyed.
    Ref<GameObject> template_;
    /// On a template: destroyed copies kept to become its next copies, their memory, components
    /// and strings' room reused.
    std::vector<std::unique_ptr<GameObject>> spares_;
};

template <class T, class... Args> T& GameObject::addComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    Component::Cloner cloner = nullptr;
    if constexpr (std::is_copy_constructible_v<T>)
        cloner = [](const Component& c, Component* into) -> Component* {
            const T& from = static_cast<const T&>(c);
            if (!into) return new T(from);
            T& kept = static_cast<T&>(*into);
            if constexpr (std::is_copy_assignable_v<T>) {
                kept = from; // keeps the room its strings and lists have
            } else {
                std::destroy_at(&kept);
                std::construct_at(&kept, from);
            }
            return into;
        };
    return static_cast<T&>(
        attach(std::make_unique<T>(std::forward<Args>(args)...), cloner, ComponentKind::of<T>()));
}

template <class T> T* Component::as() {
    if constexpr (!std::is_base_of_v<Component, T>) {
        return dynamic_cast<T*>(this); // an interface beside Component
    } else {
        if (!kind_) return dynamic_cast<T*>(this);
        // Nothing derives from a final type, so only that very type is one.
        if constexpr (std::is_final_v<T>)
            return kind_->exact == &kTypeTag<T> ? static_cast<T*>(this) : nullptr;
        if constexpr (std::is_same_v<T, Script>) return script_ ? static_cast<T*>(this) : nullptr;
        const void* asked = &kTypeTag<T>;
        if (kind_->exact == asked) return static_cast<T*>(this);
        for (const auto& [tag, is] : kind_->answers)
            if (tag == asked) return is ? static_cast<T*>(this) : nullptr;
        T* t = dynamic_cast<T*>(this);
        kind_->answers.emplace_back(asked, t != nullptr);
        return t;
    }
}

template <class T> T* GameObject::getComponent() const {
    for (auto& c : components_)
        if (auto* t = c->as<T>(); t && !c->destroyPending_) return t;
    return nullptr;
}

template <class T> T* GameObject::getComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (auto* t = getComponent<T>()) return t;
    for (auto& ch : children_)
        if (auto* t = ch->getComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T> T* GameObject::getComponentInParent() const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (auto* t = o->getComponent<T>()) return t;
    return nullptr;
}

template <class T>
void GameObject::getComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (auto& c : components_)
        if (auto* t = c->as<T>(); t && !c->destroyPending_) out.push_back(t);
    for (auto& ch : children_) ch->getComponentsInChildren(out, includeInactive);
}

} // namespace eng
