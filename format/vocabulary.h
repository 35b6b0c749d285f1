// The names of the profile language that stand for values of the compiled
// profile: switch keywords and their bits, string keywords and their slots,
// flag words, colours, screen areas, keyword translation and cursor sizes.
// The compiler reads profiles with these tables, and the reader, the dump
// tool and the library name what they find with them.
#ifndef FORMAT_VOCABULARY_H_
#define FORMAT_VOCABULARY_H_

#include <cstdint>

#include "format.h"

namespace kformat {

// A switch keyword, the value that sets its bit (any other value clears
// it), the bit, the description the compiler's messages use, and the value
// a profile writes to clear the bit (the compiler does not read it: every
// value but the set value clears).
struct SwitchWord {
  const char* keyword;
  const char* setValue;
  uint32_t bit;
  const char* description;
  const char* clearValue;
};

// Each table ends with an entry whose keyword or name is nullptr.
extern const SwitchWord kGlobalSwitches[];      // the global switch word (tag 14)
extern const SwitchWord kExtensionSwitches[];   // switches / switchesOff of the extension record
extern const SwitchWord kExtensionSwitches2[];  // switches2 / switches2Off

// A string keyword and the slot that holds its text.
struct StringSlot {
  const char* keyword;
  uint32_t offset;  // in the string-keyword block (from its tag) or the extension record
  const char* description;
};

extern const StringSlot kGlobalStringSlots[];     // the string-keyword block (tag 18), slot order
extern const StringSlot kExtensionStringSlots[];  // plain string slots of the extension record

// The string slot of the table whose keyword is `keyword`, or nullptr.
const StringSlot* FindStringSlot(const StringSlot* table, const char* keyword);

// A flag word of a flag list: matched on its first `length` characters, in
// table order (so REQUIRED_SET stands before REQUIRED).
struct FlagWord {
  const char* name;
  uint32_t length;
  uint32_t bit;
};

// Bits of a style word's flags.
inline constexpr uint32_t kStyleIndentThis = 0x0001;
inline constexpr uint32_t kStyleIndentNext1 = 0x0002;
inline constexpr uint32_t kStyleIndentNext2 = 0x0004;
inline constexpr uint32_t kStyleIndentNext = 0x0008;
inline constexpr uint32_t kStyleUndentNext = 0x0100;
inline constexpr uint32_t kStyleUndentThis = 0x0200;
inline constexpr uint32_t kStyleUndentDouble = 0x0400;
inline constexpr uint32_t kStylePush = 0x1000;
inline constexpr uint32_t kStylePop = 0x2000;

extern const FlagWord kStyleWordFlags[];      // STYLEWORD
extern const FlagWord kFunctionIdFlags[];     // FUNCTION_ID
extern const FlagWord kCommentFormatFlags[];  // COMMENT_FORMATTING

// Bits of the comment formatting word.
inline constexpr uint32_t kCommentIfModified = 0x0001;
inline constexpr uint32_t kCommentKeepBlanks = 0x0002;
inline constexpr uint32_t kCommentNoBlocks = 0x0004;
inline constexpr uint32_t kCommentColStart = 0x0008;
inline constexpr uint32_t kCommentUppercase = 0x0010;
inline constexpr uint32_t kCommentConvertQuick = 0x0020;
inline constexpr uint32_t kCommentConvertAllQuick = 0x0040;
inline constexpr uint32_t kCommentLeft = 0x0080;
inline constexpr uint32_t kCommentRight = 0x0100;
inline constexpr uint32_t kCommentCConditional = 0x0200;
inline constexpr uint32_t kCommentCppConditional = 0x0400;
inline constexpr uint32_t kCommentKeepTrailSpace = 0x0800;
inline constexpr uint32_t kCommentAlignQuick = 0x1000;

// The 16 text-mode colours by number ("BLACK" .. "WHITE"); REVERSE stands for
// the attribute colour::kReverse.
inline constexpr int kColourCount = 16;
extern const char* const kColourNames[kColourCount];
inline constexpr char kReverseName[] = "REVERSE";

// Screen areas of the colour record (tag 4) by area index.
extern const char* const kColourAreaNames[colour::kAreaCount];

// KEYWORD_TRANS values by the number stored.
inline constexpr int kKeywordTranslationCount = 4;
extern const char* const kKeywordTranslationNames[kKeywordTranslationCount];

// Cursor sizes of the global settings record.
inline constexpr uint32_t kCursorSmall = 1;
inline constexpr uint32_t kCursorMedium = 2;
inline constexpr uint32_t kCursorLarge = 3;
// "SMALL", "MEDIUM", "LARGE" for 1 to 3; nullptr otherwise.
const char* CursorSizeName(uint32_t size);

// Bits of an extension's save options.
inline constexpr uint32_t kSaveCr = 0x01;
inline constexpr uint32_t kSaveLf = 0x02;
inline constexpr uint32_t kSaveCrLf = 0x03;
inline constexpr uint32_t kSaveTabs = 0x04;
inline constexpr uint32_t kSaveNoTabs = 0x08;
inline constexpr uint32_t kSaveNoEa = 0x10;
inline constexpr uint32_t kSaveCrCrLf = 0x20;

}  // namespace kformat

#endif  // FORMAT_VOCABULARY_H_
