#include "engine/backend/Screenshot.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace engine {

bool writePng(const std::filesystem::path& png, const std::vector<uint8_t>& rgba, int width,
              int height, std::string* error) {
  if (width <= 0 || height <= 0 || rgba.size() < size_t(width) * size_t(height) * 4) {
    if (error) *error = "no frame has been drawn";
    return false;
  }
  if (!stbi_write_png(png.string().c_str(), width, height, 4, rgba.data(), width * 4)) {
    if (error) *error = "cannot write " + png.string();
    return false;
  }
  return true;
}

}  // namespace engine
