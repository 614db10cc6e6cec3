#include "shell/core/file_replace.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace qv {

namespace {

constexpr int MaxNameAttempts = 100;
// The chain of links a target may pass through, as the system allows.
constexpr int MaxLinkHops = 40;
// ".<pid, 10 digits>-<attempt, 3 digits>.tmp": one length, so the file name before it can be
// cut to keep the whole within the file system's limit.
constexpr std::size_t TemporarySuffixLength = 19;

std::string TemporarySuffix(long pid, int attempt) {
  // Room for any numbers; a pid and an attempt of ours fill TemporarySuffixLength exactly.
  char suffix[48];
  std::snprintf(suffix, sizeof suffix, ".%010ld-%03d.tmp", pid, attempt);
  return suffix;
}

// The target's file name, cut so that it and the suffix make a name the folder takes.
std::string TemporaryStem(const std::filesystem::path& target) {
  const std::string name = target.filename().string();
  return name.substr(0, std::min(name.size(), std::size_t(NAME_MAX) - TemporarySuffixLength));
}

// The pid of a temporary of ours for this stem, none for any other name.
std::optional<long> TemporaryOwner(const std::string& name, const std::string& stem) {
  if (name.size() != stem.size() + TemporarySuffixLength || !name.starts_with(stem))
    return std::nullopt;
  long pid = 0;
  int attempt = 0;
  char end = 0;
  if (std::sscanf(name.c_str() + stem.size(), ".%10ld-%3d.tm%c", &pid, &attempt, &end) != 3 ||
      end != 'p' || TemporarySuffix(pid, attempt) != name.substr(stem.size()))
    return std::nullopt;
  return pid;
}

// A save that was killed leaves its temporary behind; the next save beside it removes those
// whose process is gone (a running one may be another copy saving at this moment).
void RemoveStaleTemporaries(const std::filesystem::path& target) {
  const std::string stem = TemporaryStem(target);
  std::error_code error;
  const std::filesystem::path folder = target.parent_path().empty() ? "." : target.parent_path();
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    const auto owner = TemporaryOwner(entry.path().filename().string(), stem);
    if (owner && *owner != getpid() && kill(pid_t(*owner), 0) != 0 && errno == ESRCH)
      std::filesystem::remove(entry.path(), error);
  }
}

std::string TemporaryName(const std::filesystem::path& target, int attempt) {
  return (target.parent_path() / (TemporaryStem(target) + TemporarySuffix(getpid(), attempt)))
      .string();
}

// A new file of a name nobody uses, beside the target; -1 when none can be made.
int CreateSibling(const std::filesystem::path& target, std::string& name) {
  for (int attempt = 0; attempt < MaxNameAttempts; ++attempt) {
    name = TemporaryName(target, attempt);
    const int fd = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

// Gives the nameless file a name beside the target; false when the system cannot.
bool LinkNameless(int fd, const std::filesystem::path& target, std::string& name) {
  const std::string self = "/proc/self/fd/" + std::to_string(fd);
  for (int attempt = 0; attempt < MaxNameAttempts; ++attempt) {
    name = TemporaryName(target, attempt);
    if (linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0)
      return true;
    if (errno != EEXIST) return false;
  }
  return false;
}

bool WriteAll(int fd, std::span<const std::uint8_t> bytes) {
  while (!bytes.empty()) {
    const ssize_t written = write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    bytes = bytes.subspan(std::size_t(written));
  }
  return true;
}

// The bytes on the disk, with the permissions of the file they replace.
bool WriteContents(int fd, const std::filesystem::path& target,
                   std::span<const std::uint8_t> bytes) {
  struct stat existing {};
  bool done = WriteAll(fd, bytes);
  if (done && stat(target.c_str(), &existing) == 0)
    done = fchmod(fd, existing.st_mode & 07777) == 0;
  return done && fsync(fd) == 0;
}

// The file a chain of symbolic links leads to, whether it exists or not, so that saving
// through a link keeps it.
std::filesystem::path RealTarget(std::filesystem::path target) {
  for (int hop = 0; hop < MaxLinkHops; ++hop) {
    std::error_code error;
    if (!std::filesystem::is_symlink(target, error)) return target;
    const std::filesystem::path next = std::filesystem::read_symlink(target, error);
    if (error) return target;
    target = next.is_absolute() ? next : target.parent_path() / next;
  }
  return target;
}

// Written as a file with no name, which a kill leaves nowhere; named only to take the
// target's place. False, with nothing made, where the file system has no nameless files.
std::optional<bool> ReplaceThroughNamelessFile(const std::filesystem::path& real,
                                               std::span<const std::uint8_t> bytes) {
  const std::filesystem::path folder = real.parent_path().empty() ? "." : real.parent_path();
  const int fd = open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
  if (fd < 0) return std::nullopt;
  std::string named;
  const bool written = WriteContents(fd, real, bytes);
  const bool linked = written && LinkNameless(fd, real, named);
  close(fd);
  if (written && !linked) return std::nullopt;  // no /proc: the named way still can
  const bool done = written && std::rename(named.c_str(), real.c_str()) == 0;
  if (linked && !done) unlink(named.c_str());
  return done;
}

bool ReplaceThroughNamedFile(const std::filesystem::path& real,
                             std::span<const std::uint8_t> bytes) {
  std::string partial;
  const int fd = CreateSibling(real, partial);
  if (fd < 0) return false;
  bool done = WriteContents(fd, real, bytes);
  done = close(fd) == 0 && done;
  done = done && std::rename(partial.c_str(), real.c_str()) == 0;
  if (!done) unlink(partial.c_str());
  return done;
}

}  // namespace

bool ReplaceFileContents(const std::filesystem::path& target, std::span<const std::uint8_t> bytes) {
  const std::filesystem::path real = RealTarget(target);
  RemoveStaleTemporaries(real);
  if (const auto done = ReplaceThroughNamelessFile(real, bytes)) return *done;
  return ReplaceThroughNamedFile(real, bytes);
}

}  // namespace qv
