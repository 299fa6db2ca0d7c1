#pragma once
// A malformed data asset. The message names the file, the JSON path inside it (a JSON pointer such
// as "/levels/3"; "/" for the whole document), what was expected and what was found, so that one
// line tells a designer what to fix. The game does not start on it.
#include <stdexcept>
#include <string>

namespace engine {

class AssetError : public std::runtime_error {
 public:
  AssetError(std::string file, std::string path, std::string expected, std::string found);

  const std::string& file() const { return file_; }
  const std::string& path() const { return path_; }
  const std::string& expected() const { return expected_; }
  const std::string& found() const { return found_; }

 private:
  std::string file_;
  std::string path_;
  std::string expected_;
  std::string found_;
};

}  // namespace engine
