#include "klist.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

std::vector<int> Walk(ListChunk* list) {
  std::vector<int> values;
  for (ListElement* e = ListFirst(list); e != nullptr; e = e->next) {
    int v;
    std::memcpy(&v, e->payload(), sizeof v);
    values.push_back(v);
  }
  return values;
}

ListElement* Add(ListChunk* list, ListElement* after, int v) {
  ListElement* e = ListInsert(list, after);
  std::memcpy(e->payload(), &v, sizeof v);
  return e;
}

TEST(OrderedList, ChunksGrowAndElementsNeverMove) {
  MessageOut out;
  ListChunk* list = ListInit(ListElementSize(44), 30, &out);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(ListFirst(list), nullptr);
  EXPECT_EQ(ListCount(list), 0u);
  std::vector<ListElement*> elements;
  ListElement* last = nullptr;
  for (int i = 0; i < 61; ++i) {
    last = Add(list, last, i);
    elements.push_back(last);
    if (i == 29) {
      EXPECT_EQ(list->nextChunk, nullptr) << "30 elements fit one chunk";
    }
  }
  ASSERT_NE(list->nextChunk, nullptr);
  ASSERT_NE(list->nextChunk->nextChunk, nullptr);
  EXPECT_EQ(list->nextChunk->nextChunk->elementCount, 1u);
  EXPECT_EQ(ListCount(list), 61u);
  EXPECT_EQ(ListFirst(list), elements[0]);
  EXPECT_EQ(ListLast(list), elements[60]);
  std::vector<int> values = Walk(list);
  ASSERT_EQ(values.size(), 61u);
  for (int i = 0; i < 61; ++i) EXPECT_EQ(values[i], i);
  // Payloads start zeroed beyond what was written.
  EXPECT_EQ(elements[5]->payload()[43], 0);
  ListClose(list);
}

TEST(OrderedList, InsertInTheMiddle) {
  MessageOut out;
  ListChunk* list = ListInit(ListElementSize(8), 50, &out);
  ListElement* a = Add(list, nullptr, 1);
  ListElement* c = Add(list, a, 3);
  ListElement* b = Add(list, a, 2);
  EXPECT_EQ(Walk(list), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(b->previous, a);
  EXPECT_EQ(c->previous, b);
  EXPECT_EQ(ListLast(list), c);
  EXPECT_EQ(ListCount(list), 3u);
  EXPECT_EQ(ListCount(nullptr), 0u);
  ListClose(list);
}

// Allocations that succeed before the allocator refuses (-1: no limit).
int allowance = -1;

void* LimitedBlock(size_t bytes) {
  if (allowance == 0) return nullptr;
  if (allowance > 0) --allowance;
  return std::calloc(1, bytes);
}

// Memory runs out in the list code itself: the chunk's allocation fails (or
// its size cannot be represented).  Nothing is taken, the list stays as it
// was, and "Out of memory" goes to the list's message stream.
TEST(OrderedList, AllocationFailures) {
  struct Case {
    const char* what;
    size_t elementsPerChunk;
    int allowance;      // -1: the real allocator
    size_t inserts;     // attempted after ListInit succeeded
    bool listMade;
    size_t count;       // elements in the list afterwards
  } const cases[] = {
      {"the first chunk", 30, 0, 0, false, 0},
      {"a second chunk", 30, 1, 31, true, 30},
      {"a third chunk", 2, 2, 5, true, 4},
      // elementsPerChunk * element size wraps around to a few bytes: the
      // request must fail, not become a small chunk that claims room for
      // every element.
      {"a chunk larger than memory", SIZE_MAX / ListElementSize(64) + 2, -1, 0, false, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    char* buffer = nullptr;
    size_t size = 0;
    std::FILE* file = open_memstream(&buffer, &size);
    MessageOut out(file);
    ListAllocator previous = k.allowance >= 0 ? SetListAllocator(LimitedBlock) : SetListAllocator(nullptr);
    allowance = k.allowance;
    ListChunk* list;
    size_t failedInserts = 0;
    ListElement* last = nullptr;
    list = ListInit(ListElementSize(64), k.elementsPerChunk, &out);
    for (size_t i = 0; list != nullptr && i < k.inserts; ++i) {
      ListElement* e = ListInsert(list, last);
      if (e == nullptr) {
        ++failedInserts;
        EXPECT_EQ(ListLast(list), last) << "a failed insertion changes nothing";
        continue;
      }
      last = e;
    }
    SetListAllocator(previous);
    allowance = -1;
    out.Flush();
    std::fclose(file);
    std::string messages(buffer, size);
    std::free(buffer);
    EXPECT_EQ(list != nullptr, k.listMade);
    EXPECT_EQ(ListCount(list), k.count);
    EXPECT_EQ(failedInserts, k.inserts - k.count);
    EXPECT_EQ(messages, "Out of memory\n");
    if (list != nullptr) {
      // With memory again, the list goes on where it stopped.
      ASSERT_NE(ListInsert(list, last), nullptr);
      EXPECT_EQ(ListCount(list), k.count + 1);
    }
    ListClose(list);
  }
}

}  // namespace
