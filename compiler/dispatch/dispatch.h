// ProcessLine and the keyword tables.  The tables are data, in the order in
// which the keywords are tried: the text keywords, STRING and SYNONYM, the
// string keywords of the extension record and of the string-keyword block
// (format/vocabulary.h), DEFAULT_EXT, the section keywords, the switch
// families, the keyword lists, the settings, and the retired keywords.  A
// keyword is found through an index built once from these tables; a keyword
// written in two tables reaches the handler of the earlier one.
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

// A number or character setting: the handler it reaches and the field it sets.
struct SettingKeywordRow {
  const char* keyword;
  enum Kind : uint8_t {
    kExtensionNumber,  // ExtensionNumber: a number of the extension record
    kBigCursor,        // CursorSetting, big
    kSmallCursor,      // CursorSetting, small
    kNumber,           // NumberSetting: a number of the settings record
    kCursorSize,       // NumberSetting reading SMALL, MEDIUM or LARGE
    kCharacter,        // CharacterSetting
  } kind;
  const char* description;  // named by GetValue's messages
  uint32_t field;           // offset in the extension record or the settings record
};

// Each table ends with a row whose keyword (or words) is nullptr.
extern const PlainKeywordRow TextKeywordTable[];        // values keep their case
extern const PlainKeywordRow StringNameKeywordTable[];  // STRING, SYNONYM
extern const PlainKeywordRow DefaultExtKeywordTable[];  // after the string slots
extern const SectionKeywordRow SectionKeywordTable[];
extern const SwitchFamily SwitchTable[];
extern const PlainKeywordRow KeywordListTable[];        // HIGHLIGHT_KEYWORD, ALT_HIGHLIGHT_KW
extern const SettingKeywordRow SettingKeywordTable[];
extern const PlainKeywordRow RetiredKeywordTable[];     // C_COLUMN, C_LINES: a message only

// A keyword of the profile language and where it leads: its group (the
// table it stands in), its row there, and how ProcessLine treats its line.
struct ProfileKeyword {
  enum Group : uint8_t {
    kText,             // TextKeywordTable: value as written
    kStringName,       // StringNameKeywordTable: a string keyword name, then the value
    kExtensionString,  // a string slot of the extension record
    kGlobalString,     // a slot of the string-keyword block
    kDefaultExt,       // DefaultExtKeywordTable
    kSection,          // a row of SectionKeywordTable
    kSwitch,           // a switch word of a SwitchTable family
    kKeywordList,      // KeywordListTable
    kSetting,          // a row of SettingKeywordTable
    kRetired,          // RetiredKeywordTable
  };
  const char* keyword = nullptr;
  Group group = kText;
  // The rest of the line is upper-cased before the handler sees it (the
  // section keywords and every table after them).
  bool upperCaseValue = false;
  // The handler takes the value's letters from the message copy and reads
  // the line only for its structure (blanks, '=', quotes) and a "_RESET" in
  // any case, so ProcessLine leaves the rest of the line as written.
  bool readsCopy = false;
  // The keyword is HIGHLIGHT_KEYWORD (run 0) or ALT_HIGHLIGHT_KW (run 1):
  // its line leaves that keyword run open.
  bool continuesRun[2] = {false, false};
  // KEY: the line defines a key (the line the warnings look at most).
  bool definesKey = false;
  const PlainKeywordRow* plain = nullptr;
  const kformat::StringSlot* slot = nullptr;
  const SectionKeywordRow* section = nullptr;
  const SwitchFamily* family = nullptr;
  const kformat::SwitchWord* switchWord = nullptr;
  const SettingKeywordRow* setting = nullptr;
};

// Every row of the tables, in the order they are tried; a keyword found in
// two tables (HELPFILE) is listed twice, but only its first entry is ever
// reached.  Ends with an entry whose keyword is nullptr.
const ProfileKeyword* ProfileKeywords();

// The entry a line with the (already upper-cased) keyword text[0, length)
// reaches, or nullptr when no table holds it.
const ProfileKeyword* FindKeyword(const char* text, size_t length);
// The same for a NUL-terminated keyword.
const ProfileKeyword* FindProfileKeyword(const char* keyword);

// Where ProcessLine found the line's first token and what it named, for a
// caller that looks at the line after it (the warnings of -W).  Offsets are
// in the line as ProcessLine was given it.
struct LineKeyword {
  const ProfileKeyword* keyword = nullptr;  // nullptr: no keyword (or none looked up)
  size_t first = 0;     // the first token, after the leading blanks and tabs
  size_t length = 0;    // its length; 0 when the line has no token
  size_t rest = 0;      // where the token cursor was left after it
  bool tabbed = false;  // a tab among the leading blanks: no keyword is looked up
};

// Handles the current line (c.line.line, as LineState::Load made it and
// LineState::CutComment cut it); returns the handler's result or 0.
int ProcessLine(Compiler& c);
// The same, telling *found the line's first token and keyword.
int ProcessLine(Compiler& c, LineKeyword* found);

#endif  // COMPILER_DISPATCH_H_
