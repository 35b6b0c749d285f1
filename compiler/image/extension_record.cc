/*
 * Gives an extension record its starting values and carries later field writes to the records they
 * concern. Both setters go through one visitor, which takes the current record first and then,
 * with allExtensions set, the owner's record of each element in the names list.
 */
#include "extension_record.h"

#include <cstring>

#include "coding.h"
#include "compiler.h"

using namespace kformat;

void SetExtensionDefaults(uint8_t* record) {
  std::memset(record, 0, kExtensionRecordSize);
  // Only nonzero defaults follow; the rest rely on the memset having come first.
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

uint8_t* CurrentRecord(Compiler& c) {
  return c.sections.current != nullptr ? c.sections.current->record : nullptr;
}

void ForEachNamedRecord(Compiler& c, const std::function<void(uint8_t* record)>& fn) {
  for (ListElement* e = ListFirst(c.sections.names); e != nullptr; e = e->next) {
    fn(reinterpret_cast<ExtensionName*>(e->payload())->owner->record);
  }
}

void ForCurrentAndNamedRecords(Compiler& c, const std::function<void(uint8_t* record)>& fn) {
  // Needs a current section, as fn otherwise gets nullptr. A shared record comes up repeatedly, so
  // fn must give the same result when run again.
  fn(CurrentRecord(c));
  if (c.sections.allExtensions) ForEachNamedRecord(c, fn);
}

void SetExtensionField32(Compiler& c, uint32_t field, uint32_t value) {
  ForCurrentAndNamedRecords(c, [&](uint8_t* record) { Put32(record + field, value); });
}

void SetExtensionField8(Compiler& c, uint32_t field, uint8_t value) {
  ForCurrentAndNamedRecords(c, [&](uint8_t* record) { record[field] = value; });
}
