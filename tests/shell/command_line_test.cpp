#include "shell/windows/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qv::test {
namespace {

ShellCommand Parse(std::vector<std::string> arguments) { return ParseCommandLine(arguments); }

TEST(CommandLine, AFileNameAsksToOpenIt) {
  EXPECT_EQ(Parse({}).kind, ShellCommand::FileNew);
  EXPECT_EQ(Parse({"-dde"}).kind, ShellCommand::FileNew);
  const ShellCommand open = Parse({"game.vqorvath", "other"});
  EXPECT_EQ(open.kind, ShellCommand::FileOpen);
  EXPECT_EQ(open.file, "game.vqorvath");
  EXPECT_EQ(Parse({"--", "-odd name"}).file, "-odd name");
  EXPECT_EQ(Parse({"/abs/päth.vqorvath"}).file, "/abs/päth.vqorvath");
  EXPECT_EQ(Parse({"/abs/\xff\xfe.vqorvath"}).file, "/abs/\xff\xfe.vqorvath");
}

TEST(CommandLine, UnknownOptionsAreRefusedWithTheUsage) {
  const ShellCommand invalid = Parse({"--frobnicate", "game.vqorvath"});
  EXPECT_EQ(invalid.kind, ShellCommand::Invalid);
  EXPECT_NE(invalid.usage.find("Usage"), std::string::npos);
  EXPECT_EQ(Parse({"--help"}).kind, ShellCommand::Help);
}

}  // namespace
}  // namespace qv::test
