// The source printer's model of how kprofile reads a line, against the
// compiler's own quote removal and comment removal, over every text of up to
// six characters made of the characters those rules turn on.
#include "reading.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "kcommon.h"
#include "values.h"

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

TEST(Reading, QuoteAndCommentRemovalAsTheCompilerDoesThem) {
  size_t texts = 0;
  EveryText(kAlphabet, 6, [&](const std::string& text) {
    ++texts;
    char buffer[16] = {};
    std::memcpy(buffer, text.c_str(), text.size() + 1);
    QuoteScan scan;
    std::string compiler = StripQuotes(buffer, &scan);
    kprodump::reading::Unquoted model = kprodump::reading::StripQuotes(text);
    ASSERT_EQ(model.text, compiler) << text;
    ASSERT_EQ(model.quoted, scan.quoted) << text;
    ASSERT_EQ(model.closed, scan.closed) << text;
    ASSERT_EQ(model.removed, scan.removed) << text;

    std::memcpy(buffer, text.c_str(), text.size() + 1);
    RemoveComment(buffer);
    ASSERT_EQ(kprodump::reading::ReadsWhole(text), text == buffer) << text;
  });
  EXPECT_GT(texts, 250000u);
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
