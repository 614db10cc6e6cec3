// The program's one document template: how sure it is that a file is one of its saved games.
// With a single template every file is tried, and a file already open is read again.
#pragma once

#include <string_view>

namespace qv {

class CQorvathDocTemplate {
 public:
  enum Confidence : int {
    noAttempt = 0,
    maybeAttemptForeign = 1,
    maybeAttemptNative = 2,
    yesAttemptForeign = 3,
    yesAttemptNative = 4,
    yesAlreadyOpen = 5,
  };

  // Native when the path ends in the saved-game extension, in any case; foreign otherwise.
  static Confidence MatchDocType(std::string_view path);
};

}  // namespace qv
