/*
 * Parses with a callback that watches the nesting depth, so a document that is too deep throws
 * before it is complete.
 */
#include "engine/assets/AssetJson.h"

#include "engine/assets/AssetError.h"

namespace engine {

nlohmann::json parseAssetText(const std::string& text, const std::string& file) {
  return nlohmann::json::parse(
      text, [&file](int depth, nlohmann::json::parse_event_t, const nlohmann::json&) {
        if (depth > kMaxAssetNesting)
          throw AssetError(file, "", "JSON nested at most " + std::to_string(kMaxAssetNesting) +
                                         " levels deep",
                           "deeper nesting");
        // Returning false would drop the value from the result.
        return true;
      });
}

}  // namespace engine
