#pragma once
// The scheduler behind routines. Entries live in a slot list addressed by index and generation,
// so a stale handle never reaches a reused slot. Waits are stored in the entry, not in the
// awaiter, so destroying a suspended frame leaves nothing behind that points into it.
#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "engine/core/InlineFunction.h"
#include "engine/core/ListHeads.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/routine/FramePool.h"

namespace engine {

class Routines : public SceneListener {
 public:
  explicit Routines(const Time& time) : time_(time), frames_(new FramePool) {}
  ~Routines();
  Routines(const Routines&) = delete;
  Routines& operator=(const Routines&) = delete;

  RoutineHandle start(Component& host, Routine routine);
  void stop(RoutineHandle handle);
  void stopAll(const Component& host);
  void stopEverything();
  // A component that stops running stops its routines (told by the scene).
  void componentStopped(Component& host) override { stopAll(host); }
  bool running(RoutineHandle handle) const;
  size_t count() const { return live_; }
  // Where the frames of routines on this engine's components live.
  FramePool& frames() { return *frames_; }

  // Frame phases.
  void resumeAfterPhysicsStep();
  void resumeFrame();  // next-frame, seconds and until waits
  void resumeEndOfFrame();

  // Called by the waits from inside a suspending routine.
  void waitFor(RoutineHandle self, WaitKind kind, Ticks until = 0);
  void waitUntil(RoutineHandle self, InlineFunction<bool()> predicate);
  // Starts `child` on self's host; false when it finished at once and self need not suspend.
  bool startChild(RoutineHandle self, RoutineFrame child);

 private:
  struct Entry {
    RoutineFrame frame;
    std::weak_ptr<Component> host;
    const Component* hostKey = nullptr;
    uint32_t generation = 1;
    WaitKind wait = WaitKind::None;
    Ticks until = 0;
    uint64_t registeredPass = 0;
    uint64_t registeredFrame = 0;
    uint64_t registeredStep = 0;
    InlineFunction<bool()> predicate;
    RoutineHandle parent;
    RoutineHandle child;
    // The host's other routines, a list linked through the entries from its head in hosted_.
    int32_t prevOfHost = -1, nextOfHost = -1;
    bool running = false;
    bool stopRequested = false;
  };

  RoutineHandle allocate(Component& host, RoutineFrame frame);
  Entry* find(RoutineHandle handle);
  const Entry* find(RoutineHandle handle) const;
  // Resumes until the next wait; ends and frees the entry if the routine finished or threw.
  void resume(RoutineHandle handle);
  void finish(RoutineHandle handle);
  void release(uint32_t index);
  void linkToHost(uint32_t index);
  void unlinkFromHost(uint32_t index);
  template <class Ready>
  void resumeWhere(Ready&& ready);

  const Time& time_;
  FramePool* frames_;  // retired, not deleted, by the destructor: frames may still be out
  std::deque<Entry> entries_;  // a deque: entries stay put while a resumed routine starts others
  std::vector<uint32_t> free_;
  // Each host's routines, so that stopping one component's touches only its own.
  ListHeads hosted_;
  size_t live_ = 0;
  uint64_t pass_ = 1;
  uint64_t physicsSteps_ = 0;
};

}  // namespace engine
