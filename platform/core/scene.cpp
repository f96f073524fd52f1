/*
 * Owns the tree of game objects, from creation or copying to destruction, and runs the hooks of
 * their scripts. Copies come from a template: a kept spare is renewed if one fits, otherwise a new
 * tree is cloned, and destroyed copies go back to their template as spares. Destroying only marks
 * and queues; flushDestroyed later shuts down, unlinks, and frees or keeps. Live scripts stand in
 * liveScripts_ by order_, and each hook pass runs over a list derived from it and remade when a
 * change count moves. Name lookups are remembered in the same way, against hierarchyVersion_.
 */
#include "platform/core/scene.h"

#include "platform/core/engine.h"
#include "platform/core/script.h"

#include <algorithm>

namespace eng {

namespace {
// Room made once for what a frame in play needs: the references and members of a copy, the
// objects waiting for a delayed destroy, those destroyed in one frame.
constexpr size_t kCloneRoom = 64, kDestroyRoom = 32;
} // namespace

Scene::Scene(Engine& engine) : engine_(engine) {
    cloneRecord_.refs.reserve(kCloneRoom);
    cloneRecord_.pairs.reserve(kCloneRoom);
    for (auto* list : {&doomed_, &flushing_}) list->reserve(kDestroyRoom);
    for (auto* list : {&doomedComponents_, &flushingComponents_}) list->reserve(kDestroyRoom);
    delayed_.reserve(kDestroyRoom);
    pendingStart_.reserve(kDestroyRoom);
    starting_.reserve(kDestroyRoom);
}

Scene::~Scene() {
    clear();
}

GameObject& Scene::create(std::string name, GameObject* parent) {
    auto obj = std::make_unique<GameObject>(*this, std::move(name));
    GameObject& ref = *obj;
    ref.parent_ = parent;
    (parent ? parent->children_ : roots_).push_back(std::move(obj));
    indexName(ref);
    ref.activeInHierarchy_ = parent ? parent->activeInHierarchy_ : true;
    bumpTransform();
    hierarchyChanged();
    return ref;
}

void Scene::registerComponent(Component& c) {
    auto* s = dynamic_cast<Script*>(&c);
    c.script_ = s != nullptr;
    if (s) {
        // Numbers only grow, also for a renewed script, so appending keeps scripts_ sorted by
        // order_ and a pass can tell scripts added since it began.
        s->order_ = nextScriptOrder_++;
        scripts_.push_back(s);
        makeRoomForScripts();
    }
}

void Scene::makeRoomForScripts() {
    // The live list and every pass list hold at most all the scripts there are: room for that
    // many, made as scripts join the scene (mostly while it is built), lets scripts start, wake
    // and stop in play without their lists ever growing.
    const size_t room = scripts_.capacity();
    if (liveScripts_.capacity() >= room) return;
    liveScripts_.reserve(room);
    for (HookList& list : hookLists_) list.scripts.reserve(room);
}

// Brings liveScripts_ in line with s.live_; a call without a change does nothing. The list stays
// sorted by order_, which the searches here and in forEachUsing rely on: with 2, 5 and 9 live,
// script 7 goes in before 9.
void Scene::scriptLiveChanged(Script& s) {
    auto at = std::lower_bound(liveScripts_.begin(), liveScripts_.end(), s.order_,
                               [](const Script* x, std::uint64_t o) { return x->order_ < o; });
    bool listed = at != liveScripts_.end() && *at == &s;
    if (s.live_ == listed) return;
    if (s.live_) {
        liveScripts_.insert(at, &s);
        // Its routines paused while it was off; one of them may wait for the end of a frame.
        if (!s.routines_.empty()) endOfFrameWaits_ = true;
    } else
        liveScripts_.erase(at);
    ++liveChanges_;
}

// Copies the object, then its components, then its children, noting each original and its copy in
// ctx for the later remap. Nothing is woken here: activeInHierarchy_ and the hooks are left to
// instantiate, once the whole tree stands.
GameObject& Scene::cloneInto(const GameObject& original, GameObject* parent, CloneContext& ctx) {
    auto obj = std::make_unique<GameObject>(*this, original.name_);
    GameObject& copy = *obj;
    ctx.map(&original, &copy);
    copy.tag_ = original.tag_;
    copy.layer_ = original.layer_;
    copy.active_ = original.active_;
    copy.localPosition_ = original.localPosition_;
    copy.localRotation_ = original.localRotation_;
    copy.localScale_ = original.localScale_;
    copy.parent_ = parent;
    (parent ? parent->children_ : roots_).push_back(std::move(obj));
    indexName(copy);
    hierarchyChanged();
    for (auto& c : original.components_) {
        if (c->destroyPending_) continue;
        if (!c->cloner_) {
            engine_.log().line("instantiate: a component of " + original.name_ +
                               " cannot be copied");
            continue;
        }
        std::unique_ptr<Component> cc(c->cloner_(*c, nullptr));
        ctx.map(c.get(), cc.get());
        cc->owner_ = &copy;
        cc->cloner_ = c->cloner_;
        cc->kind_ = c->kind_;
        Component& ref = *cc;
        copy.components_.push_back(std::move(cc));
        registerComponent(ref);
    }
    for (auto& ch : original.children_) cloneInto(*ch, &copy, ctx);
    return copy;
}

// Turns a kept spare into a fresh copy in place. The spare must have passed reshape just before,
// since components and children are matched by position without a check.
GameObject& Scene::renew(const GameObject& original, GameObject& copy, GameObject* parent,
                         CloneContext& ctx) {
    // Must come before remap: a reference notes the life current when it is set, so one set
    // earlier would read as none.
    copy.liveAgain();
    ctx.map(&original, &copy);
    copy.name_ = original.name_;
    copy.tag_ = original.tag_;
    copy.layer_ = original.layer_;
    copy.active_ = original.active_;
    copy.activeInHierarchy_ = false;
    copy.destroyPending_ = false;
    copy.localPosition_ = original.localPosition_;
    copy.localRotation_ = original.localRotation_;
    copy.localScale_ = original.localScale_;
    copy.parent_ = parent;
    copy.worldStale_ = true;
    copy.movedAt_ = copy.touchedAt_ = 0;
    // instantiate sets this again for the top object alone; release keeps only objects that have
    // it, so a renewed child destroyed by itself is freed.
    copy.template_.reset();
    indexName(copy);
    hierarchyChanged();
    // Counts copied components only, as the spare has none for the others: if the second of three
    // cannot be copied, the third goes to components_[1].
    size_t k = 0;
    for (auto& c : original.components_) {
        if (!copied(*c)) {
            if (!c->destroyPending_)
                engine_.log().line("instantiate: a component of " + original.name_ +
                                   " cannot be copied");
            continue;
        }
        // The result is not stored, so the cloner has to return the very component it is given.
        Component& cc = *c->cloner_(*c, copy.components_[k++].get());
        cc.liveAgain();
        ctx.map(c.get(), &cc);
        cc.owner_ = &copy;
        cc.cloner_ = c->cloner_;
        cc.kind_ = c->kind_;
        // With awoken_ cleared, wake calls awake() again in this new life.
        cc.awoken_ = cc.live_ = cc.destroyPending_ = false;
        if (c->script_) {
            auto* s = static_cast<Script*>(&cc);
            s->routines_.clear();
            s->started_ = false;
            s->unusedHooks_ = 0;
            s->resuming_ = 0;
        }
        registerComponent(cc);
    }
    for (size_t i = 0; i < original.children_.size(); ++i)
        renew(*original.children_[i], *copy.children_[i], &copy, ctx);
    return copy;
}

// Builds a tree outside the scene: it is in neither roots_ nor byName_, and its scripts are not
// registered. renew does that later and runs the cloners again, so values copied here need not
// stay current.
std::unique_ptr<GameObject> Scene::makeSpare(const GameObject& original) {
    auto copy = std::make_unique<GameObject>(*this, original.name_);
    for (auto& c : original.components_) {
        if (!copied(*c)) continue;
        std::unique_ptr<Component> cc(c->cloner_(*c, nullptr));
        cc->owner_ = copy.get();
        cc->cloner_ = c->cloner_;
        cc->kind_ = c->kind_;
        copy->components_.push_back(std::move(cc));
    }
    for (auto& ch : original.children_) {
        copy->children_.push_back(makeSpare(*ch));
        copy->children_.back()->parent_ = copy.get();
    }
    return copy;
}

// Tops the spares up to count, those already there included, so a second call with the same count
// makes none. spares_ lives on the template, hence the const_cast.
void Scene::keepSpares(const GameObject& original, size_t count) {
    auto& spares = const_cast<GameObject&>(original).spares_;
    spares.reserve(count);
    while (spares.size() < count) {
        spares.push_back(makeSpare(original));
        markDeadTree(*spares.back());
    }
    reserveNames(original, count);
}

void Scene::reserveNames(const GameObject& original, size_t more) {
    auto& objects = byName_[original.name_].objects;
    objects.reserve(objects.size() + more);
    for (auto& ch : original.children_) reserveNames(*ch, more);
}

// Tells whether copy still has the template's shape: the same cloners in the same order and at
// least as many children. Extra children are cut from the end, so a copy with three where the
// template has two loses the third. A failed check may already have cut some, which does not
// matter as both callers then free the copy.
bool Scene::reshape(const GameObject& original, GameObject& copy) {
    size_t k = 0;
    for (auto& c : original.components_) {
        if (!copied(*c)) continue;
        if (k == copy.components_.size() || copy.components_[k]->cloner_ != c->cloner_)
            return false;
        ++k;
    }
    const size_t children = original.children_.size();
    if (k != copy.components_.size() || copy.children_.size() < children) return false;
    copy.children_.erase(copy.children_.begin() + static_cast<std::ptrdiff_t>(children),
                         copy.children_.end());
    for (size_t i = 0; i < children; ++i)
        if (!reshape(*original.children_[i], *copy.children_[i])) return false;
    return true;
}

std::unique_ptr<GameObject> Scene::takeSpare(const GameObject& original) {
    auto& spares = const_cast<GameObject&>(original).spares_;
    while (!spares.empty()) {
        std::unique_ptr<GameObject> spare = std::move(spares.back());
        spares.pop_back();
        // The template may have changed since the spare was kept.
        if (reshape(original, *spare)) return spare;
    }
    return nullptr;
}

// A kept object is not destructed, so what ~Object would do for its references has to be done by
// hand.
void Scene::markDeadTree(GameObject& o) {
    o.markDead();
    for (auto& c : o.components_) c->markDead();
    for (auto& ch : o.children_) markDeadTree(*ch);
}

// Owns the object: unless it is kept, it is freed with its whole tree on return, as when it has no
// template, the template is gone or the shapes differ.
void Scene::release(std::unique_ptr<GameObject> object) {
    GameObject* original = object->template_.get();
    if (!original || !reshape(*original, *object)) return;
    markDeadTree(*object);
    original->spares_.push_back(std::move(object));
}

GameObject& Scene::instantiate(const GameObject& original, GameObject* parent) {
    return instantiate(original, original.localPosition_, original.localRotation_, parent);
}

void Scene::sleepTree(GameObject& o) {
    o.activeInHierarchy_ = false;
    for (auto& ch : o.children_) sleepTree(*ch);
}

GameObject& Scene::instantiate(const GameObject& original, Vec3 position, float rotation,
                               GameObject* parent) {
    GameObject* copy;
    {
        // A copy made while another is being made (by a component's copy) keeps its own record.
        CloneRecord own;
        // The context empties its record when it ends, so a shared one would lose the references
        // the outer copy has gathered.
        CloneContext ctx(cloning_ ? own : cloneRecord_);
        const bool outer = !std::exchange(cloning_, true);
        if (std::unique_ptr<GameObject> spare = takeSpare(original)) {
            GameObject& kept = *spare;
            (parent ? parent->children_ : roots_).push_back(std::move(spare));
            copy = &renew(original, kept, parent, ctx);
        } else {
            copy = &cloneInto(original, parent, ctx);
        }
        copy->template_.reset(const_cast<GameObject*>(&original));
        // Waits for the whole tree, so that a reference to a member copied later finds its pair
        // too.
        ctx.remap();
        if (outer) cloning_ = false;
    }
    copy->active_ = true;
    copy->setPosition(position);
    copy->setRotation(rotation);
    // Wake the copy as a whole, so that awake() sees all of its children and components.
    sleepTree(*copy);
    hierarchyChanged();
    copy->refreshActive(parent ? parent->activeInHierarchy_ : true);
    return *copy;
}

// Marks the whole subtree at once, so that lookups skip it and a later destroy of a child returns
// early.
void Scene::markDestroyed(GameObject& o) {
    o.destroyPending_ = true;
    for (auto& c : o.components_) c->destroyPending_ = true;
    for (auto& ch : o.children_) markDestroyed(*ch);
}

// Null and objects already marked are ignored. With a delay the object is only noted, not marked,
// and goes on as before: a delay of 2 at time 10 falls due in the first flush at time 12 or later.
void Scene::destroy(GameObject* object, float delay) {
    if (!object || object->destroyPending_) return;
    if (delay > 0) {
        delayed_.push_back({object, engine_.time().time() + delay});
        return;
    }
    markDestroyed(*object);
    hierarchyChanged();
    doomed_.push_back(object);
}

void Scene::destroy(Component* component) {
    if (!component || component->destroyPending_) return;
    component->destroyPending_ = true;
    hierarchyChanged();
    doomedComponents_.push_back(component);
}

// Unlike find, this also finds roots that are switched off.
GameObject* Scene::findRoot(std::string_view name) const {
    for (auto& r : roots_)
        if (r->name_ == name && !r->destroyPending_) return r.get();
    return nullptr;
}

namespace {

// Goes depth first, a parent before its children, until f returns true. An object that is off or
// marked hides everything below it.
template <class F> bool visitActive(const GameObject& o, F& f) {
    if (!o.activeInHierarchy() || o.destroyPending()) return false;
    if (f(const_cast<GameObject&>(o))) return true;
    for (size_t i = 0; i < o.childCount(); ++i)
        if (visitActive(*o.child(i), f)) return true;
    return false;
}

} // namespace

void Scene::unindexName(GameObject& o, const std::string& name) {
    auto it = byName_.find(name);
    if (it == byName_.end()) return;
    // An entry left empty stays, so that the next object of that name costs nothing.
    std::erase(it->second.objects, &o);
}

void Scene::renamed(GameObject& o, const std::string& oldName) {
    unindexName(o, oldName);
    indexName(o);
    hierarchyChanged();
}

bool Scene::findable(const GameObject& o) {
    for (const GameObject* p = &o; p; p = p->parent_)
        if (!p->activeInHierarchy_ || p->destroyPending_) return false;
    return true;
}

// Tells whether a comes before b in a depth-first walk. Both are brought to the same depth, then
// climb together until they share a parent, whose child list decides. With a at depth 3 and b at
// depth 1, x first climbs two steps; if it lands on b, then b is the ancestor and the answer is
// false. An object does not precede itself.
bool Scene::precedes(const GameObject& a, const GameObject& b) const {
    auto depth = [](const GameObject* o) {
        int d = 0;
        for (; o->parent_; o = o->parent_) ++d;
        return d;
    };
    const GameObject *x = &a, *y = &b;
    int dx = depth(x), dy = depth(y);
    for (; dx > dy; --dx) x = x->parent_;
    for (; dy > dx; --dy) y = y->parent_;
    if (x == y) return &a != &b && x == &a; // an ancestor comes first
    while (x->parent_ != y->parent_) x = x->parent_, y = y->parent_;
    const auto& siblings = x->parent_ ? x->parent_->children_ : roots_;
    for (const auto& s : siblings) {
        if (s.get() == x) return true;
        if (s.get() == y) return false;
    }
    return false;
}

// A path such as "a/b/c" takes each active root named a and looks for "b/c" below it, without
// remembering the answer. A plain name is found at any depth, the first in tree order winning.
GameObject* Scene::find(std::string_view path) const {
    if (auto slash = path.find('/'); slash != std::string_view::npos) {
        for (auto& r : roots_) {
            if (!r->activeInHierarchy_ || r->destroyPending_ || r->name_ != path.substr(0, slash))
                continue;
            GameObject* c = r->findChild(path.substr(slash + 1));
            if (c && c->activeInHierarchy_ && !c->destroyPending_) return c;
        }
        return nullptr;
    }
    auto it = byName_.find(path);
    if (it == byName_.end()) return nullptr;
    const Named& named = it->second;
    // A miss is remembered too, as null. Whatever can change the answer, such as a name, a parent
    // or an active flag, must therefore move hierarchyVersion_.
    if (named.foundAt == hierarchyVersion_) return named.found;
    GameObject* first = nullptr;
    for (GameObject* o : named.objects)
        if (findable(*o) && (!first || precedes(*o, *first))) first = o;
    named.found = first;
    named.foundAt = hierarchyVersion_;
    return first;
}

GameObject* Scene::findWithTag(std::string_view tag) const {
    GameObject* found = nullptr;
    auto match = [&](GameObject& o) { return o.tag_ == tag ? (found = &o, true) : false; };
    for (auto& r : roots_)
        if (visitActive(*r, match)) break;
    return found;
}

void Scene::findAllWithTag(std::string_view tag, std::vector<GameObject*>& out) const {
    auto match = [&](GameObject& o) {
        if (o.tag_ == tag) out.push_back(&o);
        return false;
    };
    for (auto& r : roots_) visitActive(*r, match);
}

void Scene::wake(GameObject& o) {
    if (!o.activeInHierarchy_) return;
    // Indices rather than iterators, since awake() may add components or children and move the
    // vectors' storage; those added at the end are visited too.
    for (size_t i = 0; i < o.components_.size(); ++i) {
        Component& c = *o.components_[i];
        if (!c.awoken_) {
            // Set before the call, so that awake() is not entered again if it leads back here.
            c.awoken_ = true;
            c.awake();
        }
        c.refreshLive();
    }
    for (size_t i = 0; i < o.children_.size(); ++i) wake(*o.children_[i]);
}

void Scene::finishBuild() {
    building_ = false;
    for (size_t i = 0; i < roots_.size(); ++i) wake(*roots_[i]);
}

std::uint64_t Scene::passVersion(HookPass pass) const {
    // Both counts only grow, so their sum moves whenever either does.
    return pass == HookPass::Routines ? liveChanges_ + routineChanges_ : liveChanges_;
}

void Scene::refreshHookList(HookPass pass) {
    HookList& list = hookLists_[static_cast<size_t>(pass)];
    if (list.madeAt == passVersion(pass)) return;
    list.madeAt = passVersion(pass);
    list.scripts.clear();
    // Indexed by the pass, so the order here must match the first three values of HookPass.
    constexpr std::array<Script::Hook, 3> kHooks = {Script::kUpdate, Script::kFixedUpdate,
                                                    Script::kLateUpdate};
    for (Script* s : liveScripts_) {
        const bool takesPart = pass == HookPass::Routines
                                   ? !s->routines_.empty()
                                   : s->started_ && s->uses(kHooks[static_cast<size_t>(pass)]);
        if (takesPart) list.scripts.push_back(s);
    }
}

template <class F> void Scene::forEachUsing(HookPass pass, F&& f) {
    // In creation order, as far as the scripts there were when the pass began; a hook may
    // switch scripts on or off on the way (or start one's first routine): the list is then made
    // again and the pass goes on after the script it called last, so those still to come are
    // seen as they are then.
    const std::uint64_t end = nextScriptOrder_;
    refreshHookList(pass);
    const HookList& list = hookLists_[static_cast<size_t>(pass)];
    for (size_t i = 0; i < list.scripts.size();) {
        Script* s = list.scripts[i];
        const std::uint64_t order = s->order_;
        if (order >= end) break;
        f(*s);
        if (list.madeAt == passVersion(pass)) {
            ++i;
            continue;
        }
        refreshHookList(pass);
        // Searched by order, since the index may no longer fit: if script 5 of 3, 5 and 8 switches
        // itself off, the new list is 3, 8 and the search gives index 1, script 8.
        i = static_cast<size_t>(
            std::upper_bound(list.scripts.begin(), list.scripts.end(), order,
                             [](std::uint64_t o, const Script* x) { return o < x->order_; }) -
            list.scripts.begin());
    }
}

void Scene::runStarts() {
    // start() may wake new scripts, which queue themselves for the next round.
    while (!pendingStart_.empty()) {
        starting_.swap(pendingStart_);
        // An entry may be null, its script destroyed, or switched off since it was queued; these
        // are dropped, and started_ keeps a script queued twice from starting twice.
        for (Script* s : starting_)
            if (s && s->live_ && !s->started_) {
                s->started_ = true;
                ++liveChanges_; // it joins the hook passes
                s->start();
            }
        starting_.clear();
    }
}

void Scene::runFixedUpdate() {
    forEachUsing(HookPass::FixedUpdate, [](Script& s) { s.fixedUpdate(); });
}
void Scene::runUpdate() {
    forEachUsing(HookPass::Update, [](Script& s) { s.update(); });
}
void Scene::runLateUpdate() {
    forEachUsing(HookPass::LateUpdate, [](Script& s) { s.lateUpdate(); });
}
void Scene::runRoutines(bool endOfFrame) {
    if (endOfFrame) {
        // Most frames no routine waits for the end of the frame: no pass over the scripts.
        if (!endOfFrameWaits_) return;
        endOfFrameWaits_ = false; // set again by any routine that waits for it once more
    }
    forEachUsing(HookPass::Routines, [&](Script& s) { s.runRoutines(endOfFrame); });
}

void Scene::shutDownTree(GameObject& o) {
    for (auto& c : o.components_) c->shutDown();
    for (auto& ch : o.children_) shutDownTree(*ch);
}

void Scene::unindexTree(GameObject& o) {
    unindexName(o, o.name_);
    for (auto& ch : o.children_) unindexTree(*ch);
}

template <class F> void Scene::forgetTree(GameObject& o, F& forget) {
    for (auto& c : o.components_) forget(c.get());
    for (auto& ch : o.children_) forgetTree(*ch, forget);
}

void Scene::flushDestroyed() {
    if (!delayed_.empty()) {
        double now = engine_.time().time();
        for (auto& d : delayed_)
            if (d.object && d.at <= now) destroy(d.object.get());
        std::erase_if(delayed_, [&](const Delayed& d) { return !d.object || d.at <= now; });
    }
    if (doomed_.empty() && doomedComponents_.empty()) return;
    hierarchyChanged();

    std::vector<GameObject*>& objects = flushing_;
    // Swapped out, so that a destroy made by a shut-down hook is queued for the next flush and
    // leaves the list being walked alone.
    objects.swap(doomed_);
    std::vector<Component*>& components = flushingComponents_;
    components.swap(doomedComponents_);
    // A child destroyed together with its parent goes with the parent.
    std::erase_if(objects, [&](GameObject* o) {
        // This happens when a child is destroyed before its parent; the other way round the child
        // is already marked and not queued.
        return std::any_of(objects.begin(), objects.end(),
                           [&](GameObject* other) { return o->isDescendantOf(other); });
    });
    // First every hook, while everything still exists; then the memory.
    for (GameObject* o : objects) shutDownTree(*o);
    for (Component* c : components) c->shutDown();

    auto forget = [&](Component* c) {
        Script* s = c->as<Script>();
        if (!s) return;
        std::replace(scripts_.begin(), scripts_.end(), s, static_cast<Script*>(nullptr));
        std::replace(pendingStart_.begin(), pendingStart_.end(), s, static_cast<Script*>(nullptr));
    };
    // Components go before objects, since owner_ must still exist here. forget comes first, as the
    // erase frees the component.
    for (Component* c : components) {
        forget(c);
        auto& list = c->owner_->components_;
        std::erase_if(list, [&](const std::unique_ptr<Component>& p) { return p.get() == c; });
    }
    for (GameObject* o : objects) {
        forgetTree(*o, forget);
        unindexTree(*o);
        auto& list = o->parent_ ? o->parent_->children_ : roots_;
        auto at = std::find_if(list.begin(), list.end(),
                               [&](const std::unique_ptr<GameObject>& p) { return p.get() == o; });
        if (at == list.end()) continue;
        // Moved out first, so that the erase removes an empty slot and the object lives on for
        // release.
        std::unique_ptr<GameObject> gone = std::move(*at);
        list.erase(at);
        release(std::move(gone));
    }
    objects.clear();
    components.clear();
    std::erase(scripts_, nullptr);
    std::erase(pendingStart_, nullptr);
}

void Scene::clear() {
    hierarchyChanged();
    // Every root is shut down before any is freed, so that hooks can still reach the others.
    for (auto& r : roots_) {
        markDestroyed(*r);
        shutDownTree(*r);
    }
    scripts_.clear();
    liveScripts_.clear();
    // The hook lists still hold the old scripts; moving the count has them remade before they are
    // used again.
    ++liveChanges_;
    pendingStart_.clear();
    delayed_.clear();
    doomed_.clear();
    doomedComponents_.clear();
    roots_.clear();
    byName_.clear();
}

} // namespace eng
