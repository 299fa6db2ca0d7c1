#pragma once
// The system calls through which the game changes files on disk. Every engine owns one and hands
// it to its stores, so a test can make any step fail on purpose (a full disk, an I/O error, a
// read-only data directory) for one engine without touching the real disk or another engine.
// Each call sets errno and returns what the system call it stands for returns.

#include <sys/types.h>

#include <functional>
#include <memory>
#include <mutex>
#include <string_view>

namespace engine {

class FileSystem {
 public:
  enum class Step { Open, Write, Sync, Rename, Remove, SyncDirectory };
  // Asked before each step with the path it acts on; returns the errno to fail the step with, or
  // 0 to let it run.
  using Fault = std::function<int(Step step, std::string_view path)>;

  // The fault is asked on whichever thread writes (see StoreWriter.h).
  void setFault(Fault fault);

  int open(const char* path, int flags, mode_t mode);
  // One write(2); `path` names the file for the fault.
  ssize_t write(int fd, const void* data, size_t size, const char* path);
  int sync(int fd, const char* path);
  int rename(const char* from, const char* to);
  int link(const char* from, const char* to);
  int unlink(const char* path);
  // Makes a rename in `directory` durable: opens it and fsyncs it. A file system that cannot
  // sync a directory counts as done.
  int syncDirectory(const char* directory);

 private:
  // True (with errno set) when the fault fails this step.
  bool fails(Step step, const char* path);

  std::mutex mutex_;
  // Shared, so that a fault can be asked outside the lock and may replace itself while it runs.
  std::shared_ptr<const Fault> fault_;
};

}  // namespace engine
