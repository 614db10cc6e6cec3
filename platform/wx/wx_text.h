// The program keeps its texts in UTF-8; the toolkit's strings are told so at every crossing.
#pragma once

#include <string_view>

#include <wx/string.h>

namespace qv {

inline wxString ToWx(std::string_view text) {
  return wxString::FromUTF8(text.data(), text.size());
}

}  // namespace qv
