#pragma once
// One game at a time owns a data folder: two games writing the same stores would overwrite each
// other's progress, and a kill of both could leave neither's. The lock is an advisory one
// (flock) on `<folder>/.lock`, held from before the stores are read until the engine goes; the
// system drops it when the process ends, however it ends, so a killed game never leaves the
// folder locked.
//
// Where locks are not available at all (a file system without them, a folder that cannot be
// made or written, the browser's storage) the game runs on unlocked: the stores then say on
// their own what cannot be written.
#include <filesystem>
#include <stdexcept>

namespace engine {

// Another running game holds the folder.
class DataDirInUse : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class DataDirLock {
 public:
  // Takes the lock without waiting; throws DataDirInUse when another game holds it.
  explicit DataDirLock(const std::filesystem::path& directory);
  ~DataDirLock();
  DataDirLock(const DataDirLock&) = delete;
  DataDirLock& operator=(const DataDirLock&) = delete;

  // Whether the lock is held (false: running on unlocked, see above).
  bool held() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

}  // namespace engine
