// The compiled profile K.PRO: the header, every record tag, every record's
// layout and size, the extension record's field offsets and the sizes of
// the name table.  This is the one description of the file: the compiler
// writes with these names, and the reader, the checker, the dump tool, the
// library, the tests, the fuzzers and the benchmarks read with them.
// layout.md beside this file tells the same in prose.
#ifndef FORMAT_FORMAT_H_
#define FORMAT_FORMAT_H_

#include <cstdint>

#include "k2version.h"

namespace kformat {

// Header: "KPRO", the version text and a NUL.  The first record follows at 11.
inline constexpr char kMagic[] = "KPRO";
inline constexpr char kVersion[] = K2_VERSION_TEXT;
inline constexpr uint32_t kMagicSize = 4;
inline constexpr uint32_t kHeaderSize = 11;

// Aligned records start at a multiple of kAlign counted from the "K" of "KPRO".
inline constexpr uint32_t kAlign = 4;
// An extension name table stores image positions: file offset + this.
inline constexpr uint32_t kImageBias = 8;

enum Tag : uint8_t {
  kTagList = 2,             // list record
  kTagBracketList = 3,      // NUL-terminated items ended by an empty item
  kTagColour = 4,           // area index, attribute
  kTagTextBlock = 5,        // keyword run (aligned) or conditionals comma list
  kTagDefaultExtList = 6,   // comma list
  kTagDiskTable = 7,        // 32 disk records
  kTagExpansion = 9,        // expansion separator, one byte
  kTagExpansionText = 10,   // NUL-terminated text line of an expansion
  kTagExtension = 11,       // extension record, 340 bytes
  kTagExtensionKey = 12,    // 12 bytes, then a string record with the command
  kTagNameTable = 13,       // extension name table
  kTagGlobalFlags = 14,     // global switch word
  kTagGlobalSettings = 15,  // 36 bytes
  kTagKey = 16,             // global key definition
  kTagString = 17,          // NUL-terminated text
  kTagStringKeywords = 18,  // 80 bytes, 19 slots
  kTagStyleWord = 19,       // 24 bytes
  kTagTagList = 20,         // highlight tags, items as for tag 3
  kTagXColour = 21,         // colour byte, NUL-terminated text
  kTagFill = 22,            // fill byte, never a record
  kTagMenu = 23,            // 24 bytes, then string records
  kTagInputKeywords = 24,   // sized record
  kTagIndentList = 25,      // indent/undent keyword items
  kTagFieldTemplate = 26,   // fill to 4, length, field words
  kTagEnd = 27,             // last byte of the file
};

// Records whose tag byte the compiler always puts at a multiple of 4
// (tag 5 only for keyword runs; a conditionals list may stand anywhere).
constexpr bool IsAlignedTag(uint8_t tag) {
  switch (tag) {
    case kTagList: case kTagColour: case kTagExtension: case kTagExtensionKey:
    case kTagNameTable: case kTagGlobalSettings: case kTagKey: case kTagStringKeywords:
    case kTagStyleWord: case kTagMenu: case kTagInputKeywords: case kTagIndentList:
      return true;
    default:
      return false;
  }
}

// Records of the form tag, fill to 4, u32 length, data.
constexpr bool IsFilledTag(uint8_t tag) {
  return tag == kTagTextBlock || tag == kTagDefaultExtList || tag == kTagDiskTable ||
         tag == kTagGlobalFlags || tag == kTagFieldTemplate || tag == kTagNameTable;
}

// List record (tag 2): 3 zero bytes, total size, entry count, entries, 4 zero bytes.
namespace list {
inline constexpr uint32_t kSize = 4;      // u32 total size, counted from the tag
inline constexpr uint32_t kCount = 8;     // u32 entries including the ending one
inline constexpr uint32_t kEntries = 12;  // first entry
inline constexpr uint32_t kOverhead = 16;
}  // namespace list

// Colour record (tag 4).
namespace colour {
inline constexpr uint32_t kArea = 1;
inline constexpr uint32_t kAttribute = 2;
inline constexpr uint32_t kRecordSize = 3;
inline constexpr uint8_t kReverse = 255;
inline constexpr int kAreaCount = 35;
}  // namespace colour

// Disk table (tag 7): 32 entries of 12 bytes after the size field.
namespace disk {
inline constexpr uint32_t kTableBytes = 384;
inline constexpr uint32_t kEntrySize = 12;
inline constexpr uint32_t kEntryCount = 32;
inline constexpr uint32_t kDrive = 0;
inline constexpr uint32_t kSelected = 4;
inline constexpr uint32_t kFlags = 8;
inline constexpr uint32_t kLinendMask = 0x03;  // 0 ASIS, 1 CR, 2 LF, 3 CRLF
inline constexpr uint32_t kTabsOn = 0x04;
inline constexpr uint32_t kEaOff = 0x10;
}  // namespace disk

// Extension key record (tag 12), followed by a string record.
namespace extkey {
inline constexpr uint32_t kLink = 4;  // distance to the next key record of the chain, 0 = last
inline constexpr uint32_t kCode = 8;
inline constexpr uint32_t kRecordSize = 12;
}  // namespace extkey

// Extension name table (tag 13): fill, size, 60-byte entries, zero entry.
namespace names {
inline constexpr uint32_t kSize = 4;
inline constexpr uint32_t kEntries = 8;
inline constexpr uint32_t kName = 0;
inline constexpr uint32_t kPatternFlag = 52;
inline constexpr uint32_t kPosition = 56;  // image position of the tag-11 record
}  // namespace names

// Global settings (tag 15).
namespace settings {
inline constexpr uint32_t kLinendChar = 1;
inline constexpr uint32_t kEscapeChar = 2;
inline constexpr uint32_t kNullChar = 3;
inline constexpr uint32_t kCmdWindowSize = 4;
inline constexpr uint32_t kCmdWindowWidth = 8;
inline constexpr uint32_t kBookmarkCount = 12;
inline constexpr uint32_t kCompletionThreshold = 16;
inline constexpr uint32_t kCursorReplace = 20;
inline constexpr uint32_t kCursorInsert = 24;
inline constexpr uint32_t kAutoBookmarkFirst = 28;
inline constexpr uint32_t kAutoBookmarkSecond = 32;
inline constexpr uint32_t kRecordSize = 36;
}  // namespace settings

// Global key record (tag 16): 3 zero bytes, key code, command text.
namespace key {
inline constexpr uint32_t kCode = 4;
inline constexpr uint32_t kText = 8;
}  // namespace key

// String-keyword block (tag 18): 19 slots, each relative to the block's tag.
namespace strings {
inline constexpr uint32_t kFirstSlot = 4;
inline constexpr uint32_t kSlotCount = 19;
inline constexpr uint32_t kRecordSize = 80;
}  // namespace strings

// Style word record (tag 19).
namespace style {
inline constexpr uint32_t kWord = 1;
inline constexpr uint32_t kWordBytes = 16;
inline constexpr uint32_t kFlags = 20;
inline constexpr uint32_t kRecordSize = 24;
}  // namespace style

// X colour record (tag 21).
namespace xcolour {
inline constexpr uint32_t kColour = 1;
inline constexpr uint32_t kText = 2;
}  // namespace xcolour

// Menu record (tag 23); positions are distances from the record.
namespace menu {
inline constexpr uint32_t kKind = 4;
inline constexpr uint32_t kWidth = 8;
inline constexpr uint32_t kNext = 12;
inline constexpr uint32_t kLabel = 16;
inline constexpr uint32_t kCommand = 20;
inline constexpr uint32_t kRecordSize = 24;
inline constexpr uint32_t kKindMenu = 1;
inline constexpr uint32_t kKindItem = 4;
inline constexpr uint32_t kKindFirst = 16;  // the compiler marks the chain's first menu current
// Marks of the kind word that the library's menu bar sets and clears.
inline constexpr uint32_t kMarkCurrent = 0x10;
inline constexpr uint32_t kMarkOpen = 0x20;
}  // namespace menu

// Input keyword record (tag 24); positions are distances from the record.
namespace input {
inline constexpr uint32_t kSize = 4;
inline constexpr uint32_t kMacro = 8;
inline constexpr uint32_t kNext = 12;
inline constexpr uint32_t kKeywords = 16;
}  // namespace input

// Field template data: 16-bit column (less 1) and kind per field, then 0xFFFF.
namespace field {
inline constexpr uint16_t kEnd = 0xFFFF;
inline constexpr uint16_t kKindU = 0xFFFD;
inline constexpr uint16_t kKindP = 0xFFFE;
}  // namespace field

// In the file the extension record's position fields are self-relative
// (target = record + value); 0 means none.
// Value of indentKeywords, undentKeywords and firstMenu that means "removed".
inline constexpr int32_t kRemovedList = -1;

// Entries of the three list records an extension refers to.
namespace expand {
inline constexpr uint32_t kLength = 0;      // 0 ends the list
inline constexpr uint32_t kFlags = 4;
inline constexpr uint32_t kKeyword = 8;     // relative to the entry
inline constexpr uint32_t kFirstText = 12;  // relative to the entry, 0 = none
inline constexpr uint32_t kSegments = 16;   // int32[3], -1 = none
inline constexpr uint32_t kMarkers = 28;    // int32[3], -1 = none
inline constexpr uint32_t kWorking = 40;    // compiler's own, no meaning
inline constexpr uint32_t kFlagMacro = 0x01;
inline constexpr uint32_t kFlagCurrent = 0x02;  // working mark
}  // namespace expand

namespace funcid {
inline constexpr uint32_t kFlags = 0;
inline constexpr uint32_t kPattern = 4;  // relative to the entry
inline constexpr uint32_t kPatternLength = 8;  // 0 ends the list
inline constexpr uint32_t kWordNum = 12;
inline constexpr uint32_t kColumn1 = 16;
inline constexpr uint32_t kColumn2 = 20;
inline constexpr uint32_t kMaxLines = 24;
inline constexpr uint32_t kStartLine = 28;
inline constexpr uint32_t kNameOffset = 32;
inline constexpr uint32_t kNameLength = 36;
inline constexpr uint32_t kFlagColumnRange = 0x0200;
}  // namespace funcid

namespace openid {
inline constexpr uint32_t kLead = 0;
inline constexpr uint32_t kSecond = 16;
inline constexpr uint32_t kThird = 32;
inline constexpr uint32_t kTextBytes = 16;
inline constexpr uint32_t kDefaultExt = 48;
inline constexpr uint32_t kDefaultExtBytes = 8;
inline constexpr uint32_t kFlags = 56;  // bit 0 clear ends the list
inline constexpr uint32_t kLeadLength = 60;
inline constexpr uint32_t kSecondLength = 64;
inline constexpr uint32_t kThirdLength = 68;
inline constexpr uint32_t kPath = 72;  // relative to the entry, 0 = none
inline constexpr uint32_t kWordNum = 76;
inline constexpr uint32_t kFlagUsed = 0x01;
inline constexpr uint32_t kFlagPathSearch = 0x02;
inline constexpr uint32_t kFlagBlankSecond = 0x04;
inline constexpr uint32_t kFlagRescan = 0x08;
inline constexpr uint32_t kFlagNoBlanks = 0x10;
}  // namespace openid

// --- The extension record (tag 11) -----------------------------------------

inline constexpr uint32_t kExtensionRecordSize = 340;

// Field offsets in the extension record.
enum ExtensionField : uint32_t {
  kExtTag = 0,
  kExtKeywordTranslation = 1,
  kExtCommentEscape = 2,
  kExtHighlightKeywordsRecord = 4,
  kExtHighlightKeywordsSize = 8,
  kExtAltHighlightKeywordsRecord = 12,
  kExtAltHighlightKeywordsSize = 16,
  kExtExpansionList = 20,
  kExtIndentKeywords = 24,
  kExtUndentKeywords = 28,
  kExtInputKeywords = 32,
  kExtStyleWords = 36,
  kExtFieldTemplate = 40,
  kExtFunctionIdList = 44,
  kExtOpenFileIdList = 48,
  kExtConditionalsText = 52,
  kExtFirstKey = 56,
  kExtFirstMenu = 60,
  // String slots 64-132.
  kExtHelpFile = 64,
  kExtPfLine = 68,
  kExtShiftPfLine = 72,
  kExtAltPfLine = 76,
  kExtCtrlPfLine = 80,
  kExtQuickComment = 84,
  kExtCommentPrefix = 88,
  kExtCommentSuffix = 92,
  kExtEofText = 96,
  kExtFuncNameChars = 100,
  kExtHighlightTags = 104,
  kExtTagEnd = 108,
  kExtHighlightKeywords = 112,
  kExtAltHighlightKeywords = 116,
  kExtApiFile = 120,
  kExtStatusText = 124,
  kExtTofText = 128,
  kExtCodeType = 132,
  kExtDataFont = 136,
  kExtSwitches = 140,
  kExtSwitches2 = 144,
  kExtCommentFormat = 148,
  kExtSwitchesOff = 152,
  kExtSwitches2Off = 156,
  kExtSaveOptions = 160,
  kExtMargins = 164,  // four 32-bit numbers
  kExtCommentColumn = 180,
  kExtCommentColumn2 = 184,
  kExtCodeIndent = 188,
  kExtAutosave = 192,
  kExtTabStops = 196,  // 33 slots
  kExtTabIncrement = 328,
  kExtUndoLimit = 332,
  kExtConditionalsCount = 336,
};

inline constexpr int kExtTabSlots = 33;

// An offset field and whether -1 is kept unchanged at output (0 always is).
struct ExtensionOffsetField {
  uint32_t offset;
  bool keepMinusOne;
};

// Every field converted to a self-relative offset when the record is written.
inline constexpr ExtensionOffsetField kExtensionOffsetFields[] = {
    {kExtExpansionList, false}, {kExtIndentKeywords, true}, {kExtUndentKeywords, true},
    {kExtInputKeywords, false}, {kExtStyleWords, false}, {kExtFieldTemplate, false},
    {kExtFunctionIdList, false}, {kExtOpenFileIdList, false}, {kExtConditionalsText, false},
    {kExtFirstKey, false}, {kExtFirstMenu, true}, {kExtHelpFile, false},
    {kExtPfLine, false}, {kExtShiftPfLine, false}, {kExtAltPfLine, false},
    {kExtCtrlPfLine, false}, {kExtQuickComment, false}, {kExtCommentPrefix, false},
    {kExtCommentSuffix, false}, {kExtEofText, false}, {kExtFuncNameChars, false},
    {kExtHighlightTags, false}, {kExtTagEnd, false}, {kExtHighlightKeywords, false},
    {kExtAltHighlightKeywords, false}, {kExtApiFile, false}, {kExtStatusText, false},
    {kExtTofText, false}, {kExtCodeType, false}, {kExtDataFont, false},
};

// Payload sizes of the section lists (bytes after the element links).
inline constexpr uint32_t kExpandEntrySize = 44;
inline constexpr uint32_t kFunctionIdEntrySize = 40;
inline constexpr uint32_t kOpenFileIdEntrySize = 80;

// The end rule of a list record's entries: whether the entry of a list of
// entrySize-byte entries ends the list for the editor (before the ending
// entry its count gives).  get32(field) reads the entry's 32-bit field at
// that offset; every writer and reader of the lists asks this.
template <typename Get32>
bool EndsListEntry(uint32_t entrySize, Get32 get32) {
  switch (entrySize) {
    case kExpandEntrySize: return get32(expand::kLength) == 0;
    case kFunctionIdEntrySize: return get32(funcid::kPatternLength) == 0;
    case kOpenFileIdEntrySize: return (get32(openid::kFlags) & openid::kFlagUsed) == 0;
    default: return false;
  }
}

// Extension names: at most 51 characters, at most 1065 of them (the name
// table's buffer has 64000 bytes of 60-byte entries).
inline constexpr uint32_t kNameFieldSize = 52;
inline constexpr uint32_t kMaxNameLength = kNameFieldSize - 1;
inline constexpr uint32_t kMaxNames = 1065;
inline constexpr uint32_t kNameEntrySize = 60;

}  // namespace kformat

#endif  // FORMAT_FORMAT_H_
