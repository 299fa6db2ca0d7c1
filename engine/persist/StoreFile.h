#pragma once
// What the preference store and the save file share: values live in memory, the file is read once
// by load() and rewritten atomically (see AtomicFile.h) on flush() and, while anything has
// changed, by tick() at most once per kWriteIntervalSeconds. So a crash or a kill loses at most
// about a second and never leaves a torn file. Nothing is written on destruction: the engine
// flushes on focus loss and quit.
//
// A file that was read but is not in the store's format is corrupt: it is moved aside to
// `<file>.corrupt-<n>` with one warning line (engine log, stderr), and the store starts empty; the
// game never crashes on it and the evidence is never overwritten (if it cannot be moved, the store
// does not write that file at all for the rest of the run). A file that exists but cannot be read
// (no permission, a folder in its place) may hold good progress: it is left as it is, said once,
// and the store starts empty and does not write it for the rest of the run. A failed write is
// reported once on stderr and retried on the next flush or tick; the values stay in memory.
// A file that went missing or was replaced behind the store's back (a data folder removed during
// play, another program's copy) is found at the next flush or once a second by tick(), and
// written again in full even when nothing changed since the last write.
// All writes go through the FileSystem given at construction (the engine's), so tests can fail
// any step of them.
//
// Stored values are small, so that a value the game never wrote (a hand-edited file, a developer
// tool) cannot make every save slow: an entry (key and value) holds at most kMaxEntryBytes and
// the file at most kMaxStoreBytes. A change that would break either limit is not made (said once
// per run); entries of a file that break them are dropped at load (one line), and the file is
// rewritten without them.
//
// Both files carry "version": kFormatVersion, so a later change of the format can read today's
// files. A file without one is of version 1 (the first format); a file of a later version than
// this build knows is unusable here and is set aside like a corrupt one.
//
// Main thread only. With a StoreWriter (the engine gives its stores one) the writes of tick()
// happen on the writer's thread, never holding up a frame; flush() waits for them and writes
// there and then.

#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/persist/AtomicFile.h"
#include "engine/persist/FileSystem.h"
#include "engine/persist/StoreWriter.h"

namespace engine {

// Thrown by readValues() when the JSON is valid but not in the store's format.
class StoreFormatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class StoreFile {
 public:
  enum class LoadResult { Loaded, Missing, SetAside, Unreadable };

  static constexpr double kWriteIntervalSeconds = 1.0;
  static constexpr int kFormatVersion = 1;
  // Bytes of the file's text, as written.
  static constexpr std::size_t kMaxEntryBytes = 64u << 10;
  static constexpr std::size_t kMaxStoreBytes = 1u << 20;

  StoreFile(const StoreFile&) = delete;
  StoreFile& operator=(const StoreFile&) = delete;

  const std::filesystem::path& file() const { return target_.file; }

  // Replaces the values in memory with the file's. A missing file gives an empty store.
  LoadResult load();

  // Writes the file now if anything changed since the last write. False when the write failed.
  bool flush();

  // Called every frame with the real time now (seconds, monotonic, any origin). Writes when
  // anything changed and the last write is at least kWriteIntervalSeconds old; the first change
  // after a quiet spell is written at the next tick.
  void tick(double realSeconds);

  // Hands the writes of tick() to `writer`, which must outlive the store (nullptr: tick()
  // writes on this thread again). A write on the way is waited for first.
  void setWriter(StoreWriter* writer);

  // Whether the memory holds changes that are not in the file yet (a write on the way counts
  // only once it has landed and been picked up by tick() or flush()).
  bool dirty() const { return changes_ != written_; }
  // Number of successful writes of the file by this object (for tests and diagnostics).
  std::uint64_t writeCount() const { return writeCount_; }
  // Why the last write failed; empty once a write succeeded (or none was tried).
  const std::string& writeError() const { return writeError_; }
  // For a data directory already said to be unwritable: a failed write is not said again.
  void setWriteFailureSaid() { writeFailureReported_ = true; }
  // Bytes the values take in the file, as counted against kMaxStoreBytes.
  std::size_t storedBytes() const { return bytes_; }

 protected:
  // `kind` names the file in messages ("preference file", "save file"); writes go through
  // `files`, or through a FileSystem of the store's own when none is given.
  StoreFile(std::filesystem::path file, std::string kind, FileSystem* files);
  virtual ~StoreFile();

  // Derived classes call this after every real change of a value.
  void markDirty() { ++changes_; }

  // Size accounting, in bytes of the file's text (see entryBytes). Before a change: whether an
  // entry of `newBytes` may replace one of `oldBytes` (0 for a key not stored yet); when it may,
  // the count is updated, when not it is said once per run.
  bool admit(std::string_view key, std::size_t oldBytes, std::size_t newBytes);
  // While reading the file: whether the entry is kept (counted), or dropped.
  bool admitLoaded(std::size_t bytes);
  // After an entry is removed.
  void released(std::size_t bytes) { bytes_ -= bytes; }
  // The bytes of an entry whose key is `key` and whose value's text takes `valueBytes`.
  static std::size_t entryBytes(std::string_view key, std::size_t valueBytes);

  virtual void clearValues() = 0;
  // Fills the (cleared) values from the file's JSON; throws StoreFormatError or a
  // nlohmann::json::exception naming what is wrong.
  virtual void readValues(const nlohmann::json& root) = 0;
  // Appends the file's members but for its version, as `"name":value` separated by commas, in
  // the order of their names (which sort before "version").
  virtual void appendValues(std::string& out) const = 0;
  // What the file holds: the values and the format version.
  nlohmann::json document() const;

 private:
  // Writes now, on this thread.
  bool write();
  // When the file the store last read or wrote is no longer the one under its name, counts the
  // values as changed so that they are written again.
  void checkFileIsOurs();
  // The file's text into the slot, for a write of what the memory holds now.
  void startWrite();
  // What came of the slot's write: counted, or said once. Returns whether it was written.
  bool finishWrite();
  // Waits for a write on the way and picks up its result.
  void settle();
  // The whole file's text into `out`, replacing what it held.
  void render(std::string& out) const;

  FileSystem ownFiles_;
  FileSystem& files_;
  AtomicTarget target_;
  std::string kind_;
  StoreWriter* writer_ = nullptr;
  WriteSlot slot_;
  bool inFlight_ = false;  // slot_ is with the writer
  std::uint64_t changes_ = 0;  // real changes so far
  std::uint64_t written_ = 0;  // the changes the file holds
  std::string writeError_;
  std::size_t bytes_ = 0;
  std::size_t droppedAtLoad_ = 0;
  bool limitReported_ = false;
  bool writesBlocked_ = false;  // the file could not be read or moved aside: keep it as it is
  bool writeFailureReported_ = false;
  bool haveWriteTime_ = false;
  double lastWriteAt_ = 0.0;  // real time of the last write attempt, from tick()
  bool haveTickTime_ = false;
  double lastTickAt_ = 0.0;
  FileIdentity identity_;  // of the file last read or written
  double lastCheckAt_ = 0.0;  // real time of the last checkFileIsOurs() from tick()
  std::uint64_t writeCount_ = 0;
};

// Shared JSON encoding of a 32-bit float: a number that converts back to the same float (written
// with enough digits), or for the values JSON has no number for, the strings "NaN", "Infinity"
// and "-Infinity".
nlohmann::json floatToJson(float value);
// Throws StoreFormatError when `value` is not such an encoding; `where` names it in the message.
float floatFromJson(const nlohmann::json& value, const std::string& where);
// A JSON integer within the 32-bit range; throws StoreFormatError otherwise.
std::int32_t int32FromJson(const nlohmann::json& value, const std::string& where);

// How deep a store file may nest; its own format needs 4 levels. Deeper files are refused while
// parsing, before anything (a message, a copy) could walk the nesting recursively.
inline constexpr int kMaxStoreNesting = 32;
// Parses a store file's text; throws nlohmann::json::exception, or StoreFormatError for nesting
// deeper than kMaxStoreNesting.
nlohmann::json parseStoreText(const std::string& text);
// For messages: the start of `value` as JSON, or of `text` quoted, cut to a few dozen bytes
// ("..." marks the cut), so a bad value or key of any size gives a short line.
std::string previewOf(const nlohmann::json& value);
std::string previewOfText(std::string_view text);

}  // namespace engine
