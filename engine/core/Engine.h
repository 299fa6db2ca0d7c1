#pragma once
// The engine layer's root: it owns the clocks, the scene and every subsystem, and runs one frame
// at a time. The windowed game and the headless driver both drive it through runFrame().
//
// Declared here, beside the scene its components reach it from, with every subsystem only named;
// built in engine/Engine.cpp, above the subsystems, which is the one file that knows them all.
// Code that uses a subsystem includes that subsystem's header.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

#include "engine/core/Locals.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/WallClock.h"

namespace engine {

class Animators;
class Audio;
class Cameras;
class DataDirLock;
class FileSystem;
class Haptics;
class Input;
class Physics;
class PrefStore;
class Routines;
class SaveFile;
class StoreWriter;
class TemporaryDirectory;
class Tweens;
class Ui;

struct EngineOptions {
  std::filesystem::path dataDir;    // where the preference file and the save file live
  std::filesystem::path assetsDir;  // data assets
  uint64_t seed = 1;
  bool headless = true;
  // Where the wall clock starts (see WallClock.h); empty: the system's clock, or for headless
  // runs WallClock::kHeadlessStart.
  std::optional<std::chrono::system_clock::time_point> clockStart = std::nullopt;
};

// The screen in pixels; the window reports its size, headless runs keep the portrait reference.
struct Screen {
  int width = 1080;
  int height = 1920;
  bool neverSleep = false;
};

class Engine {
 public:
  // Throws DataDirInUse (engine/persist/DataDirLock.h) when another game plays on the data
  // directory.
  explicit Engine(EngineOptions options);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  const EngineOptions& options() const { return options_; }
  Scene& scene() { return *scene_; }
  Time& time() { return time_; }
  WallClock& wallClock() { return wallClock_; }
  Routines& routines() { return *routines_; }
  Random& random() { return random_; }
  // The system calls through which the stored files are written (tests fail them on purpose).
  FileSystem& files() { return *files_; }
  PrefStore& prefs() { return *prefs_; }
  SaveFile& saveFile() { return *saveFile_; }
  Input& input() { return *input_; }
  Physics& physics() { return *physics_; }
  Tweens& tweens() { return *tweens_; }
  Animators& animators() { return *animators_; }
  Audio& audio() { return *audio_; }
  Haptics& haptics() { return *haptics_; }
  Cameras& cameras() { return *cameras_; }
  Ui& ui() { return *ui_; }
  Screen& screen() { return screen_; }
  ErrorLog& errors() { return errors_; }
  // State that the layers above keep one of per engine (Locals.h).
  template <class T>
  T& local() {
    return locals_.get<T>();
  }
  Locals& locals() { return locals_; }

  // One frame of `realDelta` real time, in the nine phases listed in Engine.cpp.
  void runFrame(Ticks realDelta);

  // The window's drawing, run in phase 8; headless runs have none.
  void setRenderer(std::function<void()> draw) { draw_ = std::move(draw); }

  // App focus: every component hears of it, and losing focus writes the stored values.
  void setFocus(bool focused);
  bool focused() const { return focused_; }
  // The quit path: components hear onApplicationQuit, then stored values are written. Runs once.
  void quit();
  bool quitting() const { return quit_; }
  // False once a quit could not write every stored value: the run's last progress is lost, which
  // the quit has said.
  bool savedAtQuit() const { return savedAtQuit_; }
  // Asks the host (window or driver) to take the quit path after this frame.
  void requestQuit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }

 private:
  // The data directory of a run given none (tests, tools): its own, removed with the engine once
  // everything that writes there has gone.
  std::unique_ptr<TemporaryDirectory> freshData_;
  EngineOptions options_;
  Screen screen_;
  Time time_;
  ErrorLog errors_;
  WallClock wallClock_{time_};
  std::unique_ptr<Routines> routines_;
  Random random_;
  std::unique_ptr<FileSystem> files_;
  std::unique_ptr<DataDirLock> lock_;    // held before the stores read anything
  std::unique_ptr<StoreWriter> writer_;  // before the stores, which hand it their writes
  std::unique_ptr<PrefStore> prefs_;
  std::unique_ptr<SaveFile> saveFile_;
  std::unique_ptr<Input> input_;
  std::unique_ptr<Physics> physics_;
  std::unique_ptr<Tweens> tweens_;
  std::unique_ptr<Animators> animators_;
  std::unique_ptr<Audio> audio_;
  std::unique_ptr<Haptics> haptics_;
  std::unique_ptr<Cameras> cameras_;
  std::unique_ptr<Ui> ui_;
  Locals locals_;
  std::unique_ptr<Scene> scene_;  // last, so it goes first: its components use everything above
  std::function<void()> draw_;
  bool focused_ = true;
  bool quit_ = false;
  bool savedAtQuit_ = true;
  bool quitRequested_ = false;
  bool inFrame_ = false;
};

}  // namespace engine
