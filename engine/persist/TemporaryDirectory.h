#pragma once
// A fresh directory of its own, created exclusively (mkdtemp) and removed with everything in it
// when the object goes. In memory puts it on a RAM file system where the system has one (/dev/shm),
// where the stores' syncs cost nothing: for throw-away data directories written on every change.
#include <filesystem>
#include <string>

namespace engine {

class TemporaryDirectory {
 public:
  enum class Place { disk, memory };
  // Named `prefix` and six random characters; throws std::system_error when it cannot be made.
  explicit TemporaryDirectory(const std::string& prefix, Place place = Place::disk);
  TemporaryDirectory(const TemporaryDirectory&) = delete;
  TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;
  ~TemporaryDirectory();

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::filesystem::path& name) const { return path_ / name; }
  // Removes everything inside the directory, keeping the directory.
  void clear() const;

 private:
  std::filesystem::path path_;
};

}  // namespace engine
