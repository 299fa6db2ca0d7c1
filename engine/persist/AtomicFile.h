#pragma once
// File primitives for the persistent stores: whole-file reads, crash-safe rewrites, and setting a
// bad file aside. POSIX only (the stores live on the player's local disk).

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/persist/FileSystem.h"

namespace engine {

struct FileRead {
  // Unusable: something is there that is not a stored file (a pipe, a device, or a file larger
  // than the limit), so its contents are no use; Failed: it could not be read at all.
  enum class Status { Read, Missing, Failed, Unusable };
  Status status = Status::Missing;
  std::string contents;  // when Read
  std::string error;     // when Failed or Unusable: what went wrong, for the one-line message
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
  std::filesystem::path temporary;  // `<file>.tmp`
  std::filesystem::path directory;
};

// Replaces the target's file with `contents` so that a crash or a kill at any moment leaves
// either the old or the new complete file: writes the temporary, fsyncs it, renames it over the
// file, then fsyncs the directory so the rename itself is durable. Creates missing parent
// directories. Costs one fsync of the file and one of the directory (milliseconds on a phone's
// flash), which is why the stores throttle it. Returns false and sets `error` on failure (the
// temporary is removed again); up to the rename the file is untouched, and a failed sync of the
// directory leaves the new complete file, not yet known to be durable.
bool writeFileAtomically(FileSystem& files, const AtomicTarget& target, std::string_view contents,
                         std::string& error);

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
