#include "platform/wx/instance_channel.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace qv {

namespace {

constexpr std::string_view OpenedText = "opened\n";
constexpr std::string_view RefusedPrefix = "refused: ";
constexpr std::string_view BusyReason = "too many requests at once";
constexpr std::string_view MalformedReason = "the request names no file";
constexpr std::string_view TooSlowReason = "the request did not come in time";

std::optional<sockaddr_un> AddressOf(const std::filesystem::path& socket) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const std::string text = socket.string();
  if (text.size() >= sizeof(address.sun_path)) return std::nullopt;
  std::memcpy(address.sun_path, text.c_str(), text.size() + 1);
  return address;
}

// Whether the directory holds the socket of a copy: only ours, and only if private.
bool IsPrivateDirectory(const std::filesystem::path& directory) {
  struct stat info {};
  if (lstat(directory.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return false;
  return info.st_uid == getuid() && (info.st_mode & 0077) == 0;
}

// Printable ASCII only, so an answer cannot steer the terminal it is printed on.
std::string Printable(std::string_view text) {
  std::string out;
  for (char c : text.substr(0, MaxReasonBytes)) out += c >= ' ' && c <= '~' ? c : '?';
  return out;
}

// Sends what fits now and gives up on the rest: an answer is one short line.
void SendNow(int fd, std::string_view text) {
  [[maybe_unused]] const ssize_t sent =
      send(fd, text.data(), text.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
}

void Refuse(int fd, std::string_view reason) {
  SendNow(fd, AnswerText({false, std::string(reason)}));
  close(fd);
}

int RemainingMs(std::chrono::steady_clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
      deadline - std::chrono::steady_clock::now());
  return int(std::max<std::chrono::milliseconds::rep>(left.count(), 0));
}

}  // namespace

std::filesystem::path DefaultChannelDirectory() {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime && *runtime == '/') return std::filesystem::path(runtime) / "qorvath";
  return std::filesystem::path("/tmp") / ("qorvath-" + std::to_string(getuid()));
}

std::optional<std::string> ParseOpenRequest(std::string_view bytes) {
  if (bytes.empty() || bytes.size() > MaxRequestBytes || bytes.front() != '/' ||
      bytes.find('\0') != std::string_view::npos)
    return std::nullopt;
  return std::string(bytes);
}

std::string AnswerText(const OpenAnswer& answer) {
  if (answer.opened) return std::string(OpenedText);
  return std::string(RefusedPrefix) + Printable(answer.reason) + "\n";
}

std::optional<OpenAnswer> ParseOpenAnswer(std::string_view bytes) {
  if (bytes == OpenedText) return OpenAnswer{true, {}};
  if (!bytes.starts_with(RefusedPrefix) || !bytes.ends_with('\n')) return std::nullopt;
  bytes.remove_prefix(RefusedPrefix.size());
  bytes.remove_suffix(1);
  if (bytes.size() > MaxReasonBytes || Printable(bytes) != bytes) return std::nullopt;
  return OpenAnswer{false, std::string(bytes)};
}

InstanceChannel::InstanceChannel(std::filesystem::path directory)
    : m_directory(std::move(directory)) {}

InstanceChannel::~InstanceChannel() {
  for (const Connection& connection : m_Connections) close(connection.fd);
  if (m_nListener < 0) return;
  close(m_nListener);
  unlink(SocketPath().c_str());
}

std::filesystem::path InstanceChannel::SocketPath() const { return m_directory / "open"; }

// Another user's directory, or one others may enter, could carry anybody's requests.
bool InstanceChannel::PrepareDirectory() const {
  if (mkdir(m_directory.c_str(), 0700) != 0 && errno != EEXIST) return false;
  return IsPrivateDirectory(m_directory);
}

bool InstanceChannel::Listen() {
  if (m_nListener >= 0) return true;
  const auto address = AddressOf(SocketPath());
  if (!address || !PrepareDirectory()) return false;
  if (OpenRequest probe(m_directory, {}); probe.GetState() != OpenRequest::State::NoRunningCopy)
    return false;  // a running copy answers there
  unlink(SocketPath().c_str());  // left by a copy that ended without cleaning up
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd < 0) return false;
  if (bind(fd, reinterpret_cast<const sockaddr*>(&*address), sizeof(*address)) != 0 ||
      listen(fd, int(MaxOpenConnections)) != 0) {
    close(fd);
    return false;
  }
  m_nListener = fd;
  return true;
}

std::vector<InstanceChannel::Request> InstanceChannel::Poll(Clock::time_point now) {
  std::vector<Request> complete;
  if (m_nListener < 0) return complete;
  AcceptWaiting(now);
  std::erase_if(m_Connections, [&](Connection& connection) {
    return !connection.complete && !ReadSome(connection, now, complete);
  });
  return complete;
}

// A flood of connections is refused a cap's worth at a time, so each poll stays short.
void InstanceChannel::AcceptWaiting(Clock::time_point now) {
  for (std::size_t taken = 0; taken < MaxOpenConnections; ++taken) {
    const int fd = accept4(m_nListener, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
    if (fd < 0) return;
    if (m_Connections.size() >= MaxOpenConnections)
      Refuse(fd, BusyReason);
    else
      m_Connections.push_back({fd, now + RequestDeadline, {}});
  }
}

bool InstanceChannel::ReadSome(Connection& connection, Clock::time_point now,
                               std::vector<Request>& complete) {
  char buffer[MaxRequestBytes + 1];
  for (;;) {
    const std::size_t room = sizeof(buffer) - std::min(connection.bytes.size(), sizeof(buffer));
    const ssize_t got = recv(connection.fd, buffer, std::max<std::size_t>(room, 1), 0);
    if (got > 0) {
      connection.bytes.append(buffer, std::size_t(got));
      if (connection.bytes.size() <= MaxRequestBytes) continue;
      Refuse(connection.fd, MalformedReason);
      return false;
    }
    if (got < 0 && errno == EINTR) continue;
    if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      if (now < connection.deadline) return true;
      Refuse(connection.fd, TooSlowReason);
      return false;
    }
    if (got < 0) {
      close(connection.fd);
      return false;
    }
    // The sender has closed its side: the request is whole.
    auto path = ParseOpenRequest(connection.bytes);
    if (!path) {
      Refuse(connection.fd, MalformedReason);
      return false;
    }
    connection.complete = true;
    connection.bytes.clear();
    complete.push_back({connection.fd, std::move(*path)});
    return true;
  }
}

void InstanceChannel::Answer(int id, const OpenAnswer& answer) {
  const auto found = std::find_if(m_Connections.begin(), m_Connections.end(),
                                  [id](const Connection& c) { return c.fd == id && c.complete; });
  if (found == m_Connections.end()) return;
  SendNow(found->fd, AnswerText(answer));
  close(found->fd);
  m_Connections.erase(found);
}

bool InstanceChannel::SenderGone(int id) const {
  pollfd state{id, 0, 0};
  const int ready = poll(&state, 1, 0);
  return ready < 0 || (ready == 1 && (state.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0);
}

// An empty path only looks whether a copy answers.
OpenRequest::OpenRequest(const std::filesystem::path& directory, const std::string& path) {
  const auto address = AddressOf(directory / "open");
  if (!address || !IsPrivateDirectory(directory)) return;
  m_fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (m_fd < 0) return;
  if (connect(m_fd, reinterpret_cast<const sockaddr*>(&*address), sizeof(*address)) != 0) {
    // A full queue means a copy that is there but does not take more now.
    m_state = errno == EAGAIN ? State::Busy : State::NoRunningCopy;
    return;
  }
  m_state = State::Sent;
  if (path.empty()) return;
  // The whole request fits in the socket's buffer, which is empty on a new connection.
  if (send(m_fd, path.data(), path.size(), MSG_NOSIGNAL) != ssize_t(path.size()))
    m_state = State::Busy;
  shutdown(m_fd, SHUT_WR);
}

OpenRequest::~OpenRequest() {
  if (m_fd >= 0) close(m_fd);
}

std::optional<OpenAnswer> OpenRequest::Await(std::chrono::milliseconds patience) {
  if (m_state != State::Sent) return std::nullopt;
  const auto deadline = std::chrono::steady_clock::now() + patience;
  std::string bytes;
  char buffer[MaxReasonBytes + 32];
  for (;;) {
    pollfd waiting{m_fd, POLLIN, 0};
    const int ready = poll(&waiting, 1, RemainingMs(deadline));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) return std::nullopt;
    const ssize_t got = recv(m_fd, buffer, sizeof(buffer), 0);
    if (got < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (got <= 0) return ParseOpenAnswer(bytes);
    bytes.append(buffer, std::size_t(got));
    if (bytes.size() > sizeof(buffer)) return std::nullopt;
  }
}

}  // namespace qv
