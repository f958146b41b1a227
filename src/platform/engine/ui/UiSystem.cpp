/*
 * Walks the canvases' object trees in draw order and uses that one walk for drawing, hit tests and
 * the pointer-blocking areas, so what is seen and what can be pressed follow the same transforms,
 * groups and masks. Pointer events enter through route, which passes them to dispatch; a Down that
 * hits a graphic records a press per finger, and later events of that finger are looked up there,
 * not hit-tested anew to find their handler. The press list, focus, atlas and pictures are shared
 * state that reset empties.
 */
#include "platform/engine/ui/UiSystem.h"

#include <algorithm>
#include <exception>
#include <functional>
#include <string>
#include <tuple>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/engine/ui/InputField.h"
#include "platform/engine/ui/RectMask.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/UiPointerHandler.h"
#include "platform/log.h"
#include "platform/process_reset.h"

namespace q3d {

namespace {

// What an element inherits from those above it. It is passed down by value, so a change made for
// one branch reaches its children but not its siblings.
struct WalkState {
    glm::mat3 toScreen{1.0f};
    float canvasScale = 1.0f;
    float alpha = 1.0f;
    bool blocksRaycasts = true;
    bool clipped = false;
    UiRect clip;
};

using Visitor = std::function<void(Graphic&, const WalkState&)>;

// Visits an object's own graphics before its children, and children in their order, so whatever is
// visited later lies on top.
void walk(GameObject& o, WalkState state, const Visitor& visit) {
    if (!o.activeSelf() || o.isDestroying()) return;
    RectTransform* rt = o.getComponent<RectTransform>();
    if (!rt) return;  // not a UI element: nothing below it is laid out in this canvas
    // The parent's matrix stands on the left, so a point goes through the element's own transform
    // first and then outwards to the screen.
    state.toScreen = state.toScreen * rt->localToParent();
    if (const CanvasGroup* g = o.getComponent<CanvasGroup>(); g && g->enabled()) {
        // Group alphas multiply: 0.5 inside 0.5 gives 0.25, or 0.5 when the inner group ignores
        // its parents. Blocking works likewise: an inner group cannot turn it back on under a
        // parent that turned it off, unless it ignores parents.
        state.alpha = (g->ignoreParentGroups ? 1.0f : state.alpha) * g->alpha;
        state.blocksRaycasts = (g->ignoreParentGroups || state.blocksRaycasts) && g->blocksRaycasts;
    }
    for (Graphic* g : o.getComponents<Graphic>()) {
        if (g->enabled()) visit(*g, state);
    }
    // Applied after the object's own graphics were visited, so a mask clips its children only.
    // Nested masks narrow the clip to their overlap, and a rotated mask clips to the upright box
    // around it.
    if (const RectMask* m = o.getComponent<RectMask>(); m && m->enabled()) {
        const UiRect box = affine::bounds(state.toScreen, rt->rect());
        state.clip = state.clipped ? state.clip.intersect(box) : box;
        state.clipped = true;
    }
    for (GameObject* child : o.children()) walk(*child, state, visit);
}

// A cross-cast: the handler is a mixin beside Component, not derived from it, so only the run-time
// type can tell.
UiPointerHandler* handlerOf(Component* c) { return c ? dynamic_cast<UiPointerHandler*>(c) : nullptr; }

// The nearest component at or above `o` that handles presses.
Component* findHandler(GameObject* o) {
    for (; o; o = o->parent()) {
        for (const auto& c : o->components()) {
            // Does not ask acceptsPointer: a handler that refuses presses still ends the search,
            // so its press does not fall through to a parent handler.
            if (handlerOf(c.get()) && !c->isDestroying()) return c.get();
        }
    }
    return nullptr;
}

// The nearest component at or above `o` that takes drags along `axis` now.
Component* findDragOwner(GameObject* o, DragAxis axis) {
    for (; o; o = o->parent()) {
        for (const auto& c : o->components()) {
            const UiPointerHandler* h = handlerOf(c.get());
            // Unlike findHandler, a handler that refuses now is passed over, so an outer one on
            // the same axis can take the drag.
            if (h && !c->isDestroying() && h->dragsAlong(axis) && h->acceptsPointer()) return c.get();
        }
    }
    return nullptr;
}

UiPointer pointerOf(const PointerEvent& e, const glm::vec2& start, const glm::vec2& last) {
    return UiPointer{e.fingerId, e.position, start, e.position - last};
}

}  // namespace

UiSystem& UiSystem::instance() {
    static UiSystem ui;
    static const ProcessResetJoin joined(ResetLayer::Platform, "UiSystem", [] { ui.reset(); });
    return ui;
}

UiSystem::UiSystem() {
    // Tests and the touch driver may clear the router between frames; put it back each frame.
    engine().frameEnd.subscribe([this](double) {
        if (routerWanted_) installRouter();
    });
}

void UiSystem::installRouter() {
    routerWanted_ = true;
    Input::setUiRouter([this](const PointerEvent& e) { return route(e); });
}

void UiSystem::addCanvas(Canvas& c) {
    if (std::find(canvases_.begin(), canvases_.end(), Handle<Canvas>(&c)) == canvases_.end())
        canvases_.emplace_back(&c);
}

void UiSystem::removeCanvas(const Canvas& c) {
    // Also sweeps out handles whose canvas is gone.
    std::erase_if(canvases_, [&](const Handle<Canvas>& h) { return !h || h.get() == &c; });
}

std::vector<Canvas*> UiSystem::canvasesInOrder() const {
    struct Root {
        Canvas* canvas;
        bool persistent;
        std::uint64_t object;
        std::uint64_t component;
    };
    std::vector<Root> roots;
    for (const Handle<Canvas>& h : canvases_) {
        Canvas* c = h.get();
        if (!c || !c->isActiveAndEnabled()) continue;
        const GameObject* p = c->gameObject().parent();
        bool nested = false;
        // A canvas below another is left out: the outer canvas's walk covers its subtree, and
        // listing it too would visit those graphics twice.
        for (; p && !nested; p = p->parent()) nested = p->getComponent<Canvas>() != nullptr;
        if (!nested) {
            const GameObject& o = c->gameObject();
            roots.push_back({c, engine().survivesSceneLoads(o), o.serial(), c->serial()});
        }
    }
    // By sorting order, then as the scenes hold them: the loaded scene's first, in the order made.
    std::sort(roots.begin(), roots.end(), [](const Root& a, const Root& b) {
        // std::sort is not stable, so the serials in the key keep canvases of equal sorting order
        // in a fixed order.
        return std::tie(a.canvas->sortingOrder, a.persistent, a.object, a.component) <
               std::tie(b.canvas->sortingOrder, b.persistent, b.object, b.component);
    });
    std::vector<Canvas*> out;
    out.reserve(roots.size());
    for (const Root& r : roots) out.push_back(r.canvas);
    return out;
}

static void walkCanvases(const std::vector<Canvas*>& canvases, const Visitor& visit) {
    for (Canvas* c : canvases) {
        WalkState s;
        s.canvasScale = c->scaleFactor();
        // Scales first, then moves: with scale 2 and the canvas origin at (5, 5), the canvas point
        // (10, 20) lands on (25, 45).
        s.toScreen =
            affine::translate(c->canvasToScreen(glm::vec2(0.0f))) * affine::scale(glm::vec2(s.canvasScale));
        // walk checks each object's own flag from the canvas down; inactive ancestors above the
        // canvas are caught here.
        if (GameObject& o = c->gameObject(); o.activeInHierarchy()) walk(o, s, visit);
    }
}

std::vector<Graphic*> UiSystem::raycastAll(const glm::vec2& p) const {
    std::vector<Graphic*> hits;
    walkCanvases(canvasesInOrder(), [&](Graphic& g, const WalkState& s) {
        // Alpha plays no part: a fully transparent target still takes hits.
        if (!g.raycastTarget || !s.blocksRaycasts) return;
        if (s.clipped && !s.clip.contains(p)) return;
        // The clip is tested in screen pixels, but the element in its own units, so a rotated
        // element is hit by its true shape and not its bounding box.
        const glm::vec2 local = affine::apply(glm::inverse(s.toScreen), p);
        if (g.rectTransform().rect().contains(local)) hits.push_back(&g);
    });
    std::reverse(hits.begin(), hits.end());
    return hits;
}

// Within a frame, an element that moves after the first ask is still tested where it was, until
// the frame count changes or reset drops the areas.
bool UiSystem::blocksPointer(const glm::vec2& p) {
    const std::uint64_t frame = engine().time().frameCount;
    if (!blockingKnown_ || blockingFrame_ != frame) {
        blocking_.clear();
        walkCanvases(canvasesInOrder(), [&](Graphic& g, const WalkState& s) {
            if (!g.raycastTarget || !s.blocksRaycasts) return;
            blocking_.push_back({glm::inverse(s.toScreen), g.rectTransform().rect(), s.clipped, s.clip});
        });
        blockingFrame_ = frame;
        blockingKnown_ = true;
    }
    for (const BlockingArea& a : blocking_) {
        if (a.clipped && !a.clip.contains(p)) continue;
        if (a.rect.contains(affine::apply(a.fromScreen, p))) return true;
    }
    return false;
}

Graphic* UiSystem::raycast(const glm::vec2& p) const {
    std::vector<Graphic*> hits = raycastAll(p);
    return hits.empty() ? nullptr : hits.front();
}

UiPointerHandler* UiSystem::handlerAt(const glm::vec2& p) const {
    Graphic* hit = raycast(p);
    if (!hit) return nullptr;
    UiPointerHandler* h = handlerOf(findHandler(&hit->gameObject()));
    return h && h->acceptsPointer() ? h : nullptr;
}

// The pointer goes into the presses_ vector, so adding or erasing a press invalidates it.
UiSystem::Press* UiSystem::press(int fingerId) {
    for (Press& p : presses_) {
        if (p.fingerId == fingerId) return &p;
    }
    return nullptr;
}

void UiSystem::endPress(int fingerId) {
    std::erase_if(presses_, [&](const Press& p) { return p.fingerId == fingerId; });
}

bool UiSystem::route(const PointerEvent& e) {
    try {
        return dispatch(e);
    } catch (const std::exception& ex) {
        log::error(std::string("UI pointer handler failed: ") + ex.what());
    } catch (...) {
        log::error("UI pointer handler failed");
    }
    // A failed handler loses its press, so the finger's later moves find nothing. A failed Down
    // still counts as taken and does not reach the world.
    endPress(e.fingerId);
    return e.phase == PointerPhase::Down;
}

bool UiSystem::dispatch(const PointerEvent& e) {
    if (e.phase == PointerPhase::Down) {
        // Keeps at most one press per finger; a leftover one is dropped without a call to its
        // handler.
        endPress(e.fingerId);
        Graphic* hit = raycast(e.position);
        Component* target = hit ? findHandler(&hit->gameObject()) : nullptr;
        UiPointerHandler* h = handlerOf(target);
        if (h && !h->acceptsPointer()) {
            target = nullptr;
            h = nullptr;
        }
        // Runs before the miss test below, so a press on empty space takes the focus away too.
        if (InputField* f = focused(); f && static_cast<Component*>(f) != target) f->deactivate();
        // Only a miss of every graphic leaves the press to the world. A graphic without a handler
        // still records a press with an empty target, and so blocks what is behind it.
        if (!hit) return false;
        Press p;
        p.fingerId = e.fingerId;
        p.target = target;
        p.origin = hit;
        p.start = p.last = e.position;
        p.captured = h && h->capturesPress();
        // Recorded before the handler is called, so the handler finds its press in place, and
        // route can remove it if the call throws.
        presses_.push_back(p);
        if (h) h->onPointerDown(pointerOf(e, e.position, e.position));
        return true;
    }
    Press* pr = press(e.fingerId);
    if (!pr) return false;
    // The copy still holds the previous position after the next line overwrites it, which gives
    // ptr its delta. It also outlives endPress below.
    const Press p = *pr;
    pr->last = e.position;
    UiPointerHandler* h = handlerOf(p.target.get());
    const UiPointer ptr = pointerOf(e, p.start, p.last);
    switch (e.phase) {
        case PointerPhase::Move: {
            // A captured press begins its drag on its first move, without slop; otherwise the axis
            // must have been settled by an earlier move.
            if (p.captured || p.axis != DragAxis::None) {
                if (!h) return true;
                if (!p.dragging) {
                    pr->dragging = true;
                    h->onBeginDrag(ptr);
                }
                h->onDrag(ptr);
                return true;
            }
            // Measured from the start, not the last event, so slow small moves add up. At 160 dpi
            // the slop is 10 pixels: a move from (0, 0) to (6, 9) has squared length 117, over
            // 100, and is vertical.
            const DragAxis axis = dragAxisOf(p.start, e.position);
            if (axis == DragAxis::None) return true;
            // Past the slop the press is a drag, never a press, and its first clear direction
            // decides who owns it: a control that drags that way, or none (gestures take it).
            pr->axis = axis;
            pr->dragging = true;
            if (h) h->onPointerCancel();
            // The search starts at the graphic hit, not the handler pressed, so a drag can find an
            // owner even if the press had no target. A button in a vertical list gets the cancel,
            // then the list gets the drag.
            Component* from = p.origin.get();
            Component* owner = from ? findDragOwner(&from->gameObject(), axis) : nullptr;
            pr->target = owner;
            if (UiPointerHandler* d = handlerOf(owner)) {
                d->onBeginDrag(ptr);
                // The first onDrag carries the whole way from the start, so the slop is not lost:
                // start 0, last 8, now 12 gives a delta of 12, while onBeginDrag was told 4.
                d->onDrag(UiPointer{e.fingerId, e.position, p.start, e.position - p.start});
            }
            return true;
        }
        case PointerPhase::Up: {
            endPress(e.fingerId);
            if (!h) return true;
            if (p.dragging) {
                h->onEndDrag(ptr);
            } else {
                h->onPointerUp(ptr);
                // Hit-tested after onPointerUp, so changes made there count. Releasing over
                // another child of the same handler is still a click, since the search climbs to
                // it.
                if (handlerAt(e.position) == h) h->onPointerClick(ptr);
            }
            return true;
        }
        case PointerPhase::Cancel:
        // Down has returned above and is listed only to complete the switch. A drag under way is
        // closed with onEndDrag, so its handler can pair it with onBeginDrag.
        case PointerPhase::Down:
            endPress(e.fingerId);
            if (h) p.dragging ? h->onEndDrag(ptr) : h->onPointerCancel();
            return true;
    }
    return true;
}

bool UiSystem::dragTakenByControl(int fingerId) {
    const Press* p = press(fingerId);
    // A drag no control owns is also marked dragging; its empty target tells it apart.
    return p && p->dragging && p->target;
}

void UiSystem::buildDrawList(UiDrawList& out) {
    out.clear();
    walkCanvases(canvasesInOrder(), [&](Graphic& g, const WalkState& s) {
        GraphicContext ctx;
        ctx.toScreen = s.toScreen;
        ctx.canvasScale = s.canvasScale;
        ctx.alpha = s.alpha;
        // Points into the walk's state, so it is valid only during the populate call.
        ctx.clip = s.clipped ? &s.clip : nullptr;
        ctx.atlas = &atlas_;
        ctx.pictures = &pictures_;
        if (s.alpha > 0.0f) g.populate(out, ctx);
    });
}

void UiSystem::draw() {
    if (!backend_) return;
    buildDrawList(list_);
    // Comes after the whole list is built, because populate is handed the same atlas and pictures
    // the back-end draws from.
    backend_->draw(list_, atlas_, pictures_);
}

void UiSystem::setBackend(std::unique_ptr<UiBackend> backend) { backend_ = std::move(backend); }

InputField* UiSystem::focused() const {
    Component* c = focus_.get();
    return c ? dynamic_cast<InputField*>(c) : nullptr;
}

void UiSystem::setFocus(InputField* field) { focus_ = field; }

void UiSystem::textInput(const std::string& utf8) {
    if (InputField* f = focused()) f->insert(utf8);
}

void UiSystem::textBackspace() {
    if (InputField* f = focused()) f->backspace();
}

void UiSystem::textSubmit() {
    if (InputField* f = focused()) f->submit();
}

// Keeps the canvases, back-end and router wish, so the UI goes on working afterwards. Pressed
// handlers get no cancel call.
void UiSystem::reset() {
    // Forces the areas to be gathered anew even if the frame count is unchanged.
    blockingKnown_ = false;
    presses_.clear();
    focus_.reset();
    atlas_.clear();
    pictures_.clear();
}

}  // namespace q3d
