#include "line_text.h"

#include <algorithm>
#include <string>

#include <gtest/gtest.h>

namespace {

struct ExpandCase {
  std::string source;
  size_t result;
  std::string expanded;  // when result is 0
};

TEST(CommonExpandTabs, StopsEveryEightColumnsWithAMarginOfEight) {
  const ExpandCase cases[] = {
      {"abc\tx", 0, "abc     x"},
      {"12345678\tx", 0, "12345678        x"},
      {"\t", 0, "        "},
      {"a\t\tb", 0, "a               b"},
      {std::string(192, 'x'), 0, std::string(192, 'x')},
      {std::string(193, 'x'), 201, ""},
      // A tab in column 185 of a 190-character line: the room for the
      // expansion is checked with the margin at the tab.
      {std::string(185, 'x') + "\t" + std::string(4, 'y'), 204, ""},
      {std::string(180, 'x') + "\t" + "y", 0, std::string(180, 'x') + std::string(4, ' ') + "y"},
  };
  for (const ExpandCase& c : cases) {
    char out[256];
    size_t r = CommonExpandTabs(c.source.c_str(), out, 200);
    EXPECT_EQ(r, c.result) << c.source;
    if (c.result == 0) {
      EXPECT_EQ(std::string(out), c.expanded) << c.source;
    }
  }
}

TEST(UpperCase, OnlyAsciiLetters) {
  char text[] = "abz AZ 09_-{}\x82\xe9";
  UpperCase(text);
  EXPECT_STREQ(text, "ABZ AZ 09_-{}\x82\xe9");
}

// Every byte value at every position of a word, texts ending at every
// position, and buffers ending eight bytes after the text: the same as
// UpperCase, and the bytes after the text (letters among them) untouched.
TEST(UpperCase, SpanAsOneByOne) {
  for (size_t length = 0; length < 20; ++length) {
    for (int value = 1; value < 256; ++value) {
      for (size_t extra : {size_t{0}, size_t{1}, size_t{7}, size_t{12}}) {
        std::string buffer(length + 1 + extra, 'q');
        for (size_t i = 0; i < length; ++i) buffer[i] = static_cast<char>("a`z{A@Z[m\xe1"[i % 10]);
        if (length > 0) buffer[(value * 7) % length] = static_cast<char>(value);
        buffer[length] = '\0';
        buffer.resize(std::max(buffer.size(), length + 8), 'r');
        std::string expected = buffer;
        UpperCase(expected.data());
        UpperCaseSpan(buffer.data(), length);
        ASSERT_EQ(buffer, expected) << length << " " << value << " " << extra;
      }
    }
  }
}

// A new string of every length: the same as UpperCase, and nothing read or
// written past the text (the sanitized build checks).
TEST(UpperCase, CopyOfEveryLength) {
  for (size_t length = 0; length < 40; ++length) {
    std::string text;
    for (size_t i = 0; i < length; ++i) text += "a`z{A@Z[m\xe1"[i % 10];
    std::string expected = text;
    UpperCase(expected.data());
    ASSERT_EQ(UpperCased(text), expected) << length;
  }
}

TEST(RemoveComment, DoubleQuotesProtectOnlyTheFirstPair) {
  const std::pair<std::string, std::string> cases[] = {
      {"KEY F1 = HELP /* help", "KEY F1 = HELP"},
      {"/* whole line", ""},
      {"A = \"x /* y\" z", "A = \"x /* y\" z"},
      {"A = \"x\" /* y \"z\"", "A = \"x\""},
      {"A = 'x /* y'", "A = 'x"},
      {"A = \"x /* no close", "A = \"x"},
      {"A = b   ", "A = b   "},
      {"A = b\t/*c", "A = b\t"},
      {"A = x/y/z", "A = x/y/z"},
      {"A = x/ /*y", "A = x/"},
      {"A = //*y", "A = /"},
      {"A = \"x\" y \"/* z\"", "A = \"x\" y \""},
      {"A = \"/*\"", "A = \"/*\""},
  };
  for (const auto& [in, out] : cases) {
    std::string line = in;
    RemoveComment(line.data());
    EXPECT_EQ(std::string(line.c_str()), out) << in;
  }
}

}  // namespace
