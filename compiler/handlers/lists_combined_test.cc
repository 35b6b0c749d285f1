// The combined profile testdata/lists_combined.def: keys, keyword lists,
// style words, expansions and identification rules over several sections,
// the all-extensions section, an extension that inherits from it and one
// built on a base extension.  The expected file is assembled record by
// record, with the offset of each record checked as it is reached.
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "compile_fixture.h"
#include "expected_layout.h"
#include "hexdiff.h"
#include "keys.h"

using namespace klayout;

namespace {

using testing_kprofile::AppendNameTable;
using testing_kprofile::Bytes;
using testing_kprofile::Compile;
using testing_kprofile::ExtRecord;
using testing_kprofile::LineMessages;
using testsupport::BytesEqual;

std::string ReadFixture() {
  std::string path = __FILE__;
  path = path.substr(0, path.rfind('/')) + "/../testdata/lists_combined.def";
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string S(const char* text, size_t n) { return std::string(text, n); }
uint32_t At(const Bytes& b) { return static_cast<uint32_t>(b.size()); }

void StyleWord(Bytes& b, const std::string& word, uint32_t flags) {
  std::string w = word;
  w.resize(16, '\0');
  b.U8(kTagStyleWord).Raw(w).Zero(3).U32(flags);
}

// An expansion entry; bytes 8-11 (the keyword string) are filled in later.
void ExpandEntry(Bytes& b, uint32_t length, uint32_t flags, uint32_t line, uint32_t store) {
  uint32_t at = At(b);
  b.U32(length).U32(flags).U32(0).U32(line - at);
  b.U32(0).U32(0xFFFFFFFFu).U32(0xFFFFFFFFu);
  b.U32(0xFFFFFFFFu).U32(0xFFFFFFFFu).U32(0xFFFFFFFFu);
  b.U32(store);
}

void FunctionEntry(Bytes& b, uint32_t flags, uint32_t pattern, uint32_t length, int32_t wordNum) {
  uint32_t at = At(b);
  b.U32(flags).U32(pattern - at).U32(length).U32(static_cast<uint32_t>(wordNum));
  b.U32(0xFFFFFFFFu).U32(0xFFFFFFFFu).U32(0xFFFFFFFFu).U32(1).U32(static_cast<uint32_t>(-99)).U32(0xFFFFFFFFu);
}

std::string Field(const std::string& text, size_t width) {
  std::string f = text.substr(0, width);
  f.resize(width, '\0');
  return f;
}

void OpenFileEntry(Bytes& b, const std::string& lead, const std::string& second, const std::string& ext,
                   int32_t wordNum) {
  b.Raw(Field(lead, 16)).Raw(Field(second, 16)).Zero(16).Raw(Field(ext, 8));
  b.U32(1).U32(static_cast<uint32_t>(lead.size())).U32(static_cast<uint32_t>(second.size())).U32(0).U32(0);
  b.U32(static_cast<uint32_t>(wordNum));
}

void ListHeader(Bytes& b, uint32_t entries, uint32_t entrySize) {
  b.U8(kTagList).Zero(3).U32((entries + 1) * entrySize + 16).U32(entries + 1);
}

TEST(ListsCombined, WholeFile) {
  std::string profile = ReadFixture();
  ASSERT_FALSE(profile.empty());
  auto r = Compile(profile);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(LineMessages(r.messages), "");

  Bytes b;
  b.Header().Fill();
  // KEY F1 = HELP before any section: a global key record.
  ASSERT_EQ(At(b), 12u);
  b.U8(kTagKey).Zero(3).U32(315).Text("HELP");

  // --- EXTENSION = C H
  b.Fill();
  const uint32_t ckKey = At(b);  // KEY C-K: the chain's first record
  ASSERT_EQ(ckKey, 28u);
  b.U8(kTagExtensionKey).Zero(3).U32(0).U32(KeyNameToCode("C-K")).U8(kTagString).Text("comment_style");
  b.Fill();
  const uint32_t cHighlight = At(b);  // two HIGHLIGHT_KEYWORD lines, one list
  ASSERT_EQ(cHighlight, 56u);
  b.U8(kTagTextBlock).U8(22).U8(22).U8(22).U32(15).Raw(S("if\0else\0while\0\0", 15));
  b.Fill();
  const uint32_t cStyle = At(b);
  ASSERT_EQ(cStyle, 80u);
  StyleWord(b, "{", 0x1008);
  StyleWord(b, "}", 0x2200);
  b.U8(kTagExpansion);  // EXPAND_KEYWORD = if
  const uint32_t ifText = At(b) + 1;
  b.U8(kTagExpansionText).Raw("if (").U8(8).Text(")");
  const uint32_t parenPattern = At(b) + 1;  // FUNCTION_ID '(' (OPENFILE_ID writes no string)
  b.U8(kTagString).Text("(");
  // End of the section: expansion list, then its keyword strings.
  b.Fill();
  ASSERT_EQ(At(b), 140u);
  ListHeader(b, 1, 44);
  const uint32_t cExpansions = At(b);
  ExpandEntry(b, 2, 0x02, ifText, 0);
  b.Zero(44 + 4);
  b.Put32(cExpansions + 8, At(b) + 1 - cExpansions);
  b.U8(kTagString).Text("IF");
  b.Fill();
  ListHeader(b, 1, 80);
  const uint32_t cOpenFiles = At(b);
  OpenFileEntry(b, "#INCLUDE <", ">", "", -1);
  b.Zero(80 + 4);
  b.Fill();
  ListHeader(b, 1, 40);
  const uint32_t cFunctions = At(b);
  FunctionEntry(b, 0x0001, parenPattern, 1, 1);
  b.Zero(40 + 4);

  // --- EXTENSION = *
  ASSERT_EQ(At(b), 520u);
  b.U8(kTagKey).Zero(3).U32(316).Text("SAVE");  // KEY in this section is global
  b.Fill();
  const uint32_t starIndent = At(b) + 1;
  b.U8(kTagIndentList).Raw(S("BEGIN\0\0", 7));
  b.Fill();
  const uint32_t starStyle = At(b);  // a new run: the last style word is far behind
  ASSERT_EQ(starStyle, 544u);
  StyleWord(b, "begin", 0x0008);
  b.U8(kTagExpansion);
  const uint32_t endifText = At(b) + 1;
  b.U8(kTagExpansionText).Text("endif");
  const uint32_t procPattern = At(b) + 1;
  b.U8(kTagString).Text("PROC");
  b.Fill();
  ListHeader(b, 1, 44);
  const uint32_t starExpansions = At(b);
  ExpandEntry(b, 3, 0x02, endifText, 3);
  b.Zero(44 + 4);
  b.Put32(starExpansions + 8, At(b) + 1 - starExpansions);
  b.U8(kTagString).Text("IFE");
  b.Fill();
  ListHeader(b, 1, 40);
  const uint32_t starFunctions = At(b);
  FunctionEntry(b, 0x0004, procPattern, 4, 2);
  b.Zero(40 + 4);

  // --- EXTENSION = PAS (starts from the all-extensions record)
  ASSERT_EQ(At(b), 792u);
  const uint32_t pasKey = At(b);
  b.U8(kTagExtensionKey).Zero(3).U32(0).U32(317).U8(kTagString).Text("Compile");
  b.Fill();
  const uint32_t pasHighlight = At(b);
  b.U8(kTagTextBlock).U8(22).U8(22).U8(22).U32(7).Raw(S("Begin\0\0", 7));
  b.Fill();
  // The inherited style words are copied, then 'end' follows them.
  const uint32_t pasStyle = At(b);
  ASSERT_EQ(pasStyle, 832u);
  StyleWord(b, "begin", 0x0008);
  StyleWord(b, "end", 0x0200);
  const uint32_t pasInput = At(b);
  b.U8(kTagInputKeywords).Zero(3).U32(16 + 10 + 2).U32(0).U32(0).Raw(S("BEGIN\0END\0\0", 11)).Zero(1);
  b.Put32(pasInput + 8, At(b) + 1 - pasInput);
  b.U8(kTagString).Text("keyin_end");

  // --- EXTENSION = CPP, BASE_EXTENSION = C: C's lists are reloaded.
  ASSERT_EQ(At(b), 919u);
  b.Fill();
  const uint32_t clKey = At(b);  // appended to C's chain, which CPP shares
  b.U8(kTagExtensionKey).Zero(3).U32(0).U32(KeyNameToCode("C-L")).U8(kTagString).Text("lower");
  b.Put32(ckKey + 4, clKey - ckKey);
  b.U8(kTagExpansion);
  const uint32_t forText = At(b) + 1;
  b.U8(kTagExpansionText).Text("MACRO expand_for");
  b.Fill();
  ASSERT_EQ(At(b), 960u);
  ListHeader(b, 2, 44);
  const uint32_t cppExpansions = At(b);
  ExpandEntry(b, 2, 0x00, ifText, 0);  // inherited from C; no longer the latest group
  ExpandEntry(b, 3, 0x03, forText, 7);
  b.Zero(44 + 4);
  b.Put32(cppExpansions + 8, At(b) + 1 - cppExpansions);
  b.U8(kTagString).Text("IF");
  b.Put32(cppExpansions + 44 + 8, At(b) + 1 - (cppExpansions + 44));
  b.U8(kTagString).Text("FOR");
  b.Fill();
  ListHeader(b, 2, 80);
  const uint32_t cppOpenFiles = At(b);
  OpenFileEntry(b, "#INCLUDE <", ">", "", -1);
  OpenFileEntry(b, "IMPORT ", ";", "HPP", 2);
  b.Zero(80 + 4);
  ListHeader(b, 1, 40);
  const uint32_t cppFunctions = At(b);
  FunctionEntry(b, 0x0004, procPattern, 4, 2);
  b.Zero(40 + 4);
  ASSERT_EQ(At(b), 1472u);

  // Extension records, in order of definition.
  ExtRecord c, star, pas, cpp;
  c.Set32(kExtFirstKey, ckKey)
      .Set32(kExtHighlightKeywordsRecord, cHighlight)
      .Set32(kExtHighlightKeywordsSize, 22)
      .Set32(kExtHighlightKeywords, cHighlight + 8)
      .Set32(kExtStyleWords, starStyle)             // the all-extensions run reached C
      .Set32(kExtExpansionList, cExpansions)
      .Set32(kExtOpenFileIdList, cOpenFiles)
      .Set32(kExtFunctionIdList, starFunctions);    // replaced by the all-extensions list
  (void)cFunctions;
  star.Set32(kExtIndentKeywords, starIndent)
      .Set32(kExtStyleWords, starStyle)
      .Set32(kExtExpansionList, starExpansions)
      .Set32(kExtFunctionIdList, starFunctions);
  pas = star;
  pas.Set32(kExtFirstKey, pasKey)
      .Set32(kExtHighlightKeywordsRecord, pasHighlight)
      .Set32(kExtHighlightKeywordsSize, 14)
      .Set32(kExtHighlightKeywords, pasHighlight + 8)
      .Set32(kExtStyleWords, pasStyle)
      .Set32(kExtInputKeywords, pasInput)
      .Set8(kExtKeywordTranslation, 1);
  cpp = c;
  cpp.Set32(kExtExpansionList, cppExpansions)
      .Set32(kExtOpenFileIdList, cppOpenFiles)
      .Set32(kExtFunctionIdList, cppFunctions);
  const uint32_t records = At(b);
  for (const ExtRecord* rec : {&c, &star, &pas, &cpp}) rec->AppendTo(b);
  AppendNameTable(b, {{"C", 0, records},
                      {"H", 0, records},
                      {"*", 0, records + 340},
                      {"PAS", 0, records + 680},
                      {"CPP", 0, records + 1020}});
  b.End();
  EXPECT_TRUE(BytesEqual(b.str(), r.output));
}

}  // namespace
