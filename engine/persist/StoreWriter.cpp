#include "engine/persist/StoreWriter.h"

#include <csignal>
#include <exception>
#include <utility>

#include <pthread.h>

namespace engine {

namespace {

// A quit signal must land on the main thread, where it interrupts the driver's blocking read of
// its input; the writer never takes one. A thread starts with its creator's signal mask, so the
// writer is started with every signal blocked and the creator's mask is put back at once.
template <class Body>
std::thread startWithSignalsBlocked(Body body) {
  struct MaskKeeper {
    sigset_t before;
    MaskKeeper() {
      sigset_t all;
      sigfillset(&all);
      pthread_sigmask(SIG_SETMASK, &all, &before);
    }
    ~MaskKeeper() { pthread_sigmask(SIG_SETMASK, &before, nullptr); }
  } keeper;  // also puts the mask back when the thread cannot be started
  return std::thread(std::move(body));
}

}  // namespace

StoreWriter::StoreWriter() : thread_(startWithSignalsBlocked([this] { run(); })) {}

StoreWriter::~StoreWriter() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  changed_.notify_all();
  thread_.join();
}

void StoreWriter::submit(WriteSlot& slot, FileSystem& files, const AtomicTarget& target) {
  {
    std::lock_guard lock(mutex_);
    slot.busy = true;
    slot.finished = false;
    jobs_.push_back({&slot, &files, &target});
  }
  changed_.notify_all();
}

void StoreWriter::wait(WriteSlot& slot) {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [&] { return !slot.busy; });
}

bool StoreWriter::take(WriteSlot& slot) {
  std::lock_guard lock(mutex_);
  if (slot.busy || !slot.finished) return false;
  slot.finished = false;
  return true;
}

void StoreWriter::run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    changed_.wait(lock, [&] { return stopping_ || !jobs_.empty(); });
    if (jobs_.empty()) return;  // stopping, with everything handed over written
    const Job job = jobs_.front();
    jobs_.erase(jobs_.begin());
    lock.unlock();
    // The slot's text and result are this thread's alone while it is busy.
    WriteSlot& slot = *job.slot;
    try {
      slot.written =
          writeFileAtomically(*job.files, *job.target, slot.text, slot.error, &slot.identity);
      if (slot.written) slot.error.clear();
    } catch (const std::exception& error) {
      // Out of memory for a message or a path: a failed write like any other, not the end of
      // the game.
      slot.written = false;
      slot.error = error.what();
    }
    lock.lock();
    slot.busy = false;
    slot.finished = true;
    changed_.notify_all();
  }
}

}  // namespace engine
