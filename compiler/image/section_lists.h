// The current section's lists: expansions (EXPAND_KEYWORD), function and
// OpenFile identifications.  Each is an OrderedList of its file entries,
// loaded again from the record's list when a section reuses one (a base
// extension, a name given again), and written as a list record (tag 2) when
// the section closes.
#ifndef COMPILER_SECTION_LISTS_H_
#define COMPILER_SECTION_LISTS_H_

#include <cstddef>
#include <cstdint>

struct Compiler;
struct ListChunk;

// Releases the three lists.
void ClearExtensionLists(Compiler& c);

// Loads a list again from the current record's list record.
void ReloadExpansions(Compiler& c);
void ReloadFunctionIds(Compiler& c);
void ReloadOpenFileIds(Compiler& c);

// The keyword text of an expansion list element's 44-byte entry.
const char* ExpansionKeywordText(Compiler& c, const uint8_t* entry);

// Appends a list record of the list's payloads (entrySize bytes each, taken
// from payloadOffset within each element when copy is set) and its ending
// entry; returns the file offset of the first entry, 0 when out of memory.
uint32_t ListToRecord(Compiler& c, ListChunk* list, uint32_t entrySize, size_t payloadOffset,
                      bool copy);

// Writes the open lists as list records and points the current record (and,
// in the all-extensions section, every named record where the rules say so)
// at them.
void WriteSectionLists(Compiler& c);

#endif  // COMPILER_SECTION_LISTS_H_
