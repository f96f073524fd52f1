/*
 * Keeps button handlers by name and walks the canvas trees for drawing and pointer hits. A name is
 * looked up only when call runs, so a handler can be registered after the buttons that name it.
 * collectWidgets and raycast share one depth-first walk, differing in whether an AlphaGroup may
 * cut off a subtree; the widget visited last lies on top.
 */
#include "platform/ui/ui.h"

#include "platform/core/engine.h"
#include "platform/ui/widgets.h"

namespace eng {

void Ui::registerHandler(std::string name, std::function<void()> handler) {
    handlers_[std::move(name)] = {std::move(handler), {}, false};
}

void Ui::registerHandler(std::string name, std::function<void()> handler, const Object& owner) {
    handlers_[std::move(name)] = {std::move(handler), RefBase(const_cast<Object*>(&owner)), true};
}

void Ui::unregisterHandler(std::string_view name) {
    if (auto it = handlers_.find(name); it != handlers_.end()) handlers_.erase(it);
}

bool Ui::hasHandler(std::string_view name) const {
    auto it = handlers_.find(name);
    // A handler without an owner also holds an empty reference, so the owned flag tells it from
    // one whose owner has gone.
    return it != handlers_.end() && (!it->second.owned || it->second.owner.object());
}

void Ui::call(std::string_view name) {
    auto it = handlers_.find(name);
    if (it != handlers_.end() && it->second.owned && !it->second.owner.object()) {
        handlers_.erase(it);
        it = handlers_.end();
    }
    if (it == handlers_.end() || !it->second.run) {
        if (reported_.emplace(name).second)
            engine_.log().line("ui: no handler named '" + std::string(name) + "'");
        return;
    }
    // A copy: the handler may replace or remove itself.
    auto run = it->second.run;
    run();
}

template <class Visit>
void Ui::visitTree(GameObject& o, bool inCanvas, bool forPointers, Visit& visit) {
    if (!o.activeInHierarchy() || o.destroyPending()) return;
    for (size_t i = 0; i < o.componentCount(); ++i) {
        Component* c = o.component(i);
        if (!c->enabled()) continue;
        if (c->as<Canvas>()) inCanvas = true;
        // Returning here also skips the widgets on the group's own object, since they are visited
        // only after this loop.
        if (auto* g = c->as<AlphaGroup>(); g && forPointers && !g->blocksRaycasts) return;
    }
    if (inCanvas)
        for (size_t i = 0; i < o.componentCount(); ++i)
            if (auto* w = o.component(i)->as<Widget>(); w && w->isActiveAndEnabled()) visit(*w);
    for (size_t i = 0; i < o.childCount(); ++i)
        visitTree(*o.child(i), inCanvas, forPointers, visit);
}

template <class Visit> void Ui::visitCanvases(bool forPointers, Visit&& visit) const {
    Scene& scene = engine_.scene();
    for (size_t i = 0; i < scene.rootCount(); ++i)
        visitTree(*scene.root(i), false, forPointers, visit);
}

void Ui::collectWidgets(std::vector<Widget*>& out) const {
    out.clear();
    visitCanvases(false, [&](Widget& w) { out.push_back(&w); });
}

Widget* Ui::raycast(Vec2 p) const {
    Widget* top = nullptr;
    visitCanvases(true, [&](Widget& w) {
        auto* button = w.as<Button>();
        bool target = w.raycastTarget && (!button || button->interactable);
        // Later hits overwrite earlier ones, so the last match in drawing order wins.
        if (target && w.rect().contains(p)) top = &w;
    });
    return top;
}

Button* Ui::buttonAt(Vec2 p) const {
    Widget* hit = raycast(p);
    auto* button = hit ? hit->as<Button>() : nullptr;
    // A topmost widget that is no pressable button ends the search: a button beneath it is not
    // tried.
    return button && button->canPress() ? button : nullptr;
}

} // namespace eng
