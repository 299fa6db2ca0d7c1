#include "engine/backend/Screenshot.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace engine {

bool writePng(const std::filesystem::path& png, const std::vector<uint8_t>& rgba, int width,
              int height, std::string* error) {
  auto fail = [&](std::string message) {
    if (error) *error = std::move(message);
    return false;
  };
  if (width <= 0 || height <= 0 || rgba.size() < size_t(width) * size_t(height) * 4)
    return fail("no frame has been drawn");
  // Encoded in memory and written here: stb's own file writer does not check its writes, so a
  // full disk would pass for a picture.
  std::vector<char> encoded;
  auto append = [](void* context, void* data, int size) {
    auto* out = static_cast<std::vector<char>*>(context);
    out->insert(out->end(), static_cast<char*>(data), static_cast<char*>(data) + size);
  };
  if (!stbi_write_png_to_func(append, &encoded, width, height, 4, rgba.data(), width * 4))
    return fail("cannot encode a PNG of " + std::to_string(width) + "x" + std::to_string(height));
  std::FILE* file = std::fopen(png.c_str(), "wb");
  if (!file) return fail("cannot write " + png.string() + ": " + std::strerror(errno));
  const bool written = std::fwrite(encoded.data(), 1, encoded.size(), file) == encoded.size();
  const int writeErrno = errno;
  // fclose flushes the buffer, so a full disk may only show here.
  const bool closed = std::fclose(file) == 0;
  if (!written || !closed)
    return fail("cannot write " + png.string() + ": " + std::strerror(written ? errno : writeErrno));
  return true;
}

}  // namespace engine
