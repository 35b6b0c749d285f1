/*
 * Exercises the ordered list through both its links and its chunks. Walk reads the int payloads in
 * link order and Add inserts one after a given element, so a test can compare the list's order
 * with the order of insertion and look at the storage counts separately.
 */
#include "klist.h"

#include <cstring>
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

// At 30 elements a chunk, 61 insertions fill two chunks and put one element in a third. The saved
// pointers are compared after the growth to show that the first and last elements are still where
// they were.
TEST(OrderedList, ChunksGrowAndElementsNeverMove) {
  ListChunk* list = ListInit(ListElementSize(44), 30);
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

TEST(OrderedList, InsertInTheMiddleAndUnlink) {
  ListChunk* list = ListInit(ListElementSize(8), 50);
  ListElement* a = Add(list, nullptr, 1);
  ListElement* c = Add(list, a, 3);
  // Goes in between two linked neighbours, so the links on both sides must change.
  ListElement* b = Add(list, a, 2);
  EXPECT_EQ(Walk(list), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(b->previous, a);
  EXPECT_EQ(c->previous, b);
  EXPECT_EQ(ListLast(list), c);
  ListFree(list, c);
  EXPECT_EQ(Walk(list), (std::vector<int>{1, 2}));
  EXPECT_EQ(ListLast(list), b);
  EXPECT_EQ(ListCount(list), 3u) << "storage is not reused, counts do not change";
  EXPECT_EQ(ListCount(nullptr), 0u);
  ListClose(list);
}

}  // namespace
