// Test fixture for the compiler: runs a whole compilation of profile texts
// in a scratch directory and returns the bytes of K.PRO and the messages.
#ifndef COMPILER_TESTING_COMPILE_FIXTURE_H_
#define COMPILER_TESTING_COMPILE_FIXTURE_H_

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "compile_run.h"
#include "profile_bytes.h"

namespace testing_kprofile {

// A compilation's outcome (status, messages, K.PRO) and its options: those
// of the one in-process runner (compile_run.h).
using CompileResult = ktest::CompileOutcome;
using CompileFlags = ktest::CompileFlags;

// Compiles the given profile texts as input files in0.def, in1.def, ...
// (in this order) inside a fresh directory.
CompileResult Compile(const std::vector<std::string>& profiles, const CompileFlags& flags = {});
inline CompileResult Compile(std::initializer_list<std::string> profiles) {
  return Compile(std::vector<std::string>(profiles));
}
// Shorthand for one profile.
inline CompileResult Compile(const std::string& profile) {
  return Compile(std::vector<std::string>{profile});
}

// Messages of a run without the banner and the per-file reading lines, so a
// test sees only what the lines of the profile printed.
std::string LineMessages(const std::string& messages);

// Expected files are built with the shared compiled-profile builder.
using Bytes = ktest::ProfileBytes;
using ktest::AppendNameTable;
using ktest::ExtRecord;
using ktest::NameEntry;
using ktest::WithExtensionC;

}  // namespace testing_kprofile

#endif  // COMPILER_TESTING_COMPILE_FIXTURE_H_
