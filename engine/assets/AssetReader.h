#pragma once
// Reading one data asset's JSON with the checks every loader needs. A reader is a view of one
// node plus where it sits (file and JSON pointer), so any failure becomes an AssetError naming
// both. A member that is absent gives a reader of nothing: asking it for a value fails with
// "found nothing" at the member's own path, which is the message a designer needs.
#include <cstddef>
#include <initializer_list>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class AssetReader {
 public:
  AssetReader(const nlohmann::json& node, std::shared_ptr<const std::string> file,
              std::string path = "");

  const std::string& file() const { return *file_; }
  const std::string& path() const { return path_; }  // "" for the document itself
  bool present() const { return node_ != nullptr; }
  const nlohmann::json& json() const;  // fails when nothing is there

  // Members of an object, elements of a list. Asking an object for a member needs an object.
  bool has(std::string_view key) const;
  AssetReader operator[](std::string_view key) const;
  AssetReader operator[](size_t index) const;
  size_t size() const;  // of a list

  float toFloat() const;
  // A number from `min` to `max`: every number the game plays with has such a range, so that a
  // slip (a negative income, a delay of 1e30 s) stops the start instead of making a stuck game.
  float toFloat(float min, float max) const;
  int toInt() const;
  int toInt(int min, int max) const;
  bool toBool() const;
  std::string toString() const;  // a non-empty string
  // One of the given names; the expectation in an error lists them.
  template <class E>
  E toChoice(std::initializer_list<std::pair<std::string_view, E>> names) const {
    if (present() && node_->is_string())
      for (auto& [text, value] : names)
        if (node_->get_ref<const std::string&>() == text) return value;
    std::string expected = "one of";
    for (auto& [text, value] : names) expected += " \"" + std::string(text) + "\"";
    fail(expected);
  }

  // Lists are walked in play (a state's actions every frame of every figure), so every list has
  // a most entries too: beyond kMaxListEntries, or the loader's own lower limit, it is refused.
  static constexpr size_t kMaxListEntries = 4096;
  // A list of `minLength` to `maxLength` entries; `what` names the entries in the error
  // ("numbers").
  std::vector<AssetReader> list(size_t minLength = 0, std::string_view what = "entries",
                                size_t maxLength = kMaxListEntries) const;
  std::vector<float> floats(size_t minLength = 0) const;
  // Numbers each from `min` to `max`.
  std::vector<float> floats(size_t minLength, float min, float max) const;
  std::vector<int> ints(size_t minLength = 0) const;
  std::vector<int> ints(size_t minLength, int min, int max) const;

  [[noreturn]] void fail(std::string expected) const;
  [[noreturn]] void fail(std::string expected, std::string found) const;
  // "the number 3", "the string \"abc\"", "a list of 2 entries", "an object", "null", "nothing".
  static std::string describe(const nlohmann::json* node);

 private:
  AssetReader(const nlohmann::json* node, std::shared_ptr<const std::string> file, std::string path)
      : node_(node), file_(std::move(file)), path_(std::move(path)) {}
  const nlohmann::json& expect(bool ok, const char* expected) const;

  const nlohmann::json* node_;
  std::shared_ptr<const std::string> file_;
  std::string path_;
};

}  // namespace engine
