/*
 * Opens an SDL window with an OpenGL context, turns its events into engine input and shows the
 * frames the engine draws. The constructor registers a draw callback with the engine, so a frame
 * run by the engine comes back to Impl::draw(), which records in drew whether anything was
 * rendered. present() then reads drew and exposed to decide whether to swap. Pointer positions and
 * the engine's screen size both come from the drawable size that readSize() stores.
 * renderOffscreen() wraps a hidden window around a run of frames and saves the last picture.
 */
#include "engine/backend/Window.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <stdexcept>

#include "engine/backend/Renderer.h"
#include "engine/backend/Screenshot.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/ui/Ui.h"

namespace engine {

struct Window::Impl {
  explicit Impl(Engine& e) : engine(e) {}
  Engine& engine;
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  std::unique_ptr<Renderer> renderer;
  int width = 0;
  int height = 0;
  SDL_FingerID finger = 0;
  bool fingerDown = false;
  bool shown = true;  // a window on the desktop (not one for pictures only)
  bool focused = true, minimized = false;
  bool drew = false;
  bool exposed = false;  // the window's contents were lost and must be shown again

  // Clearing drew first makes a skipped frame count as not drawn, so present() does not swap for
  // it unless the window was exposed.
  void draw() {
    drew = false;
    if (shown && (!focused || minimized)) return;
    drew = renderer->render(width, height, shown);
  }

  void readSize() {
    SDL_GL_GetDrawableSize(window, &width, &height);
    engine.screen().width = width;
    engine.screen().height = height;
  }
  // Window points to drawable pixels with the origin at the bottom-left.
  vec2 fromWindow(float x, float y) const {
    // Window points and drawable pixels differ on high-density displays. With a 540x960 window on
    // a 1080x1920 drawable both scales are 2, so point (100, 200) becomes (200, 1920 - 400) =
    // (200, 1520). The lower bound of 1 avoids dividing by zero.
    int ww = 1, wh = 1;
    SDL_GetWindowSize(window, &ww, &wh);
    float sx = float(width) / float(std::max(ww, 1)), sy = float(height) / float(std::max(wh, 1));
    return {x * sx, float(height) - y * sy};
  }
};

Window::Window(Engine& engine, Options options) : impl_(std::make_unique<Impl>(engine)) {
  // Chosen only when asked and when the environment names no driver itself, so a broken
  // display is a clear error rather than a silent offscreen run.
  if (options.offscreen && !SDL_getenv("SDL_VIDEODRIVER"))
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  // SDL counts subsystem starts, so the failure paths below and the destructor each pair this call
  // with one quit.
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
    throw std::runtime_error(std::string("no display available: ") + SDL_GetError());
  // SDL reads these attributes when it creates the window and the context, so they must be set
  // before both.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (!options.visible) flags |= SDL_WINDOW_HIDDEN;
  impl_->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                   SDL_WINDOWPOS_CENTERED, options.width, options.height, flags);
  if (!impl_->window) {
    // The message is copied before the cleanup, since later SDL calls may replace it.
    std::string why = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    throw std::runtime_error("cannot open a window: " + why);
  }
  impl_->shown = options.visible;
  impl_->context = SDL_GL_CreateContext(impl_->window);
  if (!impl_->context) {
    std::string why = SDL_GetError();
    SDL_DestroyWindow(impl_->window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    throw std::runtime_error("cannot create an OpenGL 3.3 context: " + why);
  }
  // A visible window waits for the display's refresh at each swap; a hidden one has no reason to
  // wait.
  SDL_GL_SetSwapInterval(options.visible ? 1 : 0);
  // The engine's screen size is set before the renderer is built and before any frame runs.
  impl_->readSize();
  try {
    impl_->renderer = std::make_unique<Renderer>(engine);
  } catch (...) {
    // A constructor that throws never reaches ~Window(), so the SDL objects are released here by
    // hand, context before window.
    SDL_GL_DeleteContext(impl_->context);
    SDL_DestroyWindow(impl_->window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    throw;
  }
  SDL_StartTextInput();
  // The callback holds a bare pointer to Impl, so the destructor has to unregister it before Impl
  // goes.
  engine.setRenderer([impl = impl_.get()] { impl->draw(); });
}

Window::~Window() {
  impl_->engine.setRenderer({});
  impl_->renderer.reset();  // its GL objects go while the context is still there
  SDL_StopTextInput();
  if (impl_->context) SDL_GL_DeleteContext(impl_->context);
  if (impl_->window) SDL_DestroyWindow(impl_->window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool Window::pumpEvents() {
  Impl& w = *impl_;
  Input& input = w.engine.input();
  // The game's never-sleep flag keeps the screen saver (and the display's sleep) off.
  if (w.shown && w.engine.screen().neverSleep == bool(SDL_IsScreenSaverEnabled()))
    w.engine.screen().neverSleep ? SDL_DisableScreenSaver() : SDL_EnableScreenSaver();
  // A quit only clears this flag; the loop still drains the queue, so events behind it reach the
  // engine.
  bool open = true;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        open = false;
        w.engine.requestQuit();
        break;
      case SDL_WINDOWEVENT:
        switch (e.window.event) {
          case SDL_WINDOWEVENT_FOCUS_LOST:
            w.focused = false;
            w.engine.setFocus(false);
            break;
          case SDL_WINDOWEVENT_FOCUS_GAINED:
            w.focused = true;
            w.engine.setFocus(true);
            break;
          case SDL_WINDOWEVENT_MINIMIZED:
          case SDL_WINDOWEVENT_HIDDEN:
            w.minimized = true;
            break;
          case SDL_WINDOWEVENT_RESTORED:
          case SDL_WINDOWEVENT_SHOWN:
          case SDL_WINDOWEVENT_MAXIMIZED:
            w.minimized = false;
            w.exposed = true;
            break;
          case SDL_WINDOWEVENT_EXPOSED:
            w.exposed = true;
            break;
          case SDL_WINDOWEVENT_SIZE_CHANGED:
            // Updated while the queue is drained, so pointer events later in the same queue are
            // scaled with the new size.
            w.readSize();
            break;
          default:
            break;
        }
        break;
      // Mouse and the first finger are one pointer; touches also arrive as synthetic mouse
      // events, which are skipped so a tap is not counted twice.
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
          input.injectPointer(e.type == SDL_MOUSEBUTTONDOWN,
                              w.fromWindow(float(e.button.x), float(e.button.y)));
        break;
      case SDL_MOUSEMOTION:
        if (e.motion.which != SDL_TOUCH_MOUSEID)
          input.injectPointerPosition(w.fromWindow(float(e.motion.x), float(e.motion.y)));
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERUP:
      case SDL_FINGERMOTION: {
        // The first finger down owns the pointer until it lifts. Events from other fingers are
        // dropped, and a second finger does not take over when the first one leaves.
        if (e.type == SDL_FINGERDOWN && !w.fingerDown) {
          w.fingerDown = true;
          w.finger = e.tfinger.fingerId;
        } else if (!w.fingerDown || e.tfinger.fingerId != w.finger) {
          break;
        }
        // SDL gives finger positions as fractions of the window from the top-left, so they scale
        // straight to pixels without fromWindow(). On a 1080x1920 drawable, (0.25, 0.25) becomes
        // (270, 1440).
        vec2 at{e.tfinger.x * float(w.width), (1 - e.tfinger.y) * float(w.height)};
        if (e.type == SDL_FINGERMOTION) {
          input.injectPointerPosition(at);
        } else {
          input.injectPointer(e.type == SDL_FINGERDOWN, at);
          if (e.type == SDL_FINGERUP) w.fingerDown = false;
        }
        break;
      }
      case SDL_KEYDOWN:
      case SDL_KEYUP: {
        std::string name = SDL_GetKeyName(e.key.keysym.sym);
        // Auto-repeat reaches the UI, so a held key keeps acting on a text field, while the input
        // state gets only the real press and release.
        if (e.type == SDL_KEYDOWN) w.engine.ui().typeKey(name);
        if (!e.key.repeat) input.injectKey(name, e.type == SDL_KEYDOWN);
        break;
      }
      case SDL_TEXTINPUT:
        w.engine.ui().typeText(e.text.text);
        break;
      default:
        break;
    }
  }
  return open;
}

void Window::present() {
  Impl& w = *impl_;
  if (!w.drew && !w.exposed) return;
  // Returning before exposed is cleared keeps the request pending until the window is back.
  if (w.shown && w.minimized) return;
  w.renderer->present(w.width, w.height);
  SDL_GL_SwapWindow(w.window);
  w.exposed = false;
}

bool Window::drewLastFrame() const { return impl_->drew; }
bool Window::away() const { return impl_->shown && (!impl_->focused || impl_->minimized); }

int Window::width() const { return impl_->width; }
int Window::height() const { return impl_->height; }
Renderer& Window::renderer() { return *impl_->renderer; }

bool Window::screenshot(const std::filesystem::path& png, std::string* error) {
  int w = 0, h = 0;
  auto pixels = impl_->renderer->readPixels(&w, &h);
  return writePng(png, pixels, w, h, error);
}

bool renderOffscreen(Engine& engine, int width, int height, int frames,
                     const std::filesystem::path& png, std::string* error,
                     const std::function<bool()>& stop) {
  // The window overwrites the engine's screen size, so a copy is kept. It is put back after the
  // try block, once the window has been destroyed.
  Screen before = engine.screen();
  bool ok = false;
  try {
    Window window(engine, {.width = width,
                           .height = height,
                           .visible = false,
                           .offscreen = true,
                           .title = "Courtline"});
    // No engine frame runs here, so the renderer is called directly to give the screenshot
    // something to read.
    if (frames <= 0) window.renderer().render(window.width(), window.height());
    bool stopped = false;
    for (int i = 0; i < frames && !stopped; ++i) {
      // An empty stop function counts as never stopping. With three frames it is asked up to three
      // times, and not again after the last frame.
      stopped = stop && stop();
      if (!stopped) engine.runFrame(kHeadlessFrame);
    }
    if (stopped) {
      if (error) *error = "stopped before the picture was taken";
    } else {
      ok = window.screenshot(png, error);
    }
  } catch (const std::exception& e) {
    if (error) *error = e.what();
  }
  engine.screen() = before;
  return ok;
}

}  // namespace engine
