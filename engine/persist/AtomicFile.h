#pragma once
// File primitives for the persistent stores: whole-file reads, crash-safe rewrites, and setting a
// bad file aside. POSIX only (the stores live on the player's local disk).

#include <filesystem>
#include <string>
#include <string_view>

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

// Replaces `file` with `contents` so that a crash or a kill at any moment leaves either the old
// or the new complete file: writes `<file>.tmp`, fsyncs it, renames it over `file`, then fsyncs
// the directory so the rename itself is durable. Creates missing parent directories. Costs one
// fsync of the file and one of the directory (milliseconds on a phone's flash), which is why the
// stores throttle it. Returns false and sets `error` on failure; `file` is then untouched.
bool writeFileAtomically(const std::filesystem::path& file, std::string_view contents,
                         std::string& error);

// Moves a file that could not be used to the first free `<file>.corrupt-<n>` (n = 1, 2, ...),
// never replacing an earlier one, so the evidence is kept. Returns the new path, or an empty path
// (and sets `error`) when the move failed.
std::filesystem::path setFileAside(const std::filesystem::path& file, std::string& error);

}  // namespace engine
