#include "platform/config/config_file.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "board/game/game_board.h"
#include "platform/config/profile_settings.h"

namespace qv {
namespace {

// Points XDG_CONFIG_HOME at a fresh folder for the test's lifetime.
class ConfigFileTest : public ::testing::Test {
 protected:
  ConfigFileTest() {
    char pattern[] = "/tmp/qv-config-XXXXXX";
    m_folder = mkdtemp(pattern);
    const char* old = std::getenv("XDG_CONFIG_HOME");
    if (old) m_oldConfigHome = old;
    setenv("XDG_CONFIG_HOME", (m_folder / "config").c_str(), 1);
  }
  ~ConfigFileTest() override {
    if (m_oldConfigHome.empty())
      unsetenv("XDG_CONFIG_HOME");
    else
      setenv("XDG_CONFIG_HOME", m_oldConfigHome.c_str(), 1);
    std::filesystem::remove_all(m_folder);
  }

  static std::string FileText() {
    std::ifstream in(SettingsFilePath());
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  std::filesystem::path m_folder;
  std::string m_oldConfigHome;
};

TEST_F(ConfigFileTest, FileIsNamedAfterTheCompanyUnderTheConfigHome) {
  EXPECT_EQ(SettingsFilePath(), m_folder / "config" / "Corvane Software");
}

TEST_F(ConfigFileTest, ValuesSurviveReopeningWithSectionAndNameAsGiven) {
  {
    ConfigFile file;
    file.WriteInt("Velmora1/Sound Settings ", "Effect volume", -12);
    file.WriteInt("Velmora1/Qorvath/Settings", "First player", 2);
    file.WriteString("Velmora1/Qorvath/Recent File List", "File1", "/home/a b/game.vqorvath");
  }
  ConfigFile file;
  EXPECT_EQ(file.GetInt("Velmora1/Sound Settings ", "Effect volume", 0), -12);
  EXPECT_EQ(file.GetInt("Velmora1/Sound Settings", "Effect volume", 99), 99);
  EXPECT_EQ(file.GetInt("Velmora1/Qorvath/Settings", "First player", 0), 2);
  EXPECT_EQ(file.GetString("Velmora1/Qorvath/Recent File List", "File1", ""),
            "/home/a b/game.vqorvath");
  EXPECT_EQ(file.GetInt("Velmora1/Qorvath/Settings", "Level", 7), 7);
}

TEST_F(ConfigFileTest, AValueThatIsNoThirtyTwoBitNumberReadsAsAbsent) {
  std::filesystem::create_directories(SettingsFilePath().parent_path());
  std::ofstream(SettingsFilePath()) << "[Velmora1/Qorvath/Settings]\nLevel=high\n"
                                       "Animation steps=99999999999\nPiece set=-3\n";
  ConfigFile file;
  EXPECT_EQ(file.GetInt("Velmora1/Qorvath/Settings", "Level", 4), 4);
  EXPECT_EQ(file.GetInt("Velmora1/Qorvath/Settings", "Animation steps", 30), 30);
  EXPECT_EQ(file.GetInt("Velmora1/Qorvath/Settings", "Piece set", 1), -3);
}

TEST_F(ConfigFileTest, GameSettingsLiveInTheProfilesSettingsGroup) {
  {
    ConfigFile file;
    ProfileSettings profile(file, "Velmora1/Qorvath");
    CGameBoard board(profile);
    board.m_nLevel = 2;
  }
  const std::string text = FileText();
  EXPECT_NE(text.find("[Velmora1/Qorvath/Settings]"), std::string::npos) << text;
  ConfigFile file;
  ProfileSettings profile(file, "Velmora1/Qorvath");
  CGameBoard board(profile);
  EXPECT_EQ(board.m_nLevel, 2);
}

}  // namespace
}  // namespace qv
