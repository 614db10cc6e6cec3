// A built-in bitmap resource as a toolkit bitmap.
#pragma once

#include <wx/bitmap.h>
#include <wx/iconbndl.h>

namespace qv {

// Invalid (IsOk false) when there is no such bitmap or its bytes cannot be read.
wxBitmap LoadResourceBitmap(unsigned id);

// The program's icon in its sizes, for the windows' title bars.
wxIconBundle ProgramIcons();

}  // namespace qv
