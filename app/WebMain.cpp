// courtline in the browser: the same game as the window build, on the page's canvas, with its
// stored values kept in the browser's storage. The page (web/index.html, web/pre.js) mounts the
// data directory before main runs and drives the frames from the browser's animation frames.
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cstdio>
#include <exception>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/audio/Audio.h"
#include "engine/persist/PrefStore.h"
#include "engine/core/Scene.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Ui.h"
#include "engine/backend/web/WebAudioOutput.h"
#include "engine/backend/web/WebCanvas.h"
#include "engine/backend/web/WebPhone.h"
#include "engine/backend/web/WebStorage.h"
#include "game/Game.h"
#include "game/report/GameReport.h"
#include "game/report/ReportJson.h"

namespace {

// Everything the page's game is: the game, its canvas, the phone's motor and wake lock, its
// sound and its storage.
class WebGame {
 public:
  WebGame()
      : game_(engine::EngineOptions{
            .dataDir = "/data", .assetsDir = "/assets", .seed = 1, .headless = false}),
        canvas_(game_.engine(), "#canvas"),
        phone_(game_.engine()),
        storage_("/data") {
    engine::Engine& e = game_.engine();
    e.audio().setSink(&audio_);
    canvas_.onPress([this] { audio_.unlock(); });
    emscripten_set_visibilitychange_callback(this, EM_FALSE, &WebGame::onVisibility);
    emscripten_set_beforeunload_callback(this, &WebGame::onUnload);
    last_ = emscripten_get_now();
  }
  ~WebGame() { game_.engine().audio().setSink(nullptr); }

  // One animation frame of the browser: as much game time as passed, then the picture.
  static void frame(void* data) {
    auto& self = *static_cast<WebGame*>(data);
    const double now = emscripten_get_now();
    const double millis = std::max(0.0, now - self.last_);
    self.last_ = now;
    self.canvas_.fitToPage();
    self.game_.frame(engine::Ticks(millis * 1000.0) * (engine::kTicksPerSecond / 1'000'000));
    self.canvas_.present();
    self.storage_.persistChanges();
    self.phone_.stayAwake(self.game_.engine().screen().neverSleep);
    if (!self.drawn_) {
      self.drawn_ = true;
      EM_ASM({ Module.courtlineFirstFrame = performance.now(); });
    }
  }

  // The page hook's state line, as the headless driver prints it.
  const char* state() {
    reply_ = game::reportText(game::readGameReport(game_));
    return reply_.c_str();
  }
  // The rectangle of an active control (a button, a field, a slider) by object name, in
  // drawing-buffer pixels from the bottom-left ([left, bottom, right, top]), or null.
  const char* where(const char* name) {
    engine::Engine& e = game_.engine();
    reply_ = "null";
    for (engine::Selectable* control : e.scene().findAll<engine::Selectable>()) {
      if (control->object().name() != name || !control->isInteractable()) continue;
      if (const auto layout = e.ui().layoutOf(control->object())) {
        reply_ = rectOf(layout->rect);
        break;
      }
    }
    return reply_.c_str();
  }
  // The same for any active element of the interface (a label, a pill).
  const char* rect(const char* name) {
    engine::Engine& e = game_.engine();
    const engine::Object* object = e.scene().findObject(name);
    const auto layout = object ? e.ui().layoutOf(*object) : std::nullopt;
    reply_ = layout ? rectOf(layout->rect) : "null";
    return reply_.c_str();
  }
  void setInt(const char* key, int value) { game_.engine().prefs().setInt(key, value); }
  // Between two frames, so no figure stores its own level over the ones just set.
  void restart() { game_.reload(); }

 private:
  // A hidden page is the game losing focus: the stores are written and copied out, drawing
  // stops, and the time away counts from here. Coming back resumes from now.
  static EM_BOOL onVisibility(int, const EmscriptenVisibilityChangeEvent* event, void* data) {
    auto& self = *static_cast<WebGame*>(data);
    engine::Engine& e = self.game_.engine();
    if (event->hidden && e.focused()) {
      e.setFocus(false);
      self.storage_.persistNow();
      self.phone_.stayAwake(false);
      emscripten_pause_main_loop();
    } else if (!event->hidden && !e.focused()) {
      self.last_ = emscripten_get_now();
      e.setFocus(true);
      emscripten_resume_main_loop();
    }
    return EM_FALSE;
  }

  // Closing or reloading the page: the same as hiding it (browsers hide a page before unloading
  // it, but not all of them, and not always).
  static const char* onUnload(int, const void*, void* data) {
    auto& self = *static_cast<WebGame*>(data);
    engine::Engine& e = self.game_.engine();
    if (e.focused()) e.setFocus(false);
    self.storage_.persistNow();
    return nullptr;  // no "leave this page?" question
  }

  static std::string rectOf(const engine::UiRect& r) {
    return nlohmann::json{r.min.x, r.min.y, r.max.x, r.max.y}.dump();
  }

  game::Game game_;
  engine::WebCanvas canvas_;
  engine::WebPhone phone_;
  engine::WebAudioOutput audio_;
  engine::WebStorage storage_;
  double last_ = 0;
  bool drawn_ = false;
  std::string reply_;  // the page hook's last answer, kept until its next call
};

}  // namespace

// The page hook (web/pre.js), in JSON: the game's state, and where a button or element is.
extern "C" EMSCRIPTEN_KEEPALIVE const char* courtline_state(void* game) {
  return static_cast<WebGame*>(game)->state();
}
extern "C" EMSCRIPTEN_KEEPALIVE const char* courtline_where(void* game, const char* button) {
  return static_cast<WebGame*>(game)->where(button);
}
extern "C" EMSCRIPTEN_KEEPALIVE const char* courtline_rect(void* game, const char* element) {
  return static_cast<WebGame*>(game)->rect(element);
}
// Stores a whole number as the developer panel's values page does, and rebuilds the scene from
// the stored values as the restart button does: with both a script prepares a court (the
// frame-time figure's full one).
extern "C" EMSCRIPTEN_KEEPALIVE void courtline_set_int(void* game, const char* key, int value) {
  static_cast<WebGame*>(game)->setInt(key, value);
}
extern "C" EMSCRIPTEN_KEEPALIVE void courtline_restart(void* game) {
  static_cast<WebGame*>(game)->restart();
}

int main() {
  try {
    // It lives as long as the page: main returns at once and the browser calls its frames.
    // When the start's steps ended, for the load figures: main, the game built (its first frame
    // is Module.courtlineFirstFrame).
    EM_ASM({ Module.courtlineStart.main = performance.now(); });
    auto* game = new WebGame();
    EM_ASM({ Module.courtlineStart.built = performance.now(); });
    EM_ASM({ Module.courtlineGame = $0; }, game);
    emscripten_set_main_loop_arg(&WebGame::frame, game, 0, false);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "courtline: %s\n", error.what());
    EM_ASM({ Module.courtlineFailed(UTF8ToString($0)); }, error.what());
    return 1;
  }
  return 0;
}
