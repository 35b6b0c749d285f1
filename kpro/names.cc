/*
 * Turns the numbers found in a compiled profile into the words people read. Single values go
 * through a switch or a range-checked table lookup, and most of these lookups give nullptr for a
 * number without a name. Flag words go through NamedBits, which walks tables ended by a row with a
 * null name and prints what is left over in hex, so no set bit is lost from the output. TagName
 * also serves the record walk in profile.cc, which takes a byte without a name for no tag at all.
 */
#include "names.h"

#include <cstdio>
#include <initializer_list>

#include "format.h"
#include "vocabulary.h"

using namespace kformat;

namespace kpro {

// Adding a case here does more than name a tag: IsTag in profile.cc then accepts that byte as a
// possible start of a record. The fill byte has no case, so it gives nullptr like an unknown tag.
const char* TagName(uint8_t tag) {
  switch (tag) {
    case kTagList: return "list record";
    case kTagBracketList: return "bracket list";
    case kTagColour: return "colour";
    case kTagTextBlock: return "text block";
    case kTagDefaultExtList: return "default extension list";
    case kTagDiskTable: return "disk table";
    case kTagExpansion: return "expansion separator";
    case kTagExpansionText: return "expansion text";
    case kTagExtension: return "extension record";
    case kTagExtensionKey: return "extension key";
    case kTagNameTable: return "extension name table";
    case kTagGlobalFlags: return "global switch word";
    case kTagGlobalSettings: return "global settings";
    case kTagKey: return "key definition";
    case kTagString: return "string";
    case kTagStringKeywords: return "string keyword block";
    case kTagStyleWord: return "style word";
    case kTagTagList: return "tag list";
    case kTagXColour: return "X colour";
    case kTagMenu: return "menu record";
    case kTagInputKeywords: return "input keyword record";
    case kTagIndentList: return "keyword items";
    case kTagFieldTemplate: return "field template";
    case kTagEnd: return "end of file";
    default: return nullptr;
  }
}

// The number after each name is its length, 4 for "USED", and has to follow the name when that
// changes. The row with the null name stops the loops that walk the table.
const FlagWord kOpenFileIdFlags[] = {
    {"USED", 4, openid::kFlagUsed},
    {"PATHSEARCH", 10, openid::kFlagPathSearch},
    {"BLANK_SECOND", 12, openid::kFlagBlankSecond},
    {"RESCAN", 6, openid::kFlagRescan},
    {"NO_BLANKS", 9, openid::kFlagNoBlanks},
    {nullptr, 0, 0},
};

const FlagWord kExpandFlags[] = {
    {"MACRO", 5, expand::kFlagMacro},
    {"CURRENT", 7, expand::kFlagCurrent},
    {nullptr, 0, 0},
};

const char* ColourName(uint32_t number) {
  return number < kColourCount ? kColourNames[number] : nullptr;
}

std::string AttributeText(uint8_t attribute) {
  // Tested first, since 255 would otherwise split into colour 15 on colour 15.
  if (attribute == colour::kReverse) return kReverseName;
  // The low four bits are the text colour and the high four the background: 31 is 0x1F, colour 15
  // on colour 1. Both halves stay within 0 to 15, so the colour table must cover all sixteen,
  // because a nullptr from ColourName may not be put into a string.
  return std::string(ColourName(attribute & 0x0F)) + " ON " + ColourName(attribute >> 4);
}

const char* ColourAreaName(uint32_t index) {
  return index < colour::kAreaCount ? kColourAreaNames[index] : nullptr;
}

const char* KeywordTranslationName(uint32_t value) {
  return value < kKeywordTranslationCount ? kKeywordTranslationNames[value] : nullptr;
}

const char* LinendName(uint32_t mode) {
  static const char* const kNames[] = {"ASIS", "CR", "LF", "CRLF"};
  // Bits outside the mask are ignored, so this never gives nullptr. The mask must not let through
  // a value above 3, the last index of the array.
  return kNames[mode & disk::kLinendMask];
}

namespace {

// The names of `tables` in order, then the bits none names as a hex number.
std::string NamedBits(uint32_t bits, std::initializer_list<const FlagWord*> tables) {
  std::string out;
  uint32_t rest = bits;
  for (const FlagWord* table : tables) {
    for (const FlagWord* row = table; row->name != nullptr; ++row) {
      // A row is named when all its bits are set and at least one of them is still unnamed. With
      // bits 7 and rows A=3, B=1, C=6, A leaves 4, B is skipped as already covered, and C is named
      // for the 4, giving "A|C". A wide row must therefore stand before its parts, or both are
      // printed.
      if ((bits & row->bit) == row->bit && (rest & row->bit) != 0) {
        if (!out.empty()) out += '|';
        out += row->name;
        rest &= ~row->bit;
      }
    }
  }
  if (rest != 0) {
    // Eight hex digits, "0x" and the NUL take 11 characters at most.
    char hex[16];
    std::snprintf(hex, sizeof hex, "0x%x", rest);
    if (!out.empty()) out += '|';
    out += hex;
  }
  return out.empty() ? "0" : out;
}

const FlagWord kColumnRange[] = {{"COLUMN_RANGE", 12, funcid::kFlagColumnRange}, {nullptr, 0, 0}};

}  // namespace

std::string FlagsText(uint32_t bits, const FlagWord* table) { return NamedBits(bits, {table}); }

std::string FunctionIdFlagsText(uint32_t bits) { return NamedBits(bits, {kFunctionIdFlags, kColumnRange}); }

uint32_t KnownBits(const FlagWord* table) {
  uint32_t bits = 0;
  for (const FlagWord* row = table; row->name != nullptr; ++row) bits |= row->bit;
  return bits;
}

uint32_t KnownBits(const SwitchWord* table) {
  uint32_t bits = 0;
  for (const SwitchWord* row = table; row->keyword != nullptr; ++row) bits |= row->bit;
  return bits;
}

std::string SaveOptionsText(uint32_t bits) {
  std::string out;
  auto add = [&out](const char* option) {
    if (!out.empty()) out += ' ';
    out += option;
  };
  // kSaveCrLf is both the mask and the value with everything in it set, so a carriage return and
  // line feed together print as one "/CRLF" and not as two options.
  switch (bits & kSaveCrLf) {
    case kSaveCr: add("/CR"); break;
    case kSaveLf: add("/LF"); break;
    case kSaveCrLf: add("/CRLF"); break;
    default: break;
  }
  if (bits & kSaveCrCrLf) add("/CRCRLF");
  if (bits & kSaveTabs) add("/T");
  if (bits & kSaveNoTabs) add("/NOTABS");
  if (bits & kSaveNoEa) add("/NOEA");
  // An option added above must be added to this mask too, or it is printed twice, by name and
  // again in hex.
  uint32_t rest = bits & ~(kSaveCrLf | kSaveCrCrLf | kSaveTabs | kSaveNoTabs | kSaveNoEa);
  if (rest != 0) {
    char hex[16];
    std::snprintf(hex, sizeof hex, "0x%x", rest);
    add(hex);
  }
  return out.empty() ? "none" : out;
}

}  // namespace kpro
