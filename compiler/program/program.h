// The kprofile program: the command line, the check that the output is not
// an input, and the run.  main() is this with no preparation; a test build
// of the program passes a function that sets the compiler's test hooks.
#ifndef COMPILER_PROGRAM_H_
#define COMPILER_PROGRAM_H_

struct Compiler;

int ProgramMain(int argc, char** argv, void (*prepare)(Compiler&));

#endif  // COMPILER_PROGRAM_H_
