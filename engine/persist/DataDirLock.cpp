/*
 * Takes a folder's advisory lock in the constructor and drops it in the destructor by closing the
 * descriptor. A lock held elsewhere throws; failing to open the file, or to lock it for another
 * reason, leaves fd_ at -1.
 */
#include "engine/persist/DataDirLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

namespace engine {

DataDirLock::DataDirLock(const std::filesystem::path& directory) {
  std::error_code ec;
  std::filesystem::create_directories(directory, ec);
  const std::filesystem::path file = directory / ".lock";
  constexpr int kFlags = O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK;
  int fd = ::open(file.c_str(), O_RDWR | O_CREAT | kFlags, 0644);
  // A read-only folder may still hold a lock file from a run that could write it.
  if (fd < 0) fd = ::open(file.c_str(), O_RDONLY | kFlags);
  if (fd < 0) return;
  if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
    fd_ = fd;
    return;
  }
  // Kept before close(), which may change errno.
  const int error = errno;
  ::close(fd);
  if (error == EWOULDBLOCK)
    throw DataDirInUse("the data directory " + directory.string() +
                       " is in use by another courtline; one game at a time plays on it");
}

DataDirLock::~DataDirLock() {
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace engine
