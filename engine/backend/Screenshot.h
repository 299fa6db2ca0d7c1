#pragma once
// PNG files of rendered frames.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace engine {

// `rgba` holds width x height pixels, top row first.
bool writePng(const std::filesystem::path& png, const std::vector<uint8_t>& rgba, int width,
              int height, std::string* error);

}  // namespace engine
