// The saved-game file as a whole: the archive header naming the document class, then the game
// block that the game controller writes and reads.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace qv {

constexpr std::string_view DocumentClassName = "CQorvathDoc";
constexpr std::uint16_t DocumentSchema = 1;

// The header (new-class tag 0xFFFF, schema 1, the name's length and the name) before block.
std::vector<std::uint8_t> SavedFileBytes(std::span<const std::uint8_t> block);

struct SavedFileContents {
  std::uint16_t schema;
  std::span<const std::uint8_t> block;  // what follows the header
};

// The header checked: the new-class tag, a name shorter than 64 characters that is exactly the
// document's class; any schema is accepted. None when the header is not that.
std::optional<SavedFileContents> ReadSavedFile(std::span<const std::uint8_t> bytes);

}  // namespace qv
