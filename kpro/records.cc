/*
 * Turns the raw bytes of one record, or of one list entry, into a plain struct. The decoders that
 * return bool check the tag first and then that the bytes they need exist; a false return may
 * leave the output partly filled. The entry decoders and ExpansionLines take a bare file offset
 * and have no way to report an error. Text comes back as string_views that own nothing, so the
 * profile's bytes must outlive the results. Relative positions are handed over as stored, and the
 * caller adds the base. No state is kept between calls.
 */
#include "records.h"

#include <cstring>

#include "format.h"
#include "names.h"

using namespace kformat;

namespace kpro {

namespace {

// Sets the message only on a mismatch. The tags go through std::to_string, so they print as
// decimal numbers and not as characters.
bool Expect(const Record& r, uint8_t tag, std::string* error) {
  if (r.tag == tag) return true;
  *error = "expected tag " + std::to_string(tag) + ", found " + std::to_string(r.tag);
  return false;
}

// Returns false at all times, so a decoder can set the message and fail in one return statement.
bool Short(std::string* error) {
  *error = "record runs past the end of the file";
  return false;
}

// Ignores the result of the read, so a field that can't be read looks the same as a stored 0.
// Record decoders that must tell the two apart call Has on the whole record first.
uint32_t U32Or0(const Bytes& b, uint64_t offset) {
  uint32_t v = 0;
  b.U32(offset, &v);
  return v;
}

// Keeps the bit pattern: a stored 0xFFFFFFFF comes back as -1.
int32_t I32Or0(const Bytes& b, uint64_t offset) { return static_cast<int32_t>(U32Or0(b, offset)); }

}  // namespace

// A 16-byte field holding "begin" and 11 NULs gives the 5 characters "begin"; a field with no NUL
// gives its full width.
std::string_view FixedText(const Bytes& b, uint64_t offset, uint32_t width) {
  std::string_view raw = b.Slice(offset, width);
  size_t nul = raw.find('\0');
  return nul == std::string_view::npos ? raw : raw.substr(0, nul);
}

bool DecodeList(const Bytes& b, const Record& r, ListRecord* out, std::string* error) {
  if (!Expect(r, kTagList, error)) return false;
  if (!b.U32(r.offset + list::kSize, &out->size) || !b.U32(r.offset + list::kCount, &out->count))
    return Short(error);
  out->entries = r.offset + list::kEntries;
  // Cleared before the checks, so a list that fails them never keeps an entry size from an earlier
  // call.
  out->entrySize = 0;
  // Must come before the size check, which divides by count.
  if (out->count == 0) {
    *error = "entry count 0 (the ending entry is missing)";
    return false;
  }
  // The first half keeps the unsigned subtraction from wrapping. With an overhead of 16, size 96
  // and count 2 leave 80 bytes, so entries are 40 bytes each; size 97 leaves a remainder and is
  // refused.
  if (out->size < list::kOverhead || (out->size - list::kOverhead) % out->count != 0) {
    *error = "size " + std::to_string(out->size) + " does not fit " + std::to_string(out->count) +
             " entries";
    return false;
  }
  out->entrySize = (out->size - list::kOverhead) / out->count;
  // A size equal to the overhead passes the remainder test, since 0 divides evenly, and is caught
  // here.
  if (out->entrySize == 0) {
    *error = "entries of 0 bytes";
    return false;
  }
  return true;
}

// Walks NUL-ended items from the byte after the tag up to deadFrom. "BEGIN", " CASE" and an empty
// item give two items, with the position moving on by 6 bytes each time. Reaching deadFrom without
// an empty item also counts as success.
bool DecodeItems(const Bytes& b, const Record& r, ItemList* out, std::string* error) {
  if (r.tag != kTagBracketList && r.tag != kTagTagList && r.tag != kTagIndentList) {
    *error = "not an item list";
    return false;
  }
  out->items.clear();
  uint32_t p = r.offset + 1;
  while (p < r.deadFrom) {
    std::string_view item;
    if (!b.Text(p, &item, r.deadFrom)) return Short(error);
    if (item.empty()) break;
    out->items.push_back(item);
    p += static_cast<uint32_t>(item.size()) + 1;
  }
  // Taken from deadFrom and not from where the loop stopped, so it relies on the walk having set
  // that boundary.
  out->unreachable = b.Slice(r.deadFrom, r.end - r.deadFrom);
  return true;
}

bool DecodeTextBlock(const Bytes& b, const Record& r, TextBlock* out, std::string* error) {
  // A global flags record is a filled tag too, but its body is the flag word itself. Flags of
  // 0x10000 would be taken as a length of 65536.
  if (!IsFilledTag(r.tag) || r.tag == kTagGlobalFlags) {
    *error = "not a length-prefixed record";
    return false;
  }
  if (!b.U32(r.body, &out->length)) return Short(error);
  out->text = r.body + 4;
  std::string_view data = b.Slice(out->text, out->length);
  // A slice shorter than the stored length means that the data is cut off.
  if (data.size() != out->length) return Short(error);
  out->strings.clear();
  size_t start = 0;
  // Each NUL ends a string, so a last NUL adds no empty string after it: "c\0h\0" gives "c" and
  // "h". Two NULs in a row do give one, so "if\0else\0\0" splits into "if", "else" and "". Data
  // without a final NUL keeps its tail as the last string.
  while (start < data.size()) {
    size_t nul = data.find('\0', start);
    if (nul == std::string_view::npos) {
      out->strings.push_back(data.substr(start));
      break;
    }
    out->strings.push_back(data.substr(start, nul - start));
    start = nul + 1;
  }
  return true;
}

// Both bytes are passed on undecoded; an attribute of 0x1F stays 0x1F.
bool DecodeColour(const Bytes& b, const Record& r, ColourRecord* out, std::string* error) {
  if (!Expect(r, kTagColour, error)) return false;
  if (!b.U8(r.offset + colour::kArea, &out->area) || !b.U8(r.offset + colour::kAttribute, &out->attribute))
    return Short(error);
  return true;
}

bool DecodeDiskTable(const Bytes& b, const Record& r, DiskTable* out, std::string* error) {
  if (!Expect(r, kTagDiskTable, error)) return false;
  if (!b.U32(r.body, &out->size)) return Short(error);
  out->drives.clear();
  out->ended = false;
  uint32_t first = r.body + 4;
  // Rounds down, so leftover bytes too few for a whole entry are not read.
  uint32_t count = out->size / disk::kEntrySize;
  for (uint32_t i = 0; i < count; ++i) {
    uint32_t e = first + i * disk::kEntrySize;
    DiskEntry d;
    if (!b.U8(e + disk::kDrive, &d.drive) || !b.U32(e + disk::kSelected, &d.selected) ||
        !b.U32(e + disk::kFlags, &d.flags))
      return Short(error);
    // Drive 0 ends the table early. A table that is full to its last entry still succeeds, but
    // with ended left false.
    if (d.drive == 0) {
      out->ended = true;
      break;
    }
    out->drives.push_back(d);
  }
  return true;
}

// The text starts right after the tag except in key and X-colour records, which hold other fields
// first. Text that can't be read within the record gives an empty view, so DecodeKey and
// DecodeXColour still succeed then.
std::string_view RecordText(const Bytes& b, const Record& r) {
  uint32_t at = r.offset + 1;
  if (r.tag == kTagKey) at = r.offset + key::kText;
  if (r.tag == kTagXColour) at = r.offset + xcolour::kText;
  std::string_view text;
  if (!b.Text(at, &text, r.end)) return {};
  return text;
}

bool DecodeExtensionKey(const Bytes& b, const Record& r, ExtensionKey* out, std::string* error) {
  if (!Expect(r, kTagExtensionKey, error)) return false;
  if (!b.I32(r.offset + extkey::kLink, &out->link) || !b.U32(r.offset + extkey::kCode, &out->code))
    return Short(error);
  return true;
}

// The word at the body is the flags themselves, with no length before it.
bool DecodeGlobalFlags(const Bytes& b, const Record& r, uint32_t* bits, std::string* error) {
  if (!Expect(r, kTagGlobalFlags, error)) return false;
  if (!b.U32(r.body, bits)) return Short(error);
  return true;
}

bool DecodeGlobalSettings(const Bytes& b, const Record& r, GlobalSettings* out, std::string* error) {
  if (!Expect(r, kTagGlobalSettings, error)) return false;
  // Covers the whole record at once, which is why the reads below don't check their results.
  if (!b.Has(r.offset, settings::kRecordSize)) return Short(error);
  uint32_t o = r.offset;
  b.U8(o + settings::kLinendChar, &out->linendChar);
  b.U8(o + settings::kEscapeChar, &out->escapeChar);
  b.U8(o + settings::kNullChar, &out->nullChar);
  out->cmdWindowSize = I32Or0(b, o + settings::kCmdWindowSize);
  out->cmdWindowWidth = I32Or0(b, o + settings::kCmdWindowWidth);
  out->bookmarkCount = I32Or0(b, o + settings::kBookmarkCount);
  out->completionThreshold = I32Or0(b, o + settings::kCompletionThreshold);
  out->cursorReplace = I32Or0(b, o + settings::kCursorReplace);
  out->cursorInsert = I32Or0(b, o + settings::kCursorInsert);
  out->autoBookmarkFirst = I32Or0(b, o + settings::kAutoBookmarkFirst);
  out->autoBookmarkSecond = I32Or0(b, o + settings::kAutoBookmarkSecond);
  return true;
}

bool DecodeKey(const Bytes& b, const Record& r, KeyRecord* out, std::string* error) {
  if (!Expect(r, kTagKey, error)) return false;
  if (!b.U32(r.offset + key::kCode, &out->code)) return Short(error);
  out->command = RecordText(b, r);
  return true;
}

bool DecodeStringKeywords(const Bytes& b, const Record& r, StringKeywords* out, std::string* error) {
  if (!Expect(r, kTagStringKeywords, error)) return false;
  if (!b.Has(r.offset, strings::kRecordSize)) return Short(error);
  // Slots are 4 bytes apart, so the last of 19 begins 72 bytes after the first. kSlotCount must
  // not exceed the size of the slots array.
  for (uint32_t i = 0; i < strings::kSlotCount; ++i)
    out->slots[i] = U32Or0(b, r.offset + strings::kFirstSlot + 4 * i);
  return true;
}

bool DecodeStyleWord(const Bytes& b, const Record& r, StyleWord* out, std::string* error) {
  if (!Expect(r, kTagStyleWord, error)) return false;
  if (!b.Has(r.offset, style::kRecordSize)) return Short(error);
  // The word may fill its field without a NUL, so it is read by width and not as NUL-ended text.
  out->word = FixedText(b, r.offset + style::kWord, style::kWordBytes);
  out->flags = U32Or0(b, r.offset + style::kFlags);
  return true;
}

bool DecodeXColour(const Bytes& b, const Record& r, XColour* out, std::string* error) {
  if (!Expect(r, kTagXColour, error)) return false;
  if (!b.U8(r.offset + xcolour::kColour, &out->colour)) return Short(error);
  out->text = RecordText(b, r);
  return true;
}

bool DecodeMenu(const Bytes& b, const Record& r, MenuRecord* out, std::string* error) {
  if (!Expect(r, kTagMenu, error)) return false;
  // With the full record present, a 0 in next, label or command is a stored "none" and not a
  // failed read.
  if (!b.Has(r.offset, menu::kRecordSize)) return Short(error);
  out->kind = U32Or0(b, r.offset + menu::kKind);
  out->width = U32Or0(b, r.offset + menu::kWidth);
  out->next = I32Or0(b, r.offset + menu::kNext);
  out->label = I32Or0(b, r.offset + menu::kLabel);
  out->command = I32Or0(b, r.offset + menu::kCommand);
  return true;
}

bool DecodeInputKeywords(const Bytes& b, const Record& r, InputKeywords* out, std::string* error) {
  if (!Expect(r, kTagInputKeywords, error)) return false;
  if (!b.U32(r.offset + input::kSize, &out->size) || !b.I32(r.offset + input::kMacro, &out->macro) ||
      !b.I32(r.offset + input::kNext, &out->next))
    return Short(error);
  out->keywords.clear();
  uint32_t p = r.offset + input::kKeywords;
  for (;;) {
    std::string_view word;
    // The limit is the record's end found by the walk; the stored size is only reported, not used
    // here. Unlike in DecodeItems, the empty keyword is required.
    if (!b.Text(p, &word, r.end)) {
      *error = "keywords run past the record's size";
      return false;
    }
    if (word.empty()) break;
    out->keywords.push_back(word);
    p += static_cast<uint32_t>(word.size()) + 1;
  }
  return true;
}

bool DecodeFieldTemplate(const Bytes& b, const Record& r, FieldTemplate* out, std::string* error) {
  if (!Expect(r, kTagFieldTemplate, error)) return false;
  if (!b.U32(r.body, &out->length)) return Short(error);
  out->data = r.body + 4;
  out->fields.clear();
  out->ended = false;
  // Steps by 4 bytes, a column and a kind, but asks for only 2, because the end word may be the
  // last thing in the data. The words 0, 0xFFFD, 9, 0xFFFE, 0xFFFF give fields {0, 0xFFFD} and {9,
  // 0xFFFE}, then end at byte 8.
  for (uint32_t p = out->data; p + 2 <= out->data + out->length; p += 4) {
    uint16_t column, kind = 0;
    if (!b.U16(p, &column)) return Short(error);
    if (column == field::kEnd) {
      out->ended = true;
      break;
    }
    if (!b.U16(p + 2, &kind)) return Short(error);
    out->fields.push_back({column, kind});
  }
  return true;
}

// Position fields keep their file values: for a record at 0x400, a stored -0x80 refers to 0x380. A
// list field can hold the marker kRemovedList instead of a distance, so test for it before adding
// the base.
bool DecodeExtension(const Bytes& b, const Record& r, ExtensionFields* out, std::string* error) {
  if (!Expect(r, kTagExtension, error)) return false;
  if (!b.Has(r.offset, kExtensionRecordSize)) return Short(error);
  auto i32 = [&](uint32_t field) { return I32Or0(b, r.offset + field); };
  auto u32 = [&](uint32_t field) { return U32Or0(b, r.offset + field); };
  b.U8(r.offset + kExtKeywordTranslation, &out->keywordTranslation);
  b.U8(r.offset + kExtCommentEscape, &out->commentEscape);
  out->expansionList = i32(kExtExpansionList);
  out->indentKeywords = i32(kExtIndentKeywords);
  out->undentKeywords = i32(kExtUndentKeywords);
  out->inputKeywords = i32(kExtInputKeywords);
  out->styleWords = i32(kExtStyleWords);
  out->fieldTemplate = i32(kExtFieldTemplate);
  out->functionIdList = i32(kExtFunctionIdList);
  out->openFileIdList = i32(kExtOpenFileIdList);
  out->conditionalsText = i32(kExtConditionalsText);
  out->firstKey = i32(kExtFirstKey);
  out->firstMenu = i32(kExtFirstMenu);
  out->highlightTags = i32(kExtHighlightTags);
  out->highlightKeywords = i32(kExtHighlightKeywords);
  out->altHighlightKeywords = i32(kExtAltHighlightKeywords);
  out->dataFont = i32(kExtDataFont);
  out->switches = u32(kExtSwitches);
  out->switches2 = u32(kExtSwitches2);
  out->commentFormat = u32(kExtCommentFormat);
  out->switchesOff = u32(kExtSwitchesOff);
  out->switches2Off = u32(kExtSwitches2Off);
  out->saveOptions = u32(kExtSaveOptions);
  for (int i = 0; i < 4; ++i) out->margins[i] = i32(kExtMargins + 4 * i);
  out->commentColumn = i32(kExtCommentColumn);
  out->commentColumn2 = i32(kExtCommentColumn2);
  out->codeIndent = i32(kExtCodeIndent);
  out->autosave = i32(kExtAutosave);
  // kExtTabSlots must not exceed the 33 elements of tabStops.
  for (uint32_t i = 0; i < kExtTabSlots; ++i) out->tabStops[i] = i32(kExtTabStops + 4 * i);
  out->tabIncrement = i32(kExtTabIncrement);
  out->undoLimit = i32(kExtUndoLimit);
  out->conditionalsCount = i32(kExtConditionalsCount);
  return true;
}

// Checks neither the tag nor the offset, so the caller must pass an extension record.
int32_t ExtensionInt(const Bytes& b, const Record& r, uint32_t offset) {
  return I32Or0(b, r.offset + offset);
}

bool DecodeNameTable(const Bytes& b, const Record& r, NameTable* out, std::string* error) {
  if (!Expect(r, kTagNameTable, error)) return false;
  if (!b.U32(r.body, &out->size)) return Short(error);
  out->names.clear();
  uint32_t first = r.body + 4;
  // Only whole entries inside the stored size are visited. Running out of them without an ending
  // entry is still a success.
  for (uint32_t e = first; e + kNameEntrySize <= first + out->size; e += kNameEntrySize) {
    if (!b.Has(e, kNameEntrySize)) return Short(error);
    NameEntry n;
    n.offset = e;
    n.name = FixedText(b, e + names::kName, kNameFieldSize);
    n.patternFlag = U32Or0(b, e + names::kPatternFlag);
    n.position = U32Or0(b, e + names::kPosition);
    // Both conditions are needed: an entry with an empty name but a position is kept.
    if (n.name.empty() && n.position == 0) break;  // the ending entry
    out->names.push_back(n);
  }
  return true;
}

// Here entry is a file offset, such as entries + i * entrySize from DecodeList. Segments and
// markers can be -1, stored as 0xFFFFFFFF.
void DecodeExpandEntry(const Bytes& b, uint32_t entry, ExpandEntry* out) {
  out->length = I32Or0(b, entry + expand::kLength);
  out->flags = U32Or0(b, entry + expand::kFlags);
  out->keyword = I32Or0(b, entry + expand::kKeyword);
  out->firstText = I32Or0(b, entry + expand::kFirstText);
  for (int i = 0; i < 3; ++i) {
    out->segments[i] = I32Or0(b, entry + expand::kSegments + 4 * i);
    out->markers[i] = I32Or0(b, entry + expand::kMarkers + 4 * i);
  }
}

// The pattern is a distance from the entry, not from the list record that holds it.
void DecodeFunctionIdEntry(const Bytes& b, uint32_t entry, FunctionIdEntry* out) {
  out->flags = U32Or0(b, entry + funcid::kFlags);
  out->pattern = I32Or0(b, entry + funcid::kPattern);
  out->patternLength = I32Or0(b, entry + funcid::kPatternLength);
  out->wordNum = I32Or0(b, entry + funcid::kWordNum);
  out->column1 = I32Or0(b, entry + funcid::kColumn1);
  out->column2 = I32Or0(b, entry + funcid::kColumn2);
  out->maxLines = I32Or0(b, entry + funcid::kMaxLines);
  out->startLine = I32Or0(b, entry + funcid::kStartLine);
  out->nameOffset = I32Or0(b, entry + funcid::kNameOffset);
  out->nameLength = I32Or0(b, entry + funcid::kNameLength);
}

// The stored lengths are copied as they are and not compared with the cut texts.
void DecodeOpenFileIdEntry(const Bytes& b, uint32_t entry, OpenFileIdEntry* out) {
  out->lead = FixedText(b, entry + openid::kLead, openid::kTextBytes);
  out->second = FixedText(b, entry + openid::kSecond, openid::kTextBytes);
  out->third = FixedText(b, entry + openid::kThird, openid::kTextBytes);
  out->defaultExt = FixedText(b, entry + openid::kDefaultExt, openid::kDefaultExtBytes);
  out->flags = U32Or0(b, entry + openid::kFlags);
  out->leadLength = I32Or0(b, entry + openid::kLeadLength);
  out->secondLength = I32Or0(b, entry + openid::kSecondLength);
  out->thirdLength = I32Or0(b, entry + openid::kThirdLength);
  out->path = I32Or0(b, entry + openid::kPath);
  out->wordNum = I32Or0(b, entry + openid::kWordNum);
}

// Text "if (\x08) then" takes 11 bytes and a NUL, so the byte at first + 12 is tested. It is 10,
// so "endif" is read from first + 13; any other byte there ends the expansion. Empty lines are
// kept, and unreadable text ends the list with the lines found so far.
std::vector<std::string_view> ExpansionLines(const Bytes& b, uint32_t first, size_t limit) {
  std::vector<std::string_view> lines;
  uint64_t p = first;
  while (lines.size() < limit) {
    std::string_view line;
    if (!b.Text(p, &line)) break;
    lines.push_back(line);
    p += line.size() + 1;
    if (b.At(p) != kTagExpansionText) break;
    ++p;
  }
  return lines;
}

}  // namespace kpro
