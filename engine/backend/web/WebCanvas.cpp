#include "engine/backend/web/WebCanvas.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <stdexcept>

#include "engine/backend/Gl.h"
#include "engine/backend/Renderer.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Ui.h"

// The canvas's safe-area insets in CSS pixels (web/pre.js): left, right, top, bottom.
EM_JS(void, webCanvasInsets, (float* out), {
  var insets = Module.courtlineInsets();
  for (var i = 0; i < 4; ++i) HEAPF32[(out >> 2) + i] = insets[i];
});

// The hidden input that brings up a phone's keyboard (web/pre.js).
EM_JS(void, webKeysShow, (const char* text), { Module.courtlineKeys.show(UTF8ToString(text)); });
EM_JS(void, webKeysHide, (), { Module.courtlineKeys.hide(); });
EM_JS(int, webKeysFocused, (), { return Module.courtlineKeys.focused() ? 1 : 0; });
// The input's text when the keyboard changed it since the last call (the caller frees it), or
// null.
EM_JS(char*, webKeysTake, (), {
  var keys = Module.courtlineKeys;
  if (!keys.changed || !keys.focused()) return 0;
  keys.changed = false;
  return allocateUTF8(keys.input().value);
});

namespace engine {

namespace {

// Drawing-buffer pixels per CSS pixel at most. A phone's screen of three (1170 x 2532 on a
// 390 x 844 page) would fill and multisample more than twice the pixels of two for a picture
// the eye hardly tells apart at arm's length; the text, drawn from distance fields, stays sharp.
constexpr double kMaxRenderScale = 2.0;

// Key names as the engine knows them: a single character as its capital ("L"), the arrows as
// "Left" and so on, Enter as "Return"; the rest keep the page's name ("Escape", "F1").
std::string keyName(const std::string& key) {
  // The size is in UTF-8 bytes, so a character outside ASCII is longer than 1 and passes through
  // without being capitalised.
  if (key.size() == 1) {
    if (key == " ") return "Space";
    return std::string(1, char(std::toupper(static_cast<unsigned char>(key[0]))));
  }
  if (key.starts_with("Arrow")) return key.substr(5);
  if (key == "Enter") return "Return";
  return key;
}

// True when the page's key value is one character (of any script), not a named key.
bool isCharacter(const std::string& key) {
  if (key.empty()) return false;
  const auto lead = static_cast<unsigned char>(key[0]);
  // The lead byte of a UTF-8 sequence tells its length. "é" starts with 0xC3, which gives 2 and
  // matches its size; "Enter" starts with an ASCII byte, which gives 1 against a size of 5, so it
  // is a named key.
  const size_t length = lead < 0x80 ? 1 : (lead >> 5) == 6 ? 2 : (lead >> 4) == 14 ? 3 : 4;
  return key.size() == length;
}

}  // namespace

struct WebCanvas::Impl {
  Impl(Engine& e, std::string s) : engine(e), selector(std::move(s)) {}
  Engine& engine;
  std::string selector;
  EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = 0;
  std::unique_ptr<Renderer> renderer;
  int width = 0;
  int height = 0;
  double cssWidth = 1;
  double cssHeight = 1;
  long touch = 0;
  bool touchDown = false;
  bool mouseDown = false;
  std::function<void()> onPress;
  Ref<InputField> typing;  // the field the hidden input types into

  // A release over a text field focuses the hidden input right away, inside the page's own
  // event handler: phones open their keyboard only for a focus that a touch asked for.
  void released(vec2 at) {
    Object* over = engine.ui().raycast(at);
    InputField* field = over ? over->getComponent<InputField>() : nullptr;
    if (!field || !field->isInteractable() || field == typing.get()) return;
    typing = *field;
    webKeysShow(field->text().c_str());
  }

  // Follows the game's focused field: the keyboard opens and closes with it, and its text
  // becomes the field's.
  void syncKeyboard() {
    InputField* field = engine.ui().focusedField();
    if (field != typing.get()) {
      typing = field;
      if (field)
        webKeysShow(field->text().c_str());
      else
        webKeysHide();
      return;
    }
    if (!field) return;
    char* text = webKeysTake();
    if (!text) return;
    const std::string typed = text;
    std::free(text);
    field->setText(typed);
    // A field that refuses some of it (digits only, a length limit) shows what it kept.
    InputField* still = engine.ui().focusedField();
    if (still && still->text() != typed) webKeysShow(still->text().c_str());
  }

  // Page points (CSS pixels from the canvas's top-left) to drawing-buffer pixels, origin
  // bottom-left.
  vec2 fromPage(long x, long y) const {
    // A 400x800 box with an 800x1600 buffer gives scales of 2, so the page point (100, 200)
    // becomes (200, 1200).
    const float sx = float(width / std::max(cssWidth, 1.0));
    const float sy = float(height / std::max(cssHeight, 1.0));
    return {float(x) * sx, float(height) - float(y) * sy};
  }

  void pressed() {
    auto callback = onPress;  // a copy: the callback may replace itself
    if (callback) callback();
  }

  static EM_BOOL onTouch(int type, const EmscriptenTouchEvent* e, void* data) {
    auto& self = *static_cast<Impl*>(data);
    Input& input = self.engine.input();
    for (int i = 0; i < std::min(e->numTouches, 32); ++i) {
      const EmscriptenTouchPoint& t = e->touches[i];
      if (!t.isChanged) continue;
      if (type == EMSCRIPTEN_EVENT_TOUCHSTART && !self.touchDown && !self.mouseDown) {
        self.touchDown = true;
        self.touch = t.identifier;
        input.injectPointer(true, self.fromPage(t.targetX, t.targetY));
        self.pressed();
      } else if (self.touchDown && t.identifier == self.touch) {
        const vec2 at = self.fromPage(t.targetX, t.targetY);
        if (type == EMSCRIPTEN_EVENT_TOUCHMOVE) {
          input.injectPointerPosition(at);
        } else if (type == EMSCRIPTEN_EVENT_TOUCHEND || type == EMSCRIPTEN_EVENT_TOUCHCANCEL) {
          input.injectPointer(false, at);
          self.touchDown = false;
          if (type == EMSCRIPTEN_EVENT_TOUCHEND) self.released(at);
        }
      }
    }
    return EM_TRUE;  // no scrolling, zooming, selecting, and no mouse events made from touches
  }

  static EM_BOOL onMouse(int type, const EmscriptenMouseEvent* e, void* data) {
    auto& self = *static_cast<Impl*>(data);
    Input& input = self.engine.input();
    if (self.touchDown) return EM_TRUE;
    if (type == EMSCRIPTEN_EVENT_MOUSEMOVE) {
      input.injectPointerPosition(self.fromPage(e->targetX, e->targetY));
      return EM_FALSE;
    }
    if (e->button != 0) return EM_FALSE;
    if (type == EMSCRIPTEN_EVENT_MOUSEDOWN && !self.mouseDown) {
      self.mouseDown = true;
      input.injectPointer(true, self.fromPage(e->targetX, e->targetY));
      self.pressed();
    } else if (type == EMSCRIPTEN_EVENT_MOUSEUP && self.mouseDown) {
      self.mouseDown = false;
      const vec2 at = self.fromPage(e->targetX, e->targetY);
      input.injectPointer(false, at);
      self.released(at);
    }
    return EM_TRUE;
  }

  static EM_BOOL onKey(int type, const EmscriptenKeyboardEvent* e, void* data) {
    auto& self = *static_cast<Impl*>(data);
    const std::string key = e->key;
    const std::string name = keyName(key);
    const bool down = type == EMSCRIPTEN_EVENT_KEYDOWN;
    // While the hidden input has the focus, the browser edits it and the field follows its
    // text (syncKeyboard); only Return, which ends the edit, is the game's.
    const bool typing = webKeysFocused() != 0;
    if (down && (!typing || name == "Return")) {
      self.engine.ui().typeKey(name);
      if (!typing && isCharacter(key) && !e->ctrlKey && !e->metaKey)
        self.engine.ui().typeText(key);
    }
    if (!(down && e->repeat)) self.engine.input().injectKey(name, down);
    // The browser keeps its shortcuts; F1 (its help) is the developer panel, and the keys that
    // would scroll the page are the game's, unless they edit the hidden input.
    if (typing) return name == "F1" || name == "Return";
    return name == "F1" || name == "Space" || name == "Backspace" || key.starts_with("Arrow");
  }
};

WebCanvas::WebCanvas(Engine& engine, std::string selector)
    : impl_(std::make_unique<Impl>(engine, std::move(selector))) {
  Impl& w = *impl_;
  EmscriptenWebGLContextAttributes attributes;
  emscripten_webgl_init_context_attributes(&attributes);
  attributes.majorVersion = 2;
  attributes.minorVersion = 0;
  // The renderer draws into its own multisampled buffers and blits the result here, which a
  // multisampled page buffer would refuse.
  attributes.antialias = EM_FALSE;
  // The canvas receives a finished image, so it needs no depth or stencil of its own, and without
  // alpha the page behind cannot show through.
  attributes.alpha = EM_FALSE;
  attributes.depth = EM_FALSE;
  attributes.stencil = EM_FALSE;
  w.context = emscripten_webgl_create_context(w.selector.c_str(), &attributes);
  if (w.context <= 0) throw std::runtime_error("this browser gives the page no WebGL2 context");
  emscripten_webgl_make_context_current(w.context);
  // Runs before the renderer is made, so the engine's screen size is already set. The stored size
  // starts at 0 and the computed one is at least 1, so this first call always sizes the canvas.
  fitToPage();
  try {
    w.renderer = std::make_unique<Renderer>(engine);
  } catch (...) {
    emscripten_webgl_destroy_context(w.context);
    throw;
  }
  const char* canvas = w.selector.c_str();
  // The handlers are registered only once the renderer exists: a constructor that throws earlier
  // leaves none behind with a pointer to a destroyed Impl.
  emscripten_set_touchstart_callback(canvas, &w, EM_FALSE, &Impl::onTouch);
  emscripten_set_touchmove_callback(canvas, &w, EM_FALSE, &Impl::onTouch);
  emscripten_set_touchend_callback(canvas, &w, EM_FALSE, &Impl::onTouch);
  emscripten_set_touchcancel_callback(canvas, &w, EM_FALSE, &Impl::onTouch);
  emscripten_set_mousedown_callback(canvas, &w, EM_FALSE, &Impl::onMouse);
  emscripten_set_mousemove_callback(canvas, &w, EM_FALSE, &Impl::onMouse);
  // A release outside the canvas still ends the drag.
  emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, &w, EM_FALSE, &Impl::onMouse);
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, &w, EM_FALSE, &Impl::onKey);
  emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, &w, EM_FALSE, &Impl::onKey);
  // The width and height are read at each call, so a frame after fitToPage uses the new size.
  engine.setRenderer([impl = impl_.get()] { impl->renderer->render(impl->width, impl->height); });
}

// The handlers go first because they hold a pointer to Impl and use the engine; passing a null
// callback removes one.
WebCanvas::~WebCanvas() {
  Impl& w = *impl_;
  const char* canvas = w.selector.c_str();
  emscripten_set_touchstart_callback(canvas, nullptr, EM_FALSE, nullptr);
  emscripten_set_touchmove_callback(canvas, nullptr, EM_FALSE, nullptr);
  emscripten_set_touchend_callback(canvas, nullptr, EM_FALSE, nullptr);
  emscripten_set_touchcancel_callback(canvas, nullptr, EM_FALSE, nullptr);
  emscripten_set_mousedown_callback(canvas, nullptr, EM_FALSE, nullptr);
  emscripten_set_mousemove_callback(canvas, nullptr, EM_FALSE, nullptr);
  emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, nullptr);
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, nullptr);
  emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, nullptr);
  w.engine.setRenderer({});
  w.renderer.reset();  // its GL objects go while the context is still there
  emscripten_webgl_destroy_context(w.context);
}

void WebCanvas::fitToPage() {
  Impl& w = *impl_;
  w.syncKeyboard();
  double cssWidth = 0, cssHeight = 0;
  emscripten_get_element_css_size(w.selector.c_str(), &cssWidth, &cssHeight);
  const double ratio = std::clamp(emscripten_get_device_pixel_ratio(), 1.0, kMaxRenderScale);
  const int width = std::max(1, int(std::lround(cssWidth * ratio)));
  const int height = std::max(1, int(std::lround(cssHeight * ratio)));
  w.cssWidth = std::max(cssWidth, 1.0);
  w.cssHeight = std::max(cssHeight, 1.0);
  float insets[4] = {0, 0, 0, 0};
  webCanvasInsets(insets);
  const auto px = [&](float css) { return float(css * ratio); };
  w.engine.ui().setSafeInsets(
      {.left = px(insets[0]), .right = px(insets[1]), .top = px(insets[2]), .bottom = px(insets[3])});
  if (width == w.width && height == w.height) return;
  emscripten_set_canvas_element_size(w.selector.c_str(), width, height);
  w.width = width;
  w.height = height;
  w.engine.screen().width = width;
  w.engine.screen().height = height;
}

// Copies the last image on every call, with no test for whether the frame drew; the browser shows
// the canvas once control returns to it.
void WebCanvas::present() { impl_->renderer->present(impl_->width, impl_->height); }

int WebCanvas::width() const { return impl_->width; }
int WebCanvas::height() const { return impl_->height; }
Renderer& WebCanvas::renderer() { return *impl_->renderer; }
void WebCanvas::onPress(std::function<void()> callback) { impl_->onPress = std::move(callback); }

}  // namespace engine
