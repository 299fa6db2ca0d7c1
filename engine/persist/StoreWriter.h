#pragma once
// Writes the stores' files on a thread of its own, so that a slow disk never holds up a frame: a
// save's fsyncs alone can take tens of milliseconds on a phone's flash or a busy disk, longer
// than a frame. One per engine, shared by its stores. The main thread renders a file's text into
// the store's WriteSlot and hands the slot over; the thread writes it atomically (AtomicFile.h)
// and leaves the result in the slot for the main thread to pick up. A store has at most one
// write on the way, so its writes land in order and a kill still leaves a whole file.

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/persist/AtomicFile.h"
#include "engine/persist/FileSystem.h"

namespace engine {

// One store's write: the text (kept from write to write, so that saves allocate nothing) and
// what came of it. Owned by the store; the thread touches it only while `busy`.
struct WriteSlot {
  std::string text;
  std::uint64_t generation = 0;  // the store's change count the text holds
  bool busy = false;             // handed to the thread, not written yet
  bool finished = false;         // written (or failed) and not yet picked up
  bool written = false;
  FileIdentity identity;  // of the file written, when written
  std::string error;
};

class StoreWriter {
 public:
  StoreWriter();
  ~StoreWriter();  // writes what was handed over, then ends the thread
  StoreWriter(const StoreWriter&) = delete;
  StoreWriter& operator=(const StoreWriter&) = delete;

  // Hands `slot` over to be written to `target` through `files`; the slot must not be busy.
  void submit(WriteSlot& slot, FileSystem& files, const AtomicTarget& target);
  // Waits until `slot` is not busy.
  void wait(WriteSlot& slot);
  // Whether the thread has finished `slot`'s write; the result fields may then be read, and the
  // slot is the caller's again.
  bool take(WriteSlot& slot);

 private:
  struct Job {
    WriteSlot* slot;
    FileSystem* files;
    const AtomicTarget* target;
  };
  void run();

  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<Job> jobs_;  // at most one per store, so it never grows once it has room
  bool stopping_ = false;
  std::thread thread_;  // last: starts once everything above is there
};

}  // namespace engine
