// Re-indentation by style words and the function view, compared as whole
// files (and, for the view, the whole pattern of line flags).
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "hexdiff.h"
#include "host.h"
#include "k2utils.h"

namespace {

// Each line gets its own newline, so line boundaries count in the comparison: "a" followed by an
// empty line gives two newlines, "a" alone gives one.
std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

// Flag bits as they are stored in a record, written as numbers here and not taken from kformat, so
// a bit moved there does not move in these profiles as well. Words may combine them: INDENTNEXT |
// PUSH is 0x1008.
constexpr uint32_t INDENTTHIS = 0x1;
constexpr uint32_t INDENTNEXT1 = 0x2;
constexpr uint32_t INDENTNEXT2 = 0x4;
constexpr uint32_t INDENTNEXT = 0x8;
constexpr uint32_t UNDENTNEXT = 0x100;
constexpr uint32_t UNDENTTHIS = 0x200;
constexpr uint32_t UNDENTDBL = 0x400;
constexpr uint32_t PUSH = 0x1000;
constexpr uint32_t POP = 0x2000;

using Words = std::vector<std::pair<std::string, uint32_t>>;

// A profile holding the style word records at offset 8, ended by a byte
// that is not their tag.
std::string StyleWordProfile(const Words& words) {
  // The explicit length is needed because the literal holds NUL bytes, where the string would
  // otherwise end. It places the first record at offset 8, the offset the tests pass to
  // SetStyleWords.
  std::string bytes("KPRO\0\0\0\0", 8);
  for (const auto& [word, flags] : words) {
    // One record is 24 bytes: the tag at 0, the word from 1, the flags at 20. The replacement
    // swaps equal lengths, so the record keeps its size and the next one starts where
    // ReadStyleWords steps to.
    std::string record(24, '\0');
    record[0] = 19;
    record.replace(1, word.size(), word);
    // The flags go in low byte first: 0x1008 is stored as 08 10 00 00.
    for (int i = 0; i < 4; ++i) record[20 + i] = static_cast<char>(flags >> (8 * i));
    bytes += record;
  }
  // For an empty word list this byte stands at offset 8 itself, so ReadStyleWords stops before
  // reading a single word.
  bytes += '\x1b';
  return bytes;
}

// `messages` takes every recorded call except WordStart and ReplaceLine, so an unexpected
// StepFunction would show up there beside the ShowMessage text.
struct Result {
  std::vector<std::string> lines;
  std::vector<std::string> messages;
};

Result Reindent(const Words& words, int step, const std::vector<std::string>& lines,
                int maxLineLength = 1000) {
  khost::Host h;
  h.state()->maxLineLength = maxLineLength;
  FileRecord* f = h.AddFile("t.c", lines);
  f->indentStep = step;
  h.LoadProfile(StyleWordProfile(words));
  h.SetStyleWords(f, 8);
  h.SetLineMark(f, 1, static_cast<int>(lines.size()));
  EXPECT_EQ(h.Call(UTIL_REINDENT), 1);
  Result r{h.Lines(f), {}};
  for (const std::string& call : h.Calls({"WordStart", "ReplaceLine"})) r.messages.push_back(call);
  return r;
}

// The opening brace adds a step after its own line and the closing brace takes one off before its
// own. With step 4 from column 0, the braces stand at 0 and the body at 4.
const Words kBraces = {{"{", INDENTNEXT}, {"}", UNDENTTHIS}};

TEST(Reindent, WholeFiles) {
  std::vector<std::string> pushes, pushed;
  // 45 open PUSH lines exceed the 40 slots the indent stack starts with, so it has to grow. With
  // step 1 the brace numbered i lands in column i.
  for (int i = 0; i < 45; ++i) {
    pushes.push_back("{");
    pushed.push_back(std::string(i, ' ') + "{");
  }
  // Each POP must bring back the level its own PUSH saved, so the closing braces run from column
  // 44 down to 0.
  for (int i = 44; i >= 0; --i) {
    pushes.push_back("}");
    pushed.push_back(std::string(i, ' ') + "}");
  }

  // Levels carry from line to line, so a case is best traced from its first line. For UNDENTDBL
  // with step 4, the braces stand at 0 and 4 and "brk" at 8; the closing brace then goes back two
  // steps, 8 - 4 - 4 = 0, and "x" stays at 0.
  const struct {
    const char* name;
    Words words;
    int step;
    std::vector<std::string> in;
    std::vector<std::string> out;
    // The number in the final message. Empty lines in the main walk count, but lines taken in by
    // an open parenthesis do not: "f(a," and "b);" together give 1.
    int processed;
  } kCases[] = {
      {"a block moves in one step", kBraces, 4, {"f()", "{", "x;", "}"}, {"f()", "{", "    x;", "}"}, 4},
      {"closing brace undents its own line", kBraces, 2,
       {"  {", "a;", "{", "b;", "      }", "}"}, {"  {", "    a;", "    {", "      b;", "    }", "  }"}, 6},
      {"INDENTNEXT1 indents one line only", {{"if", INDENTNEXT1}}, 4, {"if (a)", "b;", "c;"},
       {"if (a)", "    b;", "c;"}, 3},
      {"a keyword must end at a blank or the line end", {{"if", INDENTNEXT1}}, 4, {"if(a)", "b;"},
       {"if(a)", "b;"}, 2},
      {"the first word-start match ends the search", {{"i", INDENTNEXT}, {"if", INDENTNEXT}}, 4,
       {"if x", "y"}, {"if x", "y"}, 2},
      {"letter case counts", {{"if", INDENTNEXT}}, 4, {"IF x", "y"}, {"IF x", "y"}, 2},
      {"INDENTTHIS has no effect", {{"this", INDENTTHIS}}, 4, {"a", "this", "b"}, {"a", "this", "b"}, 3},
      {"INDENTNEXT2 from the second line on", {{"sw", INDENTNEXT2}}, 4, {"sw", "l1", "l2", "l3"},
       {"sw", "l1", "    l2", "    l3"}, 4},
      {"UNDENTDBL makes the next UNDENTTHIS go back twice",
       {{"{", INDENTNEXT}, {"}", UNDENTTHIS}, {"brk", UNDENTDBL}}, 4, {"{", "{", "brk", "}", "x"},
       {"{", "    {", "        brk", "}", "x"}, 5},
      {"UNDENTNEXT", {{"end", UNDENTNEXT}}, 4, {"    a", "    end", "    b"}, {"    a", "    end", "b"}, 3},
      {"the first line sets the level", kBraces, 3, {"      {", "x", "}"}, {"      {", "         x", "      }"},
       3},
      {"a line deeper than the one before keeps its extra depth", kBraces, 4,
       {"{", "x =", "      1;", "y;", "}"}, {"{", "    x =", "          1;", "    y;", "}"}, 5},
      {"no negative indentation", kBraces, 4, {"}", "}", "a"}, {"}", "}", "a"}, 3},
      {"empty lines stay and are counted", kBraces, 4, {"{", "", "x;", "", "}"},
       {"{", "", "    x;", "", "}"}, 5},
      {"an open parenthesis aligns the lines that continue it", kBraces, 4, {"f(a,", "b);"},
       {"f(a,", "  b);"}, 1},
      {"continuation follows nesting and ends where it closes", kBraces, 4,
       {"{", "call(x, (y,", "z),", "          w);", "next;", "}"},
       {"{", "    call(x, (y,", "         z),", "         w);", "    next;", "}"}, 4},
      {"continuation lines are not read for keywords", kBraces, 4, {"f(a,", "}", ");", "b"},
       {"f(a,", "  }", "  );", "b"}, 2},
      {"a parenthesis left open at the end of the range", kBraces, 4, {"f(", "a", "b"},
       {"f(", "  a", "  b"}, 1},
      {"an empty line inside a continuation stays empty", kBraces, 4, {"f(a,", "", "b);", "c;"},
       {"f(a,", "", "  b);", "c;"}, 2},
      {"a blank-only line inside a continuation is rebuilt", kBraces, 4, {"f(a,", " ", "b);"},
       {"f(a,", "  ", "  b);"}, 1},
      {"POP with nothing pushed takes slot 0, which starts at 0", {{"pop", POP}}, 4,
       {"  x", "  pop"}, {"  x", "pop"}, 2},
      {"slot 0 keeps what the bottom PUSH wrote", {{"push", PUSH}, {"pop", POP}}, 4,
       {"  push", "pop", "pop"}, {"  push", "  pop", "  pop"}, 3},
      {"PUSH and POP restore levels", {{"{", INDENTNEXT | PUSH}, {"}", POP}, {"out", UNDENTNEXT}}, 4,
       {"{", "out", "a", "}", "b"}, {"{", "    out", "a", "}", "b"}, 5},
      {"more than 40 PUSH lines open", {{"{", INDENTNEXT | PUSH}, {"}", POP}}, 1, pushes, pushed, 90},
      // Steps at the ends of the 32-bit range: the levels pass it and come
      // back.  A level that does not fit the line is left alone; wrapped at
      // 32 bits, "  x;" would have gone to column 0.
      {"a step of INT_MAX, two levels deep", kBraces, INT32_MAX, {"{", "{", "  x;", "}", "}", "y;"},
       {"{", "{", "  x;", "}", "}", "y;"}, 6},
      {"a step of INT_MIN: INDENTNEXT stops at 0, UNDENTTHIS goes right by 2^31", kBraces, INT32_MIN,
       {"{", " x;", "}", "y;"}, {"{", " x;", "}", "y;"}, 4},
      {"a step of INT_MIN: UNDENTNEXT and UNDENTTHIS go right past 2^32", {{"end", UNDENTNEXT}, {"}", UNDENTTHIS}},
       INT32_MIN, {"  end", "  a;", "}", "  b;"}, {"  end", "  a;", "}", "  b;"}, 4},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    const Result r = Reindent(c.words, c.step, c.in);
    EXPECT_TRUE(testsupport::BytesEqual(Joined(c.out), Joined(r.lines)));
    // Comparing the whole list also proves that the range came from the mark, as no StepFunction
    // call may appear.
    EXPECT_EQ(r.messages, std::vector<std::string>{"ShowMessage(\"" + std::to_string(c.processed) +
                                                   " line(s) processed\")"});
  }
}

// What re-indentation may change, over any range: the blanks before the first
// non-blank character (those the editor's WordStart skips: blanks and tabs)
// of lines inside the range, into blanks.  No line is added or lost, lines
// outside the range stay as they were, and an empty line stays empty.
void ExpectOnlyLeadingBlanksChange(const std::vector<std::string>& before,
                                   const std::vector<std::string>& after, size_t first, size_t count) {
  // This check has to be fatal: the loop indexes both vectors by the size of `before` and would
  // read past the end of a shorter `after`.
  ASSERT_EQ(after.size(), before.size());
  for (size_t i = 0; i < before.size(); ++i) {
    SCOPED_TRACE("line " + std::to_string(i + 1) + " \"" + before[i] + "\"");
    // `first` counts from 0 and the range is half open, so a count of 0 puts every line outside
    // it.
    if (i < first || i >= first + count) {
      EXPECT_EQ(after[i], before[i]) << "outside the range";
      continue;
    }
    // A blank-only line has no such character, so its rest is empty and it may come out with a
    // different number of blanks.
    const size_t from = before[i].find_first_not_of(" \t");
    const std::string rest = from == std::string::npos ? "" : before[i].substr(from);
    // Needs its own check, since the comparison at the end strips blanks and would accept "   " in
    // place of "".
    if (before[i].empty()) {
      EXPECT_EQ(after[i], "") << "an empty line got blanks";
    }
    // A line left alone may still begin with a tab, which the last comparison does not strip.
    // "\tb);" marked by itself sets its own level, column 1, and so keeps its tab.
    if (after[i] == before[i]) continue;
    // Only blanks are stripped here, because a rebuilt line must not have a tab in its
    // indentation.
    const size_t blanks = after[i].find_first_not_of(' ');
    EXPECT_EQ(blanks == std::string::npos ? std::string() : after[i].substr(blanks), rest);
  }
}

// Real-looking sources: the whole file as it comes out, then the property
// above over every range a mark can cover.
TEST(Reindent, OnlyLeadingBlanksChange) {
  // In the first case printf moves to column 4, which puts its parenthesis at 10, so "a," and
  // "b);" go to column 11. In the last, the string's parenthesis is counted like the others: two
  // open, one closes, and the lines down to the final brace are aligned under column 9.
  const struct {
    const char* name;
    std::vector<std::string> in;
    std::vector<std::string> out;
  } kCases[] = {
      {"a call over several lines, with an empty line in it",
       {"int main(void)", "{", "printf(\"%d %d\\n\",", "       a,", "", "\tb);", "", "return 0;", "}"},
       {"int main(void)", "{", "    printf(\"%d %d\\n\",", "           a,", "", "           b);", "",
        "    return 0;", "}"}},
      {"a macro continued over lines",
       {"{", "#define AREA(w, h) \\", "    ((w) * \\", "(h))", "x = AREA(2,", "3);", "}"},
       {"{", "    #define AREA(w, h) \\", "        ((w) * \\", "         (h))", "    x = AREA(2,",
        "             3);", "}"}},
      {"a string holding a parenthesis opens a continuation",
       {"void f(void)", "{", "puts(\"(\");", "", "  x = 1;", "}"},
       {"void f(void)", "{", "    puts(\"(\");", "", "         x = 1;", "         }"}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    const Result whole = Reindent(kBraces, 4, c.in);
    EXPECT_TRUE(testsupport::BytesEqual(Joined(c.out), Joined(whole.lines)));
    ExpectOnlyLeadingBlanksChange(c.in, whole.lines, 0, c.in.size());
    // Tries each start with each length, the empty range included; the nine lines of the first
    // case give 54 ranges. Exact output is not compared here, since the first non-empty line of a
    // range sets the level and results differ from range to range.
    for (size_t first = 0; first < c.in.size(); ++first) {
      for (size_t count = 0; first + count <= c.in.size(); ++count) {
        SCOPED_TRACE("lines " + std::to_string(first + 1) + " to " + std::to_string(first + count));
        // Each range needs a fresh host, because the call changes the lines it works on.
        khost::Host h;
        FileRecord* f = h.AddFile("t.c", c.in);
        f->indentStep = 4;
        h.LoadProfile(StyleWordProfile(kBraces));
        h.SetStyleWords(f, 8);
        // The mark counts from the sentinel at 0, hence the + 1, while the property check takes
        // the index into `c.in`.
        h.SetLineMark(f, static_cast<int>(first + 1), static_cast<int>(count));
        h.Call(UTIL_REINDENT);
        ExpectOnlyLeadingBlanksChange(c.in, h.Lines(f), first, count);
      }
    }
  }
}

// Only changed lines are replaced; a rebuilt line that would not fit the
// working buffer (twice the maximum line length) is left as it is.
TEST(Reindent, ReplacesOnlyWhatChangesAndWhatFits) {
  khost::Host h;
  h.state()->maxLineLength = 5;  // working buffer of 10 bytes
  // With step 2 the third and fourth lines belong at column 4. "ab" needs 4 + 2 + 1 = 7 bytes and
  // fits; "abcdefg" needs 12 and stays at column 0. The level still carries on past it, so the
  // closing brace goes to 4 - 2 = 2.
  FileRecord* f = h.AddFile("t.c", {"{", "{", "ab", "abcdefg", "}"});
  f->indentStep = 2;
  h.LoadProfile(StyleWordProfile(kBraces));
  h.SetStyleWords(f, 8);
  h.SetLineMark(f, 1, 5);
  h.Call(UTIL_REINDENT);
  EXPECT_EQ(h.Calls({"WordStart"}),
            (std::vector<std::string>{"ReplaceLine(t.c, 2, \"  {\")", "ReplaceLine(t.c, 3, \"    ab\")",
                                      "ReplaceLine(t.c, 5, \"  }\")",
                                      "ShowMessage(\"5 line(s) processed\")"}));
  EXPECT_EQ(h.Lines(f), (std::vector<std::string>{"{", "  {", "    ab", "abcdefg", "  }"}));
}

TEST(Reindent, RangeIsTheMarkInThisFileElseTheFunction) {
  khost::Host h;
  FileRecord* f = h.AddFile("t.c", {"int g;", "{", "x;", "}", "    }"});
  FileRecord* other = h.AddFile("o.c", {"a"});
  f->indentStep = 4;
  h.LoadProfile(StyleWordProfile(kBraces));
  h.SetStyleWords(f, 8);
  h.SetFunctionRange(f, 2, 5);

  h.SetLineMark(other, 1, 1);  // a mark elsewhere does not count
  h.Call(UTIL_REINDENT);
  EXPECT_EQ(h.Calls({"WordStart"}),
            (std::vector<std::string>{"StepFunction(1, 1)", "StepFunction(-1, 1)",
                                      "ReplaceLine(t.c, 3, \"    x;\")",
                                      "ShowMessage(\"3 line(s) processed\")"}));

  // Drops the calls of the first run, so the next comparison also shows that a mark in this file
  // leads to no StepFunction call.
  h.ClearCalls();
  h.SetLineMark(f, 5, 1);
  h.Call(UTIL_REINDENT);
  // The marked line alone: it sets the level, and then undents from it.
  EXPECT_EQ(h.Calls({"WordStart"}),
            (std::vector<std::string>{"ReplaceLine(t.c, 5, \"}\")",
                                      "ShowMessage(\"1 line(s) processed\")"}));
  EXPECT_EQ(h.Lines(f), (std::vector<std::string>{"int g;", "{", "    x;", "}", "}"}));
}

TEST(Reindent, WithoutStyleWordsNothingHappens) {
  // Two ways to have no words: the file is given no style word records, or its records end before
  // the first one. Both must leave by the early return.
  for (bool emptyList : {false, true}) {
    khost::Host h;
    FileRecord* f = h.AddFile("t.c", {"{", "x;", "}"});
    f->indentStep = 4;
    if (emptyList) {
      h.LoadProfile(StyleWordProfile({}));
      h.SetStyleWords(f, 8);
    }
    h.SetLineMark(f, 1, 3);
    EXPECT_EQ(h.Call(UTIL_REINDENT), 1);
    // Not even a message for 0 lines is shown, since Reindent returns before it picks a range.
    EXPECT_TRUE(h.calls().empty()) << emptyList;
    EXPECT_EQ(h.Lines(f), (std::vector<std::string>{"{", "x;", "}"}));
  }
}

// One character per line of the array: S sentinel, # excluded (0x2 and 0x4),
// . shown, ? anything else.
std::string Flags(khost::Host& h, FileRecord* f) {
  std::string out;
  for (int i = 0;; ++i) {
    // Index 0 is the sentinel before the text, so the result has a character for each sentinel as
    // well as for the lines between them.
    LineRecord* line = h.Line(f, i);
    if (line == nullptr) return out;
    const uint16_t flags = line->lineFlags;
    // The values are compared whole, not bit by bit: a line with just one of the two hiding bits,
    // or a sentinel that gained one, comes out as "?".
    if (flags == LINE_SENTINEL) out += 'S';
    else if (flags == (LINE_HIDDEN | LINE_EXCLUDED)) out += '#';
    else if (flags == 0) out += '.';
    else out += '?';
  }
}

TEST(FunctionView, ShowsTheCurrentFunctionOnly) {
  const struct {
    const char* name;
    std::vector<std::string> lines;
    // Counts the sentinel as 0, so 2 means the second text line and 0 puts the start on the
    // sentinel itself.
    int start;                 // index the editor gives as the function start
    std::vector<int> excluded; // lines excluded before the call
    const char* flags;
  } kCases[] = {
      {"up to the first closing brace in column one",
       {"int a;", "void f()", "{", "  if (x) }", "}", "int b;", "}"}, 2, {3}, "S#....##S"},
      {"no closing brace: shown to the end", {"a", "b", "c"}, 2, {}, "S#..S"},
      {"the function at the top", {"f()", "{", "}", "x"}, 1, {}, "S...#S"},
      {"the start on a closing brace", {"a", "}", "b"}, 2, {1, 3}, "S#.#S"},
      {"the start on a sentinel changes nothing", {"a", "b"}, 0, {2}, "S.#S"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    khost::Host h;
    FileRecord* f = h.AddFile("t.c", c.lines);
    for (int i : c.excluded) h.Line(f, i)->lineFlags |= LINE_HIDDEN | LINE_EXCLUDED;
    // The same line serves as start and end, because the view asks only for the function start and
    // finds the end itself from the closing brace.
    h.SetFunctionRange(f, c.start, c.start);
    EXPECT_EQ(h.Call(UTIL_FUNCTION_VIEW), 1);
    EXPECT_EQ(Flags(h, f), c.flags);
    // The redraw is requested in each case, even where the start is a sentinel and no flag
    // changes.
    EXPECT_EQ(h.redrawFlags(), REDRAW_ALL);
    EXPECT_EQ(h.calls(), std::vector<std::string>{"StepToFunctionStart(-1, 1)"});
  }
}

}  // namespace
