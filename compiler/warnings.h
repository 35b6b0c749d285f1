// Warnings (-W): lines that compile but probably not as meant, and "did you
// mean" hints for rejected names.  Everything here runs only with -W, as a
// second look at a copy of each line after the compiler has handled it: it
// reads the compiler's state and never changes it, so K.PRO, the messages
// and the exit status are those of a plain run.
//
// Warning classes (each line "warning: ..." or "FILE:LINE: warning: ..."):
//   switch     a switch value that is neither the set value nor its opposite
//   number     a number that is not a number, out of range, or against the '='
//   dropped    a keyword line dropped without a message, and why
//   comment    a value made empty or cut by a "/*"
//   blanks     leading blanks dropped from a text value (quoting keeps them)
//   ascii      bytes outside ASCII (the editor shows code page 850)
//   key        the same key defined twice in a section or twice globally;
//              a KEY line added to a key chain another extension shares
//   section    an extension section that sets nothing
#ifndef COMPILER_WARNINGS_H_
#define COMPILER_WARNINGS_H_

struct Compiler;

// Compiles the current line (tabs already expanded) as the plain path does
// (comment removal, then ProcessLine), then prints the line's warnings and
// hints.
void CompileLineWithWarnings(Compiler& c);

// After the last input file: the warnings only the end of the run can tell.
void FinishWarnings(Compiler& c);

#endif  // COMPILER_WARNINGS_H_
