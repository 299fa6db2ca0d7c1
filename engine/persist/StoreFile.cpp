#include "engine/persist/StoreFile.h"

#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/persist/AtomicFile.h"
#include "engine/persist/StoreText.h"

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

constexpr size_t kPreviewBytes = 40;

// The parser's messages quote the token it stopped at, which may be a whole file-sized string.
std::string shortProblem(std::string text) {
  constexpr size_t kMaxProblem = 160;
  if (text.size() > kMaxProblem) text = text.substr(0, kMaxProblem) + "...";
  return text;
}

void appendQuoted(std::string_view text, std::string& out, size_t end) {
  const size_t room = end > out.size() ? end - out.size() : 0;
  // Invalid UTF-8 shows as U+FFFD, as in the files the stores write.
  out += nlohmann::json(std::string(text.substr(0, room + 1)))
             .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// Writes no further than about `end` bytes: every level adds at least one byte, so the
// recursion stops within `end` levels whatever the nesting.
void appendPreview(const nlohmann::json& value, std::string& out, size_t end) {
  if (out.size() >= end) return;
  if (value.is_string()) {
    appendQuoted(value.get_ref<const std::string&>(), out, end);
  } else if (value.is_object() || value.is_array()) {
    const bool object = value.is_object();
    out += object ? '{' : '[';
    for (auto it = value.begin(); it != value.end() && out.size() < end; ++it) {
      if (it != value.begin()) out += ", ";
      if (object) {
        appendQuoted(it.key(), out, end);
        out += ": ";
      }
      appendPreview(it.value(), out, end);
    }
    out += object ? '}' : ']';
  } else {
    out += value.dump();  // a number, true, false or null: short
  }
}

std::string cutPreview(std::string text) {
  if (text.size() <= kPreviewBytes) return text;
  size_t cut = kPreviewBytes;
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  return text.substr(0, cut) + "...";
}

}  // namespace

StoreFile::StoreFile(std::filesystem::path file, std::string kind, FileSystem* files)
    : files_(files ? *files : ownFiles_), target_(std::move(file)), kind_(std::move(kind)) {}

std::size_t StoreFile::entryBytes(std::string_view key, std::size_t valueBytes) {
  return jsonStringSize(key) + valueBytes + 2;  // the colon, and the comma before the next one
}

bool StoreFile::admit(std::string_view key, std::size_t oldBytes, std::size_t newBytes) {
  if (newBytes <= kMaxEntryBytes && bytes_ - oldBytes + newBytes <= kMaxStoreBytes) {
    bytes_ = bytes_ - oldBytes + newBytes;
    return true;
  }
  if (!limitReported_) {
    limitReported_ = true;
    logWarning(oneLine("not storing " + previewOfText(key) + " (" + std::to_string(newBytes) +
                       " bytes) in the " + kind_ + ": an entry holds at most " +
                       std::to_string(kMaxEntryBytes >> 10) + " KiB and the file " +
                       std::to_string(kMaxStoreBytes >> 20) + " MiB"));
  }
  return false;
}

bool StoreFile::admitLoaded(std::size_t bytes) {
  if (bytes <= kMaxEntryBytes && bytes_ + bytes <= kMaxStoreBytes) {
    bytes_ += bytes;
    return true;
  }
  ++droppedAtLoad_;
  return false;
}

StoreFile::~StoreFile() {
  // The writer's thread must be done with the slot before it goes.
  if (inFlight_) writer_->wait(slot_);
}

StoreFile::LoadResult StoreFile::load() {
  settle();
  clearValues();
  bytes_ = 0;
  droppedAtLoad_ = 0;
  written_ = changes_;
  writesBlocked_ = false;
  identity_ = {};
  const std::filesystem::path& file = target_.file;
  removeLeftoverTemporaries(files_, target_);

  FileRead read = readWholeFile(file);
  if (read.status == FileRead::Status::Missing) return LoadResult::Missing;
  if (read.status == FileRead::Status::Failed) {
    writesBlocked_ = true;
    logWarning(oneLine(read.error + "; left the " + kind_ +
                       " as it is, started from defaults and will not write it this run"));
    return LoadResult::Unreadable;
  }

  std::string problem = read.error;  // an unusable file has nothing to parse
  if (read.status == FileRead::Status::Read) {
    try {
      const nlohmann::json root = parseStoreText(read.contents);
      checkFormatVersion(root);
      readValues(root);
      identity_ = read.identity;
      if (droppedAtLoad_ > 0) {
        // Rewritten without them at the next save, so they cost no further start.
        markDirty();
        logWarning(oneLine(kind_ + " " + file.string() + ": dropped " +
                           std::to_string(droppedAtLoad_) +
                           " entries over the size limits (an entry holds at most " +
                           std::to_string(kMaxEntryBytes >> 10) + " KiB and the file " +
                           std::to_string(kMaxStoreBytes >> 20) + " MiB)"));
      }
      return LoadResult::Loaded;
    } catch (const nlohmann::json::exception& e) {
      problem = shortProblem(e.what());
    } catch (const StoreFormatError& e) {
      problem = shortProblem(e.what());
    }
  }
  clearValues();
  bytes_ = 0;

  std::string moveError;
  std::filesystem::path aside = setFileAside(files_, file, moveError);
  if (!aside.empty()) {
    logWarning(oneLine(kind_ + " " + file.string() + " is unusable (" + problem +
                       "); moved it to " + aside.string() + " and started from defaults"));
  } else {
    writesBlocked_ = true;
    logWarning(oneLine(kind_ + " " + file.string() + " is unusable (" + problem +
                       ") and could not be moved aside (" + moveError +
                       "); started from defaults and will not write it this run"));
  }
  return LoadResult::SetAside;
}

bool StoreFile::flush() {
  settle();
  checkFileIsOurs();
  if (!dirty()) return true;
  if (haveTickTime_) {
    lastWriteAt_ = lastTickAt_;
    haveWriteTime_ = true;
  }
  return write();
}

void StoreFile::tick(double realSeconds) {
  lastTickAt_ = realSeconds;
  haveTickTime_ = true;
  if (inFlight_ && writer_->take(slot_)) {
    inFlight_ = false;
    finishWrite();
  }
  // A write still on the way (a slow disk) is waited for here, not by the frame.
  if (inFlight_) return;
  if (!dirty() && (realSeconds < lastCheckAt_ ||
                   realSeconds - lastCheckAt_ >= kWriteIntervalSeconds)) {
    lastCheckAt_ = realSeconds;
    checkFileIsOurs();
  }
  if (!dirty()) return;
  // A clock that went backwards (a new time origin) counts as "long enough ago".
  if (haveWriteTime_ && realSeconds >= lastWriteAt_ &&
      realSeconds - lastWriteAt_ < kWriteIntervalSeconds)
    return;
  // Record the attempt even when it fails, so a failing disk is retried once a second, not
  // every frame.
  lastWriteAt_ = realSeconds;
  haveWriteTime_ = true;
  if (!writer_ || writesBlocked_) {
    write();
    return;
  }
  startWrite();
  writer_->submit(slot_, files_, target_);
  inFlight_ = true;
}

void StoreFile::checkFileIsOurs() {
  if (dirty() || writesBlocked_ || !identity_.known) return;
  if (identityOf(target_.file) == identity_) return;
  identity_ = {};
  markDirty();
}

void StoreFile::setWriter(StoreWriter* writer) {
  settle();
  writer_ = writer;
}

void StoreFile::settle() {
  if (!inFlight_) return;
  writer_->wait(slot_);
  writer_->take(slot_);
  inFlight_ = false;
  finishWrite();
}

void StoreFile::render(std::string& out) const {
  out.clear();
  out += '{';
  appendValues(out);
  out += ",\"version\":";
  appendJsonInt(out, kFormatVersion);
  out += "}\n";
}

nlohmann::json StoreFile::document() const {
  std::string text;
  render(text);
  return parseStoreText(text);
}

void StoreFile::startWrite() {
  render(slot_.text);
  slot_.generation = changes_;
}

bool StoreFile::finishWrite() {
  if (!slot_.written) {
    if (!writeFailureReported_) {
      logWarning(oneLine("cannot save " + kind_ + " " + target_.file.string() + " (" +
                         slot_.error + "); keeping the values in memory and retrying"));
      writeFailureReported_ = true;
    }
    writeError_ = slot_.error;
    return false;
  }
  writeFailureReported_ = false;
  writeError_.clear();
  identity_ = slot_.identity;
  written_ = slot_.generation;
  ++writeCount_;
  return true;
}

bool StoreFile::write() {
  if (writesBlocked_) {
    if (writeError_.empty()) writeError_ = "the " + kind_ + " is kept as it was found";
    return false;
  }
  startWrite();
  slot_.written = writeFileAtomically(files_, target_, slot_.text, slot_.error, &slot_.identity);
  return finishWrite();
}

nlohmann::json parseStoreText(const std::string& text) {
  return nlohmann::json::parse(
      text, [](int depth, nlohmann::json::parse_event_t, const nlohmann::json&) {
        if (depth >= kMaxStoreNesting)
          throw StoreFormatError("values nested deeper than " + std::to_string(kMaxStoreNesting) +
                                 " levels");
        return true;
      });
}

std::string previewOf(const nlohmann::json& value) {
  std::string out;
  appendPreview(value, out, kPreviewBytes + 1);
  return cutPreview(std::move(out));
}

std::string previewOfText(std::string_view text) {
  std::string out;
  appendQuoted(text, out, kPreviewBytes + 1);
  return cutPreview(std::move(out));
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
      throw StoreFormatError(where + ": " + previewOf(value) + " is outside the float range");
    return static_cast<float>(d);
  }
  if (value.is_string()) {
    const auto& s = value.get_ref<const std::string&>();
    if (s == "NaN") return std::numeric_limits<float>::quiet_NaN();
    if (s == "Infinity") return std::numeric_limits<float>::infinity();
    if (s == "-Infinity") return -std::numeric_limits<float>::infinity();
  }
  throw StoreFormatError(where + ": expected a number, got " + previewOf(value));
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
  throw StoreFormatError(where + ": expected a 32-bit integer, got " + previewOf(value));
}

}  // namespace engine
