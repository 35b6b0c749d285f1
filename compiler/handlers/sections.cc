/*
 * Opens and closes extension sections and turns them into the extension records and the name
 * table. A new section's record starts from the defaults, then takes the record of "*" if that is
 * defined, then that of a name on its line defined earlier; the section's other lines edit it in
 * place. A name belongs to the section that defined it last, so an older record is left out once
 * no name refers to it. BuildExtensionRecords has to run before BuildExtensionNames, which reads
 * the positions assigned there and then resets the whole section state.
 */
#include "sections.h"

#include <cstring>
#include <vector>

#include "coding.h"
#include "compiler.h"
#include "extension_name.h"
#include "extension_record.h"
#include "section_lists.h"
#include "values.h"

using namespace kformat;

namespace {

constexpr size_t kNamesPerChunk = 50;
constexpr size_t kExtensionsPerChunk = 50;

ExtensionName* NameOf(ListElement* e) { return reinterpret_cast<ExtensionName*>(e->payload()); }
ExtensionEntry* EntryOf(ListElement* e) { return reinterpret_cast<ExtensionEntry*>(e->payload()); }

ExtensionName* FindName(Compiler& c, const char* name) {
  if (c.sections.names == nullptr) return nullptr;
  auto it = c.sections.nameIndex.find(name);
  return it != c.sections.nameIndex.end() ? it->second : nullptr;
}

}  // namespace

bool HaveExtensions(const Compiler& c) {
  return c.sections.names != nullptr && c.sections.extensions != nullptr;
}

// Returns 0 for an undefined name and leaves the record as it was. Only the record is copied: its
// offsets go on referring to the source's data in the image, which both extensions then share.
int CopyBaseExtension(Compiler& c, const char* name) {
  if (c.sections.names == nullptr) return 0;
  ExtensionName* found = FindName(c, name);
  if (found == nullptr) return 0;
  // A name repeated on one EXTENSION line already belongs to the current record, and memcpy must
  // not get overlapping buffers.
  if (found->owner != c.sections.current) {
    std::memcpy(CurrentRecord(c), found->owner->record, kExtensionRecordSize);
  }
  if (name[0] != '*') ClearExtensionLists(c);
  return 1;
}

void FinishExtension(Compiler& c) {
  SectionState& s = c.sections;
  if (s.current == nullptr) return;
  WriteSectionLists(c);
  c.menu = MenuState{};
}

int Extension(Compiler& c) {
  FinishExtension(c);
  char* value = GetValue(c, "file pattern");
  if (value == nullptr) return 0;
  SectionState& s = c.sections;
  // Compared before strtok cuts the value up. Only a lone "*" counts; "* C" is an ordinary
  // section.
  s.allExtensions = std::strcmp(value, "*") == 0;

  if (s.names == nullptr) s.names = ListInit(ListElementSize(sizeof(ExtensionName)), kNamesPerChunk, &c.out);
  if (s.extensions == nullptr) {
    s.extensions = ListInit(ListElementSize(sizeof(ExtensionEntry)), kExtensionsPerChunk, &c.out);
  }
  if (s.names == nullptr || s.extensions == nullptr) return 0;

  ListElement* element = ListInsert(s.extensions, s.currentElement);
  if (element == nullptr) return 0;
  s.currentElement = element;
  s.current = EntryOf(element);
  s.current->position = c.image.pos();
  SetExtensionDefaults(s.current->record);
  ClearExtensionLists(c);
  // The result is ignored: without an earlier "*" section the defaults simply stay.
  CopyBaseExtension(c, "*");

  int result = 1;
  for (char* token = std::strtok(value, kExtensionNameSeparators); token != nullptr;
       token = std::strtok(nullptr, kExtensionNameSeparators)) {
    ExtensionNameToken read = ReadExtensionName(token);
    uint32_t pattern = read.patternFlag;
    if (read.emptyName) {
      // ".*" would leave an empty name, which the editor takes for
      // the end of the name table: the names after it would be lost.
      c.MessageAbout(token, "Extension name %s has no characters before the dot", token);
      result = 0;
      continue;
    }
    // The strcpy below has no bound of its own and relies on this check.
    if (std::strlen(token) > kMaxNameLength) {
      c.MessageAbout(token, "Extension name %s is too long, the limit is %u characters", token,
                     static_cast<unsigned>(kMaxNameLength));
      result = 0;
      continue;
    }
    ExtensionName* name = FindName(c, token);
    if (name != nullptr) {
      // Each known name overwrites the whole record, so for "C D", both defined before, the
      // section starts as a copy of D.
      CopyBaseExtension(c, token);
    } else {
      if (s.nameCount >= kMaxNames) {
        c.MessageAbout(token, "Too many extension names, the limit is %u: %s ignored",
                       static_cast<unsigned>(kMaxNames), token);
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
    name->position = c.image.pos() + kImageBias;
    name->owner = s.current;
  }
  // KeywordList takes a zero runPos as no open run and continues an inherited list in a copy,
  // leaving the earlier section's text untouched.
  c.runs[0].runPos = 0;
  c.runs[1].runPos = 0;
  return result;
}

int BaseExtension(Compiler& c) {
  char* value = GetValue(c, "extension information");
  if (value == nullptr) return 0;
  if (!CopyBaseExtension(c, value)) {
    c.MessageAbout(value, "Error copying base extension information from extension %s", value);
    return 0;
  }
  uint8_t* record = CurrentRecord(c);
  // The copied offsets refer to lists already in the image. Their entries are loaded back so that
  // this section's own lines extend them.
  if (Get32(record + kExtExpansionList) != 0) ReloadExpansions(c);
  if (Get32(record + kExtFunctionIdList) != 0) ReloadFunctionIds(c);
  if (Get32(record + kExtOpenFileIdList) != 0) ReloadOpenFileIds(c);
  return 1;
}

// Counts only records that still own a name, by the same marking as BuildExtensionRecords. Needs
// the lists, so it must come before BuildExtensionNames.
size_t ExtensionTablesSize(Compiler& c) {
  for (ListElement* e = ListFirst(c.sections.names); e != nullptr; e = e->next) {
    NameOf(e)->owner->used = 1;
  }
  size_t records = 0;
  for (ListElement* e = ListFirst(c.sections.extensions); e != nullptr; e = e->next) {
    if (EntryOf(e)->used) ++records;
  }
  return records * kExtensionRecordSize + names::kEntries + (c.sections.nameCount + 1) * kNameEntrySize;
}

void BuildExtensionRecords(Compiler& c, uint32_t fileOffset, std::vector<uint8_t>& buffer) {
  for (ListElement* e = ListFirst(c.sections.names); e != nullptr; e = e->next) {
    NameOf(e)->owner->used = 1;
  }
  buffer.clear();
  buffer.reserve(c.sections.nameCount * kExtensionRecordSize);
  for (ListElement* e = ListFirst(c.sections.extensions); e != nullptr; e = e->next) {
    ExtensionEntry* entry = EntryOf(e);
    if (!entry->used) continue;
    uint32_t recordOffset = fileOffset + static_cast<uint32_t>(buffer.size());
    size_t at = buffer.size();
    buffer.insert(buffer.end(), entry->record, entry->record + kExtensionRecordSize);
    // Taken after the insert, which may move the buffer.
    uint8_t* record = buffer.data() + at;
    record[0] = kTagExtension;
    entry->position = recordOffset + kImageBias;
    for (const ExtensionOffsetField& f : kExtensionOffsetFields) {
      uint32_t v = Get32(record + f.offset);
      if (v == 0 || (f.keepMinusOne && v == 0xFFFFFFFFu)) continue;
      // Offsets become relative to the record, modulo 2^32: 28 in a record at 1472 is stored as
      // 0xFFFFFA5C (-1444). Zero means no data and is skipped above.
      Put32(record + f.offset, v - recordOffset);
    }
  }
}

void BuildExtensionNames(Compiler& c, std::vector<uint8_t>& buffer) {
  SectionState& s = c.sections;
  size_t n = s.nameCount;
  buffer.assign(names::kEntries + (n + 1) * kNameEntrySize, 0);
  buffer[0] = kTagNameTable;
  buffer[1] = buffer[2] = buffer[3] = kTagFill;
  uint8_t* entry = buffer.data() + names::kEntries;
  for (ListElement* e = ListFirst(s.names); e != nullptr; e = e->next, entry += kNameEntrySize) {
    ExtensionName* name = NameOf(e);
    name->position = name->owner->position;
    std::memcpy(entry, name->name, kNameFieldSize);
    Put32(entry + names::kPatternFlag, name->patternFlag);
    Put32(entry + names::kPosition, name->position);
  }
  // The size includes the zeroed entry that ends the table: two names give three entries.
  Put32(buffer.data() + names::kSize, static_cast<uint32_t>((n + 1) * kNameEntrySize));
  ListClose(s.names);
  ListClose(s.extensions);
  ClearExtensionLists(c);
  s = SectionState{};
}
