#include "keyword_items.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace std::string_literals;

// Highlight keywords split eight bytes at a time where the buffers allow it
// and a character at a time where they do not: both give the same bytes.
TEST(KeywordItems, HighlightKeywords) {
  struct Case {
    std::string text, items;
  } const cases[] = {
      {"if, else,while", "if\0else\0while\0"s},
      {",a,,b", ",a\0,b\0"s},                       // a separator at an item's start belongs to it
      {"a,  \t  b\tc", "a\0\t  b\0c\0"s},           // blanks after a separator are dropped, a tab kept
      {"a long keyword, and another long one,", "a long keyword\0and another long one\0"s},
      {"12345678,12345678,", "12345678\0" "12345678\0"s},
      {"", ""},
  };
  for (const Case& k : cases) {
    for (bool words : {true, false}) {
      SCOPED_TRACE(k.text + (words ? " (word steps)" : ""));
      std::string out(k.text.size() + 1, '\x7f');
      const char* textEnd = words ? k.text.c_str() + k.text.size() + 1 : k.text.c_str();
      size_t used = SplitHighlightKeywords(k.text.c_str(), textEnd, out.data(), out.data() + out.size());
      EXPECT_EQ(out.substr(0, used), k.items);
    }
  }
}

TEST(KeywordItems, IndentAndInputKeywords) {
  struct Case {
    std::string value, indent, input;
  } const cases[] = {
      {"begin, end", "begin\0 end"s, "begin\0end\0"s},
      {",a,,b,", ",a\0,b\0"s, "a\0b\0"s},
      {" , x  y ", " \0 x  y "s, "x\0y\0"s},
  };
  for (const Case& k : cases) {
    std::string indent = k.value;
    SplitIndentItems(indent.data());
    EXPECT_EQ(indent, k.indent) << k.value;
    std::string input(k.value.size() + 1, '\x7f');
    char* end = SplitInputKeywords(k.value.c_str(), input.data());
    EXPECT_EQ(input.substr(0, static_cast<size_t>(end - input.data())), k.input) << k.value;
  }
}

}  // namespace
