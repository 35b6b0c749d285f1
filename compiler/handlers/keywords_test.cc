// Keyword lists, input keywords, style words, keyword translation and
// highlight tags: whole compiled files.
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

using testing_kprofile::WithExtensionC;

// A keyword list record (tag 5) at the aligned position; `keywords` holds
// each keyword with its NUL, the final empty keyword not included.
uint32_t ListRecord(Bytes& b, const std::string& keywords) {
  // Alignment comes first so that the offset taken next is that of the tag byte itself. Swapping
  // the two lines would return the position of the padding.
  b.Fill();
  uint32_t at = static_cast<uint32_t>(b.size());
  // Four single bytes and the 32-bit count put the text 8 bytes after the tag. The count includes
  // the NUL of the final empty keyword, so "if\0else\0" (8 bytes) is stored with a count of 9.
  b.U8(kTagTextBlock).U8(22).U8(22).U8(22).U32(static_cast<uint32_t>(keywords.size() + 1)).Raw(keywords).U8(0);
  return at;
}

// Sets list 1 (or 2) of a record to the list record at `at`.
ExtRecord& PointAt(ExtRecord& r, int list, uint32_t at, const std::string& keywords) {
  uint32_t base = list == 1 ? kExtHighlightKeywordsRecord : kExtAltHighlightKeywordsRecord;
  // The size kept in the extension record differs from the count in the list record: it adds the 8
  // bytes before the text but leaves out the final NUL. For "if\0else\0" it is 16, while the list
  // record itself says 9.
  r.Set32(base, at).Set32(base + 4, static_cast<uint32_t>(8 + keywords.size()));
  // The third field refers to the text rather than to the tag, hence the 8 added to the record's
  // offset. Returning the record lets a caller chain AppendTo.
  return r.Set32(list == 1 ? kExtHighlightKeywords : kExtAltHighlightKeywords, at + 8);
}

// Builds a string with NULs inside, which the one-argument constructor would cut at the first NUL.
// The length must be counted by hand and kept in step with the literal. A digit straight after \0
// would become part of the octal escape, so split the literal there.
std::string S(const char* text, size_t n) { return std::string(text, n); }

// Compiles each value as the sole list of a new file and compares the complete output. In "a, ,b"
// the first comma ends "a" and the blank after it is dropped, so the second comma starts the
// keyword ",b". A comma at the very end adds no empty keyword: "a," gives the same list as "a"
// would.
TEST(HighlightKeywords, SplittingOneLine) {
  struct Case {
    std::string value;
    std::string keywords;
  } const cases[] = {
      {"if, else", S("if\0else\0", 8)},
      {"a,  b,c", S("a\0b\0c\0", 6)},        // blanks after a separator go
      {"if ,else", S("if \0else\0", 9)},     // blanks at the end of a keyword stay
      {"a,,b", S("a\0,b\0", 5)},             // a separator after a separator is a character
      {"a, ,b", S("a\0,b\0", 5)},
      {",a", S(",a\0", 3)},
      {"a,", S("a\0", 2)},
      {"If Then", S("If Then\0", 8)},        // letter case as written
      {"'x, y' z", S("x\0y' z\0", 7)},       // quoted: the text runs to the end of the line
      // Characters below ',' within long keywords, and keywords longer than eight characters.
      {"#include <stdio.h>, operator+=,  (long item) *", S("#include <stdio.h>\0operator+=\0(long item) *\0", 44)},
      {"a_keyword_longer_than_a_word,b", S("a_keyword_longer_than_a_word\0b\0", 31)},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.value);
    auto r = Compile("EXTENSION = C\nHIGHLIGHT_KEYWORD = " + k.value + "\n");
    EXPECT_EQ(LineMessages(r.messages), "");
    Bytes b;
    b.Header();
    uint32_t at = ListRecord(b, k.keywords);
    ExtRecord rec;
    EXPECT_TRUE(BytesEqual(WithExtensionC(b, PointAt(rec, 1, at, k.keywords)), r.output));
  }
}

// Both lines for list 1 must end up in one record with one count, 3 + 5 + 6 = 14 bytes of
// keywords, and likewise 6 + 5 = 11 for the other list. A record per line would change the bytes
// even if the keywords were the same.
TEST(HighlightKeywords, ConsecutiveLinesBuildOneList) {
  auto r = Compile(
      "EXTENSION = C\n"
      "HIGHLIGHT_KEYWORD = if, else\n"
      "HIGHLIGHT_KEYWORD = while\n"
      "ALT_HIGHLIGHT_KW = Alpha\n"
      "ALT_HIGHLIGHT_KW = beta\n");
  EXPECT_EQ(LineMessages(r.messages), "");
  Bytes b;
  b.Header();
  const std::string one = S("if\0else\0while\0", 14), two = S("Alpha\0beta\0", 11);
  // ListRecord appends as it is called, so these calls must follow the order of the records in the
  // output: the first list at 12, and the second at 36 once the 23 bytes before it are padded.
  uint32_t first = ListRecord(b, one);
  uint32_t second = ListRecord(b, two);
  ExtRecord rec;
  PointAt(rec, 1, first, one);
  PointAt(rec, 2, second, two);
  EXPECT_TRUE(BytesEqual(WithExtensionC(b, rec), r.output));
}

// Blank removal moves text left; what it leaves behind must not reach the
// records that follow (the string-keyword block relies on zero bytes).
TEST(HighlightKeywords, TextLeftBehindBySplittingIsCleared) {
  // Dropping the ten blanks moves "b" next to "a," and leaves an old copy of it further along,
  // within reach of the 79 bytes that the next record expects to be zero.
  auto r = Compile(
      "EXTENSION = C\n"
      "HIGHLIGHT_KEYWORD = a,          b\n"
      "STRING HELPFILE = h\n");
  Bytes b;
  b.Header();
  const std::string keywords = S("a\0b\0", 4);
  uint32_t at = ListRecord(b, keywords);
  b.Fill();
  uint32_t block = static_cast<uint32_t>(b.size());
  b.U8(kTagStringKeywords).Zero(79).U8(kTagString).Text("h");
  // The block stores the distance from its own start to the text: 80 bytes of block plus the
  // string's tag byte make 81. It is patched in after the string has been appended.
  b.Put32(block + 4, 81);
  ExtRecord rec;
  EXPECT_TRUE(BytesEqual(WithExtensionC(b, PointAt(rec, 1, at, keywords)), r.output));
}

// A list continued after its run was closed, or inherited, is continued in a
// copy; the earlier record stays as it was.
TEST(HighlightKeywords, ClosedOrInheritedListsContinueInACopy) {
  auto r = Compile(
      "EXTENSION = *\n"
      "HIGHLIGHT_KEYWORD = star\n"
      "EXTENSION = C\n"
      "HIGHLIGHT_KEYWORD = a\n"
      "* a comment closes the run\n"
      "HIGHLIGHT_KEYWORD = b\n");
  EXPECT_EQ(LineMessages(r.messages), "");
  Bytes b;
  b.Header();
  const std::string star = S("star\0", 5), first = S("star\0a\0", 7), both = S("star\0a\0b\0", 9);
  uint32_t starList = ListRecord(b, star);
  // C starts out with the list of the "*" section, so its first keyword forces a copy holding
  // "star" and "a". The comment line then closes that run and "b" forces a second copy. The first
  // copy stays in the file although no extension record refers to it.
  uint32_t firstCopy = ListRecord(b, first);
  uint32_t secondCopy = ListRecord(b, both);
  (void)firstCopy;
  b.Fill();
  uint32_t records = static_cast<uint32_t>(b.size());
  ExtRecord starRec, c;
  PointAt(starRec, 1, starList, star).AppendTo(b);
  PointAt(c, 1, secondCopy, both).AppendTo(b);
  // Extension records are 340 bytes each and lie in the order the sections were named, so C's
  // record begins 340 bytes after that of "*".
  AppendNameTable(b, {{"*", 0, records}, {"C", 0, records + 340}});
  b.End();
  EXPECT_TRUE(BytesEqual(b.str(), r.output));
}

// A reset drops the reference, not the bytes: the records for "a" and "x" are still expected in
// the output. The "b" that follows starts a new list without "a". The word is accepted in either
// letter case.
TEST(HighlightKeywords, ResetClosesTheOpenRunFirst) {
  auto r = Compile(
      "EXTENSION = C\n"
      "HIGHLIGHT_KEYWORD = a\n"
      "HIGHLIGHT_KEYWORD = _reset\n"
      "HIGHLIGHT_KEYWORD = b\n"
      "ALT_HIGHLIGHT_KW = x\n"
      "ALT_HIGHLIGHT_KW = _RESET\n");
  EXPECT_EQ(LineMessages(r.messages), "");
  Bytes b;
  b.Header();
  ListRecord(b, S("a\0", 2));
  uint32_t second = ListRecord(b, S("b\0", 2));
  ListRecord(b, S("x\0", 2));
  ExtRecord rec;
  PointAt(rec, 1, second, S("b\0", 2));
  rec.Set32(kExtAltHighlightKeywordsSize, 8 + 2);  // the size field is not reset
  EXPECT_TRUE(BytesEqual(WithExtensionC(b, rec), r.output));
}

TEST(HighlightKeywords, RunsCloseAtTheEndOfAFile) {
  // The second input has no EXTENSION line, so its keyword still belongs to C from the first one.
  // The section outlives the end of a file but the open run does not, which is why "b" lands in a
  // copy together with "a".
  auto r = Compile({"EXTENSION = C\nHIGHLIGHT_KEYWORD = a\n", "HIGHLIGHT_KEYWORD = b\n"});
  Bytes b;
  b.Header();
  ListRecord(b, S("a\0", 2));
  uint32_t copy = ListRecord(b, S("a\0b\0", 4));
  ExtRecord rec;
  EXPECT_TRUE(BytesEqual(WithExtensionC(b, PointAt(rec, 1, copy, S("a\0b\0", 4))), r.output));
}

// Unlike highlight lists, each of these lines writes its own record, and a later line replaces the
// reference instead of adding to the list. Text is upper-cased, and a blank after a comma stays,
// as in " CASE". A comma at the end yields an empty keyword, so "end," gives END and three NULs.
TEST(IndentKeywords, RecordsAndReset) {
  auto r = Compile(
      "EXTENSION = C\n"
      "INDENT_KEYWORDS = begin, case\n"
      "UNDENT_KEYWORDS = A,,B\n"
      "UNDENT_KEYWORDS = end,\n"
      "INDENT_KEYWORDS = x\n"
      "INDENT_KEYWORDS = _RESET\n");
  EXPECT_EQ(LineMessages(r.messages), "");
  Bytes b;
  b.Header().Fill().U8(kTagIndentList).Raw(S("BEGIN\0 CASE\0\0", 13));
  b.Fill();
  b.U8(kTagIndentList).Raw(S("A\0,B\0\0", 6));
  b.Fill();
  uint32_t end = static_cast<uint32_t>(b.size());
  b.U8(kTagIndentList).Raw(S("END\0\0\0", 6));
  b.Fill().U8(kTagIndentList).Raw(S("X\0\0", 3));
  ExtRecord rec;
  // The reference skips the tag byte and names the last UNDENT_KEYWORDS line. The indent field
  // stays unset because of the reset, though both INDENT_KEYWORDS records remain in the file.
  rec.Set32(kExtUndentKeywords, end + 1);
  EXPECT_TRUE(BytesEqual(WithExtensionC(b, rec), r.output));
}

// A macro attaches to the latest INPUT_KEYWORDS record of its own section. H has none when
// "orphan" is read, and none again after the reset, so both lines give the same message and write
// no string.
TEST(InputKeywords, ChainMacrosAndSections) {
  auto r = Compile(
      "EXTENSION = C\n"
      "INPUT_KEYWORDS = if, else while\n"
      "INPUT_MACRO = First\n"
      "INPUT_KEYWORDS = a, b, \n"
      "INPUT_MACRO = Old\n"
      "INPUT_MACRO = New\n"
      "EXTENSION = H\n"
      "INPUT_MACRO = orphan\n"
      "INPUT_KEYWORDS = x\n"
      "INPUT_KEYWORDS = _RESET\n"
      "INPUT_MACRO = after reset\n");
  EXPECT_EQ(LineMessages(r.messages),
            "Input_macro defined before input_keywords\nInput_macro defined before input_keywords\n");
  Bytes b;
  b.Header().Fill();
  uint32_t first = static_cast<uint32_t>(b.size());
  // Size 16 + 14 + 2; the keywords, then zeros up to the size.
  b.U8(kTagInputKeywords).Zero(3).U32(32).U32(0).U32(0).Raw(S("IF\0ELSE\0WHILE\0\0", 15)).Zero(1);
  uint32_t firstMacro = static_cast<uint32_t>(b.size());
  b.U8(kTagString).Text("First").Fill();
  uint32_t second = static_cast<uint32_t>(b.size());
  // The blank at the end of "a, b, " counts, giving 6 characters and a size of 24, while the list
  // needs just 5 of the 8 bytes after the fixed part.
  b.U8(kTagInputKeywords).Zero(3).U32(16 + 6 + 2).U32(0).U32(0).Raw(S("A\0B\0\0", 5)).Zero(3);
  b.U8(kTagString).Text("Old");
  uint32_t newMacro = static_cast<uint32_t>(b.size());
  b.U8(kTagString).Text("New").Fill();
  b.U8(kTagInputKeywords).Zero(3).U32(16 + 1 + 2).U32(0).U32(0).Raw(S("X\0\0", 3));
  // Links are distances from the record that holds them, and can be filled in only when their
  // targets have been placed. The macro starts at 44, so its text lies 45 - 12 = 33 bytes from the
  // record. The second record's macro link goes to "New", and its next link stays 0 because H's
  // record is not part of C's chain.
  b.Put32(first + 8, firstMacro + 1 - first);
  b.Put32(first + 12, second - first);
  b.Put32(second + 8, newMacro + 1 - second);
  b.Fill();
  uint32_t records = static_cast<uint32_t>(b.size());
  ExtRecord c, h;
  c.Set32(kExtInputKeywords, first).AppendTo(b);
  h.AppendTo(b);
  AppendNameTable(b, {{"C", 0, records}, {"H", 0, records + 340}});
  b.End();
  EXPECT_TRUE(BytesEqual(b.str(), r.output));
}

// One STYLEWORD line: the record's word and flags.
TEST(StyleWords, WordsAndFlagWords) {
  struct Case {
    std::string value;
    std::string word;  // 16 bytes
    uint32_t flags;
  } const cases[] = {
      {"'begin' INDENTNEXT|PUSH", S("begin", 5), 0x1008},
      {"'begin'", S("begin", 5), 0},
      {"'x' INDENTNEXT1", "x", 0x0002},
      {"'x' INDENTNEXT2,UNDENTDBL", "x", 0x0404},
      {"'x' INDENTTHIS NONE POP", "x", 0x2000},
      {"'x' PUSHPOP", "x", 0x3000},
      {"'x' UNDENTNEXT ; anything", "x", 0x0100},
      {"\"End If\" UNDENTTHIS", "End If", 0x0200},
      {"'it\\'s'", "it's", 0},
      {"'abcdefghijklmnopqrst'", "abcdefghijklmnop", 0},  // 16 characters, no NUL
      {"'abcdefghijklmnop'", "abcdefghijklmnop", 0},
      {"'abcdefghijklmno'", "abcdefghijklmno", 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.value);
    auto r = Compile("EXTENSION = C\nSTYLEWORD = " + k.value + "\n");
    EXPECT_EQ(LineMessages(r.messages), "");
    std::string word = k.word;
    // The word field has a fixed 16 bytes. Shorter words are padded with NULs, and a word of 16
    // fills the field completely, so a reader cannot count on a terminator.
    word.resize(16, '\0');
    Bytes b;
    b.Header().Fill().U8(kTagStyleWord).Raw(word).Zero(3).U32(k.flags);
    ExtRecord rec;
    // Style words are referred to by the offset of the tag, here 12, directly after the header.
    // The indent lists use the offset one past the tag.
    rec.Set32(kExtStyleWords, 12);
    EXPECT_TRUE(BytesEqual(WithExtensionC(b, rec), r.output));
  }
}

// A bad line must be rejected as a whole: even where the quoted word was fine, no record for it
// may appear. A separator with no flag word behind it is enough to fail, including a single blank
// at the end of the line.
TEST(StyleWords, FailuresWriteNothing) {
  struct Case {
    std::string line;
    std::string message;
  } const cases[] = {
      {"STYLEWORD = 'x' INDENTNEXT ", ""},  // separators after the last flag word
      {"STYLEWORD = 'x' INDENT", ""},
      {"STYLEWORD = 'x' ,", ""},
      {"STYLEWORD = begin", "Style word BEGIN must be quoted\n"},
      {"STYLEWORD 'x'", "Invalid format for style keyword definition line\n"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.line);
    auto r = Compile("EXTENSION = C\n" + k.line + "\n");
    EXPECT_EQ(LineMessages(r.messages), k.message + "Syntax error in style word line:\n  " + k.line + "\n");
    Bytes b;
    b.Header();
    EXPECT_TRUE(BytesEqual(WithExtensionC(b, ExtRecord()), r.output));
  }
  auto r = Compile("STYLEWORD = 'x'\n");
  EXPECT_EQ(LineMessages(r.messages),
            "File extension-specific style keyword definition line found before extension\n"
            "Syntax error in style word line:\n  STYLEWORD = 'x'\n");
}

// A style-word record: the word and the flags.
void StyleRecord(Bytes& b, const std::string& word, uint32_t flags) {
  std::string w = word;
  w.resize(16, '\0');
  // One record is 1 + 16 + 3 + 4 = 24 bytes, a multiple of four, so Fill adds nothing between
  // consecutive style records and a run has no gaps.
  b.Fill().U8(kTagStyleWord).Raw(w).Zero(3).U32(flags);
}
// A string record made of the tag and one NUL, put between two runs so that a walk over
// consecutive style records ends there. Its two bytes are padded to four, which moves the next run
// from 36 to 40.
void Separator(Bytes& b) { b.U8(kTagString).U8(0).Fill(); }

// One extension's run must not continue into the next one's.
TEST(StyleWords, RunsOfDifferentExtensionsAreKeptApart) {
  auto r = Compile(
      "EXTENSION = A\n"
      "STYLEWORD = '{' INDENTNEXT\n"
      "EXTENSION = B\n"
      "STYLEWORD = '}' UNDENTTHIS\n"
      "STYLEWORD = 'x' POP\n");
  EXPECT_EQ(LineMessages(r.messages), "");
  Bytes b;
  b.Header();
  StyleRecord(b, "{", 0x0008);
  Separator(b);
  StyleRecord(b, "}", 0x0200);  // at 40
  StyleRecord(b, "x", 0x2000);  // directly after: no separator
  b.Fill();
  ExtRecord a, bRec;
  a.Set32(kExtStyleWords, 12).AppendTo(b);
  bRec.Set32(kExtStyleWords, 40).AppendTo(b);
  AppendNameTable(b, {{"A", 0, 88}, {"B", 0, 88 + 340}});
  b.End();
  EXPECT_TRUE(BytesEqual(b.str(), r.output));
}

// C inherits the reference to 12. Adding "b" straight after that record would also lengthen the
// list of "*", so C gets its own run at 40 with "a" repeated, and "*" keeps 12.
TEST(StyleWords, InheritedListIsCopiedBeforeItGrows) {
  auto r = Compile(
      "EXTENSION = *\n"
      "STYLEWORD = 'a'\n"
      "EXTENSION = C\n"
      "STYLEWORD = 'b' POP\n");
  Bytes b;
  b.Header();
  StyleRecord(b, "a", 0);
  Separator(b);
  StyleRecord(b, "a", 0);  // C's copy at 40
  StyleRecord(b, "b", 0x2000);
  b.Fill();
  ExtRecord star, c;
  star.Set32(kExtStyleWords, 12).AppendTo(b);
  c.Set32(kExtStyleWords, 40).AppendTo(b);
  AppendNameTable(b, {{"*", 0, 88}, {"C", 0, 88 + 340}});
  b.End();
  EXPECT_TRUE(BytesEqual(b.str(), r.output));
}

// A record written between two STYLEWORD lines: the list is copied so a
// reader walking consecutive records still finds every word.  _RESET
// starts over.
TEST(StyleWords, ListInterruptedByAnotherRecordAndReset) {
  auto r = Compile(
      "EXTENSION = C\n"
      "STYLEWORD = 'a'\n"
      "INDENT_KEYWORDS = x\n"
      "STYLEWORD = 'b'\n"
      "STYLEWORD = 'c'\n"
      "EXTENSION = H\n"
      "STYLEWORD = 'h'\n"
      "STYLEWORD = _RESET\n"
      "STYLEWORD = 'i'\n");
  EXPECT_EQ(LineMessages(r.messages), "");
  Bytes b;
  b.Header();
  StyleRecord(b, "a", 0);  // 12
  // This record fills bytes 36 to 39, which is why C's indent field is 37. Its different tag
  // already ends the first run, so no separator comes before the copy at 40.
  b.U8(kTagIndentList).Raw(S("X\0\0", 3));
  StyleRecord(b, "a", 0);  // 40: the copy, then b and c
  StyleRecord(b, "b", 0);
  StyleRecord(b, "c", 0);
  Separator(b);
  StyleRecord(b, "h", 0);  // 116
  // The reset in H also needs a separator. Without it "i" would directly follow "h" and the two
  // would read as one run.
  Separator(b);
  StyleRecord(b, "i", 0);  // 144
  b.Fill();
  ExtRecord c, h;
  c.Set32(kExtStyleWords, 40).Set32(kExtIndentKeywords, 37).AppendTo(b);
  h.Set32(kExtStyleWords, 144).AppendTo(b);
  AppendNameTable(b, {{"C", 0, 168}, {"H", 0, 168 + 340}});
  b.End();
  EXPECT_TRUE(BytesEqual(b.str(), r.output));
}

// In the all-extensions section every extension named so far refers to the
// start of the section's run; a later section inherits it.
TEST(StyleWords, AllExtensionsSectionReachesEveryExtension) {
  auto r = Compile(
      "EXTENSION = C\n"
      "STYLEWORD = 'c'\n"
      "EXTENSION = *\n"
      "STYLEWORD = 'x'\n"
      "STYLEWORD = 'y'\n"
      "EXTENSION = H\n"
      "EXTENSION = J\n"
      "STYLEWORD = _RESET\n");
  Bytes b;
  b.Header();
  StyleRecord(b, "c", 0);
  Separator(b);
  StyleRecord(b, "x", 0);  // 40
  StyleRecord(b, "y", 0);
  b.Fill();
  ExtRecord run, none;
  run.Set32(kExtStyleWords, 40);
  // The three equal records are those of C, "*" and H. C's earlier reference to 12 is overwritten,
  // and "y" extends the run in place, so 40 stays valid for all three. J would inherit it too, but
  // its reset leaves the field empty.
  for (int i = 0; i < 3; ++i) run.AppendTo(b);
  none.AppendTo(b);
  AppendNameTable(b, {{"C", 0, 88}, {"*", 0, 88 + 340}, {"H", 0, 88 + 680}, {"J", 0, 88 + 1020}});
  b.End();
  EXPECT_TRUE(BytesEqual(b.str(), r.output));

  // _RESET in the all-extensions section empties every list.
  r = Compile("EXTENSION = C\nSTYLEWORD = 'c'\nEXTENSION = *\nSTYLEWORD = _RESET\n");
  Bytes reset;
  reset.Header();
  StyleRecord(reset, "c", 0);
  reset.Fill();
  ExtRecord().AppendTo(reset);
  ExtRecord().AppendTo(reset);
  AppendNameTable(reset, {{"C", 0, 36}, {"*", 0, 36 + 340}});
  reset.End();
  EXPECT_TRUE(BytesEqual(reset.str(), r.output));
}

// MIXED in the "*" section also replaces the setting C already had, so both records hold 3. The
// two rejected lines leave that value alone; "LOWER " fails because of its trailing blank. H is
// named later, and its UPPER changes H's record alone.
TEST(KeywordTranslation, SettingsAndAllExtensions) {
  auto r = Compile(
      "EXTENSION = C\n"
      "KEYWORD_TRANS = lower\n"
      "EXTENSION = *\n"
      "KEYWORD_TRANS = MIXED\n"
      "KEYWORD_TRANS = LOWER \n"
      "KEYWORD_TRANS = CAPS\n"
      "EXTENSION = H\n"
      "KEYWORD_TRANS = UPPER\n");
  EXPECT_EQ(LineMessages(r.messages),
            "Invalid keyword translation setting: LOWER \n"
            "Syntax error in keyword translation line:\n  KEYWORD_TRANS = LOWER \n"
            "Invalid keyword translation setting: CAPS\n"
            "Syntax error in keyword translation line:\n  KEYWORD_TRANS = CAPS\n");
  Bytes b;
  b.Header().Fill();
  ExtRecord mixed, upper;
  mixed.Set8(kExtKeywordTranslation, 3);
  upper.Set8(kExtKeywordTranslation, 1);
  mixed.AppendTo(b);
  mixed.AppendTo(b);
  upper.AppendTo(b);
  AppendNameTable(b, {{"C", 0, 12}, {"*", 0, 352}, {"H", 0, 692}});
  b.End();
  EXPECT_TRUE(BytesEqual(b.str(), r.output));
}

TEST(KeywordLists, ValueAndScopeMessages) {
  struct Case {
    std::string line;
    std::string messages;
  } const cases[] = {
      {"HIGHLIGHT_KEYWORD = a", "File extension-specific highlight keyword definition line found before extension\n"},
      {"INPUT_MACRO = m", "File extension-specific input macro definition line found before extension\n"},
      {"INDENT_KEYWORDS = a",
       "File extension-specific indent keyword definition line found before extension\n"
       "Syntax error in indent keywords line:\n  INDENT_KEYWORDS = a\n"},
      {"UNDENT_KEYWORDS = a",
       "File extension-specific undent keyword definition line found before extension\n"
       "Syntax error in undent keywords line:\n  UNDENT_KEYWORDS = a\n"},
      {"INPUT_KEYWORDS = a",
       "File extension-specific input keyword definition line found before extension\n"
       "Syntax error in input keywords line:\n  INPUT_KEYWORDS = a\n"},
      {"KEYWORD_TRANS = ASIS",
       "File extension-specific keyword translation definition line found before extension\n"
       "Syntax error in keyword translation line:\n  KEYWORD_TRANS = ASIS\n"},
      {"HIGHLIGHT_TAGS = <",
       "File extension-specific highlight tags definition line found before extension\n"
       "Syntax error in highlight tags line:\n  HIGHLIGHT_TAGS = <\n"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.line);
    auto r = Compile(k.line + "\n");
    EXPECT_EQ(LineMessages(r.messages), k.messages);
    // Thirteen bytes are the 12-byte header and one closing byte, so a line rejected for lack of a
    // section leaves no record behind.
    EXPECT_EQ(r.output.size(), 13u);
  }
  // The value missing after "=" is passed over without a message, whereas a missing "=" is
  // reported. That is why three lines give two messages.
  auto r = Compile("EXTENSION = C\nHIGHLIGHT_KEYWORD a\nALT_HIGHLIGHT_KW =\nINPUT_MACRO x\n");
  EXPECT_EQ(LineMessages(r.messages),
            "Invalid format for highlight keyword definition line\n"
            "Invalid format for input macro definition line\n");
}

// The range A-Z in the first item becomes the byte FF, two blanks and a NUL, four bytes over three
// characters. In "A-Z_" the NUL therefore lands on the underscore. A backslash keeps a comma
// inside an item, and a semicolon separates items just as a comma does.
TEST(HighlightTags, ListsAndTheLetterRange) {
  struct Case {
    std::string value;
    std::string list;  // after the tag, the final empty item included
  } const cases[] = {
      {"A-Z,<", S("\xFF  \0<\0\0", 7)},
      {"a-z", S("\xFF  \0\0", 5)},        // upper-cased first
      {"<,A-Z", S("<\0A-Z\0\0", 7)},      // only the first item is searched
      {"A-Z_", S("\xFF  \0\0", 5)},      // the replacement's NUL ends the first item
      {"x\\,y;z", S("X,Y\0Z\0\0", 7)},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.value);
    auto r = Compile("EXTENSION = C\nHIGHLIGHT_TAGS = " + k.value + "\n");
    EXPECT_EQ(LineMessages(r.messages), "");
    Bytes b;
    b.Header().U8(kTagTagList).Raw(k.list);
    ExtRecord rec;
    // As with style words, the field holds the offset of the tag, 12, and not that of the first
    // item.
    rec.Set32(kExtHighlightTags, 12);
    EXPECT_TRUE(BytesEqual(WithExtensionC(b, rec), r.output));
  }
}

}  // namespace
