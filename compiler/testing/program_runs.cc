/*
 * Runs the program as a child process: Start forks, wires the streams and executes it, Wait turns
 * its end into one number, and RunKprofile joins both and reads the output files back. Exit
 * statuses 96, 98 and 99 mean the child failed before the program itself ran.
 */
#include "program_runs.h"

#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>

#include <gtest/gtest.h>

#include "program_files.h"

namespace testing_kprofile {

namespace fs = std::filesystem;

namespace {

// The program as another user may run it: a copy in a folder any user may
// read (the build tree may lie where nobody else may enter).
const std::string& ProgramForOtherUser() {
  // Constructed before path and kept until the process exits, so the copy outlives each run that
  // uses it.
  static ScratchDir dir(true);
  static const std::string path = [] {
    fs::path copy = dir.path() / "kprofile";
    std::error_code error;
    fs::copy_file(KPROFILE_BINARY, copy, error);
    chmod(copy.c_str(), 0755);
    return copy.string();
  }();
  return path;
}

}  // namespace

bool IsRoot() { return geteuid() == 0; }

pid_t Start(const fs::path& dir, const fs::path& scratch, const std::vector<std::string>& args,
            const RunSettings& settings, int* errPipe) {
  std::vector<std::string> copies = args;
  std::string program = settings.asOtherUser && IsRoot() ? ProgramForOtherUser() : settings.program;
  std::vector<char*> argv = {program.data()};
  for (std::string& a : copies) argv.push_back(a.data());
  argv.push_back(nullptr);
  int in[2];
  int err[2] = {-1, -1};
  if (pipe(in) != 0 || (errPipe != nullptr && pipe(err) != 0)) return -1;
  pid_t pid = fork();
  if (pid == 0) {
    // Opened before chdir and the change of user: a relative scratch path still resolves, and the
    // new user needs no right to open the files.
    int out = open((scratch / "stdout").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    int errFile = errPipe != nullptr ? err[1] : open((scratch / "stderr").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (out < 0 || errFile < 0 || dup2(in[0], 0) < 0 || dup2(out, 1) < 0 || dup2(errFile, 2) < 0) _exit(99);
    // The child must drop its own write end, or it would never see the end of standard input.
    close(in[1]);
    if (chdir(dir.c_str()) != 0) _exit(99);
    for (const auto& [name, value] : settings.env) setenv(name.c_str(), value.c_str(), 1);
    if (settings.asOtherUser && IsRoot()) {
      // Groups go first, because after setuid the process may no longer change them.
      if (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0) _exit(96);
    }
    execv(argv[0], argv.data());
    _exit(98);
  }
  close(in[0]);
  if (!settings.standardInput.empty() &&
      write(in[1], settings.standardInput.data(), settings.standardInput.size()) < 0) {
    ADD_FAILURE() << "standard input not written";
  }
  close(in[1]);
  if (errPipe != nullptr) {
    // With the parent's write end closed, a reader of *errPipe gets end of file once the child's
    // side is closed.
    close(err[1]);
    *errPipe = err[0];
  }
  return pid;
}

int Wait(pid_t pid) {
  int status = 0;
  waitpid(pid, &status, 0);
  // A run killed by signal 9 gives 137.
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -200;
}

ProgramRun RunKprofile(const fs::path& dir, const std::vector<std::string>& args, const RunSettings& settings) {
  ScratchDir scratch(true);
  ProgramRun run;
  run.status = Wait(Start(dir, scratch.path(), args, settings));
  run.out = ReadAll(scratch.path() / "stdout");
  run.err = ReadAll(scratch.path() / "stderr");
  return run;
}

}  // namespace testing_kprofile
