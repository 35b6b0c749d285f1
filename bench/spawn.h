// Runs a program in a child process and reports its peak resident memory
// (getrusage of the child through wait4), so that the figure belongs to one
// run of one program and not to the benchmark process around it.
//
// A child forked from a large process starts with that process's resident
// pages on its books, and the kernel keeps the high-water mark across exec.
// So the program is started by a small relay (kbench_gen --peak), itself a
// fresh exec, which forks the program and reports the program's figure.
#ifndef BENCH_SPAWN_H_
#define BENCH_SPAWN_H_

#include <string>
#include <vector>

namespace kbench {

struct ChildRun {
  bool ok = false;       // started and exited with status 0
  int status = -1;       // exit status (or -1)
  long peakKilobytes = 0;  // ru_maxrss of the child
};

// Runs argv[0] with the arguments in directory `dir` through the relay
// program `relay` (the path of kbench_gen), standard output and standard
// error sent to /dev/null.
ChildRun RunChild(const std::string& relay, const std::vector<std::string>& argv,
                  const std::string& dir);

// The relay itself: runs argv (standard output and error to /dev/null),
// writes the child's peak resident kilobytes to peakFile and returns its
// exit status (126/127 when it could not be started).
int RelayChild(const char* peakFile, char** argv);

// A fresh scratch directory (under /dev/shm when it exists, so that writing
// the output measures the program and not the disk); removed by RemoveTree.
std::string MakeScratchDir(const char* tag);
void RemoveTree(const std::string& dir);

bool WriteFile(const std::string& path, const std::string& bytes);
bool ReadFile(const std::string& path, std::string* bytes);

}  // namespace kbench

#endif  // BENCH_SPAWN_H_
