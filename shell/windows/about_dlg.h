// The about box: the program's icon, its name and version read from its own executable, the
// maker's notice, and a button that opens the maker's web address.
#pragma once

#include <functional>
#include <string_view>

#include <wx/dialog.h>

namespace qv {

class CAboutDlg final : public wxDialog {
 public:
  // How the web button opens an address: the user's browser, or what a test puts in its place.
  using WebOpener = std::function<void(std::string_view address)>;
  static void SetWebOpener(WebOpener opener);

  bool Create();
  void OnWebLink();

 private:
  void OnInitDialog();
};

}  // namespace qv
