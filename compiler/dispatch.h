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

// A number or character setting that ProcessLine tests by name after the
// switches: the handler it calls and the field it sets.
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
extern const SectionKeywordRow SectionKeywordTable[];
extern const SwitchFamily SwitchTable[];
extern const SettingKeywordRow SettingKeywordTable[];

// Every keyword of the profile language, in the order ProcessLine tries
// them, taken from the tables above, the string slots of vocabulary.h and
// the few keywords ProcessLine tests by name.  A keyword found in two
// places (HELPFILE) is listed where it is found first, and again where only
// STRING reaches it.
struct ProfileKeyword {
  enum Group : uint8_t {
    kText,             // EXPAND_REPLACE, EXPAND_MACRO, INPUT_MACRO: value as written
    kStringName,       // STRING, SYNONYM: a string keyword name, then the value
    kExtensionString,  // a string slot of the extension record
    kGlobalString,     // a slot of the string-keyword block
    kDefaultExt,       // DEFAULT_EXT
    kSection,          // a row of SectionKeywordTable
    kSwitch,           // a switch word of a SwitchTable family
    kKeywordList,      // HIGHLIGHT_KEYWORD, ALT_HIGHLIGHT_KW
    kSetting,          // a row of SettingKeywordTable
    kRetired,          // C_COLUMN, C_LINES: only a message
  };
  const char* keyword;
  Group group;
  const SectionKeywordRow* section = nullptr;
  const SwitchFamily* family = nullptr;
  const kformat::SwitchWord* switchWord = nullptr;
  const SettingKeywordRow* setting = nullptr;
  const kformat::StringSlot* slot = nullptr;
};
const ProfileKeyword* ProfileKeywords();  // ends with a nullptr keyword
// The first entry for keyword (upper case), or nullptr.
const ProfileKeyword* FindProfileKeyword(const char* keyword);

// Handles the current line (c.line.line); returns the handler's result or 0.
int ProcessLine(Compiler& c);

#endif  // COMPILER_DISPATCH_H_
