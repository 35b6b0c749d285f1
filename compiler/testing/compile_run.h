// Compiles profile texts in-process, as the kprofile program would, in a
// scratch directory of its own (on /dev/shm when there is one: the output
// step syncs the file it writes).
#ifndef COMPILER_TESTING_COMPILE_RUN_H_
#define COMPILER_TESTING_COMPILE_RUN_H_

#include <string>
#include <string_view>
#include <vector>

#include "scratch_dir.h"

namespace ktest {

struct CompileOutcome {
  int status = 0;            // RunCompiler's exit status
  bool written = false;      // K.PRO exists after the run
  std::string output;        // its bytes
  std::string messages;      // everything the run printed
  bool inputsUnchanged = true;
  bool strayFiles = false;   // anything but the inputs and K.PRO left behind
};

// Options of a compilation besides its inputs.
struct CompileFlags {
  bool warnings = false;   // -W
  bool locations = false;  // -l
  bool check = false;      // -c
  bool strict = false;     // --strict
};

// Compilations in a scratch folder of their own: each writes its profiles
// there as in0.def, in1.def, ... and runs as kprofile would in that folder
// (the messages name the inputs so), then reads K.PRO back and clears the
// folder for the next.
class CompileRun {
 public:
  CompileRun();
  ~CompileRun();
  CompileRun(const CompileRun&) = delete;
  CompileRun& operator=(const CompileRun&) = delete;

  CompileOutcome Compile(const std::vector<std::string_view>& profiles, const CompileFlags& flags);
  // With warnings, as kprofile -W.
  CompileOutcome Compile(const std::vector<std::string_view>& profiles, bool warnings = false) {
    CompileFlags flags;
    flags.warnings = warnings;
    return Compile(profiles, flags);
  }
  const std::string& dir() const { return dir_; }

 private:
  ScratchDir scratch_{false, ScratchDir::Where::kMemory};
  std::string dir_;
};

// Splits a fuzz input into profile files at each byte 0x1e (at most `limit`).
std::vector<std::string_view> SplitProfiles(std::string_view input, size_t limit);
inline constexpr char kFileSeparator = '\x1e';

}  // namespace ktest

#endif  // COMPILER_TESTING_COMPILE_RUN_H_
