// The program's command line, read after the toolkit has taken its own options (--display
// and the like): an optional saved-game file to open, read with the toolkit's parser.
#pragma once

#include <span>
#include <string>

namespace qv {

struct ShellCommand {
  enum Kind { FileNew, FileOpen, Help, Invalid } kind = FileNew;
  std::string file;   // FileOpen: the first name given
  std::string usage;  // Help and Invalid: what to print
};

// arguments without the program's own name. An option the program does not know is Invalid;
// the shell's flags "dde" and "Unregister" are taken and change nothing.
ShellCommand ParseCommandLine(std::span<const std::string> arguments);

}  // namespace qv
