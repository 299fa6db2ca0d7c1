#include "engine/assets/AssetJson.h"

#include <set>
#include <vector>

#include "engine/assets/AssetError.h"

namespace engine {

nlohmann::json parseAssetText(const std::string& text, const std::string& file) {
  // The keys of every object still open, innermost last: the parser itself lets a later key
  // replace an earlier one without a word, which hides a designer's slip.
  std::vector<std::set<std::string>> open;
  return nlohmann::json::parse(
      text, [&file, &open](int depth, nlohmann::json::parse_event_t event,
                           const nlohmann::json& parsed) {
        using Event = nlohmann::json::parse_event_t;
        if (depth > kMaxAssetNesting)
          throw AssetError(file, "", "JSON nested at most " + std::to_string(kMaxAssetNesting) +
                                         " levels deep",
                           "deeper nesting");
        if (event == Event::object_start) {
          open.emplace_back();
        } else if (event == Event::object_end) {
          if (!open.empty()) open.pop_back();
        } else if (event == Event::key && !open.empty()) {
          const std::string& key = parsed.get_ref<const std::string&>();
          if (!open.back().insert(key).second) {
            std::string shown = key.size() > 40 ? key.substr(0, 40) + "..." : key;
            throw AssetError(file, "", "each key once in an object",
                             "the key \"" + shown + "\" twice");
          }
        }
        return true;
      });
}

}  // namespace engine
