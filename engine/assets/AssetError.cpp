/*
 * Composes the message in the base class first, from copies of the strings, because the member
 * initialisers after it move those strings away.
 */
#include "engine/assets/AssetError.h"

namespace engine {

AssetError::AssetError(std::string file, std::string path, std::string expected, std::string found)
    : std::runtime_error(file + ": " + (path.empty() ? "/" : path) + ": expected " + expected +
                         ", found " + found),
      file_(std::move(file)),
      path_(path.empty() ? "/" : std::move(path)),
      expected_(std::move(expected)),
      found_(std::move(found)) {}

}  // namespace engine
