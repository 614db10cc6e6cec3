/*
 * Turns the program's arguments into one ShellCommand by running them through the toolkit's
 * parser. The words are rebuilt as a wide argv, parsed without any output, and the parser's result
 * picks help, an error or a file to open. Both help and errors carry the usage text back to the
 * caller, who does the printing.
 */
#include "shell/windows/command_line.h"

#include <vector>

#include <wx/cmdline.h>

namespace qv {

ShellCommand ParseCommandLine(std::span<const std::string> arguments) {
  static const wxCmdLineEntryDesc entries[] = {
      {wxCMD_LINE_SWITCH, "h", "help", "show this help", wxCMD_LINE_VAL_NONE,
       wxCMD_LINE_OPTION_HELP},
      {wxCMD_LINE_SWITCH, "dde", nullptr, "taken for the shell's sake; does nothing",
       wxCMD_LINE_VAL_NONE, wxCMD_LINE_HIDDEN},
      {wxCMD_LINE_SWITCH, "Unregister", nullptr, "taken for the shell's sake; does nothing",
       wxCMD_LINE_VAL_NONE, wxCMD_LINE_HIDDEN},
      {wxCMD_LINE_PARAM, nullptr, nullptr, "saved game", wxCMD_LINE_VAL_STRING,
       wxCMD_LINE_PARAM_OPTIONAL | wxCMD_LINE_PARAM_MULTIPLE},
      {wxCMD_LINE_NONE, nullptr, nullptr, nullptr, wxCMD_LINE_VAL_NONE, 0},
  };
  // Names are bytes: any that are no UTF-8 pass through the parser and come back as they were.
  static const wxMBConvUTF8 lossless(wxMBConvUTF8::MAP_INVALID_UTF8_TO_PUA);
  // The parser skips the first word as the program's name, so one is put in front.
  std::vector<wxString> words{"qorvath"};
  for (const std::string& argument : arguments) words.emplace_back(argument.c_str(), lossless);
  std::vector<wxChar*> argv;
  // These pointers reach into the strings of words, so words must not grow or change from here on.
  for (wxString& word : words) argv.push_back(const_cast<wxChar*>(word.wc_str()));
  argv.push_back(nullptr);

  wxCmdLineParser parser(entries, int(words.size()), argv.data());
  // Only a dash starts an option, so a path such as /home/a.sav stays a file name on every
  // platform.
  parser.SetSwitchChars("-");
  ShellCommand command;
  // With false the parser shows no usage itself; it returns 0 for success, -1 for help and a
  // positive count for errors.
  switch (parser.Parse(false)) {
    case 0:
      break;
    case -1:
      command.kind = ShellCommand::Help;
      command.usage = parser.GetUsageString().utf8_string();
      return command;
    default:
      command.kind = ShellCommand::Invalid;
      command.usage = parser.GetUsageString().utf8_string();
      return command;
  }
  for (std::size_t i = 0; i < parser.GetParamCount(); ++i) {
    command.file = parser.GetParam(i).mb_str(lossless).data();
    // Empty names are passed over: for "" and then "a.sav" the second is opened, and with nothing
    // but empty names the kind stays FileNew.
    if (command.file.empty()) continue;
    command.kind = ShellCommand::FileOpen;
    break;
  }
  return command;
}

}  // namespace qv
