// The running copy's look at the open-request socket, which runs on the window's thread:
// with every connection held by a sender that says nothing, and with a flood beyond the cap,
// one poll must stay far below a frame of the window (20 ms).
#include <benchmark/benchmark.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/wx/instance_channel.h"

namespace qv {
namespace {

int ConnectSilently(const std::filesystem::path& socketPath) {
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const std::string path = socketPath.string();
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address));
  return fd;
}

// The cap's worth of silent senders held, and range(0) more knocking at every poll.
void BM_PollWithSilentSenders(benchmark::State& state) {
  const auto folder = std::filesystem::temp_directory_path() /
                      ("qv_channel_bench_" + std::to_string(getpid()));
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  const auto socketPath = folder / "qorvath" / "open";
  std::vector<int> held;
  {
    InstanceChannel channel(folder / "qorvath");
    if (!channel.Listen()) state.SkipWithError("cannot listen");
    const auto start = InstanceChannel::Clock::now();
    for (std::size_t i = 0; i < MaxOpenConnections; ++i) held.push_back(ConnectSilently(socketPath));
    channel.Poll(start);
    for (auto _ : state) {
      state.PauseTiming();
      std::vector<int> knocking;
      for (int i = 0; i < state.range(0); ++i) knocking.push_back(ConnectSilently(socketPath));
      state.ResumeTiming();
      benchmark::DoNotOptimize(channel.Poll(start));  // nobody's deadline passes
      state.PauseTiming();
      for (int fd : knocking) close(fd);
      state.ResumeTiming();
    }
  }
  for (int fd : held) close(fd);
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_PollWithSilentSenders)->Arg(0)->Arg(int(MaxOpenConnections));

}  // namespace
}  // namespace qv

BENCHMARK_MAIN();
