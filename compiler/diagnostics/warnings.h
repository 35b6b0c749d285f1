// Warnings (-W): lines that compile but probably not as meant, and "did you
// mean" hints for rejected names.  Everything here runs only with -W, in
// the same pass as the compiler: each line is compiled as on the plain path,
// and the warnings then look at what ProcessLine found (the keyword, the
// first token and where the value starts) and at the compiler's state,
// never changing either, so K.PRO, the messages and the exit status are
// those of a plain run.
#ifndef COMPILER_WARNINGS_H_
#define COMPILER_WARNINGS_H_

struct Compiler;
struct ReadLine;  // line_reader.h

// A class of warnings: its name (MessageEvent::warningClass) and what it
// covers.  With --locations, a warning or hint about one word of its line
// starts with FILE:LINE:COL (the column of the word), as the compiler's
// messages do.
struct WarningClass {
  const char* name;
  const char* covers;
};
// Every class, ended by an entry whose name is nullptr.
extern const WarningClass kWarningClasses[];

// The keyword lists whose items are single words: an item with a blank
// inside gets a warning.  Ended by nullptr.
extern const char* const kSingleWordLists[];

// Compiles the current line (tabs already expanded) as the plain path does
// (comment removal when the line holds a '/', then ProcessLine), then
// prints the line's warnings and hints.  `raw` is the line as read, which
// the current line was loaded from (by a reader that watches for bytes
// beyond ASCII).
void CompileLineWithWarnings(Compiler& c, const ReadLine& raw);

// After the last input file: the warnings only the end of the run can tell.
void FinishWarnings(Compiler& c);

#endif  // COMPILER_WARNINGS_H_
