#include "engine/ui/Ui.h"

#include <algorithm>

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

UiLayout childLayout(const UiLayout& parent, const Object& child) {
  return layoutChild(parent, child, child.getComponent<RectTransform>(), pressScaleOf(child));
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

}  // namespace

Ui::Ui(Engine& engine) : engine_(engine) {}

std::vector<Canvas*> Ui::canvases() const {
  std::vector<Canvas*> out;
  for (Canvas* c : engine_.scene().findAll<Canvas>())
    if (c->enabled() && isRootCanvas(*c)) out.push_back(c);
  std::stable_sort(out.begin(), out.end(),
                   [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  return out;
}

float Ui::screenScale(const Canvas& canvas) const {
  return canvas.scaleFor(vec2(engine_.screen().width, engine_.screen().height));
}

namespace {

UiLayout rootLayout(const Canvas& canvas, float screenScale, vec2 screen) {
  UiLayout root;
  if (canvas.screenSpace()) {
    root.local = {vec2{0.0f}, screen / screenScale};
    root.frame.scale = vec2{screenScale};
  } else {
    auto* rt = canvas.getComponent<RectTransform>();
    vec2 size = rt ? rt->sizeDelta : vec2{100.0f};
    vec2 pivot = rt ? rt->pivot : vec2{0.5f};
    root.local = {-size * pivot, size * (1.0f - pivot)};
  }
  root.rect = root.frame.apply(root.local);
  return root;
}

}  // namespace

std::optional<UiLayout> Ui::layoutOf(const Object& object) const {
  std::vector<const Object*> chain;  // object up to the root of the scene
  for (const Transform* t = &object.transform(); t; t = t->parent()) chain.push_back(&t->object());
  // The outermost canvas is the root of the layout.
  int rootIndex = -1;
  for (int i = int(chain.size()) - 1; i >= 0 && rootIndex < 0; --i)
    if (auto* c = chain[size_t(i)]->getComponent<Canvas>(); c && c->enabled()) rootIndex = i;
  if (rootIndex < 0) return std::nullopt;
  const Canvas& canvas = *chain[size_t(rootIndex)]->getComponent<Canvas>();
  UiLayout layout = rootLayout(canvas, screenScale(canvas),
                               vec2(engine_.screen().width, engine_.screen().height));
  for (int i = rootIndex - 1; i >= 0; --i) layout = childLayout(layout, *chain[size_t(i)]);
  return layout;
}

void Ui::walk(Canvas& canvas, const std::function<void(Object&, const UiLayout&)>& visit) const {
  if (!canvas.object().activeInHierarchy()) return;
  std::function<void(Object&, const UiLayout&)> recurse = [&](Object& o, const UiLayout& l) {
    visit(o, l);
    // By index over a count taken first: a visitor may not add children, but a handler could.
    const auto& children = o.transform().children();
    for (size_t i = 0; i < children.size(); ++i) {
      Object& child = *children[i];
      if (child.activeSelf() && child.alive()) recurse(child, childLayout(l, child));
    }
  };
  recurse(canvas.object(), rootLayout(canvas, screenScale(canvas),
                                      vec2(engine_.screen().width, engine_.screen().height)));
}

Ui::Hit Ui::hitTest(vec2 screen) const {
  auto all = canvases();
  for (auto it = all.rbegin(); it != all.rend(); ++it) {
    Canvas& canvas = **it;
    if (!canvas.screenSpace()) continue;
    Object* top = nullptr;
    walk(canvas, [&](Object& o, const UiLayout& l) {
      if (!l.rect.contains(screen)) return;
      for (Graphic* g : o.getComponents<Graphic>())
        if (g->raycastTarget && g->enabled() && groupStateOf(o).blocksRaycasts) top = &o;
    });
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
  Hit hit = hitTest(position);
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
  Button* button = findButton(objectName);
  if (!button) return false;
  vec2 center = layoutOf(button->object())->rect.center();
  Object& target = button->object();
  press(Hit{&target, &target}, center);
  pressClaimed_ = false;
  release(&target, center);
  return true;
}

std::optional<vec2> Ui::buttonCenter(const std::string& objectName) const {
  Button* button = findButton(objectName);
  if (!button) return std::nullopt;
  return layoutOf(button->object())->rect.center();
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
