/*
 * Keeps each running coroutine in a reusable slot and resumes it when the wait it registered is
 * due. start() takes a slot and runs the routine at once up to its first suspension; the
 * await_suspend methods record the wait through the scheduler held in the promise, and the three
 * resume passes, for frame, physics step and end of frame, look for entries that are ready. A
 * handle pairs a slot with a generation, so it goes stale once release() frees the slot. Resumed
 * code can start or stop other routines, so entries are looked up again afterwards.
 */
#include "engine/routine/Routines.h"

#include <stdexcept>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"

namespace engine {

namespace detail {
void KeptAlive::add(std::shared_ptr<void> owner) {
  for (auto& kept : first_)
    if (!kept) {
      kept = std::move(owner);
      return;
    }
  more_.push_back(std::move(owner));
}

void keepAlive(KeptAlive& keep, Component& component) {
  if (auto owned = component.weak_from_this().lock()) keep.add(std::move(owned));
}

void* allocateFrame(std::size_t size, const Component* host) {
  // A host not yet added has no engine, so its frame comes from the heap; the null pool in the
  // block's header tells give() so later.
  Engine* engine = host ? host->engineIfAdded() : nullptr;
  return FramePool::take(engine ? &engine->routines().frames() : nullptr, size);
}

void* allocateFrame(std::size_t size, const Object* host) {
  return FramePool::take(host ? &host->scene().engine().routines().frames() : nullptr, size);
}

void freeFrame(void* frame, std::size_t size) noexcept { FramePool::give(frame, size); }
}  // namespace detail

namespace {
Routines& schedulerOf(RoutineFrame h) {
  // allocate() sets this pointer, so a wait reached in a coroutine that was never handed to a
  // scheduler throws.
  Routines* s = h.promise().scheduler;
  if (!s) throw std::logic_error("routine awaited outside the scheduler");
  return *s;
}
}  // namespace

void WaitSeconds::await_suspend(RoutineFrame h) const {
  auto& s = schedulerOf(h);
  s.waitFor(h.promise().self, WaitKind::ScaledSeconds, toTicks(seconds));
}
void WaitRealSeconds::await_suspend(RoutineFrame h) const {
  schedulerOf(h).waitFor(h.promise().self, WaitKind::RealSeconds, toTicks(seconds));
}
void NextFrame::await_suspend(RoutineFrame h) const {
  schedulerOf(h).waitFor(h.promise().self, WaitKind::NextFrame);
}
void EndOfFrame::await_suspend(RoutineFrame h) const {
  schedulerOf(h).waitFor(h.promise().self, WaitKind::EndOfFrame);
}
void NextPhysicsStep::await_suspend(RoutineFrame h) const {
  schedulerOf(h).waitFor(h.promise().self, WaitKind::PhysicsStep);
}
void WaitUntil::await_suspend(RoutineFrame h) {
  schedulerOf(h).waitUntil(h.promise().self, std::move(predicate));
}

bool Routine::await_suspend(std::coroutine_handle<promise_type> awaiting) {
  // release() passes the child's frame to the scheduler, which must destroy it from here on. A
  // false result lets the awaiting routine continue without suspending.
  return schedulerOf(awaiting).startChild(awaiting.promise().self, release());
}

Routines::~Routines() {
  // Stopping destroys the frames and returns their blocks, so it must come before retire(), which
  // may delete the pool.
  stopEverything();
  frames_->retire();
}

RoutineHandle Routines::allocate(Component& host, RoutineFrame frame) {
  uint32_t index;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    index = uint32_t(entries_.size());
    entries_.emplace_back();
  }
  // A reused slot keeps the generation release() gave it, which is what tells the new handle from
  // older ones. The remaining fields are reset here.
  Entry& e = entries_[index];
  e.frame = frame;
  e.host = host.weak_from_this();
  e.hostKey = &host;
  e.wait = WaitKind::None;
  e.predicate = nullptr;
  e.parent = {};
  e.child = {};
  e.running = false;
  e.stopRequested = false;
  linkToHost(index);
  ++live_;
  RoutineHandle handle{index, e.generation};
  frame.promise().scheduler = this;
  frame.promise().self = handle;
  return handle;
}

// Returns null once the routine has ended, even if its slot now holds another one, because the
// generations differ.
Routines::Entry* Routines::find(RoutineHandle h) {
  if (!h || h.index >= entries_.size()) return nullptr;
  Entry& e = entries_[h.index];
  return e.generation == h.generation && e.frame ? &e : nullptr;
}

const Routines::Entry* Routines::find(RoutineHandle h) const {
  return const_cast<Routines*>(this)->find(h);
}

bool Routines::running(RoutineHandle h) const { return find(h) != nullptr; }

RoutineHandle Routines::start(Component& host, Routine routine) {
  RoutineFrame frame = routine.release();
  if (!frame) return {};
  RoutineHandle handle = allocate(host, frame);
  // The routine may finish within this call, in which case the returned handle is already stale.
  resume(handle);
  return handle;
}

bool Routines::startChild(RoutineHandle self, RoutineFrame child) {
  Entry* parent = find(self);
  auto host = parent ? parent->host.lock() : nullptr;
  // Without a living host the child cannot be registered, so its frame is destroyed here before
  // ownership is lost.
  if (!host) {
    child.destroy();
    return false;
  }
  RoutineHandle handle = allocate(*host, child);
  // The links must be in place before the child runs, since it can finish inside resume() and
  // finish() then looks for its parent.
  entries_[handle.index].parent = self;
  entries_[self.index].child = handle;
  entries_[self.index].wait = WaitKind::Child;
  resume(handle);
  // The child may have ended at once; then the parent carries on without suspending.
  Entry* p = find(self);
  if (p && p->wait == WaitKind::Child && !find(p->child)) {
    p->wait = WaitKind::None;
    p->child = {};
    return false;
  }
  return true;
}

void Routines::waitFor(RoutineHandle self, WaitKind kind, Ticks duration) {
  Entry* e = find(self);
  if (!e) return;
  e->wait = kind;
  // Keeps a routine from being resumed twice in one pass: a zero-second wait registered during the
  // pass would otherwise be due again at once.
  e->registeredPass = pass_;
  e->registeredFrame = time_.frameCount();
  e->registeredStep = physicsSteps_;
  if (kind == WaitKind::ScaledSeconds) e->until = time_.scaledTicks() + duration;
  if (kind == WaitKind::RealSeconds) e->until = time_.realTicks() + duration;
}

void Routines::waitUntil(RoutineHandle self, InlineFunction<bool()> predicate) {
  Entry* e = find(self);
  if (!e) return;
  waitFor(self, WaitKind::Until);
  e->predicate = std::move(predicate);
}

void Routines::resume(RoutineHandle handle) {
  Entry* e = find(handle);
  // A routine already on the call stack must not be resumed again.
  if (!e || e->running) return;
  e->wait = WaitKind::None;
  e->running = true;
  RoutineFrame frame = e->frame;
  frame.resume();
  // The slot still belongs to this routine, because finish() only marks an entry while running is
  // set.
  e = &entries_[handle.index];
  e->running = false;
  if (frame.promise().error) {
    std::exception_ptr error = frame.promise().error;
    auto host = e->host.lock();
    try {
      std::rethrow_exception(error);
    } catch (const std::exception& ex) {
      reportContained(host.get(), "routine", ex.what());
    } catch (...) {
      reportContained(host.get(), "routine", "unknown exception");
    }
    // The error is still in the promise, so finish() counts the routine as not completed and stops
    // a waiting parent instead of resuming it.
    finish(handle);
    return;
  }
  // A stop requested while the routine ran takes effect here, once it has suspended.
  if (frame.done() || e->stopRequested) finish(handle);
}

void Routines::finish(RoutineHandle handle) {
  Entry* e = find(handle);
  if (!e) return;
  // A coroutine frame must not be destroyed while it executes, so the stop is left for resume() to
  // carry out.
  if (e->running) {
    e->stopRequested = true;
    return;
  }
  // Links and outcome are read first, because release() destroys the frame and frees the slot for
  // reuse.
  RoutineHandle parent = e->parent;
  RoutineHandle child = e->child;
  bool completed = e->frame.done() && !e->frame.promise().error && !e->stopRequested;
  release(handle.index);
  if (child) stop(child);
  if (Entry* p = find(parent); p && p->child == handle) {
    p->child = {};
    // If the child ended inside startChild(), the parent is still running and resume() ignores it;
    // startChild() then returns false so that the parent carries on.
    if (completed)
      resume(parent);
    else
      stop(parent);
  }
}

void Routines::release(uint32_t index) {
  Entry& e = entries_[index];
  RoutineFrame frame = e.frame;
  e.frame = {};
  e.predicate = nullptr;
  unlinkFromHost(index);
  e.host.reset();
  e.hostKey = nullptr;
  // Raising the generation makes old handles stale; 0 is skipped when the counter wraps.
  if (++e.generation == 0) e.generation = 1;
  free_.push_back(index);
  --live_;
  frame.destroy();  // may release the last owner of a component; the entry is already clean
}

// Puts the entry at the front of its host's doubly linked list, threaded through the entries by
// index with -1 as the end, so that linking and unlinking need no walk.
void Routines::linkToHost(uint32_t index) {
  Entry& e = entries_[index];
  int32_t& head = hosted_.at(e.hostKey);
  e.prevOfHost = -1;
  e.nextOfHost = head;
  if (head >= 0) entries_.at(size_t(head)).prevOfHost = int32_t(index);
  head = int32_t(index);
}

void Routines::unlinkFromHost(uint32_t index) {
  Entry& e = entries_[index];
  int32_t* head = hosted_.find(e.hostKey);
  if (!head) return;
  if (e.prevOfHost >= 0) entries_.at(size_t(e.prevOfHost)).nextOfHost = e.nextOfHost;
  else *head = e.nextOfHost;
  if (e.nextOfHost >= 0) entries_.at(size_t(e.nextOfHost)).prevOfHost = e.prevOfHost;
  e.prevOfHost = e.nextOfHost = -1;
  // The key is the host's address, so an emptied list is dropped rather than left behind for a
  // component later created at that address.
  if (*head < 0) hosted_.erase(e.hostKey);
}

void Routines::stop(RoutineHandle handle) {
  Entry* e = find(handle);
  if (!e) return;
  e->stopRequested = true;
  e->parent = {};
  finish(handle);
}

// Lowest index first, as a walk over every entry would stop them. A stop may end others of the
// host's (a parent, a child), so the list is read afresh after each; one still running when
// stopped stays listed, marked, until its resume returns.
void Routines::stopAll(const Component& host) {
  for (;;) {
    const int32_t* head = hosted_.find(&host);
    if (!head) return;
    int32_t next = -1;
    for (int32_t i = *head; i >= 0; i = entries_.at(size_t(i)).nextOfHost)
      if (!entries_[size_t(i)].stopRequested && (next < 0 || i < next)) next = i;
    if (next < 0) return;
    stop({uint32_t(next), entries_[size_t(next)].generation});
  }
}

void Routines::stopEverything() {
  for (uint32_t i = 0; i < entries_.size(); ++i)
    if (entries_[i].frame) stop({i, entries_[i].generation});
}

template <class Ready>
void Routines::resumeWhere(Ready&& ready) {
  ++pass_;
  // Slots added during the pass wait for the next one. A routine placed in a reused slot is held
  // back by registeredPass once it registers a wait.
  const size_t count = entries_.size();
  for (uint32_t i = 0; i < count; ++i) {
    Entry& e = entries_[i];
    if (!e.frame || e.running || e.registeredPass == pass_ || !ready(e)) continue;
    resume({i, e.generation});
  }
}

void Routines::resumeAfterPhysicsStep() {
  // Counting first makes a wait registered at step 4 due when the count reaches 5, while one
  // registered during this pass waits for 6.
  ++physicsSteps_;
  resumeWhere([&](const Entry& e) {
    return e.wait == WaitKind::PhysicsStep && e.registeredStep < physicsSteps_;
  });
}

void Routines::resumeFrame() {
  const uint64_t frame = time_.frameCount();
  resumeWhere([&](Entry& e) {
    switch (e.wait) {
      // A wait registered in frame 10 is first due in frame 11, however often this runs in
      // between.
      case WaitKind::NextFrame: return e.registeredFrame < frame;
      case WaitKind::ScaledSeconds: return time_.scaledTicks() >= e.until;
      case WaitKind::RealSeconds: return time_.realTicks() >= e.until;
      case WaitKind::Until: {
        // The condition is not tested in the frame that registered it, even if it already holds.
        if (e.registeredFrame >= frame) return false;
        // Moved out while it runs: a predicate that stops its own routine must not destroy
        // itself. The entry stays put (a deque), but may be freed or reused meanwhile.
        InlineFunction<bool()> predicate = std::move(e.predicate);
        const uint32_t generation = e.generation;
        bool holds = false;
        auto host = e.host.lock();
        contain(host.get(), "routine condition", [&] { holds = predicate && predicate(); });
        // The predicate may have ended this routine and let another take the slot, so it is put
        // back only when the generation still matches.
        if (e.generation != generation || !e.frame) return false;
        e.predicate = std::move(predicate);
        return holds;
      }
      default: return false;
    }
  });
}

void Routines::resumeEndOfFrame() {
  // A wait registered earlier in the frame is met in the same frame; one registered during this
  // pass is met in the next.
  resumeWhere([](const Entry& e) { return e.wait == WaitKind::EndOfFrame; });
}

// The component's side of routines, here beside the scheduler it reaches: the scene, which the
// component belongs to, knows no scheduler.
RoutineHandle Component::startRoutine(Routine routine) {
  return engine().routines().start(*this, std::move(routine));
}

void Component::stopRoutine(RoutineHandle handle) { engine().routines().stop(handle); }

void Component::stopAllRoutines() { engine().routines().stopAll(*this); }

}  // namespace engine
