/*
 * Grades a path by its ending alone, without opening the file, and answers with just the two "yes"
 * attempts.
 */
#include "shell/core/doc_template.h"

#include <algorithm>
#include <cctype>

#include "res/ui/strings.h"

namespace qv {

namespace {

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
  // The cast matters because tolower is undefined for negative values other than EOF.
  const auto lower = [](char c) { return std::tolower(static_cast<unsigned char>(c)); };
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [&](char x, char y) { return lower(x) == lower(y); });
}

}  // namespace

CQorvathDocTemplate::Confidence CQorvathDocTemplate::MatchDocType(std::string_view path) {
  const std::string_view extension = DocTemplateString(FilterExtField);
  const auto dot = path.rfind('.');
  // The compared part includes the dot, so the extension must carry one too.
  if (!extension.empty() && dot != std::string_view::npos &&
      EqualIgnoringCase(path.substr(dot), extension))
    return yesAttemptNative;
  return yesAttemptForeign;
}

}  // namespace qv
