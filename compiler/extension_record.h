// Layout of the 340-byte extension record (tag 11 in the file) and of the
// payloads of the section lists.  While compiling, offset fields hold file
// offsets; WriteExtensionRecords makes them self-relative.
#ifndef COMPILER_EXTENSION_RECORD_H_
#define COMPILER_EXTENSION_RECORD_H_

#include <cstdint>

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
    {kExtInputKeywords, false}, {kExtStyleWords, false},    {kExtFieldTemplate, false},
    {kExtFunctionIdList, false}, {kExtOpenFileIdList, false}, {kExtConditionalsText, false},
    {kExtFirstKey, false},      {kExtFirstMenu, true},      {64, false},
    {68, false},                {72, false},                {76, false},
    {80, false},                {84, false},                {88, false},
    {92, false},                {96, false},                {100, false},
    {104, false},               {108, false},               {112, false},
    {116, false},               {120, false},               {124, false},
    {128, false},               {132, false},               {kExtDataFont, false},
};

// Payload sizes of the section lists (bytes after the element links).
inline constexpr uint32_t kExpandEntrySize = 44;
inline constexpr uint32_t kFunctionIdEntrySize = 40;
inline constexpr uint32_t kOpenFileIdEntrySize = 80;
inline constexpr uint32_t kSectionListChunk = 30;

// Extension names: at most 51 characters, at most 1065 of them (the name
// table's buffer has 64000 bytes of 60-byte entries).
inline constexpr uint32_t kNameFieldSize = 52;
inline constexpr uint32_t kMaxNameLength = kNameFieldSize - 1;
inline constexpr uint32_t kMaxNames = 1065;
inline constexpr uint32_t kNameEntrySize = 60;

#endif  // COMPILER_EXTENSION_RECORD_H_
