/*
 * Puts a header before a game block and takes it off again. The header is three little-endian
 * 16-bit values followed by the name without a terminator, so with the 11-character class name the
 * block starts at offset 17.
 */
#include "shell/core/saved_file.h"

#include "platform/bytes/little_endian.h"

namespace qv {

namespace {

constexpr std::uint16_t NewClassTag = 0xFFFF;
constexpr std::size_t MaxClassNameLength = 64;

}  // namespace

std::vector<std::uint8_t> SavedFileBytes(std::span<const std::uint8_t> block) {
  std::vector<std::uint8_t> bytes;
  bytes.reserve(6 + DocumentClassName.size() + block.size());
  AppendLe16(NewClassTag, bytes);
  AppendLe16(DocumentSchema, bytes);
  AppendLe16(std::uint16_t(DocumentClassName.size()), bytes);
  bytes.insert(bytes.end(), DocumentClassName.begin(), DocumentClassName.end());
  bytes.insert(bytes.end(), block.begin(), block.end());
  return bytes;
}

std::optional<SavedFileContents> ReadSavedFile(std::span<const std::uint8_t> bytes) {
  if (bytes.size() < 6 || ReadLe16(&bytes[0]) != NewClassTag) return std::nullopt;
  const std::uint16_t schema = ReadLe16(&bytes[2]);
  const std::size_t nameLength = ReadLe16(&bytes[4]);
  // The length is held against the bytes present before the name is viewed, so a truncated file
  // gives none instead of a read past the end.
  if (nameLength >= MaxClassNameLength || bytes.size() < 6 + nameLength) return std::nullopt;
  const std::string_view name(reinterpret_cast<const char*>(bytes.data() + 6), nameLength);
  if (name != DocumentClassName) return std::nullopt;
  // The block is a view into the caller's bytes, which must outlive the result.
  return SavedFileContents{schema, bytes.subspan(6 + nameLength)};
}

}  // namespace qv
