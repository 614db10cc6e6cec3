// The program started a second time with a file while a copy runs: it hands the file over,
// tells on standard error why it was not opened, and its exit status says which.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "platform/wx/instance_channel.h"

extern char** environ;

namespace qv::test {
namespace {

using namespace std::chrono_literals;

struct Launch {
  int status;
  std::string errors;
};

class SecondLaunchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The toolkit starts, and takes its options, before the program looks at its file.
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display";
  }

  SecondLaunchTest()
      : runtime(std::filesystem::temp_directory_path() /
                ("qv_launch_" + std::to_string(getpid()) + "_" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name())),
        running(runtime / "qorvath") {
    std::filesystem::create_directories(runtime);
    std::filesystem::permissions(runtime, std::filesystem::perms::owner_all);
    EXPECT_TRUE(running.Listen());
  }
  ~SecondLaunchTest() override { std::filesystem::remove_all(runtime); }

  // The program launched with options and file; the running copy gives it answer.
  Launch LaunchAnswered(const std::string& file, const OpenAnswer& answer,
                        std::vector<std::string> options = {}) {
    int errors[2];
    EXPECT_EQ(pipe2(errors, O_CLOEXEC), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, errors[1], 2);
    const std::string program = QV_PROGRAM;
    std::string runtimeVariable = "XDG_RUNTIME_DIR=" + runtime.string();
    std::string quiet = "ASAN_OPTIONS=detect_leaks=0";  // the toolkit's memory is not looked at
    std::vector<char*> environment;
    for (char** variable = environ; *variable; ++variable) {
      const std::string_view text(*variable);
      if (!text.starts_with("XDG_RUNTIME_DIR=") && !text.starts_with("ASAN_OPTIONS="))
        environment.push_back(*variable);
    }
    environment.push_back(runtimeVariable.data());
    environment.push_back(quiet.data());
    environment.push_back(nullptr);
    std::vector<std::string> words = {program};
    words.insert(words.end(), options.begin(), options.end());
    words.push_back(file);
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    pid_t child = 0;
    EXPECT_EQ(posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(),
                          environment.data()),
              0);
    posix_spawn_file_actions_destroy(&actions);
    close(errors[1]);
    std::vector<InstanceChannel::Request> requests;
    for (int i = 0; i < 1000 && requests.empty(); ++i) {
      requests = running.Poll();
      std::this_thread::sleep_for(10ms);
    }
    EXPECT_EQ(requests.size(), 1u);
    if (!requests.empty()) {
      EXPECT_EQ(requests[0].path, std::filesystem::absolute(file).string());
      running.Answer(requests[0].id, answer);
    }
    Launch launch{};
    waitpid(child, &launch.status, 0);
    char buffer[512];
    for (ssize_t got; (got = read(errors[0], buffer, sizeof buffer)) > 0;)
      launch.errors.append(buffer, std::size_t(got));
    close(errors[0]);
    return launch;
  }

  std::filesystem::path runtime;
  InstanceChannel running;
};

TEST_F(SecondLaunchTest, AnOpenedFileEndsTheLaunchQuietly) {
  const Launch launch = LaunchAnswered("game.vqorvath", {true, {}});
  ASSERT_TRUE(WIFEXITED(launch.status));
  EXPECT_EQ(WEXITSTATUS(launch.status), 0);
  EXPECT_EQ(launch.errors, "");
}

TEST_F(SecondLaunchTest, ARefusedFileIsReportedWithItsReason) {
  const Launch launch = LaunchAnswered("game.vqorvath", {false, "the computer is to move"});
  ASSERT_TRUE(WIFEXITED(launch.status));
  EXPECT_NE(WEXITSTATUS(launch.status), 0);
  EXPECT_EQ(launch.errors, "qorvath: game.vqorvath was not opened: the computer is to move\n");
}

// Seen: "--display :93" handed "/cwd/:93" to the running copy as a file.
TEST_F(SecondLaunchTest, TheToolkitsOptionsAreNoFiles) {
  const Launch launch = LaunchAnswered("game.vqorvath", {true, {}},
                                       {"--display", std::getenv("DISPLAY"), "--name", "qv"});
  ASSERT_TRUE(WIFEXITED(launch.status));
  EXPECT_EQ(WEXITSTATUS(launch.status), 0);
}

}  // namespace
}  // namespace qv::test
