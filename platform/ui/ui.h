#pragma once
// Ui: the registry of named button handlers, so that a scene binds buttons to behaviour as
// data, and the walks over the canvases that drawing and touching share.

#include "platform/core/math.h"
#include "platform/core/ref.h"

#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class Engine;
class GameObject;
class Widget;
class Button;

class Ui {
  public:
    explicit Ui(Engine& engine) : engine_(engine) {}

    /// Registers (or replaces) a handler. With an owner, the handler goes away with it.
    void registerHandler(std::string name, std::function<void()> handler);
    void registerHandler(std::string name, std::function<void()> handler, const Object& owner);
    void unregisterHandler(std::string_view name);
    bool hasHandler(std::string_view name) const;
    /// Runs the named handler; an unknown name is logged once and otherwise ignored.
    void call(std::string_view name);

    /// Every enabled widget of every active canvas, back to front: hierarchy order, a parent
    /// before its children. Fills out (cleared first) so that a caller can reuse it.
    void collectWidgets(std::vector<Widget*>& out) const;
    /// The topmost widget catching pointers at a canvas point, or null.
    Widget* raycast(Vec2 canvasPos) const;
    /// The button a pointer going down at that point presses: the topmost target, if it is a
    /// button that can be pressed.
    Button* buttonAt(Vec2 canvasPos) const;

  private:
    struct Handler {
        std::function<void()> run;
        RefBase owner;
        bool owned = false;
    };
    template <class Visit> void visitCanvases(bool forPointers, Visit&& visit) const;
    template <class Visit>
    static void visitTree(GameObject& o, bool inCanvas, bool forPointers, Visit& visit);

    Engine& engine_;
    std::map<std::string, Handler, std::less<>> handlers_;
    std::set<std::string, std::less<>> reported_;
};

} // namespace eng
