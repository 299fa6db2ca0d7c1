/*
 * Puts a settable fault in front of the POSIX calls that change files. Each wrapper asks fails()
 * first and returns -1 with errno set when the fault fires, so a caller handles it just like a
 * real error. The fault is shared between threads under the mutex.
 */
#include "engine/persist/FileSystem.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace engine {

void FileSystem::setFault(Fault fault) {
  // An empty function becomes a null pointer, because calling an empty std::function would throw.
  auto next = fault ? std::make_shared<const Fault>(std::move(fault)) : nullptr;
  std::lock_guard lock(mutex_);
  fault_ = std::move(next);
}

bool FileSystem::fails(Step step, const char* path) {
  std::shared_ptr<const Fault> fault;
  {
    std::lock_guard lock(mutex_);
    // The copy keeps the function alive while it runs, even if setFault() swaps it meanwhile.
    fault = fault_;
  }
  if (!fault) return false;
  const int error = (*fault)(step, path);
  if (error == 0) return false;
  errno = error;
  return true;
}

int FileSystem::open(const char* path, int flags, mode_t mode) {
  if (fails(Step::Open, path)) return -1;
  return ::open(path, flags, mode);
}

ssize_t FileSystem::write(int fd, const void* data, size_t size, const char* path) {
  if (fails(Step::Write, path)) return -1;
  return ::write(fd, data, size);
}

int FileSystem::sync(int fd, const char* path) {
  if (fails(Step::Sync, path)) return -1;
  return ::fsync(fd);
}

int FileSystem::rename(const char* from, const char* to) {
  if (fails(Step::Rename, to)) return -1;
  return ::rename(from, to);
}

int FileSystem::link(const char* from, const char* to) {
  // Reported as a Rename step with the new name, so a fault on renames fails links too.
  if (fails(Step::Rename, to)) return -1;
  return ::link(from, to);
}

int FileSystem::unlink(const char* path) {
  if (fails(Step::Remove, path)) return -1;
  return ::unlink(path);
}

int FileSystem::syncDirectory(const char* directory) {
  if (fails(Step::SyncDirectory, directory)) return -1;
  const int fd = ::open(directory, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return -1;
  int result = ::fsync(fd);
  // Some file systems cannot sync a directory at all; the rename is as durable as they make it.
  if (result != 0 && (errno == EINVAL || errno == ENOTSUP)) result = 0;
  // close() may overwrite errno, so the fsync error is kept across it for the caller.
  const int syncErrno = errno;
  ::close(fd);
  errno = syncErrno;
  return result;
}

}  // namespace engine
