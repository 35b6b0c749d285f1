#include "flag_list.h"
#include "quotes.h"
#include "read_decimal.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "vocabulary.h"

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

// Flag words run together or apart, and the ends of a list.
TEST(ParseFlagList, Cases) {
  using namespace kformat;
  struct Case {
    const char* text;
    int result;
    uint32_t flags;      // from 0x8000_0000 before the call
    int failedAt = -1;   // where a failing reading stopped
  } const cases[] = {
      {"", 1, 0},
      {"INDENTNEXT", 1, kStyleIndentNext},
      {" INDENTNEXT1|PUSH", 1, kStyleIndentNext1 | kStylePush},
      {"INDENTNEXT2,POP\tUNDENTDBL", 1, kStyleIndentNext2 | kStylePop | kStyleUndentDouble},
      {"INDENTNEXTPUSH", 1, kStyleIndentNext | kStylePush},  // names need no separator
      {"PUSH;whatever", 1, kStylePush},
      {"PUSH ; whatever", 1, kStylePush},
      {";", 1, 0},
      {"PUSH NONE POP", 1, kStylePop},  // NONE clears the table's bits only
      {"NONEPUSH", 1, kStylePush},
      {"PUSH|", 0, kStylePush, 5},         // a separator before the end fails
      {" ", 0, 0, 1},
      {"INDENTNEX", 0, 0, 0},              // shorter than every name it begins
      {"PUS", 0, 0, 0},
      {"push", 0, 0, 0},
      {"PUSH BOGUS", 0, kStylePush, 5},
      {"POPX", 0, kStylePop, 3},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.text);
    uint32_t flags = 0x80000000u;
    const char* failure = nullptr;
    EXPECT_EQ(ParseFlagList(k.text, kStyleWordFlags, &flags, &failure), k.result);
    EXPECT_EQ(flags, k.flags | 0x80000000u);
    EXPECT_EQ(failure == nullptr ? -1 : static_cast<int>(failure - k.text), k.failedAt);
  }
  // A name at the very end of a buffer, and the longest name of a table.
  std::string exact = "START_OF_WORD";
  uint32_t flags = 0;
  EXPECT_EQ(ParseFlagList(exact.c_str(), kFunctionIdFlags, &flags), 1);
  EXPECT_EQ(flags, 0x0004u);
  flags = 0;
  // REQUIRED_SET is longer than the text: REQUIRED matches, "_SE" then does not.
  EXPECT_EQ(ParseFlagList("REQUIRED_SE", kFunctionIdFlags, &flags), 0);
  EXPECT_EQ(flags, 0x0010u);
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
      {"123456789", 9, 123456789}, {"1234567890", 10, 1234567890}, {"9999999999", 10, INT32_MAX},
      {"12a4", 4, 12}, {"7-9", 1, 7},
  };
  for (const Cut& k : cuts) {
    EXPECT_EQ(ReadDecimal(std::string_view(k.text, k.length)), k.value) << k.text << " cut at " << k.length;
  }
}

// What the reading met: digits, a number beyond 32 bits, where it stopped.
TEST(ScanDecimal, Cases) {
  struct Case {
    const char* text;
    int32_t value;
    bool digits, outside;
    size_t end;
  } const cases[] = {
      {"42 x", 42, true, false, 2},          {"  -7x", -7, true, false, 4},
      {"+", 0, false, false, 1},              {"", 0, false, false, 0},
      {"2147483647", INT32_MAX, true, false, 10}, {"2147483648", INT32_MAX, true, true, 10},
      {"-2147483648", INT32_MIN, true, false, 11}, {"-2147483649", INT32_MIN, true, true, 11},
      {"99999999999999999999", INT32_MAX, true, true, 20},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.text);
    DecimalScan scan = ScanDecimal(k.text);
    EXPECT_EQ(scan.value, k.value);
    EXPECT_EQ(scan.value, ReadDecimal(k.text));
    EXPECT_EQ(scan.digits, k.digits);
    EXPECT_EQ(scan.outside, k.outside);
    EXPECT_EQ(static_cast<size_t>(scan.end - k.text), k.end);
  }
}

}  // namespace
