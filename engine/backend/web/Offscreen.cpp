// The browser has no offscreen pictures: a page is pictured by the browser itself (its
// screenshot), and the headless driver, which asks for these, runs on the desktop.
#include <string>

#include "engine/backend/Window.h"

namespace engine {

bool renderOffscreen(Engine&, int, int, int, const std::filesystem::path&, std::string* error,
                     const std::function<bool()>&) {
  if (error) *error = "the browser build takes no offscreen pictures; take the page's screenshot";
  return false;
}

}  // namespace engine
