// ProcessLine and the keyword tables.  The tables are data, in the order in
// which the keywords are tried.
#ifndef COMPILER_DISPATCH_H_
#define COMPILER_DISPATCH_H_

#include <cstdint>

struct Compiler;

struct SectionKeywordRow {
  const char* keyword;
  const char* description;  // named by "Syntax error in %s line:"
  int (*handler)(Compiler& c);
};

struct SwitchRow {
  const char* keyword;
  const char* setValue;
  uint32_t mask;
  const char* description;
  int (*handler)(Compiler& c, const char* setValue, uint32_t mask, const char* description);
};

struct GlobalStringRow {
  const char* keyword;
  uint32_t slot;  // byte offset in the string-keyword block
  const char* description;
};

struct ExtensionStringRow {
  const char* keyword;
  uint32_t field;  // byte offset in the extension record
  const char* description;
};

// Each table ends with a row whose keyword is nullptr.
extern const SectionKeywordRow SectionKeywordTable[];
extern const SwitchRow SwitchTable[];
extern const GlobalStringRow GlobalStringTable[];
extern const ExtensionStringRow ExtensionStringTable[];

const GlobalStringRow* FindGlobalString(const char* keyword);

// Handles the current line (c.line.line); returns the handler's result or 0.
int ProcessLine(Compiler& c);

// Closes keyword run 0 (HIGHLIGHT_KEYWORD) or 1 (ALT_HIGHLIGHT_KW) when it is
// open: the write position moves past the list's final NUL.
void CloseKeywordRun(Compiler& c, int run);

#endif  // COMPILER_DISPATCH_H_
