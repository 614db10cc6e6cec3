// The open request of a second launch to the copy already running: a per-user local socket in
// a directory only that user may enter (mode 0700). The second copy sends the file's absolute
// path, closes its sending side and waits for the answer, one line: opened, or refused and
// why. The running copy reads requests without ever waiting, so no sender, however slow,
// silent or numerous, can hold its window.
#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

// Longest path a request may carry.
constexpr std::size_t MaxRequestBytes = 4096;
// A sender has this long from its connection to the end of its request.
constexpr std::chrono::milliseconds RequestDeadline{2000};
// Requests being read or waiting for their answer; more are refused at once.
constexpr std::size_t MaxOpenConnections = 16;
// Longest reason an answer carries.
constexpr std::size_t MaxReasonBytes = 200;

// $XDG_RUNTIME_DIR/qorvath, else /tmp/qorvath-<uid>.
std::filesystem::path DefaultChannelDirectory();

// The request's bytes as they came: the path, when it is one (absolute, not too long, no
// NUL).
std::optional<std::string> ParseOpenRequest(std::string_view bytes);

struct OpenAnswer {
  bool opened = false;
  std::string reason;  // why it was refused; printable text only
  bool operator==(const OpenAnswer&) const = default;
};

std::string AnswerText(const OpenAnswer& answer);
// None when the bytes are no answer.
std::optional<OpenAnswer> ParseOpenAnswer(std::string_view bytes);

// The running copy's side.
class InstanceChannel {
 public:
  using Clock = std::chrono::steady_clock;

  struct Request {
    int id;  // to answer it by
    std::string path;
  };

  explicit InstanceChannel(std::filesystem::path directory = DefaultChannelDirectory());
  ~InstanceChannel();
  InstanceChannel(const InstanceChannel&) = delete;
  InstanceChannel& operator=(const InstanceChannel&) = delete;

  // Starts answering requests; false when the directory is not ours and private, or another
  // copy answers already.
  bool Listen();

  // Takes new connections and reads what has come, never waiting; the requests completed
  // since the last call. Malformed requests, senders past their deadline and connections
  // beyond the cap are refused and closed here.
  std::vector<Request> Poll(Clock::time_point now = Clock::now());
  // Sends the answer and closes the request's connection.
  void Answer(int id, const OpenAnswer& answer);
  // The sender has closed its end: nobody waits for the answer any more.
  bool SenderGone(int id) const;

 private:
  struct Connection {
    int fd;
    Clock::time_point deadline;
    std::string bytes;
    bool complete = false;
  };

  bool PrepareDirectory() const;
  std::filesystem::path SocketPath() const;
  void AcceptWaiting(Clock::time_point now);
  // False when the connection is done with (refused or closed).
  bool ReadSome(Connection& connection, Clock::time_point now, std::vector<Request>& complete);

  std::filesystem::path m_directory;
  int m_nListener = -1;
  std::vector<Connection> m_Connections;
};

// The second launch's side: the request sent at construction, the answer awaited.
class OpenRequest {
 public:
  enum class State { NoRunningCopy, Busy, Sent };

  OpenRequest(const std::filesystem::path& directory, const std::string& path);
  ~OpenRequest();
  OpenRequest(const OpenRequest&) = delete;
  OpenRequest& operator=(const OpenRequest&) = delete;

  State GetState() const { return m_state; }
  // The answer, waiting for it at most patience; none when none came in time.
  std::optional<OpenAnswer> Await(std::chrono::milliseconds patience);

 private:
  int m_fd = -1;
  State m_state = State::NoRunningCopy;
};

}  // namespace qv
