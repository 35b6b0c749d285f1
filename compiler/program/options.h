// The kprofile command line: options in the GNU form (read with getopt_long),
// then the input file names.
#ifndef COMPILER_OPTIONS_H_
#define COMPILER_OPTIONS_H_

#include <string>

#include "driver.h"

struct CommandLine {
  enum Action { kCompile, kHelp, kVersion, kListKeywords, kUsageError };
  Action action = kCompile;
  RunOptions run;     // kCompile: what to compile and where to write it
  std::string format; // kListKeywords: "text", "man" or "markdown"
  std::string error;  // kUsageError: what is wrong, e.g. "unknown option -x"
};

// Reads argv (which getopt_long may reorder).  A usage error anywhere wins;
// otherwise --help wins over --version, that over --list-keywords, and any
// of them over compiling.
CommandLine ParseCommandLine(int argc, char** argv);

// The text of --help.
extern const char kUsageText[];

#endif  // COMPILER_OPTIONS_H_
