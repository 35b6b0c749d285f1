// kprofile run as a real process by the tests: started in a folder with
// exactly the given arguments (no shell), its output streams caught in
// files, optionally with more environment, standard input, another
// program (the hooked build) or as another user.
#ifndef COMPILER_TESTING_PROGRAM_RUNS_H_
#define COMPILER_TESTING_PROGRAM_RUNS_H_

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace testing_kprofile {

struct ProgramRun {
  int status = -1;  // exit status, or 128 + signal
  std::string out;
  std::string err;
};

struct RunSettings {
  const char* program = KPROFILE_BINARY;
  std::vector<std::pair<std::string, std::string>> env;  // added to the environment
  bool asOtherUser = false;  // as root: run as nobody; otherwise as this (non-root) user
  std::string standardInput;  // fed through a pipe
};

// The user a run as another user takes, when the tests run as root.
inline constexpr uid_t kNobody = 65534;

bool IsRoot();

// Starts the program in dir; its stdout and stderr go to the files
// "stdout" and "stderr" in scratch, or stderr to *errPipe when that is given.
pid_t Start(const std::filesystem::path& dir, const std::filesystem::path& scratch,
            const std::vector<std::string>& args, const RunSettings& settings, int* errPipe = nullptr);
// Waits for it: its exit status, or 128 + the signal that ended it.
int Wait(pid_t pid);
// Start and Wait, with the output streams read back.
ProgramRun RunKprofile(const std::filesystem::path& dir, const std::vector<std::string>& args,
                       const RunSettings& settings = {});

}  // namespace testing_kprofile

#endif  // COMPILER_TESTING_PROGRAM_RUNS_H_
