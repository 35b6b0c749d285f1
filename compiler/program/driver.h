// The compiler run: banner, input files in order, the output step, the
// final message and the exit status.
#ifndef COMPILER_DRIVER_H_
#define COMPILER_DRIVER_H_

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

struct Compiler;

// Reads and compiles one input file into the image.  1 when the whole file
// was read, 0 when it could not be opened or memory ran out.
int ReadProfile(Compiler& c, const char* fileName);
// The same for a stream the caller opened and owns (a text in memory, for
// example): the lines are read from in, and fileName names them in messages.
int ReadProfileFrom(Compiler& c, const char* fileName, std::FILE* in);


// Writes the image, the extension records, the name table and the end byte
// to outputPath.  It reaches and fails on what a direct open of outputPath
// for writing would; a regular file is replaced only once the new one is
// complete (and keeps its mode and, where it may, its owner), anything else
// (a FIFO, a device) is written in place.  Temporary files that killed runs
// left beside the target are removed first (leftovers.h).  1 on success; 0 after printing
// the failure messages (also when the file would pass the size limit).
int WriteOutput(Compiler& c, const char* outputPath);

// The bytes WriteOutput would write, into *bytes, without writing a file.
// 1 on success; 0 after the message when there is nothing to write or the
// profile would pass the size limit.  Like WriteOutput, it ends the run.
int CompiledBytes(Compiler& c, std::vector<uint8_t>* bytes);

struct RunOptions {
  std::vector<std::string> inputs;  // empty: "kprofile.def"
  std::string output = "K.PRO";
  bool check = false;      // compile and report, write nothing
  bool locations = false;  // messages about a line start with "FILE:LINE: "
  bool warnings = false;   // -W: warnings and hints besides the messages
  bool strict = false;     // with check: a warning makes the exit status 1 (implies warnings)
};

// The whole run; returns the exit status: 0, or -1 on failure.  An input
// that could not be read fails the run, and nothing is written then (the
// other inputs are still read and reported).  With check set: 0 when every
// input was read and no line was reported, 1 when a line was reported (or,
// with strict, a warning printed), -1 when an input could not be read.  A
// profile that would pass the size limit stops the run: one message,
// nothing written, -1.
int RunCompiler(Compiler& c, const RunOptions& options);

// The index of an input that is the same file as the output (after
// following links: same device and inode), or -1 when there is none.  With
// no inputs the input is "kprofile.def" (index 0).
int InputThatIsTheOutput(const RunOptions& options);

#endif  // COMPILER_DRIVER_H_
