// Which word a message is about: the column and length the sink receives,
// and the "FILE:LINE:COL: " prefix under --locations.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "compile_fixture.h"
#include "compiler.h"
#include "driver.h"
#include "message_sink.h"

namespace {

struct Seen {
  unsigned long line, column, length;
  std::string text;
  bool operator==(const Seen&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Seen& s) {
  return out << s.line << ":" << s.column << "+" << s.length << " " << s.text;
}

// Only error events that name a line are kept: continuation lines, warnings, hints and messages
// about the whole run are dropped, so the expected lists need not hold them. The text is copied
// because the event's view points at storage local to SendMessage, which is gone once that
// returns.
struct Recorder : MessageSink {
  std::vector<Seen> seen;
  void OnMessage(const MessageEvent& e) override {
    if (e.kind == MessageEvent::Kind::kError && e.file != nullptr) {
      seen.push_back({e.line, e.column, e.length, std::string(e.text)});
    }
  }
};

// The error messages about lines that compiling `profile` sends to a sink.
std::vector<Seen> MessagesOf(const std::string& profile) {
  Compiler c;
  Recorder recorder;
  c.sink = &recorder;
  // The stream reads the profile's own bytes, so the string must outlive it; mode "r" means
  // nothing is written through the const_cast.
  std::FILE* in = fmemopen(const_cast<char*>(profile.data()), profile.size(), "r");
  EXPECT_NE(in, nullptr);
  ReadProfileFrom(c, "in.def", in);
  std::fclose(in);
  std::vector<uint8_t> bytes;
  CompiledBytes(c, &bytes);  // ends the run, which releases its lists
  return recorder.seen;
}

// In the first KEY line two spaces, KEY and a space fill columns 1 to 6, so zz is at 7; in the
// second the tab counts once and yy is at 6. In the long lines, 200 letters, the dropped Q and a
// space fill 202 columns, which puts bogus2 at 203. The next line is cut twice: 402 characters and
// a tab come before last, at 404.
TEST(MessageColumns, WordsAndWholeLines) {
  struct Case {
    std::string profile;
    std::vector<Seen> expected;
  } const cases[] = {
      {"bogus = 1\n", {{1, 1, 5, "Unrecognised keyword BOGUS"}}},
      // A message about the line has no column; tabs count as one column.
      {"  KEY zz = x\n\tKEY yy = x\n",
       {{1, 7, 2, "Key ZZ not supported"},
        {1, 0, 0, "Syntax error in key definition line:"},
        {2, 6, 2, "Key YY not supported"},
        {2, 0, 0, "Syntax error in key definition line:"}}},
      {"COLOUR\t\tfoo = RED\nCOLOUR DATA = RED ON PUCE\n",
       {{1, 9, 3, "Area FOO not supported"},
        {1, 0, 0, "Syntax error in colour definition line:"},
        {2, 22, 4, "Colour PUCE not supported"},
        {2, 0, 0, "Syntax error in colour definition line:"}}},
      // The rest of an over-long line goes on after the character dropped.
      {std::string(200, 'x') + "Q bogus2 = 1\n" + std::string(200, 'y') + "Q" + std::string(200, 'z') +
           "Q\tlast = 1\n",
       {{1, 0, 0, "ERROR:  Input line is too long!"},
        {1, 203, 6, "Unrecognised keyword BOGUS2"},
        {2, 0, 0, "ERROR:  Input line is too long!"},
        {2, 0, 0, "ERROR:  Input line is too long!"},
        {2, 404, 4, "Unrecognised keyword LAST"}}},
      {"EXTENSION = C\nFUNCTION_ID = \"x\" ANY, WORDNUM=1 BADKEY=2\nSTYLEWORD = b\n",
       {{2, 34, 6, "Unrecognised function ID keyword BADKEY"}, {3, 13, 1, "Style word B must be quoted"},
        {3, 0, 0, "Syntax error in style word line:"}}},
  };
  for (const Case& k : cases) EXPECT_EQ(MessagesOf(k.profile), k.expected) << k.profile;
}

TEST(MessageColumns, LocationsPrefixTheColumnOfTheWord) {
  testing_kprofile::CompileFlags flags;
  flags.locations = true;
  flags.check = true;
  testing_kprofile::CompileResult r = testing_kprofile::Compile({"\tKEY zz = x\nbogus\n"}, flags);
  EXPECT_EQ(testing_kprofile::LineMessages(r.messages),
            "in0.def:1:6: Key ZZ not supported\n"
            "in0.def:1: Syntax error in key definition line:\n"
            "          KEY zz = x\n"
            "in0.def:2:1: Unrecognised keyword BOGUS\n"
            "2 lines reported; no file was written\n");
  // The same profile must now give the same texts in the same order, without the prefixes.
  flags.locations = false;
  r = testing_kprofile::Compile({"\tKEY zz = x\nbogus\n"}, flags);
  EXPECT_EQ(testing_kprofile::LineMessages(r.messages),
            "Key ZZ not supported\n"
            "Syntax error in key definition line:\n"
            "          KEY zz = x\n"
            "Unrecognised keyword BOGUS\n"
            "2 lines reported; no file was written\n");
}

}  // namespace
