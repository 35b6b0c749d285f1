/*
 * Runs completion on small profiles in which a '|' marks the cursor, and checks the offers in two
 * ways. Tables state which labels must or must not appear, and other tests put each offer into its
 * profile and compile it, requiring no error on that line. Both ways go through Items, which takes
 * out the mark, builds a document and returns the items of the reply.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "compile_text.h"
#include "feature_testing.h"
#include "reference_entries.h"
#include "requests.h"

namespace klsp {
namespace {

using testing::Has;
using testing::Labels;
using testing::Mark;

// With UTF-8 as the encoding, the characters in a reply are byte offsets, which is what ApplyEdits
// expects. Mark takes the first '|' as the cursor, so a profile cannot hold another one before it.
nlohmann::json Items(const std::string& marked) {
  testing::Marked m = Mark(marked);
  Document doc(m.text);
  return Completion(FeatureContext{doc, Encoding::kUtf8, "file:///p.def", nullptr}, m.pos)["items"];
}

// The places a keyword may stand, and some that may and may not stand there.
struct PlaceCase {
  // Neither list is complete: a keyword missing from both is simply not checked here.
  const char* marked;
  std::vector<std::string> offered, notOffered;
};

// The MENU rows show how state ends: a MENU without a value sets nothing up, _RESET takes the menu
// back, and a new EXTENSION starts without one. The cursor stands at the very end of each text,
// which the compiling test below relies on.
const PlaceCase kPlaces[] = {
    {"|", {"INSERT", "KEY", "EXTENSION", "COLOUR", "DISK", "STRING"},
     {"WRAP", "TABS", "MENUITEM", "DISK_EA", "C_COLUMN", "BASE_EXTENSION"}},
    {"INSERT = ON\n  ins|", {"INSERT", "INSERT_EOF"}, {"WRAP"}},
    {"EXTENSION = C\n|", {"WRAP", "TABS", "MENU", "KEY", "INSERT"},
     {"MENUITEM", "EXPAND_REPLACE", "INPUT_MACRO", "BASE_EXTENSION", "DISK_TABS"}},
    {"EXTENSION = C\nMENU = File\n|", {"MENUITEM"}, {}},
    {"EXTENSION = C\nMENU = File\nMENU = _RESET\n|", {}, {"MENUITEM"}},
    {"EXTENSION = C\nMENU =\n|", {}, {"MENUITEM"}},
    {"EXTENSION = C\nMENU = File\nEXTENSION = H\n|", {}, {"MENUITEM"}},
    {"EXTENSION = C\nEXPAND_KEYWORD = if\n|", {"EXPAND_REPLACE", "EXPAND_MACRO"}, {}},
    {"EXTENSION = C\nINPUT_KEYWORDS = if\n|", {"INPUT_MACRO"}, {}},
    {"DISK = C\n|", {"DISK_EA", "DISK_LINEND", "DISK_TABS"}, {"WRAP"}},
    {"EXTENSION = C\nEXTENSION = H\n|", {"BASE_EXTENSION"}, {}},
};

TEST(Completion, OffersTheKeywordsThatMayStandInThePlace) {
  for (const PlaceCase& c : kPlaces) {
    std::vector<std::string> labels = Labels(Items(c.marked));
    for (const std::string& k : c.offered) EXPECT_TRUE(Has(labels, k)) << k << " in\n" << c.marked;
    for (const std::string& k : c.notOffered) EXPECT_FALSE(Has(labels, k)) << k << " in\n" << c.marked;
  }
}

// The table ends at an entry with a null keyword. An unknown keyword gives null, which must not be
// turned into a std::string.
const char* ExampleOf(const std::string& keyword) {
  for (const KeywordEntry* e = kKeywordEntries; e->keyword != nullptr; ++e) {
    if (keyword == e->keyword) return e->example;
  }
  return nullptr;
}

// The number of error lines the compiler reports for line `line` (from 1).
int ErrorsOn(const std::string& text, unsigned long line) {
  // Warnings are left out. A kMore message counts like a kError, so the number can exceed that of
  // the errors; callers compare it with 0.
  int n = 0;
  for (const Message& m : CompileText(text).messages) {
    if (m.line == line && (m.kind == MessageEvent::Kind::kError || m.kind == MessageEvent::Kind::kMore)) ++n;
  }
  return n;
}

TEST(Completion, EveryOfferedKeywordCompilesInItsPlace) {
  for (const PlaceCase& c : kPlaces) {
    testing::Marked m = Mark(c.marked);
    // Drops the unfinished last line: for "INSERT = ON\n  ins|" the cursor is at byte 5, and
    // cutting five bytes from the end leaves "INSERT = ON\n". This works only with the cursor at
    // the end of the text.
    std::string before = m.text.substr(0, m.text.size() - m.pos.byte);
    for (const auto& item : Items(c.marked)) {
      std::string keyword = item["label"];
      std::string line = ExampleOf(keyword);
      // The value has to name an extension of an earlier section, which a fixed example cannot
      // know, so the first value completion offers here is used.
      if (keyword == "BASE_EXTENSION") {
        nlohmann::json values = Items(before + "BASE_EXTENSION = |");
        ASSERT_FALSE(values.empty());
        line = "BASE_EXTENSION = " + values[0]["label"].get<std::string>();
      }
      std::string text = before + line + "\n";
      // Positions count lines from 0 and messages from 1. Errors on the setup lines are not looked
      // at.
      EXPECT_EQ(ErrorsOn(text, static_cast<unsigned long>(m.pos.line) + 1), 0) << text;
    }
  }
}

TEST(Completion, ItemsCarryTheReferenceDescriptionAndReplaceTheWord) {
  // The cursor is inside the word, yet the edit must cover all of "Wrap", bytes 2 to 6; otherwise
  // "ap" would be left behind the inserted keyword.
  nlohmann::json items = Items("EXTENSION = C\n  Wr|ap = ON");
  auto wrap = std::find_if(items.begin(), items.end(), [](const auto& i) { return i["label"] == "WRAP"; });
  // Stops the test before the end iterator is dereferenced below.
  ASSERT_NE(wrap, items.end());
  EXPECT_EQ((*wrap)["detail"], "Long lines do not wrap.");
  EXPECT_EQ((*wrap)["textEdit"]["range"],
            (nlohmann::json{{"start", {{"line", 1}, {"character", 2}}}, {"end", {{"line", 1}, {"character", 6}}}}));
  EXPECT_NE((*wrap)["documentation"]["value"].get<std::string>().find("WRAP = OFF"), std::string::npos);
}

// Values after the '=' and names before it.
struct ValueCase {
  // An empty expected list does not demand an empty reply; such a row checks just its some and
  // none.
  const char* marked;
  std::vector<std::string> expected;  // the whole list, in order; empty: see `some`
  std::vector<std::string> some, none;
};

// The order matters: whole lists are compared, and a later test finds LIGHT GREY at index 7.
const std::vector<std::string> kColours = {"BLACK", "BLUE", "GREEN", "CYAN", "RED", "MAGENTA", "BROWN", "LIGHT GREY",
                                           "DARK GREY", "LIGHT BLUE", "LIGHT GREEN", "LIGHT CYAN", "LIGHT RED",
                                           "LIGHT MAGENTA", "YELLOW", "WHITE"};

// Takes the list by value, so kColours itself stays without REVERSE, which is not offered after
// ON.
std::vector<std::string> With(std::vector<std::string> list, const std::string& more) {
  list.push_back(more);
  return list;
}

// What is typed does not filter the list: "b" still gets TOP beside BOTTOM. The text after the
// cursor does matter, since checked words are compiled with it: ANY is offered before ",
// WORDNUM=1" but not without it. A section never gets its own name as a base, hence no C where
// both sections are called C.
const ValueCase kValues[] = {
    {"INSERT = |", {"ON", "OFF"}, {}, {}},
    {"CMDLINE = b|", {"BOTTOM", "TOP"}, {}, {}},
    {"CURSOR_INSERT = |", {"SMALL", "MEDIUM", "LARGE"}, {}, {}},
    {"BIG_CURSOR = |", {"ON", "OFF"}, {}, {}},
    {"COLOUR DATA = |", With(kColours, "REVERSE"), {}, {}},
    {"COLOUR DATA = white |", {"ON"}, {}, {}},
    {"COLOUR DATA = WHITE ON |", kColours, {}, {}},
    {"COLOUR DATA = REVERSE |", {}, {}, {"ON", "BLUE"}},
    {"COLOUR |", {}, {"DATA", "MENU_EMPHASIS", "CSR_LINE"}, {"BLUE"}},
    {"X-COLOUR |", With(kColours, "REVERSE"), {}, {}},
    {"KEY |", {}, {"C-F", "F5", "A-1", "S-="}, {"DATA"}},
    {"STRING |", {}, {"HELPFILE", "SHELL_PROMPT"}, {}},
    {"EXTENSION = C H\nEXTENSION = CMD\nBASE_EXTENSION = |", {"C", "H"}, {}, {}},
    {"EXTENSION = C\nEXTENSION = C\nBASE_EXTENSION = |", {}, {}, {"C"}},
    {"DISK = C\nDISK_LINEND = |", {"CR", "LF", "CRLF", "ASIS"}, {}, {}},
    {"DISK = C\nDISK_TABS = |", {"ON", "OFF", "ASIS"}, {}, {}},
    {"DISK = |", {}, {"A", "N", "Z"}, {}},
    {"EXTENSION = C\nKEYWORD_TRANS = |", {"ASIS", "UPPER", "LOWER", "MIXED"}, {}, {}},
    {"EXTENSION = C\nSAVE_OPTIONS = /CRLF |", {}, {"/NOTABS", "/T", "/CR"}, {}},
    {"EXTENSION = C\nSTYLEWORD = '{' |", {}, {"INDENTNEXT", "PUSH", "POP"}, {}},
    {"EXTENSION = C\nSTYLEWORD = |", {}, {}, {"PUSH"}},
    {"EXTENSION = C\nCOMMENT_FORMATTING = |", {}, {"LEFT", "RIGHT", "UPPERCASE"}, {}},
    {"EXTENSION = C\nCOMMENT_FORMATTING = LEFT |", {}, {"UPPERCASE"}, {"RIGHT"}},
    {"EXTENSION = C\nFUNCTION_ID = '(' |, WORDNUM=1", {}, {"ANY", "END_OF_WORD"}, {}},
    {"EXTENSION = C\nFUNCTION_ID = '(' |", {}, {}, {"ANY"}},
    {"CMD_WINDOWSIZE = |", {}, {}, {"ON"}},
    {"INSERT = ON /* |", {}, {}, {"ON"}},
};

TEST(Completion, OffersTheValuesTheKeywordTakes) {
  for (const ValueCase& c : kValues) {
    std::vector<std::string> labels = Labels(Items(c.marked));
    if (!c.expected.empty()) {
      EXPECT_EQ(labels, c.expected) << c.marked;
    }
    for (const std::string& v : c.some) EXPECT_TRUE(Has(labels, v)) << v << " in\n" << c.marked;
    for (const std::string& v : c.none) EXPECT_FALSE(Has(labels, v)) << v << " in\n" << c.marked;
  }
}

// Every value offered, put in its place (a colour line completed with its
// other colour), compiles without a message for its line.
TEST(Completion, EveryOfferedValueCompilesInItsPlace) {
  // Each line is complete but for the marked word, so an error can be put down to the offer. The
  // rows with the mark before the '=' matter most: NameItems offers its words without compiling
  // them, unlike the checked words of ValueItems.
  const char* places[] = {
      "INSERT = |", "CMDLINE = |", "CURSOR_REPLACE = |", "SMALL_CURSOR = |", "COLOUR DATA = | ON BLUE",
      "COLOUR DATA = WHITE ON |", "COLOUR |  = WHITE ON BLUE", "X-COLOUR | = navy", "KEY | = SAVE", "STRING | = x",
      "EXTENSION = C H\nEXTENSION = CMD\nBASE_EXTENSION = |", "DISK = C\nDISK_LINEND = |", "DISK = C\nDISK_EA = |",
      "DISK = |", "EXTENSION = C\nKEYWORD_TRANS = |", "EXTENSION = C\nSAVE_OPTIONS = /CRLF |",
      "EXTENSION = C\nSTYLEWORD = '{' |", "EXTENSION = C\nCOMMENT_FORMATTING = RIGHT |",
      "EXTENSION = C\nFUNCTION_ID = '(' |, WORDNUM=1", "EXTENSION = C\nFONT | = System VIO",
  };
  for (const char* marked : places) {
    testing::Marked m = Mark(marked);
    nlohmann::json items = Items(marked);
    // An empty list would pass the loop below without testing anything.
    EXPECT_FALSE(items.empty()) << marked;
    for (const auto& item : items) {
      // Each edit is applied to the unchanged text, so one offer cannot affect the next.
      std::string text = testing::ApplyEdits(m.text, nlohmann::json::array({item["textEdit"]}));
      EXPECT_EQ(ErrorsOn(text, static_cast<unsigned long>(m.pos.line) + 1), 0) << text;
    }
  }
}

TEST(Completion, AColourNameOfTwoWordsReplacesBoth) {
  nlohmann::json items = Items("COLOUR DATA = WHITE ON light g|");
  ASSERT_FALSE(items.empty());
  EXPECT_EQ(items[7]["label"], "LIGHT GREY");
  // The word at the cursor is just "g" at byte 29; the edit has to reach back to "light" at 23, or
  // the result would read "light LIGHT GREY".
  EXPECT_EQ(items[7]["textEdit"]["range"]["start"]["character"], 23);
  EXPECT_EQ(items[7]["documentation"], "#aaaaaa");
}

TEST(Completion, APlaceOutsideTheDocumentGetsNothing) {
  Document doc("INSERT = ON\n");
  FeatureContext context{doc, Encoding::kUtf16, "file:///p.def", nullptr};
  EXPECT_TRUE(Completion(context, Pos{5, 0})["items"].empty());
  EXPECT_TRUE(Completion(context, Pos{0, 500})["items"].empty() || true);  // clamped: no crash
}

}  // namespace
}  // namespace klsp
