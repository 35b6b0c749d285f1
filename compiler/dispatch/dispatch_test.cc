// The keyword index: every keyword of the tables reaches the handler of the
// first table that holds it, in the order the tables are tried.
#include "dispatch.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "compile_fixture.h"
#include "vocabulary.h"

namespace {

using Group = ProfileKeyword::Group;
using kformat::StringSlot;
using kformat::SwitchWord;

// The length is passed along with the text, so an empty string or a trailing blank reaches the
// lookup exactly as the test spells it.
const ProfileKeyword* Find(const std::string& keyword) {
  return FindKeyword(keyword.data(), keyword.size());
}

// The target a walk through the tables in their order gives.
struct Walked {
  Group group;
  // The address of the matching table row. Comparing addresses rather than text tells two rows
  // apart when the same keyword stands in two tables.
  const void* row;
};

// Scans one table up to its nullptr row and stops at the first match. On a miss *w is left
// untouched, so Walk can pass the same result from table to table.
bool WalkPlain(const PlainKeywordRow* table, Group group, const std::string& k, Walked* w) {
  for (const PlainKeywordRow* row = table; row->keyword != nullptr; ++row) {
    if (k == row->keyword) return *w = {group, row}, true;
  }
  return false;
}

bool WalkSlots(const StringSlot* table, Group group, const std::string& k, Walked* w) {
  for (const StringSlot* row = table; row->keyword != nullptr; ++row) {
    if (k == row->keyword) return *w = {group, row}, true;
  }
  return false;
}

// A plain linear search that serves as the reference for the index. The order of the scans is the
// rule under test: each return on a match keeps later tables from being asked, so the earlier
// table wins. When no table matches, w keeps its initial state, group kText with a null row, which
// is why the result of the last scan needs no check.
Walked Walk(const std::string& k) {
  Walked w{};
  if (WalkPlain(TextKeywordTable, ProfileKeyword::kText, k, &w)) return w;
  if (WalkPlain(StringNameKeywordTable, ProfileKeyword::kStringName, k, &w)) return w;
  if (WalkSlots(kformat::kExtensionStringSlots, ProfileKeyword::kExtensionString, k, &w)) return w;
  if (WalkSlots(kformat::kGlobalStringSlots, ProfileKeyword::kGlobalString, k, &w)) return w;
  if (WalkPlain(DefaultExtKeywordTable, ProfileKeyword::kDefaultExt, k, &w)) return w;
  for (const SectionKeywordRow* row = SectionKeywordTable; row->keyword != nullptr; ++row) {
    if (k == row->keyword) return {ProfileKeyword::kSection, row};
  }
  for (const SwitchFamily* f = SwitchTable; f->words != nullptr; ++f) {
    for (const SwitchWord* s = f->words; s->keyword != nullptr; ++s) {
      // The row recorded is the switch word, not its family, to agree with what RowOf returns for
      // kSwitch.
      if (k == s->keyword) return {ProfileKeyword::kSwitch, s};
    }
  }
  if (WalkPlain(KeywordListTable, ProfileKeyword::kKeywordList, k, &w)) return w;
  for (const SettingKeywordRow* row = SettingKeywordTable; row->keyword != nullptr; ++row) {
    if (k == row->keyword) return {ProfileKeyword::kSetting, row};
  }
  WalkPlain(RetiredKeywordTable, ProfileKeyword::kRetired, k, &w);
  return w;
}

// Picks the pointer that belongs to the entry's group, so that it can be compared with
// Walked::row. The default covers the five groups whose tables consist of PlainKeywordRow: kText,
// kStringName, kDefaultExt, kKeywordList and kRetired.
const void* RowOf(const ProfileKeyword& t) {
  switch (t.group) {
    case ProfileKeyword::kExtensionString:
    case ProfileKeyword::kGlobalString: return t.slot;
    case ProfileKeyword::kSection: return t.section;
    case ProfileKeyword::kSwitch: return t.switchWord;
    case ProfileKeyword::kSetting: return t.setting;
    default: return t.plain;
  }
}

// Collects the keywords of all the tables into a set, where a keyword listed twice counts once,
// and then checks that the index and the linear walk agree on each of them. A new table has to be
// added both here and in Walk, or its keywords go unchecked.
TEST(KeywordIndex, EveryKeywordReachesItsFirstTable) {
  std::set<std::string> keywords;
  for (const PlainKeywordRow* t : {TextKeywordTable, StringNameKeywordTable, DefaultExtKeywordTable,
                                   KeywordListTable, RetiredKeywordTable}) {
    for (const PlainKeywordRow* row = t; row->keyword != nullptr; ++row) keywords.insert(row->keyword);
  }
  for (const StringSlot* t : {kformat::kExtensionStringSlots, kformat::kGlobalStringSlots}) {
    for (const StringSlot* row = t; row->keyword != nullptr; ++row) keywords.insert(row->keyword);
  }
  for (const SectionKeywordRow* row = SectionKeywordTable; row->keyword != nullptr; ++row) {
    keywords.insert(row->keyword);
  }
  for (const SwitchFamily* f = SwitchTable; f->words != nullptr; ++f) {
    for (const SwitchWord* s = f->words; s->keyword != nullptr; ++s) keywords.insert(s->keyword);
  }
  for (const SettingKeywordRow* row = SettingKeywordTable; row->keyword != nullptr; ++row) {
    keywords.insert(row->keyword);
  }
  // Without a lower bound, tables that came out empty would let the loop below pass without
  // checking anything.
  EXPECT_GT(keywords.size(), 100u);
  for (const std::string& k : keywords) {
    const ProfileKeyword* t = Find(k);
    ASSERT_NE(t, nullptr) << k;
    // Both lookup functions must give the same entry, not just entries with equal contents.
    EXPECT_EQ(FindProfileKeyword(k.c_str()), t) << k;
    Walked w = Walk(k);
    EXPECT_EQ(t->group, w.group) << k;
    EXPECT_EQ(RowOf(*t), w.row) << k;
    // Relies on the order of the Group enumerators: kDefaultExt and those before it keep the
    // value's case, while kSection and those after it have it upper-cased. Inserting a group in
    // the wrong place breaks this comparison.
    EXPECT_EQ(t->upperCaseValue, w.group >= ProfileKeyword::kSection) << k;
    EXPECT_EQ(t->continuesRun[0], k == "HIGHLIGHT_KEYWORD") << k;
    EXPECT_EQ(t->continuesRun[1], k == "ALT_HIGHLIGHT_KW") << k;
  }
}

TEST(KeywordIndex, OnlyWholeUpperCaseKeywordsAreFound) {
  const ProfileKeyword* help = Find("HELPFILE");  // in both string tables
  ASSERT_NE(help, nullptr);
  // The extension record's slots are tried before the string-keyword block, so the first of the
  // two HELPFILE rows has to win.
  EXPECT_EQ(help->group, ProfileKeyword::kExtensionString);
  // Near misses around real keywords: no text at all, the wrong case, one character too few or too
  // many, and a trailing blank. None may be taken for the keyword it resembles.
  for (const char* k : {"", "helpfile", "HELPFIL", "HELPFILES", "KEY ", "KE", "X", "EXPAND"}) {
    EXPECT_EQ(Find(k), nullptr) << k;
  }
  // The length counts: a keyword is not found through a longer text.
  EXPECT_EQ(FindKeyword("KEYWORD_TRANS", 3)->section->keyword, std::string("KEY"));
}

// The same keyword in lower case, with blanks, tabs or '=' around it, or
// led by a tab (which the keyword buffer does not skip).
TEST(KeywordIndex, LinesReachTheirHandlersAsWritten) {
  using testing_kprofile::Compile;
  using testing_kprofile::LineMessages;
  // Each pair holds one line and the complete messages expected from it. An empty string means the
  // line must produce no message, as for a first token that starts with '*'. Most handlers are
  // recognised by a complaint only they make, so the message shows where the line went.
  const std::pair<std::string, std::string> cases[] = {
      {"c_column = 1", "\aC_Column option no longer supported - use function_id\n"},
      {"   C_LINES=1", "\aC_Lines option no longer supported - use function_id\n"},
      {"C_LINESX = 1", "Unrecognised keyword C_LINESX\n"},
      {"C_COLUMN\t= 1", "\aC_Column option no longer supported - use function_id\n"},
      {"  * C_COLUMN", ""},
      {"*C_COLUMN", ""},
      {"string nothing = x", "String keyword NOTHING not recognised\n"},
      {"synonym nothing = x", "Synonym NOTHING not recognised\n"},
      {"helpfile = x", "File extension-specific Help file definition line found before extension\n"},
      {"brackets x", "Invalid format for brackets definition line\nSyntax error in brackets line:\n  brackets x\n"},
  };
  // Every line is compiled as a profile of its own, so no earlier line can influence the outcome.
  for (const auto& [line, messages] : cases) {
    EXPECT_EQ(LineMessages(Compile(line + "\n").messages), messages) << line;
  }
}

// A line whose first token is close to the one of a line before (the same
// keyword in another case, one character more, less or different, in each
// word of the keyword, or a token longer than any keyword) reaches its own
// keyword, or none: the keyword of a line before is not reused.
TEST(KeywordIndex, ALineAfterAnotherReachesItsOwnKeyword) {
  using testing_kprofile::Compile;
  using testing_kprofile::LineMessages;
  // These messages act as fingerprints of three handlers. The highlight one appears because none
  // of the profiles below defines an extension first.
  const std::string highlight = "File extension-specific highlight keyword definition line found before extension\n";
  const std::string column = "\aC_Column option no longer supported - use function_id\n";
  const std::string lines = "\aC_Lines option no longer supported - use function_id\n";
  // The near misses are placed around the eight-character words that KeywordIndex compares.
  // HIGHLIGHT_KEYWORD has 17 characters and so fills three words, "HIGHLIGH", "T_KEYWOR" and "D":
  // HIGHLIGHT_XEYWORD differs in the second and HIGHLIGHT_KEYWORX in the third. C_COLUMN fills
  // exactly one word, and the 32-character token repeats that word four times, so a comparison of
  // the first word alone would accept it.
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{"HIGHLIGHT_KEYWORD = a", "HIGHLIGHT_KEYWORX = c", "HIGHLIGHT_XEYWORD = d", "HIGHLIGHT_KEYWORDS = e",
        "HIGHLIGHT_KEYWOR = f", "highlight_keyword = b", "Highlight_Keyword=f"},
       highlight + "Unrecognised keyword HIGHLIGHT_KEYWORX\n" + "Unrecognised keyword HIGHLIGHT_XEYWORD\n" +
           "Unrecognised keyword HIGHLIGHT_KEYWORDS\n" + "Unrecognised keyword HIGHLIGHT_KEYWOR\n" + highlight +
           highlight},
      {{"C_COLUMN = 1", "C_COLUMX = 1", "c_column", "C_COLUMNC_COLUMNC_COLUMNC_COLUMN = 1", "C_COLUMN"},
       column + "Unrecognised keyword C_COLUMX\n" + column + "Unrecognised keyword C_COLUMNC_COLUMNC_COLUMNC_COLUMN\n" +
           column},
      {{"C_LINES=1", "C_LINE = 1", "C_LINES", "C_LINESX = 1", "  C_LINES", "*C_LINES", "C_LINES = 2"},
       lines + "Unrecognised keyword C_LINE\n" + lines + "Unrecognised keyword C_LINESX\n" + lines + lines},
      {{"C_COLUMN = 1", "C_LINES = 1", "HIGHLIGHT_KEYWORD = a", "C_COLUMX = 1", "C_LINEZ = 1", "HIGHLIGHT_KEYWORX",
        "KEY_WORD", "c_lines", "C_COLUMN", "HIGHLIGHT_KEYWORD", "C_LINES"},
       column + lines + highlight + "Unrecognised keyword C_COLUMX\n" + "Unrecognised keyword C_LINEZ\n" +
           "Unrecognised keyword HIGHLIGHT_KEYWORX\n" + "Unrecognised keyword KEY_WORD\n" + lines + column + highlight +
           lines},
      {{"KEYX", "KEYX", "C_LINES", "KEYX"},
       "Unrecognised keyword KEYX\nUnrecognised keyword KEYX\n" + lines + "Unrecognised keyword KEYX\n"},
  };
  for (const auto& [profile, messages] : cases) {
    std::string text;
    // Here the lines are joined into a single profile, so they pass through the same compiler run
    // one after another. The expected text is therefore the messages of all lines in line order.
    for (const std::string& line : profile) text += line + "\n";
    EXPECT_EQ(LineMessages(Compile(text).messages), messages) << text;
  }
}

}  // namespace
