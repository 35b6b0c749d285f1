// Decoders for the record bodies of a compiled profile.  Each takes a
// record found by the walk and fails with a message instead of reading
// outside the file.
#ifndef KPRO_RECORDS_H_
#define KPRO_RECORDS_H_

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "format.h"
#include "profile.h"

namespace kpro {

// Tag 2.
struct ListRecord {
  uint32_t size = 0;
  uint32_t count = 0;      // entries, the ending one included
  uint32_t entrySize = 0;  // (size - 16) / count
  uint32_t entries = 0;    // file offset of the first entry
};
bool DecodeList(const Bytes& b, const Record& r, ListRecord* out, std::string* error);

// The walk over a list record as the editor reads it: fn(entry offset) for
// each entry from the first up to the one the end rule (EndsListEntry)
// ends the list at, or up to the ending entry.  Returns how many entries
// it visited: count - 1 when no entry ended the list early.
template <typename Fn>
uint32_t WalkList(const Bytes& b, const ListRecord& l, Fn fn) {
  uint32_t i = 0;
  for (; i + 1 < l.count; ++i) {
    uint32_t e = l.entries + i * l.entrySize;
    auto get32 = [&b, e](uint32_t field) {
      uint32_t v = 0;
      b.U32(e + field, &v);
      return v;
    };
    if (kformat::EndsListEntry(l.entrySize, get32)) break;
    fn(e);
  }
  return i;
}

// Tags 3, 20 and 25: the items a reader sees, and the bytes after them.
struct ItemList {
  std::vector<std::string_view> items;  // without the empty item that ends them
  std::string_view unreachable;         // bytes after the ending item
};
bool DecodeItems(const Bytes& b, const Record& r, ItemList* out, std::string* error);

// Tags 5, 6 and 26, and the data of tag 7: the length-prefixed data.
struct TextBlock {
  uint32_t length = 0;
  uint32_t text = 0;                      // file offset of the data
  std::vector<std::string_view> strings;  // the data split at its NULs
};
bool DecodeTextBlock(const Bytes& b, const Record& r, TextBlock* out, std::string* error);

// Tag 4.
struct ColourRecord {
  uint8_t area = 0;
  uint8_t attribute = 0;
};
bool DecodeColour(const Bytes& b, const Record& r, ColourRecord* out, std::string* error);

// Tag 7.
struct DiskEntry {
  uint8_t drive = 0;
  uint32_t selected = 0;
  uint32_t flags = 0;
};
struct DiskTable {
  uint32_t size = 0;
  std::vector<DiskEntry> drives;  // up to the entry whose drive is 0
  bool ended = false;             // an ending entry was found
};
bool DecodeDiskTable(const Bytes& b, const Record& r, DiskTable* out, std::string* error);

// Tags 10 and 17: the text after the tag.  Tag 16 and 21: see below.
std::string_view RecordText(const Bytes& b, const Record& r);

// Tag 12.
struct ExtensionKey {
  int32_t link = 0;
  uint32_t code = 0;
};
bool DecodeExtensionKey(const Bytes& b, const Record& r, ExtensionKey* out, std::string* error);

// Tag 14.
bool DecodeGlobalFlags(const Bytes& b, const Record& r, uint32_t* bits, std::string* error);

// Tag 15.
struct GlobalSettings {
  uint8_t linendChar = 0, escapeChar = 0, nullChar = 0;
  int32_t cmdWindowSize = 0, cmdWindowWidth = 0, bookmarkCount = 0, completionThreshold = 0;
  int32_t cursorReplace = 0, cursorInsert = 0, autoBookmarkFirst = 0, autoBookmarkSecond = 0;
};
bool DecodeGlobalSettings(const Bytes& b, const Record& r, GlobalSettings* out, std::string* error);

// Tag 16.
struct KeyRecord {
  uint32_t code = 0;
  std::string_view command;
};
bool DecodeKey(const Bytes& b, const Record& r, KeyRecord* out, std::string* error);

// Tag 18: slot values, each relative to the block's tag (0 = not given).
struct StringKeywords {
  uint32_t slots[19] = {};
};
bool DecodeStringKeywords(const Bytes& b, const Record& r, StringKeywords* out, std::string* error);

// Tag 19.
struct StyleWord {
  std::string_view word;  // up to the first NUL, 16 bytes at most
  uint32_t flags = 0;
};
bool DecodeStyleWord(const Bytes& b, const Record& r, StyleWord* out, std::string* error);

// Tag 21.
struct XColour {
  uint8_t colour = 0;
  std::string_view text;
};
bool DecodeXColour(const Bytes& b, const Record& r, XColour* out, std::string* error);

// Tag 23; positions are distances from the record, 0 = none.
struct MenuRecord {
  uint32_t kind = 0, width = 0;
  int32_t next = 0, label = 0, command = 0;
};
bool DecodeMenu(const Bytes& b, const Record& r, MenuRecord* out, std::string* error);

// Tag 24.
struct InputKeywords {
  uint32_t size = 0;
  int32_t macro = 0, next = 0;               // distances from the record, 0 = none
  std::vector<std::string_view> keywords;    // up to the empty keyword
};
bool DecodeInputKeywords(const Bytes& b, const Record& r, InputKeywords* out, std::string* error);

// Tag 26.
struct TemplateField {
  uint16_t column = 0;  // counted from 0
  uint16_t kind = 0;    // 0xFFFD U, 0xFFFE P
};
struct FieldTemplate {
  uint32_t length = 0;
  uint32_t data = 0;  // file offset of the first field
  std::vector<TemplateField> fields;
  bool ended = false;  // the end word 0xFFFF was found
};
bool DecodeFieldTemplate(const Bytes& b, const Record& r, FieldTemplate* out, std::string* error);

// Tag 11.  Position fields hold their file values (self-relative).
struct ExtensionFields {
  uint8_t keywordTranslation = 0, commentEscape = 0;
  int32_t expansionList = 0, indentKeywords = 0, undentKeywords = 0, inputKeywords = 0;
  int32_t styleWords = 0, fieldTemplate = 0, functionIdList = 0, openFileIdList = 0;
  int32_t conditionalsText = 0, firstKey = 0, firstMenu = 0;
  int32_t highlightTags = 0, highlightKeywords = 0, altHighlightKeywords = 0, dataFont = 0;
  uint32_t switches = 0, switches2 = 0, commentFormat = 0, switchesOff = 0, switches2Off = 0;
  uint32_t saveOptions = 0;
  int32_t margins[4] = {};
  int32_t commentColumn = 0, commentColumn2 = 0, codeIndent = 0, autosave = 0;
  int32_t tabStops[33] = {};
  int32_t tabIncrement = 0, undoLimit = 0, conditionalsCount = 0;
};
bool DecodeExtension(const Bytes& b, const Record& r, ExtensionFields* out, std::string* error);
// A 32-bit field of the extension record at `r` (for the string slots).
int32_t ExtensionInt(const Bytes& b, const Record& r, uint32_t offset);

// Tag 13.
struct NameEntry {
  uint32_t offset = 0;  // file offset of the entry
  std::string_view name;
  uint32_t patternFlag = 0;
  uint32_t position = 0;  // image position of the tag-11 record
};
struct NameTable {
  uint32_t size = 0;
  std::vector<NameEntry> names;
};
bool DecodeNameTable(const Bytes& b, const Record& r, NameTable* out, std::string* error);

// Entries of the three list records an extension refers to.
struct ExpandEntry {
  int32_t length = 0;
  uint32_t flags = 0;
  int32_t keyword = 0, firstText = 0;  // relative to the entry
  int32_t segments[3] = {}, markers[3] = {};
};
void DecodeExpandEntry(const Bytes& b, uint32_t entry, ExpandEntry* out);

struct FunctionIdEntry {
  uint32_t flags = 0;
  int32_t pattern = 0;  // relative to the entry
  int32_t patternLength = 0, wordNum = 0, column1 = 0, column2 = 0;
  int32_t maxLines = 0, startLine = 0, nameOffset = 0, nameLength = 0;
};
void DecodeFunctionIdEntry(const Bytes& b, uint32_t entry, FunctionIdEntry* out);

struct OpenFileIdEntry {
  std::string_view lead, second, third, defaultExt;  // cut at a NUL or at their width
  uint32_t flags = 0;
  int32_t leadLength = 0, secondLength = 0, thirdLength = 0;
  int32_t path = 0;  // relative to the entry
  int32_t wordNum = 0;
};
void DecodeOpenFileIdEntry(const Bytes& b, uint32_t entry, OpenFileIdEntry* out);

// The text of a fixed-width field: up to its first NUL, `width` bytes at most.
std::string_view FixedText(const Bytes& b, uint64_t offset, uint32_t width);

// Lines of an expansion: the text at `first` and every line that follows a
// NUL directly through a byte 10.  Stops after `limit` lines.
std::vector<std::string_view> ExpansionLines(const Bytes& b, uint32_t first, size_t limit = 1000);

}  // namespace kpro

#endif  // KPRO_RECORDS_H_
