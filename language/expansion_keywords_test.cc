#include "expansion_keywords.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace std::string_literals;

// The keywords as handed out, the characters each keeps, the text left
// cut in place and the backslashes dropped.
TEST(CutExpansionKeywords, Cases) {
  struct Case {
    std::string value;
    std::vector<std::string> keywords;
    std::string cut;
  } const cases[] = {
      {"if", {"if"}, "if"},
      {"if, iff,  x", {"if", "iff", "x"}, "if\0 iff\0  x"s},
      {"a\\,b, c\\,", {"a,b", "c,"}, "a,b\0 c,"s},
      {"a\\\\,b", {"a\\,b"}, "a\\,b"},  // only the backslash right before the comma goes
      {"a,,b , ", {"a", "", "b ", ""}, "a\0\0b \0 "s},
      {"\\,", {","}, ","},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.value);
    std::string text = k.value;
    std::vector<std::string> keywords;
    std::string kept;
    size_t dropped = CutExpansionKeywords(
        text.data(), text.size(), [&kept](char ch) { kept += ch; },
        [&](const char* first, const char* end) { keywords.emplace_back(first, static_cast<size_t>(end - first)); });
    EXPECT_EQ(keywords, k.keywords);
    std::string all;
    for (const std::string& w : keywords) all += w;
    EXPECT_EQ(kept, all);
    EXPECT_EQ(dropped, k.value.size() - k.cut.size());
    EXPECT_EQ(text.substr(0, k.cut.size()), k.cut);
    EXPECT_EQ(text[k.cut.size()], '\0');
  }
}

}  // namespace
