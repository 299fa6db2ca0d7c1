#pragma once
// Keeps the data directory in the browser's persistent storage. The page mounts the directory
// from IndexedDB before the game starts (web/pre.js); the stores then write their files as on
// the desktop, into memory, and this copies every change out to IndexedDB. Checked after every
// frame, it adds next to nothing to the stores' own rule of about a second.
#include <cstdint>
#include <filesystem>

namespace engine {

class WebStorage {
 public:
  explicit WebStorage(std::filesystem::path dir) : dir_(std::move(dir)) {}

  // Copies the directory out if anything in it changed since the last copy.
  void persistChanges();
  // Copies it out now (the page is being hidden or closed).
  void persistNow();

 private:
  // What the directory holds: its files' names, sizes and times folded into one number.
  uint64_t fingerprint() const;

  std::filesystem::path dir_;
  uint64_t persisted_ = 0;
};

}  // namespace engine
