// The order in which the source printer's search tries the lines of a
// value: the printed source depends on it, since the first line that reads
// back is the one written.
#include "line_forms.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using kprodump::LineSeparators;

// Every line the value-line generator offers, in order.
std::vector<std::string> Offered(const std::vector<std::string>& keywords, const std::vector<std::string>& forms,
                                 LineSeparators separators, const std::vector<std::string>* againstEquals = nullptr) {
  std::vector<std::string> out;
  kprodump::ValueLines{keywords, forms, separators, againstEquals}([&](std::string line, const std::string&) {
    out.push_back(std::move(line));
    return false;
  });
  return out;
}

// Keyword by keyword, separator by separator, form by form, then the forms
// without blanks against the '='; "= " only after a keyword of one word.
TEST(LineForms, ValueLinesInTheirOrder) {
  const std::vector<std::string> againstFunctionId{"'X'  NONE, WORDNUM=1"};
  struct Case {
    std::vector<std::string> keywords, forms;
    LineSeparators separators;
    const std::vector<std::string>* againstEquals;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {{"HELPFILE"}, {"a b", "'x'"}, kprodump::kEverySeparator, nullptr,
       {"HELPFILE = a b", "HELPFILE = 'x'", "HELPFILE= a b", "HELPFILE= 'x'", "HELPFILE ='x' \""}},
      {{"STRING EDIT", "EDIT"}, {"e"}, kprodump::kEverySeparator, nullptr,
       {"STRING EDIT = e", "STRING EDIT =e \"", "EDIT = e", "EDIT= e", "EDIT =e \""}},
      {{"EXTENSION"}, {"C"}, kprodump::kPacked, nullptr, {"EXTENSION = C", "EXTENSION =C \""}},
      {{"KEY F1"}, {"x"}, kprodump::kValueRunsOn, nullptr, {"KEY F1 = x"}},
      {{"X-COLOUR BLUE", "X-COLOUR BLUE\""}, {"t"}, kprodump::kSpacedOnly, nullptr,
       {"X-COLOUR BLUE = t", "X-COLOUR BLUE\" = t"}},
      {{"FUNCTION_ID"}, {"'X' NONE, WORDNUM=1"}, kprodump::kEverySeparator, &againstFunctionId,
       {"FUNCTION_ID = 'X' NONE, WORDNUM=1", "FUNCTION_ID= 'X' NONE, WORDNUM=1", "FUNCTION_ID ='X'  NONE, WORDNUM=1"}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Offered(c.keywords, c.forms, c.separators, c.againstEquals), c.lines) << c.keywords[0];
}

// The search ends at the first line that reads back: a generator builds no
// candidate after it.
TEST(LineForms, SearchStopsAtTheFirstLineThatReadsBack) {
  const std::vector<std::string> keywords{"TOF_TEXT"}, first{"a", "b"}, then{"c"};
  int offered = 0;
  kprodump::Chained lines{kprodump::ValueLines{keywords, first, kprodump::kEverySeparator},
                          kprodump::ValueLines{keywords, then, kprodump::kEverySeparator}};
  std::string line = kprodump::FirstReadBack(lines, [&](const std::string&, const std::string& written) {
    ++offered;
    return written == "b";
  });
  EXPECT_EQ(line, "TOF_TEXT = b");
  EXPECT_EQ(offered, 2);
  EXPECT_EQ(kprodump::FirstReadBack(lines, [](const std::string&, const std::string&) { return false; }), "");
}

}  // namespace
