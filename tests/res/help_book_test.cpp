// The help book beside the program is whole: every page and picture that its project, contents
// and index name is there, every page is in the contents and the search list, and every link
// and picture inside a page resolves, down to the named place in the page.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace qv {
namespace {

namespace fs = std::filesystem;

const fs::path BookFile = QV_HELP_BOOK;
const fs::path BookDir = BookFile.parent_path();

std::string Read(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::vector<std::string> Captures(const std::string& text, const std::string& pattern) {
  const std::regex expression(pattern, std::regex::icase);
  std::vector<std::string> found;
  for (std::sregex_iterator it(text.begin(), text.end(), expression), end; it != end; ++it)
    found.push_back((*it)[1]);
  return found;
}

// The value of "key=value" in the project's [OPTIONS], and the lines of its [FILES].
struct Project {
  std::map<std::string, std::string> options;
  std::vector<std::string> files;
};

Project ReadProject() {
  Project project;
  std::istringstream in(Read(BookFile));
  std::string section;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    if (line.front() == '[') {
      section = line;
    } else if (section == "[OPTIONS]") {
      const auto equals = line.find('=');
      if (equals != std::string::npos) project.options[line.substr(0, equals)] = line.substr(equals + 1);
    } else if (section == "[FILES]") {
      project.files.push_back(line);
    }
  }
  return project;
}

// A target "page.html#place", relative to the folder it is read from.
struct Target {
  fs::path file;
  std::string place;
};

Target Resolve(const fs::path& folder, const std::string& link) {
  const auto hash = link.find('#');
  const std::string file = link.substr(0, hash);
  const std::string place = hash == std::string::npos ? "" : link.substr(hash + 1);
  return {file.empty() ? fs::path() : (folder / file).lexically_normal(), place};
}

std::set<std::string> PlacesIn(const fs::path& page) {
  const std::vector<std::string> names = Captures(Read(page), R"re(<a\s[^>]*name\s*=\s*"([^"]*)")re");
  return {names.begin(), names.end()};
}

// Empty when the target is there; else what is missing.
std::string Missing(const Target& target) {
  if (!fs::is_regular_file(target.file)) return target.file.string();
  if (!target.place.empty() && !PlacesIn(target.file).contains(target.place))
    return target.file.string() + "#" + target.place;
  return {};
}

std::vector<std::string> SitemapTargets(const std::string& option) {
  const std::string file = ReadProject().options[option];
  EXPECT_FALSE(file.empty()) << "the project names no " << option;
  return Captures(Read(BookDir / file), R"re(<param\s+name\s*=\s*"Local"\s+value\s*=\s*"([^"]*)")re");
}

std::vector<fs::path> Pages() {
  std::vector<fs::path> pages;
  for (const auto& entry : fs::recursive_directory_iterator(BookDir / "qorvath-help"))
    if (entry.path().extension() == ".html") pages.push_back(entry.path().lexically_normal());
  return pages;
}

std::set<fs::path> FilesOf(const std::vector<std::string>& links) {
  std::set<fs::path> files;
  for (const std::string& link : links) files.insert(Resolve(BookDir, link).file);
  return files;
}

TEST(HelpBook, NamesItsContentsIndexAndFirstPage) {
  const Project project = ReadProject();
  for (const char* option : {"Contents file", "Index file", "Default topic"}) {
    const auto value = project.options.find(option);
    ASSERT_NE(value, project.options.end()) << option;
    EXPECT_EQ(Missing(Resolve(BookDir, value->second)), "") << option;
  }
  EXPECT_TRUE(project.options.contains("Title"));
}

TEST(HelpBook, EveryEntryOfTheContentsAndTheIndexIsThere) {
  for (const char* option : {"Contents file", "Index file"}) {
    const std::vector<std::string> targets = SitemapTargets(option);
    EXPECT_FALSE(targets.empty()) << option;
    for (const std::string& link : targets)
      EXPECT_EQ(Missing(Resolve(BookDir, link)), "") << option << ": " << link;
  }
}

TEST(HelpBook, EveryPageIsInTheContentsAndInTheSearchList) {
  const std::set<fs::path> contents = FilesOf(SitemapTargets("Contents file"));
  const std::set<fs::path> searched = FilesOf(ReadProject().files);
  for (const fs::path& page : Pages()) {
    EXPECT_TRUE(contents.contains(page)) << page << " is not in the contents";
    EXPECT_TRUE(searched.contains(page)) << page << " is not in the project's [FILES]";
  }
  for (const fs::path& file : searched) EXPECT_TRUE(fs::is_regular_file(file)) << file;
}

TEST(HelpBook, EveryLinkAndPictureInsideAPageResolves) {
  const std::vector<fs::path> pages = Pages();
  ASSERT_FALSE(pages.empty());
  for (const fs::path& page : pages) {
    const std::string text = Read(page);
    EXPECT_NE(text.find("<title>"), std::string::npos) << page << " has no title";
    for (const std::string& link : Captures(text, R"re(\b(?:href|src)\s*=\s*"([^"]*)")re")) {
      EXPECT_EQ(link.find(':'), std::string::npos) << page << " leads out of the book: " << link;
      Target target = Resolve(page.parent_path(), link);
      if (target.file.empty()) target.file = page;  // "#place" names a place in this page
      EXPECT_EQ(Missing(target), "") << page << ": " << link;
    }
  }
}

TEST(HelpBook, EveryPictureIsShownSomewhere) {
  std::set<fs::path> shown;
  for (const fs::path& page : Pages()) {
    for (const std::string& source : Captures(Read(page), R"re(\bsrc\s*=\s*"([^"]*)")re"))
      shown.insert(Resolve(page.parent_path(), source).file);
  }
  for (const auto& entry : fs::recursive_directory_iterator(BookDir / "qorvath-help")) {
    if (entry.path().extension() != ".png") continue;
    EXPECT_TRUE(shown.contains(entry.path().lexically_normal())) << entry.path();
  }
}

}  // namespace
}  // namespace qv
