#include "values.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// Quote removal on a text placed in a line-sized buffer, walked once a
// character at a time (no buffer end given) and once eight bytes at a time:
// both give the same text, the same scan, and ScanQuotes agrees.
TEST(StripQuotes, Cases) {
  struct Case {
    std::string text;
    std::string value;  // what StripQuotes returns
    QuoteScan scan;
  } const cases[] = {
      {"plain text", "plain text", {false, 0, false}},
      {"'quoted' rest", "quoted", {true, 0, true}},
      {"\"double\" 'single'", "double", {true, 0, true}},
      {"'it\\'s' x", "it's", {true, 1, true}},
      {"'a\\'b\\'c'", "a'b'c", {true, 2, true}},
      {"'two\\\\' x", "two\\\\", {true, 0, true}},    // two backslashes stay, the quote closes
      {"'back\\slash'", "back\\slash", {true, 0, true}},
      {"'unclosed to the end", "unclosed to the end", {true, 0, false}},
      {"\"mixed ' quote\"", "mixed ' quote", {true, 0, true}},
      {"''", "", {true, 0, true}},
      {"'", "", {true, 0, false}},
      {"'trailing\\", "trailing\\", {true, 0, false}},
      // Stops past the first eight characters, and an escape at a word's edge.
      {"'a long quoted value of more than eight characters' tail",
       "a long quoted value of more than eight characters", {true, 0, true}},
      {"'1234567\\'89012345' z", "1234567'89012345", {true, 1, true}},
      {"'12345678\\\\'9' z", "12345678\\\\", {true, 0, true}},
  };
  for (const Case& k : cases) {
    for (bool bounded : {false, true}) {
      SCOPED_TRACE(k.text + (bounded ? " (word steps)" : ""));
      char buffer[256] = {};
      std::memcpy(buffer, k.text.data(), k.text.size());
      const char* end = bounded ? buffer + sizeof buffer : nullptr;
      QuoteScan before = ScanQuotes(buffer, end);
      QuoteScan scan;
      char* value = StripQuotes(buffer, &scan, end);
      EXPECT_EQ(value, k.scan.quoted ? buffer + 1 : buffer);
      EXPECT_EQ(std::string(value), k.value);
      for (const QuoteScan& s : {scan, before}) {
        EXPECT_EQ(s.quoted, k.scan.quoted);
        EXPECT_EQ(s.removed, k.scan.removed);
        EXPECT_EQ(s.closed, k.scan.closed);
      }
    }
  }
}

// A value ends at its NUL even where the buffer holds more after it.
TEST(StripQuotes, StopsAtTheEndOfTheText) {
  char buffer[256] = {};
  std::memcpy(buffer, "'abc", 4);
  std::memcpy(buffer + 5, "def' ghi", 8);
  QuoteScan scan;
  char* value = StripQuotes(buffer, &scan, buffer + sizeof buffer);
  EXPECT_STREQ(value, "abc");
  EXPECT_FALSE(scan.closed);
  EXPECT_STREQ(buffer + 5, "def' ghi");
}

TEST(ReadDecimal, Cases) {
  struct Case {
    const char* text;
    int32_t value;
  } const cases[] = {
      {"42", 42},       {"  -7x", -7},  {"+3", 3},           {"", 0},
      {"\v\r 12", 12},  {"- 5", 0},     {"99999999999", INT32_MAX},
      {"-2147483648", INT32_MIN},       {"-99999999999", INT32_MIN},
  };
  for (const Case& k : cases) {
    EXPECT_EQ(ReadDecimal(k.text), k.value) << k.text;
    EXPECT_EQ(ReadDecimal(std::string_view(k.text)), k.value) << k.text;
  }
  // A view ends the reading even where the text goes on.
  struct Cut {
    const char* text;
    size_t length;
    int32_t value;
  } const cuts[] = {
      {"12345", 2, 12}, {" 7", 1, 0}, {"-5", 1, 0}, {"-5", 0, 0}, {"\v 9", 2, 0},
  };
  for (const Cut& k : cuts) {
    EXPECT_EQ(ReadDecimal(std::string_view(k.text, k.length)), k.value) << k.text << " cut at " << k.length;
  }
}

}  // namespace
