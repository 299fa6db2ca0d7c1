#pragma once
// A fuzz target's working folder: made once per fuzzing process on a memory file system where
// there is one (every input is written and fsynced there), removed when the process ends.
// libFuzzer calls a target with nothing but the input, so the folder is the one thing a target
// keeps between inputs; it holds no game state, and each target clears what it wrote.
#include <filesystem>
#include <fstream>
#include <string_view>

#include "engine/persist/TemporaryDirectory.h"

namespace fuzz {

struct Scratch : engine::TemporaryDirectory {
  Scratch() : TemporaryDirectory("courtline-fuzz", Place::memory) {}
};

inline void writeFile(const std::filesystem::path& file, std::string_view bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), std::streamsize(bytes.size()));
}

}  // namespace fuzz
