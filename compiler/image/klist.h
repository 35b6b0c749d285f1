// OrderedList: a doubly linked list of fixed-size elements whose storage
// comes in zero-filled chunks.  Elements never move, so other structures
// may point at them; chunks are released only by ListClose.
//
// A list is identified by its first chunk.  Each element is two links
// followed by the payload; ListToRecord copies payloads from just after the
// links (kListLinkSize).
#ifndef COMPILER_KLIST_H_
#define COMPILER_KLIST_H_

#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "message_out.h"

struct ListElement {
  ListElement* previous;
  ListElement* next;
  uint8_t* payload() { return reinterpret_cast<uint8_t*>(this + 1); }
  const uint8_t* payload() const { return reinterpret_cast<const uint8_t*>(this + 1); }
};

inline constexpr size_t kListLinkSize = sizeof(ListElement);

// Element size for a payload of n bytes (links included, kept 8-aligned).
inline constexpr size_t ListElementSize(size_t payload) {
  return kListLinkSize + (payload + 7) / 8 * 8;
}

// 8-aligned, so that the element storage after the header stays 8-aligned in
// 32-bit builds too (nine 4-byte fields would leave it at 36).
struct alignas(8) ListChunk {
  ListChunk* previousChunk;
  ListChunk* nextChunk;
  uint8_t* freePosition;
  size_t elementSize;
  size_t elementsPerChunk;
  size_t elementCount;
  size_t chunkSize;
  // Kept in the first chunk only: the last chunk and the last element of the
  // chain, so appending does not walk the list.
  ListChunk* lastChunk;
  ListElement* lastElement;
  MessageOut* messages;  // where "Out of memory" goes
  uint8_t* storage() { return reinterpret_cast<uint8_t*>(this + 1); }
};

// Takes the zero-filled memory of one chunk, nullptr when there is none;
// what it returns is released with std::free.  The default is calloc.
using ListAllocator = void* (*)(size_t bytes);
// Installs an allocator (nullptr: the default) and returns the previous one.
ListAllocator SetListAllocator(ListAllocator allocator);

// Allocates the first chunk; nullptr (after "Out of memory" on `messages`)
// when memory ran out or the chunk's size does not fit a size_t.  Later
// failures of the list report to the same stream.
ListChunk* ListInit(size_t elementSize, size_t elementsPerChunk, MessageOut* messages);
// Links a new chunk after the last chunk reachable from `chunk`.
ListChunk* ListAdd(ListChunk* chunk, size_t elementSize, size_t elementsPerChunk);
// Takes a new zeroed element and links it after `after` (nullptr: no neighbours).
ListElement* ListInsert(ListChunk* list, ListElement* after);
ListElement* ListFirst(ListChunk* list);
// The last element of the chain, or nullptr.
ListElement* ListLast(ListChunk* list);
void ListClose(ListChunk* list);
size_t ListCount(const ListChunk* list);

#endif  // COMPILER_KLIST_H_
