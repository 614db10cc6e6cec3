#include "platform/wx/instance_channel.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>

namespace qv {
namespace {

using namespace std::chrono_literals;
using Clock = InstanceChannel::Clock;

class InstanceChannelTest : public ::testing::Test {
 protected:
  InstanceChannelTest() {
    base = std::filesystem::temp_directory_path() /
           ("qv_channel_" + std::to_string(getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(base);
    std::filesystem::create_directories(base);
    directory = base / "qorvath";
  }
  ~InstanceChannelTest() override {
    for (int fd : raw) close(fd);
    std::filesystem::remove_all(base);
  }

  // A connection of a sender that does not follow the rules; it stays open until the end.
  int Connect() {
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string path = (directory / "open").string();
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    EXPECT_EQ(connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    raw.push_back(fd);
    return fd;
  }

  // Sends raw bytes and closes the sending side, as a second launch would.
  int SendRaw(const std::string& bytes) {
    const int fd = Connect();
    EXPECT_EQ(send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL), ssize_t(bytes.size()));
    shutdown(fd, SHUT_WR);
    return fd;
  }

  // What the running copy answered on a raw connection, without waiting.
  static std::string AnswerOn(int fd) {
    char buffer[512];
    const ssize_t got = recv(fd, buffer, sizeof buffer, MSG_DONTWAIT);
    return got > 0 ? std::string(buffer, std::size_t(got)) : std::string();
  }

  // The longest single poll, with the traffic the senders make in between; the requests
  // taken go to taken.
  static Clock::duration LongestPoll(InstanceChannel& channel, int polls,
                                     const std::function<void(int)>& between,
                                     std::vector<InstanceChannel::Request>& taken) {
    Clock::duration longest{};
    for (int i = 0; i < polls; ++i) {
      between(i);
      const auto start = Clock::now();
      for (auto& request : channel.Poll()) taken.push_back(std::move(request));
      longest = std::max(longest, Clock::now() - start);
    }
    return longest;
  }

  std::filesystem::path base, directory;
  std::vector<int> raw;
};

TEST_F(InstanceChannelTest, EachRequestOfASecondLaunchIsAnswered) {
  InstanceChannel running(directory);
  ASSERT_TRUE(running.Listen());
  struct stat info {};
  ASSERT_EQ(stat(directory.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0700u);
  OpenRequest one(directory, "/games/one.vqorvath");
  OpenRequest two(directory, "/games/two.vqorvath");
  ASSERT_EQ(one.GetState(), OpenRequest::State::Sent);
  const auto requests = running.Poll();
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0].path, "/games/one.vqorvath");
  EXPECT_EQ(requests[1].path, "/games/two.vqorvath");
  EXPECT_TRUE(running.Poll().empty());
  running.Answer(requests[0].id, {true, {}});
  running.Answer(requests[1].id, {false, "the computer is to move"});
  EXPECT_EQ(one.Await(1s), (OpenAnswer{true, {}}));
  EXPECT_EQ(two.Await(1s), (OpenAnswer{false, "the computer is to move"}));
}

TEST_F(InstanceChannelTest, WithoutARunningCopyNothingIsSent) {
  EXPECT_EQ(OpenRequest(directory, "/games/one.vqorvath").GetState(),
            OpenRequest::State::NoRunningCopy);
}

TEST_F(InstanceChannelTest, OnlyOneCopyAnswers) {
  InstanceChannel first(directory);
  ASSERT_TRUE(first.Listen());
  EXPECT_FALSE(InstanceChannel(directory).Listen());
}

TEST_F(InstanceChannelTest, ASocketLeftByACopyThatDiedIsReplaced) {
  {
    InstanceChannel gone(directory);
    ASSERT_TRUE(gone.Listen());
  }
  // The socket file of a copy that was killed stays behind; a new copy takes its place.
  const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const std::string path = (directory / "open").string();
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
  close(fd);
  InstanceChannel next(directory);
  EXPECT_TRUE(next.Listen());
  OpenRequest request(directory, "/g.vqorvath");
  EXPECT_EQ(next.Poll().size(), 1u);
}

TEST_F(InstanceChannelTest, ADirectoryOthersMayEnterIsRefused) {
  std::filesystem::create_directories(directory);
  chmod(directory.c_str(), 0755);
  EXPECT_FALSE(InstanceChannel(directory).Listen());
}

TEST_F(InstanceChannelTest, MalformedRequestsAreRefused) {
  InstanceChannel running(directory);
  ASSERT_TRUE(running.Listen());
  const int withNul = SendRaw(std::string("/a\0/b", 5));
  const int tooLong = SendRaw("/" + std::string(MaxRequestBytes, 'x'));
  const int empty = SendRaw("");
  const int relative = SendRaw("games/one.vqorvath");
  SendRaw("/fine.vqorvath");
  const auto requests = running.Poll();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].path, "/fine.vqorvath");
  for (int fd : {withNul, tooLong, empty, relative})
    EXPECT_EQ(AnswerOn(fd), "refused: the request names no file\n") << fd;
}

// Senders that say nothing, or half a request, or trickle it: no poll waits for them, and
// each is dropped at its deadline.
TEST_F(InstanceChannelTest, SilentAndSlowSendersNeverHoldAPoll) {
  InstanceChannel running(directory);
  ASSERT_TRUE(running.Listen());
  const auto start = Clock::now();
  const int partial = Connect();
  send(partial, "/half", 5, MSG_NOSIGNAL);
  std::vector<int> silent;
  for (std::size_t i = 1; i < MaxOpenConnections; ++i) silent.push_back(Connect());
  // Old readers waited 200 ms on each of these; a poll now only looks.
  std::vector<InstanceChannel::Request> taken;
  EXPECT_LT(LongestPoll(running, 5, [](int) {}, taken), 100ms);
  EXPECT_TRUE(taken.empty());
  EXPECT_TRUE(running.Poll(start + RequestDeadline - 1ms).empty());
  EXPECT_TRUE(running.Poll(start + RequestDeadline + 1s).empty());
  EXPECT_EQ(AnswerOn(partial), "refused: the request did not come in time\n");
  EXPECT_EQ(AnswerOn(silent.back()), "refused: the request did not come in time\n");
}

TEST_F(InstanceChannelTest, ATrickledRequestIsTakenWhenWhole) {
  InstanceChannel running(directory);
  ASSERT_TRUE(running.Listen());
  const int fd = Connect();
  const std::string path = "/games/slow.vqorvath";
  std::vector<InstanceChannel::Request> requests;
  const auto longest = LongestPoll(
      running, int(path.size()) + 1,
      [&](int i) {
        EXPECT_TRUE(requests.empty()) << "taken before it was whole, at byte " << i;
        if (std::size_t(i) < path.size())
          send(fd, &path[std::size_t(i)], 1, MSG_NOSIGNAL);
        else
          shutdown(fd, SHUT_WR);
        std::this_thread::sleep_for(5ms);
      },
      requests);
  EXPECT_LT(longest, 100ms);
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].path, path);
}

TEST_F(InstanceChannelTest, ConnectionsPastTheCapAreRefusedAtOnce) {
  InstanceChannel running(directory);
  ASSERT_TRUE(running.Listen());
  for (std::size_t i = 0; i < MaxOpenConnections; ++i) Connect();
  running.Poll();
  OpenRequest late(directory, "/late.vqorvath");
  running.Poll();
  EXPECT_EQ(late.Await(1s), (OpenAnswer{false, "too many requests at once"}));
}

TEST_F(InstanceChannelTest, ASenderThatLeftIsSeenAsGone) {
  InstanceChannel running(directory);
  ASSERT_TRUE(running.Listen());
  auto waiting = std::make_unique<OpenRequest>(directory, "/one.vqorvath");
  const auto requests = running.Poll();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_FALSE(running.SenderGone(requests[0].id));
  waiting.reset();
  EXPECT_TRUE(running.SenderGone(requests[0].id));
}

TEST(OpenAnswerTest, AnswersReadBackAndCarryOnlyPrintableText) {
  for (const OpenAnswer& answer : {OpenAnswer{true, {}}, OpenAnswer{false, "busy"}})
    EXPECT_EQ(ParseOpenAnswer(AnswerText(answer)), answer);
  EXPECT_EQ(AnswerText({false, "a\033[2Jb\n"}), "refused: a?[2Jb?\n");
  for (const char* bytes : {"", "opened", "refused: x", "refused: a\tb\n", "yes\n"})
    EXPECT_EQ(ParseOpenAnswer(bytes), std::nullopt) << bytes;
}

}  // namespace
}  // namespace qv
