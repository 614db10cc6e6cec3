#include "platform/files/regular_file.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <utility>

namespace qv {

namespace {

struct Descriptor {
  int fd;
  ~Descriptor() {
    if (fd >= 0) close(fd);
  }
};

}  // namespace

RegularFileDescriptor OpenRegularFile(const char* path) {
  RegularFileDescriptor result;
  struct stat info {};
  if (stat(path, &info) != 0) return result;
  if (!S_ISREG(info.st_mode)) {
    result.status = RegularFileDescriptor::NotRegularFile;
    return result;
  }
  // Swapped for a fifo between the two looks, the file still opens at once.
  Descriptor file{open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC)};
  if (file.fd < 0) return result;
  if (fstat(file.fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    result.status = RegularFileDescriptor::NotRegularFile;
    return result;
  }
  result.status = RegularFileDescriptor::Opened;
  result.fd = std::exchange(file.fd, -1);
  return result;
}

RegularFileBytes ReadRegularFile(const char* path, std::size_t limit) {
  RegularFileBytes result;
  const RegularFileDescriptor opened = OpenRegularFile(path);
  if (opened.status == RegularFileDescriptor::NotRegularFile)
    result.status = RegularFileBytes::NotRegularFile;
  if (opened.status != RegularFileDescriptor::Opened) return result;
  const Descriptor file{opened.fd};
  // Files of /proc tell no size: read until the end, one byte past the limit at most.
  result.bytes.resize(limit + 1);
  std::size_t got = 0;
  while (got < result.bytes.size()) {
    const ssize_t n = read(file.fd, result.bytes.data() + got, result.bytes.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      result.bytes.clear();
      result.status = RegularFileBytes::ReadFailed;
      return result;
    }
    if (n == 0) break;
    got += std::size_t(n);
  }
  result.whole = got <= limit;
  result.bytes.resize(std::min(got, limit));
  result.status = RegularFileBytes::Read;
  return result;
}

}  // namespace qv
