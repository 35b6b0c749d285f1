/*
 * Hands out fixed-size elements from zeroed chunks and links them in an order independent of their
 * place in storage. ListInsert takes the next free slot of the last chunk, and has ListAdd chain
 * another when that one is full. The tail pointers live in the first chunk, so callers pass that
 * chunk throughout.
 */
#include "klist.h"

#include <cstdio>
#include <cstdlib>
#include <limits>

static_assert(sizeof(ListChunk) % alignof(std::max_align_t) == 0 || sizeof(ListChunk) % 8 == 0,
              "element storage must stay 8-aligned");

namespace {

void* ZeroedBlock(size_t bytes) { return std::calloc(1, bytes); }

ListAllocator allocate = ZeroedBlock;

std::nullptr_t OutOfMemory(MessageOut* messages) {
  messages->Print("Out of memory\n");
  return nullptr;
}

}  // namespace

ListAllocator SetListAllocator(ListAllocator allocator) {
  ListAllocator previous = allocate;
  allocate = allocator != nullptr ? allocator : ZeroedBlock;
  return previous;
}

ListChunk* ListInit(size_t elementSize, size_t elementsPerChunk, MessageOut* messages) {
  constexpr size_t kMaxSize = std::numeric_limits<size_t>::max();
  // Dividing keeps the test itself from overflowing; a wrapped product would give a small block
  // that claims room for every element.
  if (elementSize != 0 && elementsPerChunk > (kMaxSize - sizeof(ListChunk)) / elementSize) {
    return OutOfMemory(messages);
  }
  size_t chunkSize = sizeof(ListChunk) + elementSize * elementsPerChunk;
  auto* chunk = static_cast<ListChunk*>(allocate(chunkSize));
  if (chunk == nullptr) return OutOfMemory(messages);
  chunk->freePosition = chunk->storage();
  chunk->elementSize = elementSize;
  chunk->elementsPerChunk = elementsPerChunk;
  chunk->chunkSize = chunkSize;
  chunk->lastChunk = chunk;
  chunk->messages = messages;
  return chunk;
}

ListChunk* ListAdd(ListChunk* chunk, size_t elementSize, size_t elementsPerChunk) {
  // A later chunk's lastChunk still points at itself from ListInit, so the walk finds the real end
  // from there too.
  ListChunk* last = chunk->lastChunk != nullptr ? chunk->lastChunk : chunk;
  while (last->nextChunk != nullptr) last = last->nextChunk;
  ListChunk* added = ListInit(elementSize, elementsPerChunk, chunk->messages);
  if (added == nullptr) return nullptr;
  added->previousChunk = last;
  last->nextChunk = added;
  chunk->lastChunk = added;
  return added;
}

ListElement* ListInsert(ListChunk* list, ListElement* after) {
  ListChunk* chunk = list->lastChunk;
  // The new chunk is obtained before any link changes, so a failure leaves the list as it was.
  // With 30 elements per chunk, the 31st insertion gets here.
  if (chunk->elementCount == chunk->elementsPerChunk) {
    chunk = ListAdd(list, list->elementSize, list->elementsPerChunk);
    if (chunk == nullptr) return nullptr;
  }
  auto* element = reinterpret_cast<ListElement*>(chunk->freePosition);
  chunk->freePosition += chunk->elementSize;
  element->previous = after;
  if (after != nullptr) {
    element->next = after->next;
    after->next = element;
  } else {
    element->next = nullptr;
  }
  if (element->next != nullptr) {
    element->next->previous = element;
  } else {
    list->lastElement = element;
  }
  ++chunk->elementCount;
  return element;
}

ListElement* ListFirst(ListChunk* list) {
  // Chunks fill in order, so an empty first chunk means an empty list. Its first slot stays the
  // head because no insertion links an element before it.
  if (list == nullptr || list->elementCount == 0) return nullptr;
  return reinterpret_cast<ListElement*>(list->storage());
}

ListElement* ListLast(ListChunk* list) {
  if (list == nullptr || list->elementCount == 0) return nullptr;
  return list->lastElement;
}

void ListClose(ListChunk* list) {
  while (list != nullptr) {
    // Read before the free, which takes the link with it.
    ListChunk* next = list->nextChunk;
    std::free(list);
    list = next;
  }
}

size_t ListCount(const ListChunk* list) {
  size_t n = 0;
  for (; list != nullptr; list = list->nextChunk) n += list->elementCount;
  return n;
}
