/*
 * Makes a uniquely named directory under a base chosen by place, and deletes the tree again on
 * destruction.
 */
#include "engine/persist/TemporaryDirectory.h"

#include <stdlib.h>

#include <cerrno>
#include <system_error>

namespace engine {

namespace {
std::filesystem::path baseFor(TemporaryDirectory::Place place) {
  std::error_code error;
  const std::filesystem::path shm = "/dev/shm";
  // The error_code form makes a missing or unreadable /dev/shm count as false, so memory falls
  // back to the system's temporary directory.
  if (place == TemporaryDirectory::Place::memory && std::filesystem::is_directory(shm, error))
    return shm;
  return std::filesystem::temp_directory_path();
}
}  // namespace

TemporaryDirectory::TemporaryDirectory(const std::string& prefix, Place place) {
  std::string pattern = (baseFor(place) / (prefix + "-XXXXXX")).string();
  // mkdtemp overwrites the six X's in place, so pattern then holds the real name.
  if (!::mkdtemp(pattern.data()))
    throw std::system_error(errno, std::generic_category(), "cannot create " + pattern);
  path_ = pattern;
}

TemporaryDirectory::~TemporaryDirectory() {
  std::error_code error;
  // Ignoring the error keeps a failed removal from throwing out of the destructor.
  std::filesystem::remove_all(path_, error);
}

void TemporaryDirectory::clear() const {
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(path_, error))
    std::filesystem::remove_all(entry.path(), error);
}

}  // namespace engine
