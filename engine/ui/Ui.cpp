#include "engine/ui/Ui.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Panel.h"

namespace engine {

namespace {

bool isRootCanvas(const Canvas& canvas) {
  for (const Transform* t = canvas.transform().parent(); t; t = t->parent())
    if (auto* above = t->object().getComponent<Canvas>(); above && above->enabled()) return false;
  return true;
}

float pressScaleOf(const Object& object) {
  auto* s = object.getComponent<Selectable>();
  return s ? s->currentScale() : 1.0f;
}

// The element cut to the safe part of the output space; its frame stays, so its children are
// laid out in what is left of it.
UiLayout insideSafeArea(UiLayout layout) {
  const UiFrame& frame = layout.frame;
  if (std::abs(frame.scale.x) < 1e-6f || std::abs(frame.scale.y) < 1e-6f) return layout;
  UiRect cut{glm::max(layout.rect.min, layout.safe.min), glm::min(layout.rect.max, layout.safe.max)};
  cut.max = glm::max(cut.max, cut.min);  // nothing left: an empty rectangle at the edge
  const vec2 a = (cut.min - frame.origin) / frame.scale, b = (cut.max - frame.origin) / frame.scale;
  layout.local = {glm::min(a, b), glm::max(a, b)};
  layout.rect = frame.apply(layout.local);
  return layout;
}

UiLayout childLayout(const UiLayout& parent, const Object& child) {
  const auto* rt = child.getComponent<RectTransform>();
  UiLayout layout = layoutChild(parent, child, rt, pressScaleOf(child));
  return rt && rt->insideSafeArea ? insideSafeArea(layout) : layout;
}

// The pointer handlers on one object that are enabled now.
template <class F>
void deliver(Object* target, const char* where, F&& call) {
  if (!target || !target->activeInHierarchy()) return;
  for (auto& c : target->components()) {
    auto* handler = dynamic_cast<PointerHandler*>(c.get());
    if (!handler || !c->isActiveAndEnabled()) continue;
    contain(c.get(), where, [&] { call(*handler); });
  }
}

bool hasHandler(const Object& object) {
  for (auto& c : object.components())
    if (dynamic_cast<PointerHandler*>(c.get()) && c->isActiveAndEnabled()) return true;
  return false;
}

// An enabled raycast-target graphic on the object, in a group that lets it block.
bool blocksRaycasts(const Object& object) {
  for (auto& c : object.components())
    if (auto* g = dynamic_cast<const Graphic*>(c.get()); g && g->raycastTarget && g->enabled())
      return groupStateOf(object).blocksRaycasts;
  return false;
}

}  // namespace

Ui::Ui(Engine& engine) : engine_(engine) {}

std::vector<Canvas*> Ui::canvases() const {
  std::vector<Canvas*> out;
  collectCanvases(out);
  return out;
}

void Ui::collectCanvases(std::vector<Canvas*>& out, bool screenSpaceOnly) const {
  out.clear();
  // The screen-space test first: it is cheap, and a court holds a world-space badge per figure.
  engine_.scene().forEach<Canvas>([&](Canvas& c) {
    if (c.enabled() && (!screenSpaceOnly || c.screenSpace()) && isRootCanvas(c))
      out.push_back(&c);
  });
  // Insertion keeps equal orders in creation order, and needs no buffer (a stable sort would).
  for (size_t i = 1; i < out.size(); ++i)
    for (size_t j = i; j > 0 && out[j - 1]->sortingOrder > out[j]->sortingOrder; --j)
      std::swap(out[j - 1], out[j]);
}

float Ui::screenScale(const Canvas& canvas) const {
  return canvas.scaleFor(vec2(engine_.screen().width, engine_.screen().height));
}

UiLayout Ui::rootLayout(const Canvas& canvas) const {
  UiLayout root;
  if (canvas.screenSpace()) {
    const vec2 screen(engine_.screen().width, engine_.screen().height);
    const float scale = screenScale(canvas);
    root.local = {vec2{0.0f}, screen / scale};
    root.frame.scale = vec2{scale};
    root.rect = root.frame.apply(root.local);
    const ScreenInsets& in = insets_;
    root.safe = {{in.left, in.bottom}, glm::max(vec2{in.left, in.bottom}, screen - vec2{in.right, in.top})};
  } else {
    auto* rt = canvas.getComponent<RectTransform>();
    vec2 size = rt ? rt->sizeDelta : vec2{100.0f};
    vec2 pivot = rt ? rt->pivot : vec2{0.5f};
    root.local = {-size * pivot, size * (1.0f - pivot)};
    root.rect = root.frame.apply(root.local);
    root.safe = root.rect;  // nothing covers a canvas in the scene
  }
  return root;
}

std::optional<UiLayout> Ui::layoutOf(const Object& object) const {
  std::vector<const Object*> chain;  // object up to the root of the scene
  for (const Transform* t = &object.transform(); t; t = t->parent()) chain.push_back(&t->object());
  // The outermost canvas is the root of the layout.
  int rootIndex = -1;
  for (int i = int(chain.size()) - 1; i >= 0 && rootIndex < 0; --i)
    if (auto* c = chain[size_t(i)]->getComponent<Canvas>(); c && c->enabled()) rootIndex = i;
  if (rootIndex < 0) return std::nullopt;
  const Canvas& canvas = *chain[size_t(rootIndex)]->getComponent<Canvas>();
  UiLayout layout = rootLayout(canvas);
  for (int i = rootIndex - 1; i >= 0; --i) layout = childLayout(layout, *chain[size_t(i)]);
  return layout;
}

template <class F>
void Ui::walkTree(Object& o, const UiLayout& layout, F& visit) const {
  visit(o, layout);
  // By index, checked each time: a visitor may not add children, but a handler could.
  const auto& children = o.transform().children();
  for (size_t i = 0; i < children.size(); ++i) {
    Object& child = *children[i];
    if (child.activeSelf() && child.alive()) walkTree(child, childLayout(layout, child), visit);
  }
}

void Ui::walk(Canvas& canvas, const std::function<void(Object&, const UiLayout&)>& visit) const {
  if (!canvas.object().activeInHierarchy()) return;
  walkTree(canvas.object(), rootLayout(canvas), visit);
}

Ui::Hit Ui::hitTest(vec2 screen) const {
  // Only screen-space canvases take the pointer.
  std::vector<Canvas*>& all = canvasScratch_;
  collectCanvases(all, true);
  for (auto it = all.rbegin(); it != all.rend(); ++it) {
    Canvas& canvas = **it;
    if (!canvas.object().activeInHierarchy()) continue;
    Object* top = nullptr;
    auto visit = [&](Object& o, const UiLayout& l) {
      if (l.rect.contains(screen) && blocksRaycasts(o)) top = &o;
    };
    walkTree(canvas.object(), rootLayout(canvas), visit);
    if (!top) continue;
    Hit hit{top, top};
    for (Transform* t = &top->transform(); t; t = t->parent())
      if (hasHandler(t->object())) {
        hit.handler = &t->object();
        break;
      }
    return hit;
  }
  return {};
}

Object* Ui::raycast(vec2 screen) const { return hitTest(screen).handler; }

void Ui::beginFrame() {
  Input& in = engine_.input();
  vec2 position = in.pointerPosition();
  // A hit test walks every canvas, so it runs only when its answer may have changed: the pointer
  // moved, went down or up, the screen changed size or insets, or objects were added, removed,
  // shown, hidden, enabled or moved in the tree (a panel that opens under a resting pointer
  // takes the hover from the button below). Layout values changed in place (a sliding panel) are seen at
  // the pointer's next change; presses and releases always test afresh.
  const HitInputs inputs{position, engine_.screen().width, engine_.screen().height, insets_,
                         engine_.scene().changes()};
  if (in.pointerPressed() || in.pointerReleased() || lastHitInputs_ != inputs) {
    Hit fresh = hitTest(position);
    lastHitGraphic_ = fresh.graphic;
    lastHitHandler_ = fresh.handler;
    lastHitInputs_ = inputs;
  }
  const Hit hit{lastHitGraphic_.get(), lastHitHandler_.get()};
  hover(hit.handler, position);
  if (in.pointerPressed()) press(hit, position);
  if (pressClaimed_) in.claimPointer();
  if (in.pointerHeld() && !in.pointerPressed())
    deliver(pressed_.get(), "onPointerDrag",
            [&](PointerHandler& h) { h.onPointerDrag({position}); });
  if (in.pointerReleased()) {
    release(hitTest(position).handler, position);
    pressClaimed_ = false;
  }
}

void Ui::hover(Object* target, vec2 position) {
  Object* previous = hovered_.get();
  if (previous == target) return;
  hovered_ = target;
  deliver(previous, "onPointerExit", [&](PointerHandler& h) { h.onPointerExit({position}); });
  deliver(target, "onPointerEnter", [&](PointerHandler& h) { h.onPointerEnter({position}); });
}

void Ui::press(const Hit& hit, vec2 position) {
  pressed_ = hit.handler;
  pressClaimed_ = hit.graphic != nullptr;
  // A press anywhere but on the focused field ends its edit.
  if (InputField* field = focused_.get();
      field && (!hit.handler || hit.handler->getComponent<InputField>() != field))
    field->endEdit();
  deliver(hit.handler, "onPointerDown", [&](PointerHandler& h) { h.onPointerDown({position}); });
}

void Ui::release(Object* over, vec2 position) {
  Object* target = pressed_.get();
  pressed_.reset();
  deliver(target, "onPointerUp", [&](PointerHandler& h) { h.onPointerUp({position}); });
  if (target && target == over)
    deliver(target, "onPointerClick", [&](PointerHandler& h) { h.onPointerClick({position}); });
}

Button* Ui::findButton(const std::string& objectName) const {
  for (Button* b : engine_.scene().findAll<Button>())
    if (b->object().name() == objectName && b->isInteractable() && layoutOf(b->object())) return b;
  return nullptr;
}

bool Ui::click(const std::string& objectName) {
  const auto reach = buttonReach(objectName);
  if (!reach || reach->covered) return false;
  Object& target = *reach->button;
  press(Hit{&target, &target}, reach->center);
  pressClaimed_ = false;
  release(&target, reach->center);
  return true;
}

std::optional<Ui::ButtonReach> Ui::buttonReach(const std::string& objectName) const {
  Button* button = findButton(objectName);
  if (!button) return std::nullopt;
  const vec2 center = layoutOf(button->object())->rect.center();
  Object* reached = hitTest(center).handler;
  bool onButton = false;
  for (Transform* t = reached ? &reached->transform() : nullptr; t && !onButton; t = t->parent())
    onButton = &t->object() == &button->object();
  return ButtonReach{center, &button->object(), reached, !onButton};
}

std::vector<std::string> Ui::activeButtons() const {
  std::vector<std::string> names;
  for (Button* b : engine_.scene().findAll<Button>())
    if (b->isInteractable() && layoutOf(b->object())) names.push_back(b->object().name());
  return names;
}

InputField* Ui::focusedField() const { return focused_.get(); }
void Ui::setFocus(InputField* field) { focused_ = field; }

void Ui::typeText(std::string_view utf8) {
  if (InputField* field = focused_.get(); field && field->isInteractable()) field->type(utf8);
}

void Ui::typeKey(std::string_view key) {
  InputField* field = focused_.get();
  if (!field) return;
  if (key == "Backspace") field->backspace();
  if (key == "Return" || key == "Keypad Enter") field->endEdit();
}

}  // namespace engine
