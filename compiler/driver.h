// The compiler run: banner, input files in order, the output step, the
// final message and the exit status.
#ifndef COMPILER_DRIVER_H_
#define COMPILER_DRIVER_H_

#include <string>
#include <vector>

struct Compiler;

// Reads and compiles one input file into the image.  1 when the whole file
// was read, 0 when it could not be opened or memory ran out.
int ReadProfile(Compiler& c, const char* fileName);

// Removes a "/*" comment from the expanded line (the double-quote rule).
void RemoveComment(char* line);

// Writes the image, the extension records, the name table and the end byte
// to outputPath, replacing an earlier file only when every write succeeded.
// 1 on success; 0 after printing the failure messages.
int WriteOutput(Compiler& c, const char* outputPath);

struct RunOptions {
  std::vector<std::string> inputs;  // empty: "kprofile.def"
  std::string output = "K.PRO";
};

// The whole run; returns the exit status (0, or -1 on failure).
int RunCompiler(Compiler& c, const RunOptions& options);

#endif  // COMPILER_DRIVER_H_
