// What kprofile writes and prints for the simplest profiles, as the tests
// that run it expect them: the compiled file of a profile holding one
// STRING HELPFILE line or nothing, and the lines of a run's messages.
#ifndef COMPILER_TESTING_EXPECTED_RUNS_H_
#define COMPILER_TESTING_EXPECTED_RUNS_H_

#include <string>

namespace testing_kprofile {

// The file a profile holding only STRING HELPFILE = <text> compiles to.
std::string HelpFileProfile(const std::string& text);
// The file of a profile without a line that writes anything (13 bytes).
std::string EmptyProfile();

// The banner line every run starts with.
extern const std::string kBanner;
// The lines a run prints for an input file it starts reading, reads whole,
// or cannot open.
std::string Reading(const std::string& name);
std::string Read(const std::string& name);
std::string Missing(const std::string& name);

}  // namespace testing_kprofile

#endif  // COMPILER_TESTING_EXPECTED_RUNS_H_
