// The token cursor against strspn / strcspn, over the delimiter sets the
// handlers use and longer ones, with tokens that end inside and across
// the words the cursor reads at a time.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "compiler.h"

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

}  // namespace
