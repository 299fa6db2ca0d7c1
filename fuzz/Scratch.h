#pragma once
// A fuzz target's working folder: made once per fuzzing process on a memory file system where
// there is one (every input is written and fsynced there), removed when the process ends.
// libFuzzer calls a target with nothing but the input, so the folder is the one thing a target
// keeps between inputs; it holds no game state, and each target clears what it wrote.
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <string_view>

namespace fuzz {

class Scratch {
 public:
  Scratch() {
    std::error_code error;
    const std::filesystem::path shm = "/dev/shm";
    const auto base = std::filesystem::is_directory(shm, error)
                          ? shm
                          : std::filesystem::temp_directory_path();
    std::string pattern = (base / "courtline-fuzz-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
  }
  Scratch(const Scratch&) = delete;
  Scratch& operator=(const Scratch&) = delete;
  ~Scratch() {
    std::error_code error;
    std::filesystem::remove_all(path_, error);
  }
  const std::filesystem::path& path() const { return path_; }

  // Removes everything inside the folder, keeping the folder.
  void clear() const {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(path_, error))
      std::filesystem::remove_all(entry.path(), error);
  }

 private:
  std::filesystem::path path_;
};

inline void writeFile(const std::filesystem::path& file, std::string_view bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), std::streamsize(bytes.size()));
}

}  // namespace fuzz
