/*
 * Keeps the open section's lists in memory and moves them to and from the profile image. Reloading
 * copies a record's entries into a fresh ordered list and turns their self-relative positions into
 * file offsets, so that an entry can later be written at another place. WriteSectionLists goes the
 * other way: ListToRecord appends a record for each open list, and the positions are then made
 * relative to the entries' new places. A null list pointer means there is nothing to write, while
 * an open but empty list still yields a record with its ending entry.
 */
#include "section_lists.h"

#include <cstring>

#include "coding.h"
#include "compiler.h"
#include "extension_record.h"

using namespace kformat;

namespace {

// Elements per chunk of a section list.
constexpr size_t kSectionListChunk = 30;

// One kind of section list: where the record points at it, its entry size,
// the entry field that holds a position (self-relative in the file, a file
// offset in the list); its ending entry is told by the format's end rule
// (EndsListEntry).
struct ListKind {
  uint32_t recordField;
  uint32_t entrySize;
  uint32_t positionField;
};

const ListKind kExpansionList = {kExtExpansionList, kExpandEntrySize, expand::kFirstText};
const ListKind kFunctionIdList = {kExtFunctionIdList, kFunctionIdEntrySize, funcid::kPattern};
const ListKind kOpenFileIdList = {kExtOpenFileIdList, kOpenFileIdEntrySize, openid::kPath};

bool EndsList(const ProfileImage& im, uint32_t entry, const ListKind& kind) {
  return EndsListEntry(kind.entrySize, [&im, entry](uint32_t field) { return im.Get32(entry + field); });
}

void ReloadList(Compiler& c, ListChunk** slot, const ListKind& kind) {
  if (*slot != nullptr) ListClose(*slot);
  // Moves with each reload and each clearing, since both end the life of the earlier elements; it
  // moves even if ListInit then fails.
  ++c.sections.listGeneration;
  *slot = ListInit(ListElementSize(kind.entrySize), kSectionListChunk, &c.out);
  if (*slot == nullptr) return;
  uint32_t first = Get32(CurrentRecord(c) + kind.recordField);
  // A record without a list leaves the slot open and empty, not null.
  if (first == 0) return;
  ListElement* last = nullptr;
  for (uint32_t entry = first; !EndsList(c.image, entry, kind); entry += kind.entrySize) {
    ListElement* e = ListInsert(*slot, last);
    if (e == nullptr) break;
    std::memcpy(e->payload(), c.image.At(entry, kind.entrySize), kind.entrySize);
    uint32_t rel = Get32(e->payload() + kind.positionField);
    // An entry at 1000 holding 200 refers to offset 1200, and the list keeps 1200; zero means no
    // position and is left alone.
    if (rel != 0) Put32(e->payload() + kind.positionField, rel + entry);
    last = e;
  }
}

// A file offset in an entry's field becomes self-relative (0 stays 0).
void MakeRelative(ProfileImage& im, uint32_t entry, uint32_t field) {
  // The unsigned subtraction may wrap: offset 1200 in an entry at 3000 is stored as 2^32 - 1800,
  // and adding the entry's offset on reload wraps back to 1200.
  uint32_t v = im.Get32(entry + field);
  if (v != 0) im.Put32(entry + field, v - entry);
}

void WriteExpansions(Compiler& c) {
  SectionState& s = c.sections;
  ProfileImage& im = c.image;
  size_t n = ListCount(s.expansions);
  size_t strings = 0;
  for (ListElement* e = ListFirst(s.expansions); e != nullptr; e = e->next) {
    strings += std::strlen(ExpansionKeywordText(c, e->payload())) + 2;
  }
  // Room for the entries, the ending entry, alignment and the keyword texts is asked for at once,
  // so a shortage shows before anything is written.
  if (!im.EnsureSpace((n + 1) * kExpandEntrySize + list::kOverhead + 3 + strings)) return;
  // No payloads are copied here because the loop below fills each entry itself; the ending entry
  // stays zero from ListToRecord.
  uint32_t first = ListToRecord(c, s.expansions, kExpandEntrySize, kListLinkSize, false);
  if (first == 0) return;
  Put32(CurrentRecord(c) + kExtExpansionList, first);
  uint32_t entry = first;
  for (ListElement* e = ListFirst(s.expansions); e != nullptr; e = e->next) {
    std::memcpy(im.At(entry, kExpandEntrySize), e->payload(), kExpandEntrySize);
    MakeRelative(im, entry, expand::kFirstText);
    uint32_t text = im.AddString(ExpansionKeywordText(c, e->payload()));
    im.Put32(entry + expand::kKeyword, text - entry);
    entry += kExpandEntrySize;
  }
}

// Writes an identification list; a list of the all-extensions section
// replaces every extension's list.
void WriteIdentificationList(Compiler& c, ListChunk* list, const ListKind& kind) {
  uint32_t first = ListToRecord(c, list, kind.entrySize, kListLinkSize, true);
  if (first == 0) return;
  Put32(CurrentRecord(c) + kind.recordField, first);
  // The payloads were copied with file offsets still in them, so they are converted in place; the
  // walk relies on the zeroed ending entry to stop.
  for (uint32_t entry = first; !EndsList(c.image, entry, kind); entry += kind.entrySize) {
    MakeRelative(c.image, entry, kind.positionField);
  }
  if (c.sections.allExtensions) SetExtensionField32(c, kind.recordField, first);
}

}  // namespace

void ClearExtensionLists(Compiler& c) {
  SectionState& s = c.sections;
  ListClose(s.expansions);
  ListClose(s.functionIds);
  ListClose(s.openFileIds);
  s.expansions = s.functionIds = s.openFileIds = nullptr;
  ++s.listGeneration;
}

void ReloadExpansions(Compiler& c) { ReloadList(c, &c.sections.expansions, kExpansionList); }
void ReloadFunctionIds(Compiler& c) { ReloadList(c, &c.sections.functionIds, kFunctionIdList); }
void ReloadOpenFileIds(Compiler& c) { ReloadList(c, &c.sections.openFileIds, kOpenFileIdList); }

const char* ExpansionKeywordText(Compiler& c, const uint8_t* entry) {
  uint32_t offset = Get32(entry + expand::kWorking);
  return offset < c.expansionStore.size() ? c.expansionStore.data() + offset : "";
}

uint32_t ListToRecord(Compiler& c, ListChunk* list, uint32_t entrySize, size_t payloadOffset,
                      bool copy) {
  // ListCount still includes elements that were unlinked, so the record has room for at least
  // every linked one, and entries left over stay zero.
  size_t n = ListCount(list);
  size_t size = (n + 1) * entrySize + list::kOverhead;
  if (!c.image.EnsureSpace(size + 3)) return 0;
  ProfileImage& im = c.image;
  uint32_t record = im.AlignWrite();
  uint8_t* p = im.At(record, size);
  std::memset(p, 0, size);
  p[0] = kTagList;
  Put32(p + list::kSize, static_cast<uint32_t>(size));
  Put32(p + list::kCount, static_cast<uint32_t>(n + 1));
  if (copy) {
    uint8_t* entry = p + list::kEntries;
    for (ListElement* e = ListFirst(list); e != nullptr; e = e->next, entry += entrySize) {
      std::memcpy(entry, reinterpret_cast<uint8_t*>(e) + payloadOffset, entrySize);
    }
  }
  im.Advance(static_cast<uint32_t>(size));
  return record + list::kEntries;
}

void WriteSectionLists(Compiler& c) {
  SectionState& s = c.sections;
  if (s.expansions != nullptr) WriteExpansions(c);
  if (s.openFileIds != nullptr) WriteIdentificationList(c, s.openFileIds, kOpenFileIdList);
  if (s.functionIds != nullptr) WriteIdentificationList(c, s.functionIds, kFunctionIdList);
}
