/*
 * Measures a program's peak memory with two nested forks, both made by ForkExec. RunChild starts
 * the relay in the requested directory; RelayChild, on the relay's side, forks the program itself
 * and writes its ru_maxrss to a scratch file, which RunChild parses before deleting the directory.
 * The exit status comes back separately, through the relay's own exit code.
 */
#include "spawn.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace kbench {

namespace {

// Forks and execs argv with standard output and error on /dev/null; waits
// and returns the wait status and the child's rusage.
bool ForkExec(char* const* argv, const char* dir, int* status, struct rusage* usage) {
  pid_t pid = fork();
  if (pid < 0) return false;
  if (pid == 0) {
    int null = open("/dev/null", O_WRONLY);
    if (null >= 0) {
      dup2(null, 1);
      dup2(null, 2);
    }
    // The directory changes before the exec, so a relative argv[0] is resolved against dir. _exit
    // keeps the child from flushing stdio buffers copied from the parent.
    if (dir != nullptr && *dir != '\0' && chdir(dir) != 0) _exit(126);
    execv(argv[0], argv);
    _exit(127);
  }
  return wait4(pid, status, 0, usage) == pid;
}

}  // namespace

int RelayChild(const char* peakFile, char** argv) {
  int status = 0;
  struct rusage usage {};
  if (!ForkExec(argv, nullptr, &status, &usage)) return 126;
  if (std::FILE* f = std::fopen(peakFile, "w")) {
    std::fprintf(f, "%ld\n", usage.ru_maxrss);
    std::fclose(f);
  }
  // A program killed by a signal has no exit code and yields 126, though its peak is already
  // written.
  return WIFEXITED(status) ? WEXITSTATUS(status) : 126;
}

ChildRun RunChild(const std::string& relay, const std::vector<std::string>& argv,
                  const std::string& dir) {
  ChildRun run;
  std::string peakDir = MakeScratchDir("peak");
  std::string peakFile = peakDir + "/peak";
  std::vector<std::string> all = {relay, "--peak", peakFile};
  all.insert(all.end(), argv.begin(), argv.end());
  std::vector<char*> args;
  // These pointers refer into the strings of `all`, which must stay unchanged until the exec.
  for (const std::string& a : all) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  int status = 0;
  struct rusage usage {};
  if (ForkExec(args.data(), dir.c_str(), &status, &usage) && WIFEXITED(status)) {
    run.status = WEXITSTATUS(status);
    run.ok = run.status == 0;
    std::string text;
    // Read for a nonzero status too; without a readable file the peak stays 0.
    if (ReadFile(peakFile, &text)) run.peakKilobytes = std::strtol(text.c_str(), nullptr, 10);
  }
  RemoveTree(peakDir);
  return run;
}

std::string MakeScratchDir(const char* tag) {
  struct stat st {};
  std::string base = stat("/dev/shm", &st) == 0 && S_ISDIR(st.st_mode) ? "/dev/shm" : "/tmp";
  if (const char* t = std::getenv("KBENCH_TMP")) base = t;
  std::string pattern = base + "/kbench-" + tag + "-XXXXXX";
  // mkdtemp replaces the X's in place, so it needs a writable, NUL-terminated copy.
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  if (mkdtemp(buffer.data()) == nullptr) {
    std::perror("mkdtemp");
    std::exit(1);
  }
  return buffer.data();
}

void RemoveTree(const std::string& dir) {
  // The error_code overload reports failure without throwing, so cleanup cannot end a run.
  std::error_code ignored;
  std::filesystem::remove_all(dir, ignored);
}

bool WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

bool ReadFile(const std::string& path, std::string* bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream s;
  s << in.rdbuf();
  *bytes = s.str();
  return true;
}

}  // namespace kbench
