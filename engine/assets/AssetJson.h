#pragma once
// Parsing the text of a data-asset file. Asset files nest a few levels deep; deeper ones are
// refused while parsing, before anything that walks a document recursively (a copy, a message)
// could run out of stack on hundreds of thousands of levels.
#include <nlohmann/json.hpp>
#include <string>

namespace engine {

inline constexpr int kMaxAssetNesting = 64;

// Throws nlohmann::json::exception for text that is not JSON, and AssetError (naming `file`)
// for nesting deeper than kMaxAssetNesting or a key given twice in one object.
nlohmann::json parseAssetText(const std::string& text, const std::string& file);

}  // namespace engine
