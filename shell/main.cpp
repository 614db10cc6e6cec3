// The program's entry: the toolkit takes its own options, then a launch with a file name hands
// it to a copy already running, reports that copy's answer and ends; otherwise the toolkit
// starts on X11 and the application runs.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include <wx/msgout.h>

#include "platform/wx/instance_channel.h"
#include "shell/command_line.h"
#include "shell/wx_app.h"

namespace {

// The running copy answers once its own loop takes the request: after a dialog it has open,
// and after the save question or the error the file may bring.
constexpr std::chrono::seconds AnswerPatience{60};

// The exit status of a launch whose file went to the running copy.
int ReportAnswer(const std::string& file, qv::OpenRequest& request) {
  if (request.GetState() == qv::OpenRequest::State::Busy) {
    std::fprintf(stderr, "qorvath: %s was not opened: the running copy is busy\n", file.c_str());
    return 1;
  }
  const auto answer = request.Await(AnswerPatience);
  if (!answer) {
    std::fprintf(stderr, "qorvath: %s: the running copy gave no answer\n", file.c_str());
    return 1;
  }
  if (answer->opened) return 0;
  std::fprintf(stderr, "qorvath: %s was not opened: %s\n", file.c_str(), answer->reason.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  qv::TakeToolkitOptions(argc, argv);
  // The parser tells what was wrong through the toolkit's message output, none before it runs.
  delete wxMessageOutput::Set(new wxMessageOutputStderr);
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  const qv::ShellCommand command = qv::ParseCommandLine(arguments);
  if (command.kind == qv::ShellCommand::Help) {
    std::fputs(command.usage.c_str(), stdout);
    return 0;
  }
  if (command.kind == qv::ShellCommand::Invalid) {
    std::fputs(command.usage.c_str(), stderr);
    return 2;
  }
  if (command.kind == qv::ShellCommand::FileOpen) {
    std::error_code error;
    const auto path = std::filesystem::absolute(command.file, error);
    if (!error) {
      qv::OpenRequest request(qv::DefaultChannelDirectory(), path.string());
      if (request.GetState() != qv::OpenRequest::State::NoRunningCopy)
        return ReportAnswer(command.file, request);
    }
  }
  return qv::RunApplication(argc, argv);
}
