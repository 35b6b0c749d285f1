// Names the dump and the checker print for tags, bits, colours and fields.
#ifndef KPRO_NAMES_H_
#define KPRO_NAMES_H_

#include <cstdint>
#include <string>

#include "vocabulary.h"

namespace kpro {

// Short name of a record tag ("string", "menu record"); nullptr for unknown tags.
const char* TagName(uint8_t tag);

// The switch words, string slots and flag words of the profile language
// are format/vocabulary.h's; these are the names only the reader gives.
using kformat::FlagWord;
using kformat::SwitchWord;

// Flag bits of list entries that no profile word sets; each table ends with
// an entry whose name is nullptr.
extern const FlagWord kOpenFileIdFlags[];
extern const FlagWord kExpandFlags[];

// Calls fn(name, offset) for every string field of the extension record
// that holds a string record's text: the string keywords, then the font.
template <typename Fn>
void ForEachExtensionString(Fn fn) {
  for (const kformat::StringSlot* s = kformat::kExtensionStringSlots; s->keyword != nullptr; ++s) {
    fn(s->keyword, s->offset);
  }
  fn("FONT DATA", kformat::kExtDataFont);
}

// "BLUE", "LIGHT GREY"; colour numbers 0-15.
const char* ColourName(uint32_t number);
// Text-mode attribute as "WHITE ON BLUE", or "REVERSE" for 255.
std::string AttributeText(uint8_t attribute);
// Screen area of a colour record ("DATA"); nullptr for an unknown index.
const char* ColourAreaName(uint32_t index);
// KEYWORD_TRANS value: "ASIS", "UPPER", "LOWER", "MIXED"; nullptr otherwise.
const char* KeywordTranslationName(uint32_t value);
using kformat::CursorSizeName;
// Line-end mode of a disk entry: "ASIS", "CR", "LF", "CRLF".
const char* LinendName(uint32_t mode);

// Names of the bits set in `bits`, separated by "|"; bits without a name are
// shown as a hex number; "0" when nothing is set.
std::string FlagsText(uint32_t bits, const FlagWord* table);
// A function identification's flags: its flag words and COLUMN_RANGE.
std::string FunctionIdFlagsText(uint32_t bits);
// Every bit that a table names.
uint32_t KnownBits(const FlagWord* table);
uint32_t KnownBits(const SwitchWord* table);
// Save options as the profile writes them ("/CRLF /NOEA"), "none" for 0.
std::string SaveOptionsText(uint32_t bits);

}  // namespace kpro

#endif  // KPRO_NAMES_H_
