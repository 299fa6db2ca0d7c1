/*
 * Reads typed values out of a parsed JSON document and turns a mismatch into an AssetError.
 * Indexing a reader yields a child reader with a longer path; the getters pass their type test to
 * expect, and range tests follow on the value it returns. The vector getters build on list, which
 * makes one reader per entry. Readers hold a bare pointer into the document, so the document must
 * outlive them and stay unchanged, while the file name is shared among them.
 */
#include "engine/assets/AssetReader.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "engine/assets/AssetError.h"

namespace engine {

namespace {
// JSON pointer escaping: "~" is written "~0" and "/" is written "~1".
std::string escapeKey(std::string_view key) {
  // One pass over the key, so the "~" of a freshly written "~1" is not escaped again: "a/b~c"
  // becomes "a~1b~0c".
  std::string out;
  for (char c : key) {
    if (c == '~')
      out += "~0";
    else if (c == '/')
      out += "~1";
    else
      out += c;
  }
  return out;
}
// "%g" of a bound, for messages.
std::string bound(double value) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%g", value);
  return buffer;
}
}  // namespace

AssetReader::AssetReader(const nlohmann::json& node, std::shared_ptr<const std::string> file,
                         std::string path)
    : node_(&node), file_(std::move(file)), path_(std::move(path)) {}

const nlohmann::json& AssetReader::json() const { return expect(true, "a value"); }

// Callers compute `ok` before this runs, so their tests must check node_ themselves; the null
// check here serves json(), which passes true.
const nlohmann::json& AssetReader::expect(bool ok, const char* expected) const {
  if (!node_ || !ok) fail(expected);
  return *node_;
}

bool AssetReader::has(std::string_view key) const {
  return node_ && node_->is_object() && node_->contains(key);
}

AssetReader AssetReader::operator[](std::string_view key) const {
  const auto& object = expect(node_ && node_->is_object(), "an object");
  // A missing key is no failure yet: the child holds null and its path, so an optional member can
  // be probed with present().
  auto it = object.find(key);
  return AssetReader(it == object.end() ? nullptr : &*it, file_, path_ + "/" + escapeKey(key));
}

AssetReader AssetReader::operator[](size_t index) const {
  const auto& array = expect(node_ && node_->is_array(), "a list");
  return AssetReader(index < array.size() ? &array.at(index) : nullptr, file_,
                     path_ + "/" + std::to_string(index));
}

size_t AssetReader::size() const { return expect(node_ && node_->is_array(), "a list").size(); }

float AssetReader::toFloat() const {
  const auto& n = expect(node_ && node_->is_number(), "a number");
  const double value = n.get<double>();
  // Tested as a double, since narrowing a value beyond float's range is undefined; 1e39 stops
  // here.
  if (!std::isfinite(value) || std::fabs(value) > double(std::numeric_limits<float>::max()))
    fail("a number that fits a float");
  return float(value);
}

float AssetReader::toFloat(float min, float max) const {
  const float value = toFloat();
  // Negated so that a NaN bound fails too; both ends are allowed.
  if (!(value >= min && value <= max))
    fail("a number from " + bound(min) + " to " + bound(max));
  return value;
}

int AssetReader::toInt(int min, int max) const {
  const int value = toInt();
  if (value < min || value > max)
    fail("a whole number from " + std::to_string(min) + " to " + std::to_string(max));
  return value;
}

// A number written 3.0 parses as floating point and is refused, even though its value is whole.
int AssetReader::toInt() const {
  const auto& n = expect(node_ && node_->is_number_integer(), "a whole number");
  // Unsigned values are compared unsigned: 18446744073709551615 read as long long would become -1
  // and pass.
  const bool fits =
      n.is_number_unsigned()
          ? n.get<unsigned long long>() <= (unsigned long long)std::numeric_limits<int>::max()
          : n.get<long long>() >= std::numeric_limits<int>::min() &&
                n.get<long long>() <= std::numeric_limits<int>::max();
  if (!fits) fail("a whole number that fits 32 bits");
  return int(n.get<long long>());
}

bool AssetReader::toBool() const {
  return expect(node_ && node_->is_boolean(), "true or false").get<bool>();
}

std::string AssetReader::toString() const {
  // The order matters: get_ref throws nlohmann's own exception on a node that is not a string.
  const auto& n =
      expect(node_ && node_->is_string() && !node_->get_ref<const std::string&>().empty(),
             "a non-empty string");
  return n.get<std::string>();
}

std::vector<AssetReader> AssetReader::list(size_t minLength, std::string_view what,
                                           size_t maxLength) const {
  // A caller can lower the limit but not raise it: asking for 10000 still gives 4096.
  maxLength = std::min(maxLength, kMaxListEntries);
  std::string expected =
      minLength > 0 ? "a list of at least " + std::to_string(minLength) + " " + std::string(what)
                    : "a list of " + std::string(what);
  if (!node_ || !node_->is_array() || node_->size() < minLength) fail(expected);
  if (node_->size() > maxLength)
    fail("a list of at most " + std::to_string(maxLength) + " " + std::string(what));
  std::vector<AssetReader> out;
  out.reserve(node_->size());
  // Indexing gives each entry its own path, so a bad third entry is reported at "/2" under the
  // list.
  for (size_t i = 0; i < node_->size(); ++i) out.push_back((*this)[i]);
  return out;
}

std::vector<float> AssetReader::floats(size_t minLength) const {
  std::vector<float> out;
  for (auto& entry : list(minLength, "numbers")) out.push_back(entry.toFloat());
  return out;
}

std::vector<float> AssetReader::floats(size_t minLength, float min, float max) const {
  std::vector<float> out;
  for (auto& entry : list(minLength, "numbers")) out.push_back(entry.toFloat(min, max));
  return out;
}

std::vector<int> AssetReader::ints(size_t minLength, int min, int max) const {
  std::vector<int> out;
  for (auto& entry : list(minLength, "whole numbers")) out.push_back(entry.toInt(min, max));
  return out;
}

std::vector<int> AssetReader::ints(size_t minLength) const {
  std::vector<int> out;
  for (auto& entry : list(minLength, "whole numbers")) out.push_back(entry.toInt());
  return out;
}

void AssetReader::fail(std::string expected) const { fail(std::move(expected), describe(node_)); }

void AssetReader::fail(std::string expected, std::string found) const {
  throw AssetError(*file_, path_, std::move(expected), std::move(found));
}

std::string AssetReader::describe(const nlohmann::json* node) {
  if (!node) return "nothing";
  switch (node->type()) {
    case nlohmann::json::value_t::null:
      return "null";
    case nlohmann::json::value_t::boolean:
      return node->get<bool>() ? "true" : "false";
    case nlohmann::json::value_t::string: {
      std::string text = node->get<std::string>();
      if (text.size() > 40) text = text.substr(0, 40) + "...";
      return "the string \"" + text + "\"";
    }
    case nlohmann::json::value_t::array:
      return "a list of " + std::to_string(node->size()) +
             (node->size() == 1 ? " entry" : " entries");
    case nlohmann::json::value_t::object:
      return "an object";
    // In a parsed document only numbers are left here: signed, unsigned and floating point.
    default:
      return "the number " + node->dump();
  }
}

}  // namespace engine
