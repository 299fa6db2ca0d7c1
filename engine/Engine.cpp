// The engine put together: the one file that knows every subsystem, so that none of them, and
// nothing in core/, has to know the others.
#include "engine/core/Engine.h"

#include "engine/animation/Animators.h"
#include "engine/audio/Audio.h"
#include "engine/camera/Cameras.h"
#include "engine/haptics/Haptics.h"
#include "engine/input/Input.h"
#include "engine/persist/AtomicFile.h"
#include "engine/persist/DataDirLock.h"
#include "engine/persist/FileSystem.h"
#include "engine/persist/PrefStore.h"
#include "engine/persist/SaveFile.h"
#include "engine/persist/TemporaryDirectory.h"
#include "engine/physics/Physics.h"
#include "engine/routine/Routines.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Ui.h"

#include <cassert>
#include <string>

namespace engine {

namespace {
// Runs without a data directory (unit tests, tools) keep their files in a fresh temporary one,
// so no two runs ever share stored values by accident.
std::unique_ptr<TemporaryDirectory> freshDataFor(const EngineOptions& options) {
  if (!options.dataDir.empty()) return nullptr;
  return std::make_unique<TemporaryDirectory>("courtline");
}

EngineOptions withDataDir(EngineOptions options, const TemporaryDirectory* fresh) {
  if (fresh) options.dataDir = fresh->path();
  return options;
}

// The browser build runs on one thread; its files live in memory until the page copies them to
// persistent storage, so a save there never holds up a frame anyway.
std::unique_ptr<StoreWriter> makeWriter() {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
  return nullptr;
#else
  return std::make_unique<StoreWriter>();
#endif
}
}  // namespace

Engine::Engine(EngineOptions options)
    : freshData_(freshDataFor(options)),
      options_(withDataDir(std::move(options), freshData_.get())),
      routines_(std::make_unique<Routines>(time_)),
      random_(options_.seed),
      files_(std::make_unique<FileSystem>()),
      lock_(std::make_unique<DataDirLock>(options_.dataDir)),
      writer_(makeWriter()),
      prefs_(std::make_unique<PrefStore>(options_.dataDir / "prefs.json", files_.get())),
      saveFile_(std::make_unique<SaveFile>(options_.dataDir / "save.json", files_.get())),
      input_(std::make_unique<Input>(*this)),
      physics_(std::make_unique<Physics>(*this)),
      tweens_(std::make_unique<Tweens>(*this)),
      animators_(std::make_unique<Animators>(*this)),
      audio_(std::make_unique<Audio>(*this)),
      haptics_(std::make_unique<Haptics>(*this)),
      cameras_(std::make_unique<Cameras>(*this)),
      ui_(std::make_unique<Ui>(*this)),
      scene_(std::make_unique<Scene>(*this)) {
  // What the scene ends, these end with it: a stopped component's routines, a destroyed
  // object's tweens.
  scene_->addListener(*routines_);
  scene_->addListener(*tweens_);
  if (options_.clockStart)
    wallClock_.setStart(*options_.clockStart);
  else if (options_.headless)
    wallClock_.setStart(parseLocalDateTime(WallClock::kHeadlessStart).value());
  prefs_->load();
  saveFile_->load();
  prefs_->setWriter(writer_.get());
  saveFile_->setWriter(writer_.get());
  std::string error;
  if (!checkWritableDirectory(*files_, options_.dataDir, error)) {
    // Said once here instead of by each store at its first write; the game plays on.
    logWarning("cannot write the data directory " + options_.dataDir.string() + " (" + error +
               "): the game plays on, but nothing of this run will be kept");
    prefs_->setWriteFailureSaid();
    saveFile_->setWriteFailureSaid();
  }
}

Engine::~Engine() {
  // Components first (their onDestroy may still use any subsystem), then whatever routines are
  // left, then the subsystems themselves.
  scene_.reset();
  routines_->stopEverything();
  errors_.flush(time_.realTicks());
}

void Engine::runFrame(Ticks realDelta) {
  assert(!inFrame_ && "runFrame called from inside a frame");
  inFrame_ = true;
  struct FrameEnds {
    Engine& engine;
    ~FrameEnds() {
      engine.scene_->frameEnds();
      engine.inFrame_ = false;
    }
  } frameEnds{*this};
  scene_->frameBegins();
  time_.beginFrame(realDelta);

  // 1. Input: the pointer and keys of this frame; the UI claims presses that land on it.
  input_->beginFrame();
  ui_->beginFrame();

  // 2. Start hooks of components that have not started.
  scene_->runStartHooks();

  // 3. Physics steps, as many as the accumulated scaled time holds.
  while (time_.takePhysicsStep()) {
    scene_->runFixedUpdates();
    physics_->step(time_.fixedDeltaTime());
    physics_->dispatchTriggers();
    routines_->resumeAfterPhysicsStep();
  }
  time_.endPhysicsSteps();

  // 4. Updates.
  scene_->runUpdates();

  // 5. Routines waiting for the next frame, for seconds, or for a condition.
  routines_->resumeFrame();

  // 6. Tweens, then animation controllers (whose clip events call into components).
  tweens_->update();
  animators_->update();

  // 7. Late updates, then the cameras follow what moved.
  scene_->runLateUpdates();
  cameras_->update();

  // 8. Drawing, then routines waiting for the end of the frame.
  if (draw_) draw_();
  routines_->resumeEndOfFrame();

  // 9. Deferred destruction, and a scene reload asked for during the frame, once nothing of
  // the frame runs any more.
  scene_->flushDestroyed();
  scene_->frameEnds();
  if (scene_->takeReloadRequest()) scene_->reload();

  prefs_->tick(time_.realTime());
  saveFile_->tick(time_.realTime());
  errors_.tick(time_.realTicks());
}

void Engine::setFocus(bool focused) {
  if (focused == focused_) return;
  focused_ = focused;
  scene_->sendApplicationFocus(focused);
  if (!focused) {
    prefs_->flush();
    saveFile_->flush();
  }
}

void Engine::quit() {
  if (quit_) return;
  quit_ = true;
  scene_->sendApplicationQuit();
  // Every store is tried; one line says all that could not be written.
  std::string lost;
  StoreFile* const stores[] = {prefs_.get(), saveFile_.get()};
  for (StoreFile* store : stores) {
    store->setWriteFailureSaid();  // said here, in the one line
    if (store->flush()) continue;
    savedAtQuit_ = false;
    if (!lost.empty()) lost += " and ";
    lost += std::string(store == prefs_.get() ? "the preference" : "the save") + " file " +
            store->file().string() + " (" + store->writeError() + ")";
  }
  if (!lost.empty())
    logError("could not save " + lost + " at quit: the progress since the last save is lost");
  errors_.flush(time_.realTicks());
}

}  // namespace engine
