// Expansion keywords: the text stream, the entries of the expansion list
// record and their keyword strings, inherited lists: whole compiled files.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "compile_fixture.h"
#include "expected_layout.h"
#include "hexdiff.h"

using namespace klayout;

namespace {

using testing_kprofile::AppendNameTable;
using testing_kprofile::Bytes;
using testing_kprofile::Compile;
using testing_kprofile::ExtRecord;
using testing_kprofile::LineMessages;
using testsupport::BytesEqual;

struct Entry {
  std::string keyword;
  uint32_t length;
  uint32_t flags;
  uint32_t line;  // file offset of the first text line, 0 none
  int32_t segments[3];
  int32_t markers[3];
  uint32_t store;  // offset of the keyword's text in the compiler's keyword store
};

constexpr int32_t kNone = -1;

Entry Plain(const std::string& keyword, uint32_t flags, uint32_t line, uint32_t store) {
  return {keyword, static_cast<uint32_t>(keyword.size()), flags, line, {0, kNone, kNone}, {kNone, kNone, kNone},
          store};
}

// The list record (tag 2) and the keyword strings after it; returns the
// file offset of the first entry.
uint32_t ExpansionList(Bytes& b, const std::vector<Entry>& entries) {
  b.Fill();
  uint32_t n = static_cast<uint32_t>(entries.size());
  b.U8(kTagList).Zero(3).U32((n + 1) * 44 + 16).U32(n + 1);
  uint32_t first = static_cast<uint32_t>(b.size());
  for (uint32_t i = 0; i < n; ++i) {
    const Entry& e = entries[i];
    uint32_t at = first + 44 * i;
    b.U32(e.length).U32(e.flags).U32(0).U32(e.line != 0 ? e.line - at : 0);
    for (int32_t s : e.segments) b.U32(static_cast<uint32_t>(s));
    for (int32_t m : e.markers) b.U32(static_cast<uint32_t>(m));
    b.U32(e.store);
  }
  b.Zero(44).Zero(4);
  for (uint32_t i = 0; i < n; ++i) {
    uint32_t text = static_cast<uint32_t>(b.size()) + 1;
    b.U8(kTagString).Text(entries[i].keyword);
    b.Put32(first + 44 * i + 8, text - (first + 44 * i));
  }
  return first;
}

using testing_kprofile::WithExtensionC;

TEST(Expansions, KeywordsShareTheirGroupsText) {
  auto r = Compile(
      "EXTENSION = C\n"
      "EXPAND_KEYWORD = if, iff\n"
      "EXPAND_REPLACE = if (\\c) then\n"
      "EXPAND_REPLACE = endif\n");
  EXPECT_EQ(LineMessages(r.messages), "");
  Bytes b;
  b.Header().U8(kTagExpansion).U8(10).Raw("if (").U8(8).Text(") then").U8(10).Text("endif");
  // Store: "IF" NUL, a blank, "IFF" NUL.
  uint32_t first = ExpansionList(b, {Plain("IF", 2, 13, 0), Plain("IFF", 2, 13, 4)});
  ExtRecord rec;
  rec.Set32(kExtExpansionList, first);
  EXPECT_TRUE(BytesEqual(WithExtensionC(b, rec), r.output));
}

TEST(Expansions, TextLines) {
  struct Case {
    std::string line;
    std::string written;
  } const cases[] = {
      {"EXPAND_REPLACE = if (\\c) then", "if (\x08) then"},
      {"EXPAND_REPLACE = a\\\\cb", "a\\cb"},                 // an escaped mark is text
      {"EXPAND_REPLACE = \\\\c then \\c", "\\c then \x08"},  // ... and the next one counts
      {"EXPAND_REPLACE = \\C", "\\C"},                     // upper-case C is no mark
      {"EXPAND_REPLACE = x\\cy\\cz", "x\x08y\\cz"},          // only the first mark
      {"EXPAND_REPLACE = a\\b\\c", "a\\b\x08"},                // a backslash before another letter stays
      {"EXPAND_REPLACE = \\\\\\c", "\\\\c"},                  // the mark escaped after a backslash
      {"EXPAND_REPLACE = Keeps Case", "Keeps Case"},
      {"EXPAND_MACRO = expand_if", "MACRO expand_if"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.line);
    // Without an EXPAND_KEYWORD line the text is written and nothing refers to it.
    auto r = Compile("EXTENSION = C\n" + k.line + "\n");
    EXPECT_EQ(LineMessages(r.messages), "");
    Bytes b;
    b.Header().U8(kTagExpansionText).Text(k.written);
    EXPECT_TRUE(BytesEqual(WithExtensionC(b, ExtRecord()), r.output));
  }
}

// The macro flag follows the last text line; a keyword named again keeps
// its place and takes the new group's text; a keyword without text lines
// has none.
TEST(Expansions, GroupsFlagsAndRedefinition) {
  auto r = Compile(
      "EXTENSION = C\n"
      "EXPAND_KEYWORD = a\n"
      "EXPAND_MACRO = m\n"
      "EXPAND_KEYWORD = b\n"
      "EXPAND_MACRO = m2\n"
      "EXPAND_REPLACE = r\n"
      "EXPAND_KEYWORD = c\n"
      "EXPAND_KEYWORD = a\n"
      "EXPAND_REPLACE = new\n");
  EXPECT_EQ(LineMessages(r.messages), "");
  Bytes b;
  b.Header().U8(kTagExpansion);
  uint32_t m = static_cast<uint32_t>(b.size()) + 1;
  b.U8(kTagExpansionText).Text("MACRO m").U8(9);
  uint32_t m2 = static_cast<uint32_t>(b.size()) + 1;
  b.U8(kTagExpansionText).Text("MACRO m2").U8(10).Text("r").U8(9).U8(9);
  uint32_t text = static_cast<uint32_t>(b.size()) + 1;
  b.U8(kTagExpansionText).Text("new");
  (void)m;
  // Store: "A" NUL, "B" NUL, "C" NUL, "A" NUL.
  uint32_t first = ExpansionList(b, {Plain("A", 2, text, 6), Plain("B", 0, m2, 2), Plain("C", 0, 0, 4)});
  ExtRecord rec;
  rec.Set32(kExtExpansionList, first);
  EXPECT_TRUE(BytesEqual(WithExtensionC(b, rec), r.output));
}

// One EXPAND_KEYWORD line: the entries its value gives (keyword cutting and
// the field-marker analysis of the first keyword).
TEST(Expansions, KeywordsAndFieldMarkers) {
  struct Case {
    std::string value;
    std::vector<Entry> entries;
  } const cases[] = {
      {"if", {Plain("IF", 2, 0, 0)}},
      {"\\1if", {{"\\1IF", 2, 2, 0, {2, kNone, kNone}, {0, kNone, kNone}, 0}}},
      {"if\\1", {{"IF\\1", 2, 2, 0, {0, 0, kNone}, {2, kNone, kNone}, 0}}},
      {"a\\1b\\2c", {{"A\\1B\\2C", 1, 2, 0, {0, 0, 0}, {1, 4, kNone}, 0}}},
      {"\\1 x\\2", {{"\\1 X\\2", 1, 2, 0, {3, 3, kNone}, {0, 4, kNone}, 0}}},
      // A fourth marker is ignored: three segments, three markers at most.
      {"a\\1b\\2c\\3d\\1e", {{"A\\1B\\2C\\3D\\1E", 1, 2, 0, {0, 0, 0}, {1, 4, 7}, 0}}},
      {"a\\4b", {Plain("A\\4B", 2, 0, 0)}},
      {"a\\,b", {Plain("A,B", 2, 0, 0)}},
      // Further keywords copy the first one's analysis and get their own length.
      {"x\\1, y , z", {{"X\\1", 1, 2, 0, {0, 0, kNone}, {1, kNone, kNone}, 0},
                       {"Y ", 2, 2, 0, {0, 0, kNone}, {1, kNone, kNone}, 5},
                       {"Z", 1, 2, 0, {0, 0, kNone}, {1, kNone, kNone}, 9}}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.value);
    auto r = Compile("EXTENSION = C\nEXPAND_KEYWORD = " + k.value + "\n");
    EXPECT_EQ(LineMessages(r.messages), "");
    Bytes b;
    b.Header().U8(kTagExpansion);
    uint32_t first = ExpansionList(b, k.entries);
    ExtRecord rec;
    rec.Set32(kExtExpansionList, first);
    EXPECT_TRUE(BytesEqual(WithExtensionC(b, rec), r.output));
  }
}

// Entries of length 0 would end the list early for the editor: such lines
// fail and leave nothing behind, not even in the keyword store.
TEST(Expansions, EmptyKeywordsFail) {
  for (const std::string value : {"\\2", "\\1  ", "a,,b", "a,", "a, ", ",a"}) {
    SCOPED_TRACE(value);
    std::string line = "EXPAND_KEYWORD = " + value;
    auto r = Compile("EXTENSION = C\n" + line + "\nEXPAND_KEYWORD = z\n");
    EXPECT_EQ(LineMessages(r.messages), "Syntax error in expand keyword line:\n  " + line + "\n");
    Bytes b;
    b.Header().U8(kTagExpansion);
    uint32_t first = ExpansionList(b, {Plain("Z", 2, 0, 0)});
    ExtRecord rec;
    rec.Set32(kExtExpansionList, first);
    EXPECT_TRUE(BytesEqual(WithExtensionC(b, rec), r.output));
  }
}

// A section starts from the inherited list, adds to it and redefines
// keywords; the inherited record is left alone.
TEST(Expansions, InheritedLists) {
  auto r = Compile(
      "EXTENSION = *\n"
      "EXPAND_KEYWORD = a\n"
      "EXPAND_REPLACE = x\n"
      "EXTENSION = C\n"
      "EXPAND_KEYWORD = b\n"
      "EXPAND_REPLACE = y\n"
      "EXTENSION = H\n"
      "BASE_EXTENSION = C\n"
      "EXPAND_KEYWORD = a\n"
      "EXPAND_REPLACE = z\n");
  EXPECT_EQ(LineMessages(r.messages), "");
  Bytes b;
  b.Header().U8(kTagExpansion);
  uint32_t x = static_cast<uint32_t>(b.size()) + 1;
  b.U8(kTagExpansionText).Text("x");
  uint32_t starList = ExpansionList(b, {Plain("A", 2, x, 0)});
  b.U8(kTagExpansion);
  uint32_t y = static_cast<uint32_t>(b.size()) + 1;
  b.U8(kTagExpansionText).Text("y");
  uint32_t cList = ExpansionList(b, {Plain("A", 0, x, 0), Plain("B", 2, y, 2)});
  b.U8(kTagExpansion);
  uint32_t z = static_cast<uint32_t>(b.size()) + 1;
  b.U8(kTagExpansionText).Text("z");
  uint32_t hList = ExpansionList(b, {Plain("A", 2, z, 4), Plain("B", 0, y, 2)});
  b.Fill();
  uint32_t records = static_cast<uint32_t>(b.size());
  ExtRecord star, c, h;
  star.Set32(kExtExpansionList, starList).AppendTo(b);
  c.Set32(kExtExpansionList, cList).AppendTo(b);
  h.Set32(kExtExpansionList, hList).AppendTo(b);
  AppendNameTable(b, {{"*", 0, records}, {"C", 0, records + 340}, {"H", 0, records + 680}});
  b.End();
  EXPECT_TRUE(BytesEqual(b.str(), r.output));
}

TEST(Expansions, ResetInTheAllExtensionsSection) {
  auto r = Compile(
      "EXTENSION = C\n"
      "EXPAND_KEYWORD = c\n"
      "EXTENSION = *\n"
      "EXPAND_KEYWORD = s\n"
      "EXPAND_KEYWORD = _RESET\n"
      "EXPAND_REPLACE = orphan\n"
      "EXTENSION = H\n");
  EXPECT_EQ(LineMessages(r.messages), "");
  Bytes b;
  b.Header().U8(kTagExpansion);
  ExpansionList(b, {Plain("C", 2, 0, 0)});
  b.U8(kTagExpansion).U8(10).Text("orphan");
  b.Fill();
  uint32_t records = static_cast<uint32_t>(b.size());
  for (int i = 0; i < 3; ++i) ExtRecord().AppendTo(b);
  AppendNameTable(b, {{"C", 0, records}, {"*", 0, records + 340}, {"H", 0, records + 680}});
  b.End();
  EXPECT_TRUE(BytesEqual(b.str(), r.output));
}

TEST(Expansions, ScopeMessages) {
  auto r = Compile("EXPAND_KEYWORD = a\nEXPAND_REPLACE = b\nEXPAND_MACRO = c\n");
  EXPECT_EQ(LineMessages(r.messages),
            "File extension-specific expansion keyword definition line found before extension\n"
            "Syntax error in expand keyword line:\n  EXPAND_KEYWORD = a\n"
            "File extension-specific expansion replacement definition line found before extension\n"
            "File extension-specific expansion macro definition line found before extension\n");
  EXPECT_EQ(r.output.size(), 13u);
}

// The keyword store grows past its first 10000 bytes, and a first keyword
// longer than 159 characters is analysed whole.
TEST(Expansions, LongKeywordsAndAFullStore) {
  std::string profile = "EXTENSION = C\n";
  std::vector<Entry> entries;
  uint32_t store = 0;
  for (int i = 0; i < 100; ++i) {
    std::string keyword = "K" + std::to_string(1000 + i) + std::string(150, 'X');
    profile += "EXPAND_KEYWORD = " + keyword + "\n";
    entries.push_back(Plain(keyword, 0, 0, store));
    store += static_cast<uint32_t>(keyword.size() + 1);
  }
  std::string longKeyword = std::string(165, 'L') + "\\1";
  profile += "EXPAND_KEYWORD = " + longKeyword + "\n";
  entries.push_back({longKeyword, 165, 2, 0, {0, 0, kNone}, {165, kNone, kNone}, store});
  ASSERT_GT(store, 10000u);
  auto r = Compile(profile);
  EXPECT_EQ(LineMessages(r.messages), "");
  Bytes b;
  b.Header();
  for (size_t i = 0; i < entries.size(); ++i) b.U8(kTagExpansion);
  uint32_t first = ExpansionList(b, entries);
  ExtRecord rec;
  rec.Set32(kExtExpansionList, first);
  EXPECT_TRUE(BytesEqual(WithExtensionC(b, rec), r.output));
}

}  // namespace
