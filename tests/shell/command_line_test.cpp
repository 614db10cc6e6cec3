#include "shell/command_line.h"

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

// Seen: "--display :93" handed ":93" to the running copy as a file.
TEST(CommandLine, TheToolkitsOptionsAreNoFiles) {
  std::vector<std::string> words = {"qorvath", "--display", ":93", "--name", "qv",
                                    "game.vqorvath"};
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  int argc = int(words.size());
  char** args = argv.data();
  TakeToolkitOptions(argc, args);
  const std::vector<std::string> rest(args + 1, args + argc);
  EXPECT_EQ(rest, std::vector<std::string>{"game.vqorvath"});
  const ShellCommand command = ParseCommandLine(rest);
  EXPECT_EQ(command.kind, ShellCommand::FileOpen);
  EXPECT_EQ(command.file, "game.vqorvath");
}

}  // namespace
}  // namespace qv::test
