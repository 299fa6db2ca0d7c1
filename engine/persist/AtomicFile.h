#pragma once
// File primitives for the persistent stores: whole-file reads, crash-safe rewrites, and setting a
// bad file aside. POSIX only (the stores live on the player's local disk).

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/persist/FileSystem.h"

namespace engine {

// Which file a path names, and which contents: its device and inode, size and modification time.
// A store remembers the file it read or wrote last, so that a file removed, replaced or rewritten
// behind its back (a data folder deleted during play, a copy put back) is written again in full
// instead of being taken as saved.
struct FileIdentity {
  bool known = false;
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = 0;
  long long modifiedNs = 0;
  bool operator==(const FileIdentity&) const = default;
};

// The identity of what `file` names now (followed through links); unknown when nothing is there.
FileIdentity identityOf(const std::filesystem::path& file);

struct FileRead {
  // Unusable: something is there that is not a stored file (a pipe, a device, or a file larger
  // than the limit), so its contents are no use; Failed: it could not be read at all.
  enum class Status { Read, Missing, Failed, Unusable };
  Status status = Status::Missing;
  std::string contents;  // when Read
  std::string error;     // when Failed or Unusable: what went wrong, for the one-line message
  FileIdentity identity;  // when Read
};

// Stored files are small; anything larger is not one of ours and is not read into memory.
inline constexpr std::size_t kMaxStoredFileBytes = 64u << 20;

// Reads the whole file, never blocking and never reading more than `limit` bytes: only a regular
// file (followed through links) is read; a pipe, a device or a socket is Unusable, as is a file
// over the limit. A file that does not exist is Missing; a directory in its place, or one that
// cannot be opened or read, is Failed.
FileRead readWholeFile(const std::filesystem::path& file,
                       std::size_t limit = kMaxStoredFileBytes);

// Where a file is rewritten: the file, the temporary written first and the directory whose
// entry the rename changes, worked out once so that a rewrite allocates nothing.
struct AtomicTarget {
  explicit AtomicTarget(std::filesystem::path file);
  std::filesystem::path file;
  // `<file>.tmp-<pid>-<random>`: no two writers, in one process or in two, ever share one, so
  // a write can never truncate or rename another's half-written temporary.
  std::filesystem::path temporary;
  std::filesystem::path directory;
};

// Removes what earlier runs left under the target's temporary names (a kill between the create
// and the rename leaves one each time), never the target's own. Call it only while no other
// writer of the file can be running (the data folder's lock is held).
void removeLeftoverTemporaries(FileSystem& files, const AtomicTarget& target);

// Replaces the target's file with `contents` so that a crash or a kill at any moment leaves
// either the old or the new complete file: writes the temporary, fsyncs it, renames it over the
// file, then fsyncs the directory so the rename itself is durable. Creates missing parent
// directories. Costs one fsync of the file and one of the directory (milliseconds on a phone's
// flash), which is why the stores throttle it. Returns false and sets `error` on failure (the
// temporary is removed again); up to the rename the file is untouched, and a failed sync of the
// directory leaves the new complete file, not yet known to be durable.
// `written`, when given, receives the identity of the new file.
bool writeFileAtomically(FileSystem& files, const AtomicTarget& target, std::string_view contents,
                         std::string& error, FileIdentity* written = nullptr);

// Whether files can be made in `directory` (created when missing): makes and removes a probe
// file there. Sets `error` when not.
bool checkWritableDirectory(FileSystem& files, const std::filesystem::path& directory,
                            std::string& error);

// Moves a file that could not be used to the first free `<file>.corrupt-<n>` (n = 1, 2, ...),
// never replacing an earlier one, so the evidence is kept. Returns the new path, or an empty path
// (and sets `error`) when the move failed.
std::filesystem::path setFileAside(FileSystem& files, const std::filesystem::path& file,
                                   std::string& error);

}  // namespace engine
