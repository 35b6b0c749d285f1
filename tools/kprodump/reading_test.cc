// What the source printer asks of the language's reading rules: where a
// value ends, which lines the compiler takes whole, how FUNCTION_ID and
// COMMENT_ESCAPE lines read, and that every form it may write a value in
// reads back as it.
#include "reading.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "format.h"
#include "quotes.h"

namespace {

// Calls fn for every text of 1 to `longest` characters over `alphabet`.
template <typename Fn>
void EveryText(const std::string& alphabet, size_t longest, Fn fn) {
  std::vector<size_t> digits;
  while (digits.size() <= longest) {
    std::string text;
    for (size_t d : digits) text += alphabet[d];
    if (!text.empty()) fn(text);
    size_t i = 0;
    while (i < digits.size() && ++digits[i] == alphabet.size()) digits[i++] = 0;
    if (i == digits.size()) digits.push_back(0);
  }
}

const std::string kAlphabet = "a \"'\\/*,";

// The printer's view of quote removal: the text, and where the value ends
// in the text as written (what follows the closing quote is no part of it).
TEST(Reading, WhereAQuotedValueEnds) {
  struct Case {
    std::string written, text;
    bool quoted, closed;
    size_t end, removed;
  } const cases[] = {
      {"plain text", "plain text", false, false, 10, 0},
      {"'ab' tail", "ab", true, true, 4, 0},
      {"\"a\\\"b\" x", "a\"b", true, true, 6, 1},
      {"'a\\\\' x", "a\\\\", true, true, 5, 0},
      {"\"open", "open", true, false, 5, 0},
      {"''", "", true, true, 2, 0},
  };
  for (const Case& k : cases) {
    kprodump::reading::Unquoted u = kprodump::reading::StripQuotes(k.written);
    EXPECT_EQ(u.text, k.text) << k.written;
    EXPECT_EQ(u.quoted, k.quoted) << k.written;
    EXPECT_EQ(u.closed, k.closed) << k.written;
    EXPECT_EQ(u.end, k.end) << k.written;
    EXPECT_EQ(u.removed, k.removed) << k.written;
  }
}

TEST(Reading, LinesTheCompilerTakesWhole) {
  struct Case {
    std::string line;
    bool whole;
  } const cases[] = {
      {"KEY f1 = x", true},
      {std::string(192, 'a'), true},
      {std::string(193, 'a'), false},
      {"a = b /* c", false},
      {"a = \"/* c\"", true},
      {"a = 'x' \"/*\" \"", true},
      {"tab\there", false},
      {"cr\r", false},
      {"", false},
  };
  for (const Case& k : cases) EXPECT_EQ(kprodump::reading::ReadsWhole(k.line), k.whole) << k.line;
}

// A FUNCTION_ID line as the compiler reads it: upper-cased after the
// keyword, its flag words and settings; an unknown key is noted, a setting
// without a value fails the line.
TEST(Reading, FunctionIdLines) {
  kprodump::reading::FunctionIdLine f;
  ASSERT_TRUE(kprodump::reading::FunctionIdOfLine("FUNCTION_ID = 'begin' ANY|CANCEL, WORDNUM=2 column=3-5 BOGUS=1", &f));
  EXPECT_EQ(f.pattern, "BEGIN");
  EXPECT_EQ(f.flags, 0x0001u | 0x0040u | kformat::funcid::kFlagColumnRange);
  EXPECT_EQ(f.wordNum, 2);
  EXPECT_EQ(f.column1, 2);
  EXPECT_EQ(f.column2, 4);
  EXPECT_EQ(f.maxLines, -1);
  EXPECT_EQ(f.nameOffset, -99);
  EXPECT_TRUE(f.unknownKey);
  EXPECT_FALSE(kprodump::reading::FunctionIdOfLine("FUNCTION_ID = 'x' ANY, WORDNUM=", &f));
  EXPECT_FALSE(kprodump::reading::FunctionIdOfLine("FUNCTION_ID = x ANY, WORDNUM=1", &f));
  EXPECT_FALSE(kprodump::reading::FunctionIdOfLine("FUNCTION_ID = '_reset'", &f));
}

// The character a COMMENT_ESCAPE value stores, as the compiler reads the
// line: upper-cased, the first token after quote removal, its own quotes
// removed again; blanks and commas before the token are skipped.
TEST(Reading, CommentEscapes) {
  struct Case {
    std::string written;
    uint8_t escape;
  } const cases[] = {
      {"'!'", '!'}, {"x", 'X'}, {"\"#\",", '#'}, {" ,x", 'X'}, {"''", 0}, {"','", 0}, {"\"\\\"\"", 0}, {"", 0},
  };
  for (const Case& k : cases) EXPECT_EQ(kprodump::reading::CommentEscapeOf(k.written), k.escape) << k.written;
}

// Whether a quote q of the text stands after an odd run of backslashes:
// the backslash before it would take the other one.
bool OddRunBefore(const std::string& text, char q) {
  size_t run = 0;
  for (char c : text) {
    if (c == q && run % 2 != 0) return true;
    run = c == '\\' ? run + 1 : 0;
  }
  return false;
}

// Every form the printer may write a value in reads back as the value; a
// value has none only when it needs quotes (it starts with a blank or a
// quote) and holds a quote of each kind after an odd run of backslashes.
TEST(Reading, EveryFormOfAValueReadsBackAsTheValue) {
  EveryText(kAlphabet, 5, [&](const std::string& text) {
    std::vector<std::string> forms = kprodump::reading::ValueForms(text, {true, true});
    bool needsQuotes = text[0] == ' ' || text[0] == '"' || text[0] == '\'';
    EXPECT_EQ(forms.empty(), needsQuotes && OddRunBefore(text, '"') && OddRunBefore(text, '\'')) << text;
    for (const std::string& form : forms) {
      char buffer[32] = {};
      std::memcpy(buffer, form.c_str(), form.size() + 1);
      QuoteScan scan;
      ASSERT_EQ(std::string(StripQuotes(buffer, &scan)), text) << "[" << form << "]";
      // A value quoted but not closed runs to the end of its line: only the
      // forms a value alone on its line may take.
      if (scan.quoted && !scan.closed) {
        ASSERT_NE(kprodump::reading::ValueForms(text, {true, false}).size(), forms.size()) << form;
      }
    }
  });
}

}  // namespace
