/*
 * Prepares paths, which may hold arbitrary bytes, for two uses. For messages, a path is split into
 * characters, with bad bytes replaced, and shortened in the middle; this cannot be undone. For
 * storage, StoredPathText escapes what plain text cannot carry and PathFromStoredText restores the
 * same bytes, so the two must agree on the marker and the escape form. SequenceLength is the one
 * judge of valid UTF-8 for both uses.
 */
#include "shell/core/path_text.h"

#include <cstdint>
#include <cstdio>
#include <vector>

namespace qv {

namespace {

constexpr std::string_view StoredMarker = "file:";
constexpr std::string_view Replacement = "\xEF\xBF\xBD";
constexpr std::string_view Ellipsis = "...";
// Of a long path: the characters kept of its start, and the longest file name kept whole.
constexpr std::size_t KeptStartCharacters = 30;
// The 3 is the length of the ellipsis, so start, ellipsis and the longest whole name add up to the
// message limit exactly.
constexpr std::size_t MaxNameCharacters = MaxMessagePathCharacters - KeptStartCharacters - 3;

// The length of the UTF-8 sequence at the start of text, 0 when it is none.
std::size_t SequenceLength(std::string_view text) {
  const auto byte = [&](std::size_t i) { return std::uint8_t(text[i]); };
  // Reads the first byte unchecked, so text must not be empty; the callers loop only while it is
  // not.
  const std::uint8_t lead = byte(0);
  if (lead < 0x80) return 1;
  std::size_t length = 0;
  std::uint32_t low = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, low = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, low = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, low = 0x10000;
  } else {
    return 0;
  }
  if (text.size() < length) return 0;
  // The shift leaves the lead byte's payload bits: five, four or three for lengths 2, 3 and 4. E2
  // 82 AC starts with 2 and becomes 0x20AC.
  std::uint32_t code = lead & (0x7F >> length);
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return 0;
    code = code << 6 | (byte(i) & 0x3F);
  }
  // Refuses codes written longer than needed, those beyond Unicode's range and the surrogates,
  // which the lead byte alone does not rule out.
  if (code < low || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
  return length;
}

// The characters of valid UTF-8 text, each as its bytes; a byte of no character as U+FFFD.
std::vector<std::string_view> Characters(std::string_view text) {
  std::vector<std::string_view> characters;
  while (!text.empty()) {
    const std::size_t length = SequenceLength(text);
    characters.push_back(length ? text.substr(0, length) : Replacement);
    // A bad byte is skipped alone, so a valid character right after it is still found.
    text.remove_prefix(length ? length : 1);
  }
  return characters;
}

std::string Joined(const std::vector<std::string_view>& characters, std::size_t from,
                   std::size_t to) {
  std::string text;
  for (std::size_t i = from; i < to; ++i) text.append(characters[i]);
  return text;
}

// The first and last characters with "..." between, count characters in all.
std::string Elided(const std::vector<std::string_view>& characters, std::size_t count) {
  if (characters.size() <= count) return Joined(characters, 0, characters.size());
  // An odd remainder goes to the end: a count of 10 keeps 3 characters, the dots and 4 more.
  const std::size_t start = (count - Ellipsis.size()) / 2;
  const std::size_t end = count - Ellipsis.size() - start;
  return Joined(characters, 0, start) + std::string(Ellipsis) +
         Joined(characters, characters.size() - end, characters.size());
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

bool IsValidUtf8(std::string_view text) {
  while (!text.empty()) {
    const std::size_t length = SequenceLength(text);
    if (length == 0) return false;
    text.remove_prefix(length);
  }
  return true;
}

std::string PathForMessage(std::string_view path) {
  const std::vector<std::string_view> characters = Characters(path);
  if (characters.size() <= MaxMessagePathCharacters) return Joined(characters, 0, characters.size());
  const std::size_t slash = path.rfind('/');
  // The name keeps its leading slash, which therefore counts towards its length.
  const auto name = Characters(slash == std::string_view::npos ? path : path.substr(slash));
  if (name.size() > MaxNameCharacters)
    return Joined(characters, 0, KeptStartCharacters) + std::string(Ellipsis) +
           Elided(name, MaxNameCharacters);
  // The name is short enough here that at least KeptStartCharacters remain for the start, so the
  // subtraction cannot wrap.
  return Joined(characters, 0, MaxMessagePathCharacters - Ellipsis.size() - name.size()) +
         std::string(Ellipsis) + Joined(name, 0, name.size());
}

std::string StoredPathText(std::string_view path) {
  // A valid path that itself begins with the marker is escaped too; stored plainly, it would lose
  // those characters when read back.
  if (IsValidUtf8(path) && !path.starts_with(StoredMarker)) return std::string(path);
  std::string text(StoredMarker);
  for (char c : path) {
    const auto byte = std::uint8_t(c);
    // Percent is escaped so that each one in the stored form starts an escape: "file:a%b" becomes
    // "file:file:a%25b".
    if (byte < 0x20 || byte >= 0x7F || c == '%') {
      // Room for the percent sign, two digits and the terminating null.
      char escaped[4];
      std::snprintf(escaped, sizeof escaped, "%%%02X", byte);
      text += escaped;
    } else {
      text += c;
    }
  }
  return text;
}

std::string PathFromStoredText(std::string_view text) {
  if (!text.starts_with(StoredMarker)) return std::string(text);
  text.remove_prefix(StoredMarker.size());
  std::string path;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      path += text[i];
      continue;
    }
    // Both digits must exist before they are read; the second is looked at only when the first is
    // valid.
    const int high = i + 2 < text.size() ? HexDigit(text[i + 1]) : -1;
    const int low = high >= 0 ? HexDigit(text[i + 2]) : -1;
    // One malformed escape returns the whole text unchanged, marker included, so "file:100%" stays
    // as it is. Lowercase digits count as malformed, since the writer uses uppercase.
    if (low < 0) return std::string(StoredMarker) + std::string(text);  // not our form
    path += char(high * 16 + low);
    i += 2;
  }
  return path;
}

}  // namespace qv
