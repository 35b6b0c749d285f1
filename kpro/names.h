// Names the dump and the checker print for tags, bits, colours and fields.
#ifndef KPRO_NAMES_H_
#define KPRO_NAMES_H_

#include <cstdint>
#include <string>

namespace kpro {

// Short name of a record tag ("string", "menu record"); nullptr for unknown tags.
const char* TagName(uint8_t tag);

// A named bit of a flag word.
struct FlagName {
  const char* name;
  uint32_t bit;
};

// A switch keyword and the value that a set bit stands for.
struct SwitchName {
  const char* keyword;
  const char* setValue;
  uint32_t bit;
};

// A named 32-bit field at a byte offset of a record.
struct FieldName {
  const char* name;
  uint32_t offset;
};

// Each table ends with an entry whose name is nullptr.
extern const SwitchName kGlobalSwitchNames[];     // GlobalFlags word
extern const SwitchName kExtensionSwitchNames[];  // switches / switchesOff
extern const SwitchName kExtensionSwitch2Names[]; // switches2 / switches2Off
extern const FieldName kGlobalStringSlots[];      // string-keyword block slots
extern const FieldName kExtensionStrings[];       // string slots of the extension record
extern const FlagName kStyleWordFlags[];
extern const FlagName kFunctionIdFlags[];
extern const FlagName kCommentFormatFlags[];
extern const FlagName kSaveOptionFlags[];
extern const FlagName kOpenFileIdFlags[];
extern const FlagName kExpandFlags[];

// "BLUE", "LIGHT GREY"; colour numbers 0-15.
const char* ColourName(uint32_t number);
// Text-mode attribute as "WHITE ON BLUE", or "REVERSE" for 255.
std::string AttributeText(uint8_t attribute);
// Screen area of a colour record ("DATA"); nullptr for an unknown index.
const char* ColourAreaName(uint32_t index);
// KEYWORD_TRANS value: "ASIS", "UPPER", "LOWER", "MIXED"; nullptr otherwise.
const char* KeywordTranslationName(uint32_t value);
// Cursor size: "SMALL", "MEDIUM", "LARGE"; nullptr otherwise.
const char* CursorSizeName(uint32_t value);
// Line-end mode of a disk entry: "ASIS", "CR", "LF", "CRLF".
const char* LinendName(uint32_t mode);

// Names of the bits set in `bits`, separated by "|"; bits without a name are
// shown as a hex number; "0" when nothing is set.
std::string FlagsText(uint32_t bits, const FlagName* table);
// Save options as the profile writes them ("/CRLF /NOEA"), "none" for 0.
std::string SaveOptionsText(uint32_t bits);

}  // namespace kpro

#endif  // KPRO_NAMES_H_
