// ProcessLine and the keyword tables.  The tables are data, in the order in
// which the keywords are tried: the early keywords, the string keywords of
// the extension record and of the string-keyword block
// (format/vocabulary.h), DEFAULT_EXT, the section keywords, the switch
// families, then the late keywords.  A keyword is found through an index
// built once from these tables; a keyword written in two tables reaches the
// handler of the earlier one.
#ifndef COMPILER_DISPATCH_H_
#define COMPILER_DISPATCH_H_

#include <cstddef>
#include <cstdint>

#include "vocabulary.h"

struct Compiler;

// A keyword ProcessLine calls the handler of directly.
struct PlainKeywordRow {
  const char* keyword;
  int (*handler)(Compiler& c);
};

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
extern const PlainKeywordRow EarlyKeywordTable[];       // before the string tables
extern const PlainKeywordRow DefaultExtKeywordTable[];  // after them
extern const SectionKeywordRow SectionKeywordTable[];
extern const SwitchFamily SwitchTable[];
extern const PlainKeywordRow LateKeywordTable[];        // after the switch families

// Where a keyword leads: the first table that holds it, and its row there.
struct KeywordTarget {
  enum class Kind : uint8_t {
    kEarly,            // plain: EarlyKeywordTable
    kExtensionString,  // slot: kExtensionStringSlots
    kGlobalString,     // slot: kGlobalStringSlots
    kDefaultExt,       // plain: DefaultExtKeywordTable
    kSection,          // section: SectionKeywordTable
    kSwitch,           // family and word: SwitchTable
    kLate,             // plain: LateKeywordTable
  };
  Kind kind = Kind::kEarly;
  // The rest of the line is upper-cased before the handler sees it (the
  // section keywords and every table after them).
  bool upperCaseValue = false;
  // The keyword is HIGHLIGHT_KEYWORD (run 0) or ALT_HIGHLIGHT_KW (run 1):
  // its line leaves that keyword run open.
  bool continuesRun[2] = {false, false};
  const PlainKeywordRow* plain = nullptr;
  const kformat::StringSlot* slot = nullptr;
  const SectionKeywordRow* section = nullptr;
  const SwitchFamily* family = nullptr;
  const kformat::SwitchWord* word = nullptr;
};

// The target of the (already upper-cased) keyword text[0, length), or
// nullptr when no table holds it.
const KeywordTarget* FindKeyword(const char* text, size_t length);

// Handles the current line (c.line.line, as LineState::Load made it);
// returns the handler's result or 0.
int ProcessLine(Compiler& c);

#endif  // COMPILER_DISPATCH_H_
