// The current line: loading, the message copy and upper-casing of the
// rest, and the token cursor.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "line_state.h"
#include "line_text.h"

namespace {

std::vector<std::string> Reference(std::string text, const char* delimiters) {
  std::vector<std::string> tokens;
  char* cursor = text.data();
  for (;;) {
    char* p = cursor + std::strspn(cursor, delimiters);
    if (*p == '\0') break;
    char* end = p + std::strcspn(p, delimiters);
    tokens.emplace_back(p, end);
    cursor = *end != '\0' ? end + 1 : end;
  }
  return tokens;
}

std::vector<std::string> ByCursor(const std::string& text, const char* delimiters, size_t at) {
  LineState l;
  std::memcpy(l.line + at, text.c_str(), text.size() + 1);
  l.cursor = l.line + at;
  std::vector<std::string> tokens;
  while (char* t = l.NextToken(delimiters)) tokens.emplace_back(t);
  EXPECT_EQ(*l.cursor, '\0');
  return tokens;
}

TEST(NextToken, AsStrspnAndStrcspn) {
  const char* sets[] = {" \t", " \t,", "=", ",", "", " \t,;|"};
  const std::string texts[] = {
      "",
      "   ",
      "word",
      "  KEY  F1 = cmd ",
      "a,b,,c , d\te\t\tf",
      "=x = y==z",
      std::string(7, 'x') + " " + std::string(9, 'y') + "\t" + std::string(16, 'z'),
      std::string(150, 'q') + ",",
      "a;b|c d,e",
  };
  for (const char* set : sets) {
    for (const std::string& text : texts) {
      for (size_t at : {size_t{0}, size_t{3}, size_t{250} - text.size()}) {
        EXPECT_EQ(ByCursor(text, set, at), Reference(text, set)) << "[" << set << "] " << text << " at " << at;
      }
    }
  }
}

// Lines loaded one after another (longer and shorter, with and without
// tabs, with comments, too long): each time the whole buffer reads as the
// line alone (its comment cut as RemoveComment cuts it), the message copy
// taken then equals it, and upper-casing the rest a word at a time changes exactly the
// letters from there to the line's end, none of the comment after it.
TEST(LineState, LoadAndCopyLeaveNothingOfAnEarlierLine) {
  const std::string lines[] = {
      "brackets x",
      std::string(190, 'q') + " tail",
      "a",
      "KEY f1 = cmd\twith tab",
      std::string(195, 'z'),  // too long: refused
      "short = value   ",
      "x\t\t\ty",
      "",
      "key a = b   /* a comment that is longer than the line",
      "a/b /* c",
      "\tkey = \"x /* y\" z /* w",
      "/* all comment",
      "menuitem = \"label\" cmd",
  };
  LineState l;
  for (size_t from : {size_t{0}, size_t{1}, size_t{8}, size_t{9}}) {
    for (const std::string& text : lines) {
      std::string expanded;
      for (char ch : text) expanded += ch == '\t' ? std::string(8 - expanded.size() % 8, ' ') : std::string(1, ch);
      bool fits = expanded.size() + 8 <= LineState::kMaxLine;
      ASSERT_EQ(l.Load(text.c_str(), text.size()), fits) << text;
      if (!fits) continue;
      std::string buffer = expanded + std::string(LineState::kBufferSize - expanded.size(), '\0');
      ASSERT_EQ(std::string(l.line, LineState::kBufferSize), buffer) << text;
      RemoveComment(buffer.data());
      l.CutComment();
      ASSERT_EQ(std::string(l.line, LineState::kBufferSize), buffer) << text;
      size_t at = std::min(from, std::strlen(buffer.c_str()));
      l.TakeCopy();
      l.UpperCaseFrom(l.line + at);
      EXPECT_EQ(std::string(l.copy, LineState::kBufferSize), buffer) << text;
      std::string upper = buffer;
      UpperCase(upper.data() + at);
      EXPECT_EQ(std::string(l.line, LineState::kBufferSize), upper) << text << " from " << at;
    }
  }
}

// ColumnAt counts the line as read, a tab as one column, whatever place
// of its expansion the offset falls on; the reader's first column moves
// them all.
TEST(LineState, ColumnAtCountsTheLineAsRead) {
  struct Case {
    std::string text;
    std::vector<unsigned long> columns;  // of offsets 0, 1, 2, ... of the loaded line
  } const cases[] = {
      {"ab c", {1, 2, 3, 4, 5, 6}},
      {"\tx", {1, 1, 1, 1, 1, 1, 1, 1, 2, 3}},
      {"ab\tc\t\td", {1, 2, 3, 3, 3, 3, 3, 3, 4, 5, 5, 5, 5, 5, 5, 5, 6, 6, 6, 6, 6, 6, 6, 6, 7, 8}},
  };
  LineState l;
  for (unsigned long first : {1ul, 202ul}) {
    l.firstColumn = first == 1 ? nullptr : &first;
    for (const Case& k : cases) {
      ASSERT_TRUE(l.Load(k.text.c_str(), k.text.size()));
      for (size_t offset = 0; offset < k.columns.size(); ++offset) {
        EXPECT_EQ(l.ColumnAt(offset), k.columns[offset] + first - 1) << k.text << " at " << offset;
        EXPECT_EQ(l.ColumnOf(l.copy + offset), l.ColumnAt(offset));
      }
    }
  }
  l.firstColumn = nullptr;
  char elsewhere = 'x';
  EXPECT_EQ(l.ColumnOf(&elsewhere), 0u);
}

}  // namespace
