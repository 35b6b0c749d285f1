/*
 * Feeds short profile texts to ReadProfileLines and checks the structure, sections and names it
 * finds, then checks the two UTF-8 helpers used for replies. Shape flattens the first line's
 * reading into one string, so that a table case can state kind, keyword and pieces together.
 */
#include <string>

#include <gtest/gtest.h>

#include "profile_reading.h"

namespace klsp {
namespace {

// A line reduced to its kind, keyword and the texts of its pieces.
std::string Shape(const std::string& text) {
  Document doc(text);
  ProfileReading r = ReadProfileLines(doc);
  const ProfileLine& l = r.lines[0];
  // Indexed by ProfileLine::Kind, so the order must follow that enum.
  static const char* const kKinds[] = {"blank", "comment", "too long", "unknown", "keyword"};
  std::string out = kKinds[l.kind];
  if (l.keyword != nullptr) out += std::string(" ") + l.keyword->keyword;
  auto piece = [&](const char* label, Piece p) {
    // An empty piece is left out, so a missing value and an empty one look the same here.
    if (!p.empty()) out += std::string(" ") + label + "[" + std::string(PieceText(doc, 0, p)) + "]";
  };
  piece("word", l.word);
  piece("name", l.name);
  if (l.equals != std::string::npos) out += " =@" + std::to_string(l.equals);
  piece("value", l.value);
  return out;
}

// Positions are bytes of the line as written. In the tab case the '=' stands at column 16 once
// tabs are expanded but is reported as byte 8. The line of 185 blanks, a tab and an A has only 187
// bytes, but its tab fills columns 185 to 191, so it expands to 193 characters like the case above
// it.
TEST(ProfileReading, LinesAreReadAsTheCompilerReadsThem) {
  struct Case {
    std::string text;
    const char* expected;
  } cases[] = {
      {"  insert = ON", "keyword INSERT word[insert] =@9 value[ON]"},
      {"INSERT=ON", "keyword INSERT word[INSERT] =@6 value[ON]"},
      {"INSERT =   ON  /* why", "keyword INSERT word[INSERT] =@7 value[ON]"},
      {"QUICK_COMMENT = \"/*\" x", "keyword QUICK_COMMENT word[QUICK_COMMENT] =@14 value[\"/*\" x]"},
      {"\tINSERT\t= \tON ", "keyword INSERT word[INSERT] =@8 value[ON ]"},  // tabs are blanks, mapped back
      {"KEY C-F = FIND", "keyword KEY word[KEY] name[C-F] =@8 value[FIND]"},
      {"KEY S-= = FIND", "keyword KEY word[KEY] name[S-=] =@8 value[FIND]"},
      {"X-COLOUR LIGHT GREY = #c0c0c0", "keyword X-COLOUR word[X-COLOUR] name[LIGHT GREY] =@20 value[#c0c0c0]"},
      {"COLOUR = WHITE", "keyword COLOUR word[COLOUR] =@7 value[WHITE]"},
      {"* INSERT = ON", "comment word[*]"},
      {"/* INSERT = ON", "blank"},
      {"INSERTX = ON", "unknown word[INSERTX]"},
      {std::string(193, 'A'), "too long"},
      {std::string(185, ' ') + "\tA", "too long"},
      {"INSERT = ON\0 more", "keyword INSERT word[INSERT] =@7 value[ON]"},
  };
  // A string built from a literal stops at the NUL, so this case is set again with its full length
  // of 17. The index must follow if cases are added before it.
  cases[14].text = std::string("INSERT = ON\0 more", 17);
  for (const Case& c : cases) EXPECT_EQ(Shape(c.text), c.expected) << c.text;
}

TEST(ProfileReading, SectionsAndTheNamesTheyDefine) {
  Document doc("INSERT = ON\nextension = c, h.* MAKEFILE. .* *\n\nWRAP = ON\n\nFILE_PATTERN = *\n");
  ProfileReading r = ReadProfileLines(doc);
  // ASSERT stops the test here, since the checks below index both sections.
  ASSERT_EQ(r.sections.size(), 2u);
  EXPECT_EQ(r.sections[0].line, 1u);
  EXPECT_EQ(r.sections[0].lastLine, 3u);
  std::vector<std::string> names;
  for (const SectionName& n : r.sections[0].names) names.push_back(n.name + "@" + std::to_string(n.word.start));
  // The lone ".*" at byte 29 defines no name, while "*" among other names is kept as a name. Only
  // a value that is "*" alone sets allExtensions.
  EXPECT_EQ(names, (std::vector<std::string>{"C@12", "H@15", "MAKEFILE@19", "*@32"}));
  EXPECT_FALSE(r.sections[0].allExtensions);
  EXPECT_TRUE(r.sections[1].allExtensions);
  EXPECT_EQ(r.lines[0].section, -1);
  EXPECT_EQ(r.lines[4].section, 0);
  EXPECT_EQ(r.lines[5].section, 1);
}

TEST(ProfileReading, TextsForAReplyAreValidUtf8) {
  struct Case {
    const char* text;
    bool valid;
    const char* shown;
  } cases[] = {
      {"abc", true, "abc"},
      {"\xc3\xbc", true, "\xc3\xbc"},                   // u with diaeresis
      {"\x81x", false, "\xef\xbf\xbdx"},                // a code page 850 byte
      {"\xe2\x82", false, "\xef\xbf\xbd\xef\xbf\xbd"},  // a sequence cut short
      {"\xc0\xaf", false, "\xef\xbf\xbd\xef\xbf\xbd"},  // overlong
      {"\xed\xa0\x80", false, "\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd"},  // a surrogate
  };
  // A failed sequence is skipped one byte at a time, so the two bytes of a cut sequence give two
  // replacement characters and the three of a surrogate give three.
  for (const Case& c : cases) {
    EXPECT_EQ(ValidUtf8(c.text), c.valid) << c.text;
    EXPECT_EQ(DisplayText(c.text), c.shown) << c.text;
  }
}

}  // namespace
}  // namespace klsp
