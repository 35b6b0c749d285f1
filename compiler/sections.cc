/*
 * Builds the extension part of a profile in memory and writes it out at the end. Extension opens a
 * record, seeds it from earlier ones and binds names to it; the setters and BaseExtension then
 * change that current record. FinishExtension moves the section's lists into the image, which
 * Extension does for the section before it, so the last section needs a call of its own. List
 * offsets in records stay image offsets until WriteExtensionRecords makes them relative.
 * WriteExtensionNames must follow it, because it takes the final record positions from there and
 * then discards the whole section state.
 */
#include "sections.h"

#include <cstring>
#include <vector>

#include "coding.h"
#include "compiler.h"
#include "handlers/handlers.h"
#include "values.h"

using namespace kformat;

namespace {

constexpr size_t kNamesPerChunk = 50;
// Elements per chunk of a section list.
constexpr size_t kSectionListChunk = 30;
constexpr size_t kExtensionsPerChunk = 50;

ExtensionName* NameOf(ListElement* e) { return reinterpret_cast<ExtensionName*>(e->payload()); }
ExtensionEntry* EntryOf(ListElement* e) { return reinterpret_cast<ExtensionEntry*>(e->payload()); }

ExtensionName* FindName(Compiler& c, const char* name) {
  if (c.sections.names == nullptr) return nullptr;
  auto it = c.sections.nameIndex.find(name);
  return it != c.sections.nameIndex.end() ? it->second : nullptr;
}

// Fields not set here stay zero, which for the list fields means that the extension has no list.
void SetDefaults(uint8_t* record) {
  std::memset(record, 0, kExtensionRecordSize);
  Put32(record + kExtUndoLimit, 0xFFFFFFFFu);
  Put32(record + kExtMargins + 0, 1);
  Put32(record + kExtMargins + 4, 100);
  Put32(record + kExtMargins + 8, 1);
  Put32(record + kExtMargins + 12, 77);
  Put32(record + kExtCommentColumn, 40);
  Put32(record + kExtCommentColumn2, 8);
  Put32(record + kExtCodeIndent, 2);
  Put32(record + kExtTabStops, 1);
  Put32(record + kExtTabIncrement, 8);
  Put32(record + kExtConditionalsCount, 3);
}

// Walks the entries of a list record from its first entry, calling fn with
// each entry's file offset, until isEnd says the entry ends the list.
template <typename IsEnd, typename Fn>
void WalkListRecord(uint32_t first, uint32_t entrySize, IsEnd isEnd, Fn fn) {
  // The end test reads an entry before fn changes it, and the fields fn rewrites (4 or 72) are not
  // the ones the tests read (8 and 56), so the walk still stops at the right entry.
  for (uint32_t entry = first; !isEnd(entry); entry += entrySize) fn(entry);
}

// Rebuilds an in-memory list from the list record that the current record's field points to,
// keeping its order, so a section can extend what it inherited. Offsets are stored relative to
// their entry and become image offsets here: 40 in an entry at 200 turns into 240. A zero field
// yields an empty list, and a failed ListInit leaves the slot null.
ListChunk* ReloadList(Compiler& c, ListChunk** slot, uint32_t field, uint32_t entrySize,
                      uint32_t offsetField, bool (*isEnd)(Compiler&, uint32_t)) {
  if (*slot != nullptr) ListClose(*slot);
  // Goes up whenever a list is replaced or closed, so a generation noted earlier no longer matches
  // once its elements are gone.
  ++c.sections.listGeneration;
  *slot = ListInit(ListElementSize(entrySize), kSectionListChunk);
  if (*slot == nullptr) return nullptr;
  uint32_t first = Get32(CurrentRecord(c) + field);
  if (first == 0) return *slot;
  ListElement* last = nullptr;
  for (uint32_t entry = first; !isEnd(c, entry); entry += entrySize) {
    ListElement* e = ListInsert(*slot, last);
    if (e == nullptr) break;
    std::memcpy(e->payload(), c.image.At(entry, entrySize), entrySize);
    uint32_t rel = Get32(e->payload() + offsetField);
    if (rel != 0) Put32(e->payload() + offsetField, rel + entry);
    last = e;
  }
  return *slot;
}

// The three end tests each accept an all-zero entry, which is what ListToRecord leaves after the
// last real one.
bool ExpansionEnd(Compiler& c, uint32_t entry) { return c.image.Get32(entry) == 0; }
bool FunctionIdEnd(Compiler& c, uint32_t entry) { return c.image.Get32(entry + 8) == 0; }
bool OpenFileIdEnd(Compiler& c, uint32_t entry) { return (c.image.Get8(entry + 56) & 1) == 0; }

// Reverses the rebasing in ReloadList. Zero means no target and stays zero. A target before the
// entry wraps: 300 seen from an entry at 340 is stored as 0xFFFFFFD8, and adding 340 gives 300
// again.
void MakeRelative(Compiler& c, uint32_t entry, uint32_t field) {
  uint32_t v = c.image.Get32(entry + field);
  if (v != 0) c.image.Put32(entry + field, v - entry);
}

}  // namespace

// Null until the first section is open. The setters and ReloadList use the result unchecked, so
// they need an open section.
uint8_t* CurrentRecord(Compiler& c) {
  return c.sections.current != nullptr ? c.sections.current->record : nullptr;
}

bool HaveExtensions(const Compiler& c) {
  return c.sections.names != nullptr && c.sections.extensions != nullptr;
}

// Goes by name, not by record: a record with several names is visited once for each, so fn must
// give the same result when repeated, and a record that has lost its names is not visited.
void ForEachNamedRecord(Compiler& c, const std::function<void(uint8_t* record)>& fn) {
  for (ListElement* e = ListFirst(c.sections.names); e != nullptr; e = e->next) {
    fn(NameOf(e)->owner->record);
  }
}

// In the all-extensions section the value also overwrites the field in the records of earlier
// names. Later sections get it by copying the "*" record.
void SetExtensionField32(Compiler& c, uint32_t field, uint32_t value) {
  Put32(CurrentRecord(c) + field, value);
  if (c.sections.allExtensions) {
    ForEachNamedRecord(c, [&](uint8_t* record) { Put32(record + field, value); });
  }
}

void SetExtensionField8(Compiler& c, uint32_t field, uint8_t value) {
  CurrentRecord(c)[field] = value;
  if (c.sections.allExtensions) {
    ForEachNamedRecord(c, [&](uint8_t* record) { record[field] = value; });
  }
}

// Appends a list record and returns the image offset of its first entry, or 0 when there is no
// space. The size covers 12 header bytes, the entries, one zero entry as end mark and 4 spare
// bytes: three entries of 20 bytes take 12 + 60 + 20 + 4 = 96. Without copy the entries stay zero
// for the caller to fill.
uint32_t ListToRecord(Compiler& c, ListChunk* list, uint32_t entrySize, size_t payloadOffset,
                      bool copy) {
  size_t n = ListCount(list);
  size_t size = (n + 1) * entrySize + 16;
  // The 3 extra bytes leave room for the padding AlignWrite may add.
  if (!c.image.EnsureSpace(size + 3)) return 0;
  ProfileImage& im = c.image;
  uint32_t record = im.AlignWrite();
  uint8_t* p = im.At(record, size);
  std::memset(p, 0, size);
  p[0] = kTagList;
  Put32(p + 4, static_cast<uint32_t>(size));
  Put32(p + 8, static_cast<uint32_t>(n + 1));
  if (copy) {
    uint8_t* entry = p + 12;
    for (ListElement* e = ListFirst(list); e != nullptr; e = e->next, entry += entrySize) {
      std::memcpy(entry, reinterpret_cast<uint8_t*>(e) + payloadOffset, entrySize);
    }
  }
  im.Advance(static_cast<uint32_t>(size));
  return record + 12;
}

// Drops only the in-memory lists; offsets already in the current record stay, so it goes on
// sharing lists written for another section.
void ClearExtensionLists(Compiler& c) {
  SectionState& s = c.sections;
  ListClose(s.expansions);
  ListClose(s.functionIds);
  ListClose(s.openFileIds);
  s.expansions = s.functionIds = s.openFileIds = nullptr;
  ++s.listGeneration;
}

void ReloadExpansions(Compiler& c) {
  ReloadList(c, &c.sections.expansions, kExtExpansionList, kExpandEntrySize, 12, ExpansionEnd);
}

void ReloadFunctionIds(Compiler& c) {
  ReloadList(c, &c.sections.functionIds, kExtFunctionIdList, kFunctionIdEntrySize, 4, FunctionIdEnd);
}

void ReloadOpenFileIds(Compiler& c) {
  ReloadList(c, &c.sections.openFileIds, kExtOpenFileIdList, kOpenFileIdEntrySize, 72, OpenFileIdEnd);
}

int CopyBaseExtension(Compiler& c, const char* name) {
  if (c.sections.names == nullptr) return 0;
  ExtensionName* found = FindName(c, name);
  if (found == nullptr) return 0;
  // A name listed twice in one section already belongs to the current record, and memcpy must not
  // get the same memory as source and target.
  if (found->owner != c.sections.current) {
    std::memcpy(CurrentRecord(c), found->owner->record, kExtensionRecordSize);
  }
  if (name[0] != '*') ClearExtensionLists(c);
  return 1;
}

// A null list leaves the record's inherited offset alone, while a list that exists but is empty
// still gets a record holding just the end mark.
void FinishExtension(Compiler& c) {
  SectionState& s = c.sections;
  if (s.current == nullptr) return;
  ProfileImage& im = c.image;

  if (s.expansions != nullptr) {
    size_t n = ListCount(s.expansions);
    size_t strings = 0;
    for (ListElement* e = ListFirst(s.expansions); e != nullptr; e = e->next) {
      strings += std::strlen(ExpansionKeywordText(c, e->payload())) + 2;
    }
    // Reserves the record and its keyword texts together, so the texts added in the loop below are
    // already accounted for.
    if (im.EnsureSpace((n + 1) * kExpandEntrySize + 16 + 3 + strings)) {
      uint32_t first = ListToRecord(c, s.expansions, kExpandEntrySize, kListLinkSize, false);
      if (first != 0) {
        Put32(CurrentRecord(c) + kExtExpansionList, first);
        uint32_t entry = first;
        for (ListElement* e = ListFirst(s.expansions); e != nullptr; e = e->next) {
          std::memcpy(im.At(entry, kExpandEntrySize), e->payload(), kExpandEntrySize);
          // Field 12 came over as an image offset and is made relative to the new entry; field 8
          // is set afresh to the distance from the entry to its own copy of the text.
          MakeRelative(c, entry, 12);
          uint32_t text = im.AddString(ExpansionKeywordText(c, e->payload()));
          im.Put32(entry + 8, text - entry);
          entry += kExpandEntrySize;
        }
      }
    }
  }

  if (s.openFileIds != nullptr) {
    uint32_t first = ListToRecord(c, s.openFileIds, kOpenFileIdEntrySize, kListLinkSize, true);
    if (first != 0) {
      Put32(CurrentRecord(c) + kExtOpenFileIdList, first);
      // The copied entries still hold image offsets in field 72, which must become relative to
      // where each entry now lies.
      WalkListRecord(first, kOpenFileIdEntrySize, [&](uint32_t e) { return OpenFileIdEnd(c, e); },
                     [&](uint32_t e) { MakeRelative(c, e, 72); });
      // A list of the all-extensions section replaces every extension's list.
      if (s.allExtensions) SetExtensionField32(c, kExtOpenFileIdList, first);
    }
  }

  if (s.functionIds != nullptr) {
    uint32_t first = ListToRecord(c, s.functionIds, kFunctionIdEntrySize, kListLinkSize, true);
    if (first != 0) {
      Put32(CurrentRecord(c) + kExtFunctionIdList, first);
      WalkListRecord(first, kFunctionIdEntrySize, [&](uint32_t e) { return FunctionIdEnd(c, e); },
                     [&](uint32_t e) { MakeRelative(c, e, 4); });
      if (s.allExtensions) SetExtensionField32(c, kExtFunctionIdList, first);
    }
  }

  c.menu = MenuState{};
}

int Extension(Compiler& c) {
  // Has to come first: it still needs the previous section's record, lists and allExtensions flag,
  // all replaced below.
  FinishExtension(c);
  char* value = GetValue(c, "file pattern");
  if (value == nullptr) return 0;
  SectionState& s = c.sections;
  s.allExtensions = std::strcmp(value, "*") == 0;

  if (s.names == nullptr) s.names = ListInit(ListElementSize(sizeof(ExtensionName)), kNamesPerChunk);
  if (s.extensions == nullptr) {
    s.extensions = ListInit(ListElementSize(sizeof(ExtensionEntry)), kExtensionsPerChunk);
  }
  if (s.names == nullptr || s.extensions == nullptr) return 0;

  ListElement* element = ListInsert(s.extensions, s.currentElement);
  if (element == nullptr) return 0;
  s.currentElement = element;
  s.current = EntryOf(element);
  s.current->position = c.image.pos();
  SetDefaults(s.current->record);
  // CopyBaseExtension keeps the lists when the name starts with "*", so they are cleared here;
  // otherwise the previous section's lists would be written again for this one. Without an earlier
  // "*" section the defaults stand.
  ClearExtensionLists(c);
  CopyBaseExtension(c, "*");

  int result = 1;
  for (char* token = std::strtok(value, " \t,"); token != nullptr; token = std::strtok(nullptr, " \t,")) {
    size_t length = std::strlen(token);
    uint32_t pattern = 0;
    // Decided before the dot is cut off, so "mak.*" is stored as "mak" with the flag set. A lone
    // "*" has length 1 and gets no flag.
    if (length > 1 && (std::strchr(token, '.') != nullptr || std::strchr(token, '*') != nullptr)) {
      pattern = 1;
    }
    char* dot = std::strchr(token, '.');
    if (length > 1 && dot != nullptr && (dot[1] == '\0' || dot[1] == '*')) {
      // ".*" would leave an empty name, which the editor takes for
      // the end of the name table: the names after it would be lost.
      if (dot == token) {
        c.Message("Extension name %s has no characters before the dot", token);
        result = 0;
        continue;
      }
      *dot = '\0';
    }
    // Measured after the cut, and it bounds the strcpy below. A refused name makes the result 0,
    // but the remaining names are still handled.
    if (std::strlen(token) > kMaxNameLength) {
      c.Message("Extension name %s is too long, the limit is %u characters", token,
                static_cast<unsigned>(kMaxNameLength));
      result = 0;
      continue;
    }
    ExtensionName* name = FindName(c, token);
    if (name != nullptr) {
      // A known name brings its earlier record along as the base and then moves to this section.
      // If a line has several known names, the last one copied decides the contents.
      CopyBaseExtension(c, token);
    } else {
      if (s.nameCount >= kMaxNames) {
        c.Message("Too many extension names, the limit is %u: %s ignored", static_cast<unsigned>(kMaxNames),
                  token);
        result = 0;
        continue;
      }
      ListElement* e = ListInsert(s.names, ListLast(s.names));
      if (e == nullptr) return 0;
      ++s.nameCount;
      name = NameOf(e);
      std::strcpy(name->name, token);
      name->patternFlag = pattern;
      s.nameIndex.emplace(name->name, name);
    }
    // Provisional; WriteExtensionNames replaces it with the position of the written record.
    name->position = c.image.pos() + kImageBias;
    name->owner = s.current;
  }
  c.runs[0].runPos = 0;
  c.runs[1].runPos = 0;
  return result;
}

int BaseExtension(Compiler& c) {
  char* value = GetValue(c, "extension information");
  if (value == nullptr) return 0;
  if (!CopyBaseExtension(c, value)) {
    c.Message("Error copying base extension information from extension %s", value);
    return 0;
  }
  uint8_t* record = CurrentRecord(c);
  // Loads the inherited lists, so that entries added later join them and FinishExtension writes a
  // complete list for this section.
  if (Get32(record + kExtExpansionList) != 0) ReloadExpansions(c);
  if (Get32(record + kExtFunctionIdList) != 0) ReloadFunctionIds(c);
  if (Get32(record + kExtOpenFileIdList) != 0) ReloadOpenFileIds(c);
  return 1;
}

int WriteExtensionRecords(Compiler& c, std::FILE* file, uint32_t fileOffset) {
  // Only records that still own a name are written; one whose names have all moved to later
  // sections is dropped.
  for (ListElement* e = ListFirst(c.sections.names); e != nullptr; e = e->next) {
    NameOf(e)->owner->used = 1;
  }
  std::vector<uint8_t> buffer;
  buffer.reserve(c.sections.nameCount * kExtensionRecordSize);
  for (ListElement* e = ListFirst(c.sections.extensions); e != nullptr; e = e->next) {
    ExtensionEntry* entry = EntryOf(e);
    if (!entry->used) continue;
    uint32_t recordOffset = fileOffset + static_cast<uint32_t>(buffer.size());
    size_t at = buffer.size();
    buffer.insert(buffer.end(), entry->record, entry->record + kExtensionRecordSize);
    uint8_t* record = buffer.data() + at;
    record[0] = kTagExtension;
    // Kept for WriteExtensionNames, which copies it into each name that owns this record.
    entry->position = recordOffset + kImageBias;
    for (const ExtensionOffsetField& f : kExtensionOffsetFields) {
      uint32_t v = Get32(record + f.offset);
      // Zero, and in some fields -1, stand for no offset and must not be rebased. Others become
      // relative to the record: 400 in a record at 1000 is stored as -600, wrapped to 32 bits.
      if (v == 0 || (f.keepMinusOne && v == 0xFFFFFFFFu)) continue;
      Put32(record + f.offset, v - recordOffset);
    }
  }
  return std::fwrite(buffer.data(), 1, buffer.size(), file) == buffer.size() ? 1 : 0;
}

int WriteExtensionNames(Compiler& c, std::FILE* file) {
  SectionState& s = c.sections;
  size_t n = s.nameCount;
  // The extra zeroed entry has an empty name, which ends the table.
  std::vector<uint8_t> buffer(8 + (n + 1) * kNameEntrySize, 0);
  buffer[0] = kTagNameTable;
  buffer[1] = buffer[2] = buffer[3] = kTagFill;
  uint8_t* entry = buffer.data() + 8;
  for (ListElement* e = ListFirst(s.names); e != nullptr; e = e->next, entry += kNameEntrySize) {
    ExtensionName* name = NameOf(e);
    name->position = name->owner->position;
    std::memcpy(entry, name->name, kNameFieldSize);
    Put32(entry + 52, name->patternFlag);
    Put32(entry + 56, name->position);
  }
  Put32(buffer.data() + 4, static_cast<uint32_t>((n + 1) * kNameEntrySize));
  ListClose(s.names);
  ListClose(s.extensions);
  ClearExtensionLists(c);
  // Also empties nameIndex, whose pointers lead into the names list just closed. The buffer holds
  // its own copies, so it can still be written.
  s = SectionState{};
  return std::fwrite(buffer.data(), 1, buffer.size(), file) == buffer.size() ? 1 : 0;
}
