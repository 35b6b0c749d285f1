#include "string_list.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace std::string_literals;

TEST(StringList, ItemsOfAValue) {
  struct Case {
    std::string value, items;
    bool endsEmpty;
  } const cases[] = {
      {"(),[]", "()\0[]"s, false},
      {"a;b,", "a\0b\0"s, true},
      {"a\\,b\\;c", "a,b;c", false},  // an escaped separator belongs to the item
      {"\\\\,x", "\\,x", false},       // ... also after another backslash, which stays
      {",", "\0"s, true},
      {"", "", true},
  };
  for (const Case& k : cases) {
    bool endsEmpty = !k.endsEmpty;
    EXPECT_EQ(StringListItems(k.value, &endsEmpty), k.items) << k.value;
    EXPECT_EQ(endsEmpty, k.endsEmpty) << k.value;
  }
}

// The list ends at its first empty item, and is never read past its size.
TEST(StringList, SizeAndLetters) {
  struct Case {
    std::string list;
    size_t size;
  } const cases[] = {
      {"ab\0c\0\0"s, 6}, {"ab\0\0c\0\0"s, 4}, {"\0x\0"s, 1}, {"ab\0c"s, 4}, {"ab"s, 2}, {""s, 0},
  };
  for (const Case& k : cases) EXPECT_EQ(StringListSize(k.list.data(), k.list.size()), k.size) << k.list;

  std::string tags = "xA-Zy\0<\0\0"s;
  ASSERT_TRUE(MarkAllLetters(tags.data()));
  EXPECT_EQ(tags, "x\xFF  \0\0<\0\0"s);
  EXPECT_EQ(StringListSize(tags.data(), tags.size()), 6u);
  std::string later = "<\0A-Z\0\0"s;
  EXPECT_FALSE(MarkAllLetters(later.data()));  // only the first item is searched
}

}  // namespace
