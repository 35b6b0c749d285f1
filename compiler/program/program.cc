/*
 * Turns the command line into an exit status. Usage errors, help, version and the keyword listing
 * return straight from the switch; only a compile goes on to the input/output clash test, then
 * builds a Compiler and runs it.
 */
#include "program.h"

#include <cstdio>
#include <new>

#include "compiler.h"
#include "driver.h"
#include "options.h"
#include "reference.h"

int ProgramMain(int argc, char** argv, void (*prepare)(Compiler&)) {
  CommandLine command = ParseCommandLine(argc, argv);
  switch (command.action) {
    case CommandLine::kUsageError:
      std::fprintf(stderr, "kprofile: %s\nTry 'kprofile --help' for more information.\n", command.error.c_str());
      return 2;
    case CommandLine::kHelp:
      std::fputs(kUsageText, stdout);
      return 0;
    case CommandLine::kVersion:
      std::printf("kprofile %s\n", kformat::kVersion);
      return 0;
    case CommandLine::kListKeywords: {
      // Any format other than "man" or "markdown" gives plain text, with no error here.
      ReferenceFormat format = command.format == "man"        ? ReferenceFormat::kMan
                               : command.format == "markdown" ? ReferenceFormat::kMarkdown
                                                              : ReferenceFormat::kText;
      std::fputs(RenderReference(format).c_str(), stdout);
      return 0;
    }
    case CommandLine::kCompile:
      break;
  }
  const RunOptions& options = command.run;
  if (!options.check) {
    // A negative result means no clash; otherwise it indexes inputs, except that with an empty
    // list the message names kprofile.def instead.
    int input = InputThatIsTheOutput(options);
    if (input >= 0) {
      std::fprintf(stderr, "kprofile: the output file %s is the input file %s; nothing was read or written\n",
                   options.output.c_str(), options.inputs.empty() ? "kprofile.def" : options.inputs[input].c_str());
      return -1;
    }
  }
  try {
    Compiler compiler;
    // Must precede RunCompiler to affect the run; inside the try, its std::bad_alloc is caught
    // too.
    if (prepare != nullptr) prepare(compiler);
    return RunCompiler(compiler, options);
  } catch (const std::bad_alloc&) {
    std::printf("Out of memory\n");
    return -1;
  }
}
