#pragma once
// Ref<T>: a reference to a scene object or component that reads as none once its target is
// destroyed, instead of dangling. Copies made while a template is being instantiated are
// recorded so that references into the template can be pointed at the copy afterwards.

#include <cstdint>
#include <utility>
#include <vector>

namespace eng {

class Object;

/// Shared between an object and every reference to it; outlives the object.
struct Lifetime {
    bool alive = true;
    /// Which life of the object this is: a destroyed object the scene keeps for its next copy
    /// lives again, and references to its earlier lives read as none.
    std::uint32_t life = 0;
    /// The object and the references holding this, counted by LifeHold.
    std::uint32_t holders = 1;
};

/// A counted hold on a Lifetime, the last one freeing it. The count is a plain one: objects
/// and their references belong to the scene's one thread, and an atomic count (a shared_ptr's)
/// made every copy of a reference, as every contact a physics step reports makes several, a
/// locked instruction.
class LifeHold {
  public:
    LifeHold() = default;
    /// A new lifetime, held by the caller alone.
    static LifeHold fresh() { return LifeHold(new Lifetime); }
    LifeHold(const LifeHold& o) : life_(o.life_) {
        if (life_) ++life_->holders;
    }
    LifeHold(LifeHold&& o) noexcept : life_(std::exchange(o.life_, nullptr)) {}
    LifeHold& operator=(const LifeHold& o) {
        if (o.life_) ++o.life_->holders;
        release();
        life_ = o.life_;
        return *this;
    }
    LifeHold& operator=(LifeHold&& o) noexcept {
        if (this != &o) {
            release();
            life_ = std::exchange(o.life_, nullptr);
        }
        return *this;
    }
    ~LifeHold() { release(); }

    Lifetime* get() const { return life_; }
    Lifetime* operator->() const { return life_; }
    explicit operator bool() const { return life_ != nullptr; }

  private:
    explicit LifeHold(Lifetime* life) : life_(life) {}
    void release() {
        if (life_ && --life_->holders == 0) free(life_);
    }
    /// Never inlined: the compiler, not seeing the count, would take a later use of a lifetime
    /// still held for a use after it was freed.
    [[gnu::noinline]] static void free(Lifetime* life);

    Lifetime* life_ = nullptr;
};

/// Base of everything a Ref can point to: game objects and components.
class Object {
  public:
    Object() : life_(LifeHold::fresh()) {}
    Object(const Object&) : life_(LifeHold::fresh()) {}
    /// An object keeps its own identity when it takes another's settings.
    Object& operator=(const Object&) { return *this; }
    virtual ~Object() { life_->alive = false; }

    bool alive() const { return life_->alive; }
    const LifeHold& lifetime() const { return life_; }

  protected:
    void markDead() { life_->alive = false; }
    /// Begins a new life: references to this object made until now read as none.
    void liveAgain() {
        ++life_->life;
        life_->alive = true;
    }

  private:
    friend class Scene;
    LifeHold life_;
};

class RefBase;

/// What a copy of a template records: the references copied, and which copy each member of
/// the template got. Kept between copies, so that its room is made once.
struct CloneRecord {
    struct Pair {
        const Object* from;
        Object* to;
    };
    std::vector<RefBase*> refs;
    std::vector<Pair> pairs;
};

/// Active while a template is copied: records every Ref copied meanwhile (made as a copy or
/// assigned one).
class CloneContext {
  public:
    explicit CloneContext(CloneRecord& record);
    ~CloneContext();
    CloneContext(const CloneContext&) = delete;
    CloneContext& operator=(const CloneContext&) = delete;

    /// Asked at every copy and assignment of a reference, so kept inline.
    static CloneContext* current() { return current_; }
    void track(RefBase* ref) { record_.refs.push_back(ref); }
    void map(const Object* from, Object* to) { record_.pairs.push_back({from, to}); }
    /// Points every recorded reference to a template member at the matching copy.
    void remap();

  private:
    static inline CloneContext* current_ = nullptr;
    CloneRecord& record_;
    CloneContext* previous_;
};

class RefBase {
  public:
    RefBase() = default;
    explicit RefBase(Object* o) { reset(o); }
    RefBase(const RefBase& o) : obj_(o.obj_), life_(o.life_), born_(o.born_) {
        if (auto* c = CloneContext::current()) c->track(this);
    }
    RefBase& operator=(const RefBase& o) {
        obj_ = o.obj_;
        life_ = o.life_;
        born_ = o.born_;
        if (auto* c = CloneContext::current()) c->track(this);
        return *this;
    }

    Object* object() const {
        return life_ && life_->alive && life_->life == born_ ? obj_ : nullptr;
    }
    void reset(Object* o = nullptr) {
        obj_ = o;
        life_ = o ? o->lifetime() : LifeHold();
        born_ = life_ ? life_->life : 0;
    }

  private:
    Object* obj_ = nullptr;
    LifeHold life_;
    std::uint32_t born_ = 0; // the life of the object this refers to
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
