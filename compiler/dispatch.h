// ProcessLine and the keyword tables.  The tables are data, in the order in
// which the keywords are tried: the string keywords of the extension record
// and of the string-keyword block (format/vocabulary.h), the section
// keywords, the switch families, then the settings ProcessLine knows itself.
#ifndef COMPILER_DISPATCH_H_
#define COMPILER_DISPATCH_H_

#include <cstdint>

#include "vocabulary.h"

struct Compiler;

struct SectionKeywordRow {
  const char* keyword;
  const char* description;  // named by "Syntax error in %s line:"
  int (*handler)(Compiler& c);
};

// A family of switch keywords and the handler that sets their bits.
struct SwitchFamily {
  const kformat::SwitchWord* words;
  int (*handler)(Compiler& c, const char* setValue, uint32_t mask, const char* description);
};

// Each table ends with a row whose keyword (or words) is nullptr.
extern const SectionKeywordRow SectionKeywordTable[];
extern const SwitchFamily SwitchTable[];

// Handles the current line (c.line.line); returns the handler's result or 0.
int ProcessLine(Compiler& c);

#endif  // COMPILER_DISPATCH_H_
