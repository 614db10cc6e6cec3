// Opening an input file that someone else may have named: only a regular file is opened or
// read, and nothing about the name (a fifo, a device, a file whose reads fail) can block or
// end the program.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace qv {

struct RegularFileBytes {
  enum Status { Read, CannotOpen, NotRegularFile, ReadFailed } status = CannotOpen;
  std::vector<std::uint8_t> bytes;  // at most the limit asked for
  bool whole = false;               // the file ended within the limit
};

struct RegularFileDescriptor {
  enum Status { Opened, CannotOpen, NotRegularFile } status = CannotOpen;
  int fd = -1;  // open for reading when Opened; the caller closes it
};

// The kind of file is checked before it is opened, and again on what was opened, which is
// opened without waiting for a writer.
RegularFileDescriptor OpenRegularFile(const char* path);

// Opens as OpenRegularFile does, then reads until the file ends or limit bytes are in.
RegularFileBytes ReadRegularFile(const char* path, std::size_t limit);

}  // namespace qv
