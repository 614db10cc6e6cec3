#include "shell/core/window_placement.h"

#include <gtest/gtest.h>

#include <limits>

#include "platform/config/memory_settings.h"

namespace qv {
namespace {

constexpr ScreenExtent Screen1280{1280, 1024};
constexpr const char* Section = "IDS_REG_WINDOW_SETTINGS";

class WindowPlacementTest : public ::testing::Test {
 protected:
  void Store(int flags, int show, int top, int left, int bottom, int right) {
    profile.WriteInt(Section, "IDS_REG_FLAGS", flags);
    profile.WriteInt(Section, "IDS_REG_SHOW", show);
    profile.WriteInt(Section, "IDS_REG_TOP", top);
    profile.WriteInt(Section, "IDS_REG_LEFT", left);
    profile.WriteInt(Section, "IDS_REG_BOTTOM", bottom);
    profile.WriteInt(Section, "IDS_REG_RIGHT", right);
  }
  MemorySettings profile;
};

TEST_F(WindowPlacementTest, FirstStartPlacesTheLargeWindowAtTheOrigin) {
  const auto placement = ReadWindowPlacement(profile, Screen1280);
  ASSERT_TRUE(placement);
  EXPECT_EQ(placement->normal, (WindowRect{0, 0, 1024, 768}));
  EXPECT_EQ(placement->showCommand, ShowNormal);
  const RestoredWindow wide = FitRestoredWindow(placement->normal, 1280);
  EXPECT_EQ(wide.mode, LargeScreen);
  EXPECT_FALSE(wide.resized);
  const RestoredWindow narrow = FitRestoredWindow(placement->normal, 800);
  EXPECT_EQ(narrow.mode, MediumScreen);
  EXPECT_TRUE(narrow.resized);
  EXPECT_EQ(narrow.rect, (WindowRect{0, 0, 800, 600}));
}

TEST_F(WindowPlacementTest, SavedPlacementComesBackAsWritten) {
  const WindowPlacement saved{0, ShowNormal, {30, 40, 830, 640}};
  WriteWindowPlacement(profile, saved);
  EXPECT_EQ(profile.GetInt(Section, "IDS_REG_TOP", 0), 40);
  EXPECT_EQ(profile.GetInt(Section, "IDS_REG_LEFT", 0), 30);
  EXPECT_EQ(ReadWindowPlacement(profile, Screen1280), saved);
  EXPECT_EQ(FitRestoredWindow(saved.normal, 1280).mode, MediumScreen);
}

TEST_F(WindowPlacementTest, MinusOneMeansNoPlacement) {
  for (const char* name : {"IDS_REG_FLAGS", "IDS_REG_SHOW", "IDS_REG_BOTTOM", "IDS_REG_RIGHT"}) {
    MemorySettings store;
    store.WriteInt(Section, name, -1);
    EXPECT_FALSE(ReadWindowPlacement(store, Screen1280)) << name;
  }
}

TEST_F(WindowPlacementTest, AMinimisedWindowRestoresAsNormal) {
  Store(0, ShowMinimized, 10, 10, 490, 650);
  EXPECT_EQ(ReadWindowPlacement(profile, Screen1280)->showCommand, ShowNormal);
}

// A window below or right of the screen, or above its top, could not be reached by the user.
TEST_F(WindowPlacementTest, AWindowOffTheScreenIsBroughtBack) {
  Store(0, ShowNormal, 1100, 1400, 1700, 2200);  // below and right of the screen
  EXPECT_EQ(ReadWindowPlacement(profile, Screen1280)->normal, (WindowRect{480, 424, 1280, 1024}));
  Store(0, ShowNormal, -700, -900, -100, -100);  // wholly above and left: the far edges are 0
  EXPECT_EQ(ReadWindowPlacement(profile, Screen1280)->normal, (WindowRect{0, 0, 900, 700}));
  Store(0, ShowNormal, -50, 100, 550, 900);  // title bar above the screen
  EXPECT_EQ(ReadWindowPlacement(profile, Screen1280)->normal, (WindowRect{100, 0, 900, 600}));
}

// Coordinates at the ends of the 32-bit range: the window ends up at the origin in the largest
// size the screen holds, without the arithmetic overflowing on the way.
TEST_F(WindowPlacementTest, PlacementsAtTheEndsOfTheRangeComeBackOnTheScreen) {
  constexpr int Min = std::numeric_limits<int>::min(), Max = std::numeric_limits<int>::max();
  const struct {
    int top, left, bottom, right;
  } cases[] = {{Min, Min, 768, 1024}, {0, Min, 768, Max}, {Min, 0, Max, 1024}, {0, 0, Max, Max},
               {Max, Max, Max, Max}, {Min, Min, Min + 1, Min + 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.top << " " << c.left << " " << c.bottom << " " << c.right);
    Store(0, ShowNormal, c.top, c.left, c.bottom, c.right);
    const auto placement = ReadWindowPlacement(profile, Screen1280);
    ASSERT_TRUE(placement);
    const RestoredWindow restored = FitRestoredWindow(placement->normal, 1280);
    EXPECT_GE(restored.rect.left, 0);
    EXPECT_GE(restored.rect.top, 0);
    EXPECT_LE(restored.rect.Width(), 1280);
    EXPECT_GT(restored.rect.Width(), 0);
  }
}

TEST_F(WindowPlacementTest, AnEmptyWindowTakesTheFirstStartSize) {
  Store(0, ShowNormal, 100, 100, 100, 100);
  EXPECT_EQ(ReadWindowPlacement(profile, Screen1280)->normal, (WindowRect{0, 0, 1024, 768}));
}

TEST_F(WindowPlacementTest, AWindowPartlyOnTheScreenStaysWhereItWas) {
  Store(0, ShowNormal, 600, 900, 1200, 1700);
  EXPECT_EQ(ReadWindowPlacement(profile, Screen1280)->normal, (WindowRect{900, 600, 1700, 1200}));
}

}  // namespace
}  // namespace qv
