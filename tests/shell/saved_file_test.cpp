#include "shell/core/saved_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qv {
namespace {

std::vector<std::uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

TEST(SavedFile, TheHeaderNamesTheDocumentClass) {
  const std::vector<std::uint8_t> block = {1, 2, 3};
  const auto bytes = SavedFileBytes(block);
  EXPECT_EQ(bytes, Bytes(std::string("\xFF\xFF\x01\x00\x0B\x00" "CQorvathDoc\x01\x02\x03", 20)));
  const auto contents = ReadSavedFile(bytes);
  ASSERT_TRUE(contents);
  EXPECT_EQ(contents->schema, 1);
  EXPECT_EQ(std::vector<std::uint8_t>(contents->block.begin(), contents->block.end()), block);
}

TEST(SavedFile, AnySchemaIsAcceptedForTheVersionableClass) {
  const auto contents = ReadSavedFile(Bytes(std::string("\xFF\xFF\x07\x00\x0B\x00" "CQorvathDoc", 17)));
  ASSERT_TRUE(contents);
  EXPECT_EQ(contents->schema, 7);
  EXPECT_TRUE(contents->block.empty());
}

TEST(SavedFile, OtherHeadersAreRefused) {
  const std::string cases[] = {
      std::string("\xFE\xFF\x01\x00\x0B\x00" "CQorvathDoc", 17),  // not a new-class tag
      std::string("\xFF\xFF\x01\x00\x0B\x00" "cqorvathdoc", 17),  // names match exactly
      std::string("\xFF\xFF\x01\x00\x09\x00" "CDocument", 15),    // another class
      std::string("\xFF\xFF\x01\x00\x0B\x00" "CQorv", 11),        // ends early
      std::string("\xFF\xFF\x01\x00\x40\x00", 6) + std::string(64, 'C'),  // name too long
      std::string("\xFF\xFF\x01", 3),
  };
  for (const std::string& header : cases) EXPECT_FALSE(ReadSavedFile(Bytes(header))) << header;
}

}  // namespace
}  // namespace qv
