#include "engine/persist/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <random>

namespace engine {
namespace {

std::string describeErrno(const char* what, const std::filesystem::path& path) {
  return std::string(what) + " " + path.string() + ": " + std::strerror(errno);
}

// Closes the descriptor on every path out of a function.
class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  int get() const { return fd_; }
  void reset(int fd) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = fd;
  }
  // Closes now, reporting the result (close can report a deferred write error).
  bool close() {
    int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0;
  }

 private:
  int fd_;
};

FileIdentity identityFrom(const struct stat& info) {
  return {.known = true,
          .device = info.st_dev,
          .inode = info.st_ino,
          .size = info.st_size,
          .modifiedNs = info.st_mtim.tv_sec * 1000000000LL + info.st_mtim.tv_nsec};
}

}  // namespace

FileIdentity identityOf(const std::filesystem::path& file) {
  struct stat info {};
  if (::stat(file.c_str(), &info) != 0) return {};
  return identityFrom(info);
}

FileRead readWholeFile(const std::filesystem::path& file, std::size_t limit) {
  FileRead result;
  // O_NONBLOCK: opening a pipe for reading would otherwise wait for a writer forever.
  FileDescriptor fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  if (fd.get() < 0) {
    // ENOTDIR: a parent is a plain file, so this file cannot exist either.
    if (errno == ENOENT || errno == ENOTDIR) return result;
    result.status = FileRead::Status::Failed;
    result.error = describeErrno("cannot open", file);
    return result;
  }
  struct stat info {};
  if (::fstat(fd.get(), &info) != 0) {
    result.status = FileRead::Status::Failed;
    result.error = describeErrno("cannot read", file);
    return result;
  }
  if (S_ISDIR(info.st_mode)) {
    errno = EISDIR;
    result.status = FileRead::Status::Failed;
    result.error = describeErrno("cannot read", file);
    return result;
  }
  if (!S_ISREG(info.st_mode)) {
    result.status = FileRead::Status::Unusable;
    result.error = "not a regular file";
    return result;
  }
  char buffer[16384];
  for (;;) {
    ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      result.status = FileRead::Status::Failed;
      result.error = describeErrno("cannot read", file);
      result.contents.clear();
      return result;
    }
    // Checked as it is read, not from the size fstat gave: the file may grow meanwhile.
    if (result.contents.size() + static_cast<std::size_t>(n) > limit) {
      result.status = FileRead::Status::Unusable;
      result.error = "larger than " + std::to_string(limit >> 20) + " MiB";
      result.contents.clear();
      return result;
    }
    result.contents.append(buffer, static_cast<std::size_t>(n));
  }
  result.status = FileRead::Status::Read;
  result.identity = identityFrom(info);
  return result;
}

AtomicTarget::AtomicTarget(std::filesystem::path file)
    : file(std::move(file)), temporary(this->file), directory(this->file.parent_path()) {
  // The process id keeps two running games apart, the random part two stores of one process
  // on the same file (and a process id reused after a reboot).
  std::random_device entropy;
  char suffix[48];
  std::snprintf(suffix, sizeof suffix, ".tmp-%ld-%08x%08x", static_cast<long>(::getpid()),
                entropy(), entropy());
  temporary += suffix;
  if (directory.empty()) directory = ".";
}

void removeLeftoverTemporaries(FileSystem& files, const AtomicTarget& target) {
  const std::string prefix = target.file.filename().string() + ".tmp";
  std::error_code ec;
  for (std::filesystem::directory_iterator it(target.directory, ec), end; !ec && it != end;
       it.increment(ec)) {
    const std::filesystem::path& path = it->path();
    if (!path.filename().string().starts_with(prefix) || path == target.temporary) continue;
    if (files.unlink(path.c_str()) != 0 && errno == EISDIR) {
      std::error_code ignored;
      std::filesystem::remove_all(path, ignored);
    }
  }
}

bool writeFileAtomically(FileSystem& files, const AtomicTarget& target, std::string_view contents,
                         std::string& error, FileIdentity* written) {
  const char* temporary = target.temporary.c_str();
  {
    // Created, never opened: never through a link, never waiting on a pipe, never into a file
    // another writer has open. Whatever a hand left under this writer's own temporary name (a
    // folder, a link, a pipe, a file) is ours to clear, so it is removed and the create tried
    // once more instead of blocking every save of the run.
    constexpr int kFlags = O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK;
    FileDescriptor fd(files.open(temporary, kFlags, 0644));
    if (fd.get() < 0 && errno == ENOENT) {
      // The directory went missing (or was never made): made here, not before every write.
      std::error_code ec;
      std::filesystem::create_directories(target.directory, ec);
      if (ec) {
        error = "cannot create " + target.directory.string() + ": " + ec.message();
        return false;
      }
      fd.reset(files.open(temporary, kFlags, 0644));
    }
    if (fd.get() < 0 && errno != ENOENT && errno != ENOSPC && errno != EROFS) {
      std::error_code ec;
      std::filesystem::remove_all(target.temporary, ec);
      fd.reset(files.open(temporary, kFlags, 0644));
    }
    if (fd.get() < 0) {
      error = describeErrno("cannot create", target.temporary);
      return false;
    }
    // From here on a failure leaves a temporary that is no use: removed, so that a full disk
    // does not fill up further with it.
    auto fail = [&](const char* what) {
      error = describeErrno(what, target.temporary);
      files.unlink(temporary);
      return false;
    };
    const char* data = contents.data();
    std::size_t left = contents.size();
    while (left > 0) {
      ssize_t n = files.write(fd.get(), data, left, temporary);
      if (n < 0) {
        if (errno == EINTR) continue;
        return fail("cannot write");
      }
      data += n;
      left -= static_cast<std::size_t>(n);
    }
    // The data must be on disk before the rename makes it the file, or a power cut could
    // leave a renamed but empty file.
    if (files.sync(fd.get(), temporary) != 0) return fail("cannot sync");
    // The rename keeps the inode: this is the identity the file will have.
    struct stat info {};
    if (written) *written = ::fstat(fd.get(), &info) == 0 ? identityFrom(info) : FileIdentity{};
    if (!fd.close()) return fail("cannot close");
  }
  if (files.rename(temporary, target.file.c_str()) != 0) {
    error = describeErrno("cannot rename over", target.file);
    files.unlink(temporary);
    return false;
  }
  // The file is whole either way now; a failed sync here means the new contents may still be
  // lost on a power cut, so the write counts as failed and is done again.
  if (files.syncDirectory(target.directory.c_str()) != 0) {
    error = describeErrno("cannot sync", target.directory);
    return false;
  }
  return true;
}

bool checkWritableDirectory(FileSystem& files, const std::filesystem::path& directory,
                            std::string& error) {
  std::error_code ec;
  std::filesystem::create_directories(directory, ec);
  if (ec) {
    error = "cannot create it: " + ec.message();
    return false;
  }
  const std::filesystem::path probe = directory / ".write-probe";
  constexpr int kFlags = O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK;
  FileDescriptor fd(files.open(probe.c_str(), kFlags, 0644));
  if (fd.get() < 0) {
    error = std::strerror(errno);
    return false;
  }
  fd.close();
  files.unlink(probe.c_str());
  return true;
}

std::filesystem::path setFileAside(FileSystem& files, const std::filesystem::path& file,
                                   std::string& error) {
  for (int n = 1; n < 100000; ++n) {
    std::filesystem::path aside = file;
    aside += ".corrupt-" + std::to_string(n);
    // link() refuses to replace an existing name, so an earlier piece of evidence is never
    // overwritten, even by another process doing the same.
    if (files.link(file.c_str(), aside.c_str()) == 0) {
      if (files.unlink(file.c_str()) != 0) {
        error = describeErrno("cannot remove", file);
        files.unlink(aside.c_str());
        return {};
      }
      return aside;
    }
    if (errno == EEXIST) continue;
    // Hard links unsupported (some file systems) or not allowed for this file (a directory):
    // fall back to rename, checking for a free name first.
    struct stat st;
    if (::lstat(aside.c_str(), &st) == 0) continue;
    if (files.rename(file.c_str(), aside.c_str()) == 0) return aside;
    error = describeErrno("cannot move aside", file);
    return {};
  }
  error = "no free name to move " + file.string() + " aside";
  return {};
}

}  // namespace engine
