#include "engine/backend/Window.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <stdexcept>

#include "engine/core/Engine.h"

namespace engine {

struct Window::Impl {
  Engine& engine;
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  int width = 0;
  int height = 0;
};

Window::Window(Engine& engine, Options options) : impl_(std::make_unique<Impl>(Impl{engine})) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
    throw std::runtime_error(std::string("no display available: ") + SDL_GetError());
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
    std::string why = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    throw std::runtime_error("cannot open a window: " + why);
  }
  impl_->context = SDL_GL_CreateContext(impl_->window);
  if (!impl_->context) {
    std::string why = SDL_GetError();
    SDL_DestroyWindow(impl_->window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    throw std::runtime_error("cannot create an OpenGL 3.3 context: " + why);
  }
  SDL_GL_SetSwapInterval(1);
  SDL_GL_GetDrawableSize(impl_->window, &impl_->width, &impl_->height);
  engine.screen().width = impl_->width;
  engine.screen().height = impl_->height;
}

Window::~Window() {
  if (impl_->context) SDL_GL_DeleteContext(impl_->context);
  if (impl_->window) SDL_DestroyWindow(impl_->window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool Window::pumpEvents() {
  bool open = true;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        open = false;
        break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) impl_->engine.setFocus(false);
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) impl_->engine.setFocus(true);
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
          SDL_GL_GetDrawableSize(impl_->window, &impl_->width, &impl_->height);
          impl_->engine.screen().width = impl_->width;
          impl_->engine.screen().height = impl_->height;
        }
        break;
      default:
        break;
    }
  }
  return open;
}

void Window::clear(float r, float g, float b) {
  glViewport(0, 0, impl_->width, impl_->height);
  glClearColor(r, g, b, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void Window::present() { SDL_GL_SwapWindow(impl_->window); }
int Window::width() const { return impl_->width; }
int Window::height() const { return impl_->height; }

}  // namespace engine
