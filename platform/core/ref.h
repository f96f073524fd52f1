#pragma once
// Ref<T>: a reference to a scene object or component that reads as none once its target is
// destroyed, instead of dangling. Copies made while a template is being instantiated are
// recorded so that references into the template can be pointed at the copy afterwards.

#include <memory>
#include <vector>

namespace eng {

class Object;

/// Shared between an object and every reference to it; outlives the object.
struct Lifetime {
    bool alive = true;
};

/// Base of everything a Ref can point to: game objects and components.
class Object {
  public:
    Object() : life_(std::make_shared<Lifetime>()) {}
    Object(const Object&) : life_(std::make_shared<Lifetime>()) {}
    Object& operator=(const Object&) = delete;
    virtual ~Object() { life_->alive = false; }

    bool alive() const { return life_->alive; }
    const std::shared_ptr<Lifetime>& lifetime() const { return life_; }

  protected:
    void markDead() { life_->alive = false; }

  private:
    std::shared_ptr<Lifetime> life_;
};

class RefBase;

/// Active while a template is copied: records every Ref copy-constructed meanwhile.
class CloneContext {
  public:
    CloneContext();
    ~CloneContext();
    CloneContext(const CloneContext&) = delete;
    CloneContext& operator=(const CloneContext&) = delete;

    static CloneContext* current();
    void track(RefBase* ref) { refs_.push_back(ref); }
    void map(const Object* from, Object* to) { pairs_.push_back({from, to}); }
    /// Points every recorded reference to a template member at the matching copy.
    void remap();

  private:
    struct Pair {
        const Object* from;
        Object* to;
    };
    std::vector<RefBase*> refs_;
    std::vector<Pair> pairs_;
    CloneContext* previous_;
};

class RefBase {
  public:
    RefBase() = default;
    explicit RefBase(Object* o) { reset(o); }
    RefBase(const RefBase& o) : obj_(o.obj_), life_(o.life_) {
        if (auto* c = CloneContext::current()) c->track(this);
    }
    RefBase& operator=(const RefBase& o) = default;

    Object* object() const { return life_ && life_->alive ? obj_ : nullptr; }
    void reset(Object* o = nullptr) {
        obj_ = o;
        life_ = o ? o->lifetime() : nullptr;
    }

  private:
    Object* obj_ = nullptr;
    std::shared_ptr<Lifetime> life_;
};

template <class T> class Ref : public RefBase {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* t) : RefBase(t) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& u) : RefBase(u.get()) {}

    T* get() const { return static_cast<T*>(object()); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const T* t) const { return get() == t; }
    template <class U> bool operator==(const Ref<U>& u) const { return get() == u.get(); }
};

} // namespace eng
