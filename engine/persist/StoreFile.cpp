#include "engine/persist/StoreFile.h"

#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/persist/AtomicFile.h"

namespace engine {
namespace {

// The one-line messages must stay one line whatever the reason text holds.
std::string oneLine(std::string text) {
  for (char& c : text)
    if (c == '\n' || c == '\r') c = ' ';
  return text;
}

// The version a file says it is written in; throws when this build cannot read it.
void checkFormatVersion(const nlohmann::json& root) {
  if (!root.is_object()) return;  // readValues says what is wrong with it
  auto it = root.find("version");
  if (it == root.end()) return;
  const std::int32_t version = int32FromJson(*it, "version");
  if (version < 1 || version > StoreFile::kFormatVersion)
    throw StoreFormatError("format version " + std::to_string(version) + ", this build reads 1 to " +
                           std::to_string(StoreFile::kFormatVersion));
}

}  // namespace

StoreFile::StoreFile(std::filesystem::path file, std::string kind)
    : file_(std::move(file)), kind_(std::move(kind)) {}

StoreFile::LoadResult StoreFile::load() {
  clearValues();
  dirty_ = false;

  FileRead read = readWholeFile(file_);
  if (read.status == FileRead::Status::Missing) return LoadResult::Missing;

  std::string problem = read.error;
  if (read.status == FileRead::Status::Read) {
    try {
      const nlohmann::json root = nlohmann::json::parse(read.contents);
      checkFormatVersion(root);
      readValues(root);
      return LoadResult::Loaded;
    } catch (const nlohmann::json::exception& e) {
      problem = e.what();
    } catch (const StoreFormatError& e) {
      problem = e.what();
    }
    clearValues();
  }

  std::string moveError;
  std::filesystem::path aside = setFileAside(file_, moveError);
  if (!aside.empty()) {
    logWarning(oneLine(kind_ + " " + file_.string() + " is unusable (" + problem +
                       "); moved it to " + aside.string() + " and started from defaults"));
  } else {
    writesBlocked_ = true;
    logWarning(oneLine(kind_ + " " + file_.string() + " is unusable (" + problem +
                       ") and could not be moved aside (" + moveError +
                       "); started from defaults and will not write it this run"));
  }
  return LoadResult::SetAside;
}

bool StoreFile::flush() {
  if (!dirty_) return true;
  if (haveTickTime_) {
    lastWriteAt_ = lastTickAt_;
    haveWriteTime_ = true;
  }
  return write();
}

void StoreFile::tick(double realSeconds) {
  lastTickAt_ = realSeconds;
  haveTickTime_ = true;
  if (!dirty_) return;
  // A clock that went backwards (a new time origin) counts as "long enough ago".
  if (haveWriteTime_ && realSeconds >= lastWriteAt_ &&
      realSeconds - lastWriteAt_ < kWriteIntervalSeconds)
    return;
  // Record the attempt even when it fails, so a failing disk is retried once a second, not
  // every frame.
  lastWriteAt_ = realSeconds;
  haveWriteTime_ = true;
  write();
}

nlohmann::json StoreFile::document() const {
  nlohmann::json root = valuesToJson();
  root["version"] = kFormatVersion;
  return root;
}

bool StoreFile::write() {
  if (writesBlocked_) return false;
  // Invalid UTF-8 in a key or string becomes U+FFFD in the file instead of failing the write.
  std::string text = document().dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  text += '\n';
  std::string error;
  if (!writeFileAtomically(file_, text, error)) {
    if (!writeFailureReported_) {
      logWarning(oneLine("cannot save " + kind_ + " " + file_.string() + " (" + error +
                         "); keeping the values in memory and retrying"));
      writeFailureReported_ = true;
    }
    return false;
  }
  writeFailureReported_ = false;
  dirty_ = false;
  ++writeCount_;
  return true;
}

nlohmann::json floatToJson(float value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  // Stored as the double of the same value: nlohmann writes doubles with 17 significant
  // digits, which read back to the identical double and so to the identical float.
  return static_cast<double>(value);
}

float floatFromJson(const nlohmann::json& value, const std::string& where) {
  if (value.is_number()) {
    double d = value.get<double>();
    if (std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max()))
      throw StoreFormatError(where + ": " + value.dump() + " is outside the float range");
    return static_cast<float>(d);
  }
  if (value.is_string()) {
    const auto& s = value.get_ref<const std::string&>();
    if (s == "NaN") return std::numeric_limits<float>::quiet_NaN();
    if (s == "Infinity") return std::numeric_limits<float>::infinity();
    if (s == "-Infinity") return -std::numeric_limits<float>::infinity();
  }
  throw StoreFormatError(where + ": expected a number, got " + value.dump());
}

std::int32_t int32FromJson(const nlohmann::json& value, const std::string& where) {
  if (value.is_number_unsigned()) {
    auto u = value.get<std::uint64_t>();
    if (u <= static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max()))
      return static_cast<std::int32_t>(u);
  } else if (value.is_number_integer()) {
    auto i = value.get<std::int64_t>();
    if (i >= std::numeric_limits<std::int32_t>::min() &&
        i <= std::numeric_limits<std::int32_t>::max())
      return static_cast<std::int32_t>(i);
  }
  throw StoreFormatError(where + ": expected a 32-bit integer, got " + value.dump());
}

}  // namespace engine
