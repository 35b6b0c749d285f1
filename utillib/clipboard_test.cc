// CLIP COPY / CUT / PASTE: whole clipboard texts, messages, results and the
// commands the editor is asked to run.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "hexdiff.h"
#include "host.h"
#include "k2utils.h"
#include "platform_clipboard.h"

namespace {

using std::string_literals::operator""s;

// Runs the CLIP command against a test host that records the calls made to the editor, then
// compares whole clipboard bytes, result codes and the recorded calls. A test gives the host a
// file and, where needed, a mark, calls UTIL_CLIPBOARD and reads the outcome from both the host
// and the platform clipboard. The clipboard state lives outside the fixture, so it is reset around
// each test and again for each case of a loop. The host is new for each test but is shared by the
// cases of one loop, so those clear the recorded calls themselves.
class Clip : public ::testing::Test {
 protected:
  void SetUp() override { platform::ResetClipboard(); }
  void TearDown() override { platform::ResetClipboard(); }

  // What another program left on the clipboard.
  static void Seed(const std::string& text) {
    // Must run before faults are injected, since seeding uses the same allocation and open calls
    // that the faults make fail. The extra byte is the NUL, which the byte comparisons expect to
    // find.
    char* shared = platform::AllocSharedText(text.size() + 1);
    std::memcpy(shared, text.c_str(), text.size() + 1);
    ASSERT_TRUE(platform::OpenClipboard());
    platform::EmptyClipboard();
    platform::SetClipboardText(shared);
    platform::CloseClipboard();
  }

  // Leaves out the word parsing calls, so that expectations list only what the command does once
  // its operation is chosen.
  std::vector<std::string> Calls() const { return h.Calls({"WordStart", "CompareWord"}); }

  khost::Host h;
};

TEST_F(Clip, CopiedTexts) {
  struct Mark {
    // Lines and columns count from 1 and both columns are inclusive. Columns 3 to 5 are 3 wide:
    // "abcdef" gives "cde", while "ab" ends before column 3 and gives three blanks.
    int first, count, firstColumn, lastColumn;  // firstColumn 0: line mark
  };
  const struct {
    const char* name;
    std::vector<std::string> lines;
    Mark mark;
    std::vector<int> excluded;  // line indices
    // Written as std::string literals, because a plain C string would end at the first embedded
    // NUL. Only the first NUL in a copied line turns into a blank: "a\0c\0e" over columns 1 to 6
    // keeps its second one.
    std::string text;           // every byte placed, the NUL included
    int copied;
  } kCases[] = {
      {"line mark", {"a", "", "bc"}, {1, 3, 0, 0}, {}, "a\r\n\r\nbc\r\n\0"s, 3},
      {"line mark keeps trailing blanks and tabs", {"x \t "}, {1, 1, 0, 0}, {}, "x \t \r\n\0"s, 1},
      {"block mark, a short line gives blanks", {"abcdef", "ab"}, {1, 2, 3, 5}, {},
       "cde\r\n   \r\n\0"s, 2},
      {"block mark, a line reaching into the block", {"abc"}, {1, 1, 3, 5}, {}, "c  \r\n\0"s, 1},
      {"block from the first column", {"hello", "hi"}, {1, 2, 1, 3}, {}, "hel\r\nhi \r\n\0"s, 2},
      {"excluded lines are neither copied nor counted", {"one", "two", "three"}, {1, 3, 0, 0}, {2},
       "one\r\nthree\r\n\0"s, 2},
      {"all lines excluded", {"one", "two"}, {1, 2, 3, 4}, {1, 2}, "\0"s, 0},
      {"the walk ends at the bottom sentinel", {"x", "y"}, {2, 9, 0, 0}, {}, "y\r\n\0"s, 1},
      {"a NUL among the copied characters becomes a blank", {"a\0c\0e"s}, {1, 1, 1, 6}, {},
       "a c\0e \r\n\0"s, 1},
      {"a block whose last column is before its first", {"abc"}, {1, 1, 3, 2}, {}, "\r\n\0"s, 1},
      // Columns at the ends of the 32-bit range: the width and the first
      // column less one are not 32-bit values.
      {"the last column INT_MIN, the first INT_MAX", {"abc"}, {1, 1, INT32_MAX, INT32_MIN}, {}, "\r\n\0"s, 1},
      {"the first column INT_MIN, over an excluded line", {"abc"}, {1, 1, INT32_MIN, INT32_MAX}, {1}, "\0"s, 0},
      {"the first column INT_MIN, a narrow block", {"abc"}, {1, 1, INT32_MIN, INT32_MIN + 2}, {}, "   \r\n\0"s, 1},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    platform::ResetClipboard();
    h.ClearCalls();
    // The case's index in the table gives each file its own name within the shared host.
    FileRecord* f = h.AddFile(std::string("f") + std::to_string(&c - kCases) + ".txt", c.lines);
    h.SetBlockMark(f, c.mark.first, c.mark.count, c.mark.firstColumn, c.mark.lastColumn);
    for (int i : c.excluded) h.Line(f, i)->lineFlags |= LINE_EXCLUDED;

    EXPECT_EQ(h.Call(UTIL_CLIPBOARD, "COPY"), 1);
    EXPECT_EQ(h.params()->result, 0);
    EXPECT_TRUE(testsupport::BytesEqual(c.text, platform::ClipboardBytes()));
    // The whole list is compared, so a COPY that opened a change bracket or ran a command would
    // fail here.
    EXPECT_EQ(Calls(), std::vector<std::string>{"ShowMessage(\"" + std::to_string(c.copied) +
                                                " line(s) copied to clipboard\")"});
    EXPECT_EQ(platform::SharedTextsOutstanding(), 0);
  }
}

// The block takes only what the line holds: characters past `length` (here
// still in the buffer) are not the line's.
TEST_F(Clip, BlockStopsAtTheLineLength) {
  FileRecord* f = h.AddFile("f.txt", {"abcXYZ", "abcdefgh"});
  // Columns 2 to 6 are 5 wide, but only 2 characters remain from column 2 on, so "bc" is followed
  // by three blanks and "XYZ" stays out.
  h.Line(f, 1)->length = 3;
  h.SetBlockMark(f, 1, 2, 2, 6);
  h.Call(UTIL_CLIPBOARD, "");
  EXPECT_TRUE(testsupport::BytesEqual("bc   \r\nbcdef\r\n\0"s, platform::ClipboardBytes()));
}

TEST_F(Clip, Operations) {
  const std::string copied = "ShowMessage(\"1 line(s) copied to clipboard\")";
  const std::string paste = "ShowMessage(\"CLIP PASTE unsupported under OS/2\")";
  // A missing, empty or blank argument means COPY. "PAST" is refused, so a shortened PASTE does
  // not count as one.
  const struct {
    const char* argument;
    std::vector<std::string> calls;
    int32_t result;
    bool placed;
  } kCases[] = {
      {nullptr, {copied}, 0, true},
      {"", {copied}, 0, true},
      {"   ", {copied}, 0, true},
      {"copy", {copied}, 0, true},
      {"CUT", {"ChangeBracket(1, 50)", copied, "RunCommand(\"MARK DELETE\", 1)", "ChangeBracket(0, 50)"}, 0,
       true},
      {"PASTE", {"ChangeBracket(1, 50)", paste, "ChangeBracket(0, 50)"}, 77, false},
      {"PASTE BLOCK", {"ChangeBracket(1, 50)", paste, "ChangeBracket(0, 50)"}, 77, false},
      {"PAST", {}, -6, false},
      {"MOVE", {}, -6, false},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.argument != nullptr ? c.argument : "(none)");
    platform::ResetClipboard();
    h.ClearCalls();
    FileRecord* f = h.AddFile("f.txt", {"line"});
    h.SetLineMark(f, 1, 1);
    // A value the command never sets itself: finding 77 afterwards shows that PASTE leaves the
    // result untouched.
    h.params()->result = 77;
    EXPECT_EQ(h.Call(UTIL_CLIPBOARD, c.argument), 1);
    EXPECT_EQ(Calls(), c.calls);
    EXPECT_EQ(h.params()->result, c.result);
    EXPECT_EQ(platform::ClipboardHasText(), c.placed);
  }
}

TEST_F(Clip, WordsAskedInOrder) {
  h.AddFile("f.txt", {"line"});
  h.Call(UTIL_CLIPBOARD, "  paste block");
  // Uses the unfiltered list. The second WordStart comes before any comparison although its answer
  // is ignored, and CompareWord receives the rest of the argument from the first word on, not a
  // separated word.
  EXPECT_EQ(h.calls(), (std::vector<std::string>{
                           "WordStart(\"  paste block\", -1)", "WordStart(\"  paste block\", 0)",
                           "CompareWord(\"paste block\", \"COPY\", 0)",
                           "CompareWord(\"paste block\", \"CUT\", 0)",
                           "CompareWord(\"paste block\", \"PASTE\", 5)", "ChangeBracket(1, 50)",
                           "ShowMessage(\"CLIP PASTE unsupported under OS/2\")",
                           "ChangeBracket(0, 50)"}));
}

// Nothing reaches the clipboard: the old text stays, no "copied" message,
// and CUT deletes nothing.
TEST_F(Clip, Failures) {
  const struct {
    const char* name;
    bool marked;
    // The first flag makes the allocation fail, the second the opening of the clipboard.
    platform::ClipboardFaults faults;
    int32_t result;
    const char* message;  // nullptr: none
  } kCases[] = {
      {"nothing marked", false, {}, 6, "ShowMessage(\"No marked area, clipboard unchanged\")"},
      {"no shared memory", true, {true, false}, 19, nullptr},
      {"the clipboard cannot be opened", true, {false, true}, 19, nullptr},
  };
  for (const auto& c : kCases) {
    for (const char* op : {"COPY", "CUT"}) {
      SCOPED_TRACE(std::string(c.name) + ", " + op);
      platform::ResetClipboard();
      Seed("old");
      platform::SetClipboardFaults(c.faults);
      h.ClearCalls();
      // A null markFile is how CopyMark recognizes that nothing is marked; the host outlives the
      // iteration, so an earlier mark has to be cleared.
      h.state()->markFile = nullptr;
      FileRecord* f = h.AddFile("f.txt", {"line"});
      if (c.marked) h.SetLineMark(f, 1, 1);

      EXPECT_EQ(h.Call(UTIL_CLIPBOARD, op), 1);
      std::vector<std::string> expected;
      if (c.message != nullptr) expected.push_back(c.message);
      if (std::strcmp(op, "CUT") == 0) {
        // CUT opens its change bracket before looking at the mark and closes it even after a
        // failure, so any message falls between the two calls and no MARK DELETE follows.
        expected.insert(expected.begin(), "ChangeBracket(1, 50)");
        expected.push_back("ChangeBracket(0, 50)");
      }
      EXPECT_EQ(Calls(), expected);
      EXPECT_EQ(h.params()->result, c.result);
      // The old text survives because the clipboard is emptied only after it has been opened,
      // which comes after the allocation.
      EXPECT_TRUE(testsupport::BytesEqual("old\0"s, platform::ClipboardBytes()));
      EXPECT_EQ(platform::SharedTextsOutstanding(), 0) << "memory that never reached the clipboard is freed";
    }
  }
}

// A block 2^31 columns wide or more (first column negative or INT_MIN, last
// INT_MAX): a text of that size is memory that cannot be had, and where the
// size does not even fit the address space it is not asked for.
TEST_F(Clip, BlocksWiderThanThirtyTwoBits) {
  // From -1 to INT32_MAX the width is 2147483649, from INT32_MIN it is 4294967296. With CR LF the
  // second needs 4294967298 bytes, more than a 32-bit size_t holds, so there it is refused before
  // any allocation.
  for (int32_t firstColumn : {-1, INT32_MIN}) {
    SCOPED_TRACE(firstColumn);
    platform::ResetClipboard();
    Seed("old");
    // With a 64-bit size_t both sizes reach the allocator, and the injected failure keeps the test
    // from really asking for gigabytes.
    platform::SetClipboardFaults({true, false});
    h.ClearCalls();
    FileRecord* f = h.AddFile("f.txt", {"abc"});
    h.SetBlockMark(f, 1, 1, firstColumn, INT32_MAX);
    EXPECT_EQ(h.Call(UTIL_CLIPBOARD, "COPY"), 1);
    EXPECT_EQ(h.params()->result, 19);
    EXPECT_EQ(Calls(), std::vector<std::string>{});
    EXPECT_TRUE(testsupport::BytesEqual("old\0"s, platform::ClipboardBytes()));
    EXPECT_EQ(platform::SharedTextsOutstanding(), 0);
  }
}

}  // namespace
