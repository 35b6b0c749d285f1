// KEY lines: the global records, the extension chains (also when records
// copied from another extension share a chain) and the failures.
#include <string>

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

Bytes& GlobalKey(Bytes& b, uint32_t code, const std::string& text) {
  return b.Fill().U8(kTagKey).Zero(3).U32(code).Text(text);
}

// An extension key record and its command string; returns the record's offset.
uint32_t ExtensionKey(Bytes& b, uint32_t link, uint32_t code, const std::string& text) {
  b.Fill();
  uint32_t at = static_cast<uint32_t>(b.size());
  b.U8(kTagExtensionKey).Zero(3).U32(link).U32(code).U8(kTagString).Text(text);
  return at;
}

TEST(KeyDefinitions, GlobalForm) {
  struct Case {
    std::string line;
    uint32_t code;
    std::string stored;
  } const cases[] = {
      {"KEY F1 = HELP", 315, "HELP"},
      {"KEY c-a = Find Next", 1, "Find Next"},         // name upper-cased, command as written
      {"KEY A-W = KEYIN x", KeyNameToCode("A-W"), "x"},  // KEYIN and one character: the character
      {"KEY A-W = keyin x", KeyNameToCode("A-W"), "x"},
      {"KEY A-W = KEYIN xy", KeyNameToCode("A-W"), "KEYIN xy"},
      {"KEY A-W = KEYINx", KeyNameToCode("A-W"), "KEYINx"},
      {"KEY F1 = \"save all\" ignored", 315, "save all"},
      {"KEY F1 = 'it\\'s'", 315, "it's"},
      {"KEY F1 = 'a\\\\' b'", 315, "a\\\\"},  // two backslashes stay, the second escapes nothing
      {"KEY F1 =HELP", 315, "HELP"},
      {"KEY F1 =Save All", 315, "Save All"},  // the copy runs to the end of the line
      {"KEY F1 =", 315, ""},                  // nothing after the '=': an empty command
      {"KEY F1 = ", 315, ""},
      {"KEY S-= = KEYIN +", 473, "+"},
      {"KEY F1 ==x", 315, "=x"},                  // the rest of the '=' token is the command
      {"KEY F1    =    spaced  out", 315, "spaced  out"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.line);
    auto r = Compile(k.line + "\n");
    EXPECT_EQ(LineMessages(r.messages), "");
    Bytes b;
    GlobalKey(b.Header(), k.code, k.stored).Fill().End();
    EXPECT_TRUE(BytesEqual(b.str(), r.output));
  }
}

TEST(KeyDefinitions, FailuresWriteNothing) {
  struct Case {
    std::string line;
    std::string messages;
  } const cases[] = {
      {"KEY F13 = HELP", "Key F13 not supported\n"},
      {"KEY f13 = HELP", "Key F13 not supported\n"},
      {"KEY F1 HELP", "Invalid format for key definition line\n"},
      {"KEY F1", ""},
      {"KEY", ""},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.line);
    auto r = Compile("EXTENSION = C\n" + k.line + "\n");
    EXPECT_EQ(LineMessages(r.messages),
              k.messages + "Syntax error in key definition line:\n  " + k.line + "\n");
    Bytes b;
    b.Header().Fill();
    ExtRecord().AppendTo(b);
    AppendNameTable(b, {{"C", 0, 12}});
    b.End();
    EXPECT_TRUE(BytesEqual(b.str(), r.output));
  }
}

// C builds a chain; H and J start as copies of C (BASE_EXTENSION, a
// redefined name) and append to the same chain; the all-extensions section
// writes global records; J's later section goes on with the chain's true end.
TEST(KeyDefinitions, ExtensionChainsSharedByCopies) {
  auto r = Compile(
      "KEY F1 = HELP\n"
      "EXTENSION = C\n"
      "KEY F1 = one\n"
      "KEY F2 = two\n"
      "EXTENSION = H\n"
      "BASE_EXTENSION = C\n"
      "KEY F3 = three\n"
      "EXTENSION = P\n"
      "KEY F4 = own\n"
      "EXTENSION = *\n"
      "KEY F5 = KEYIN z\n"
      "EXTENSION = C\n"
      "KEY F6 = six\n");
  EXPECT_EQ(LineMessages(r.messages), "");

  Bytes b;
  GlobalKey(b.Header(), 315, "HELP");
  uint32_t one = ExtensionKey(b, 0, 315, "one");
  uint32_t two = ExtensionKey(b, 0, 316, "two");
  uint32_t three = ExtensionKey(b, 0, 317, "three");
  uint32_t own = ExtensionKey(b, 0, 318, "own");
  GlobalKey(b, 319, "z");
  uint32_t six = ExtensionKey(b, 0, 320, "six");
  b.Put32(one + 4, two - one);
  b.Put32(two + 4, three - two);
  b.Put32(three + 4, six - three);
  b.Fill();
  uint32_t records = static_cast<uint32_t>(b.size());

  ExtRecord chain, p;
  chain.Set32(kExtFirstKey, one);
  p.Set32(kExtFirstKey, own);
  // Records: H (copy of C), P, * (no key of its own), C again.  The first C
  // record lost its name and is not written.
  chain.AppendTo(b);
  p.AppendTo(b);
  ExtRecord().AppendTo(b);
  chain.AppendTo(b);
  AppendNameTable(b, {{"C", 0, records + 3 * 340},
                      {"H", 0, records},
                      {"P", 0, records + 340},
                      {"*", 0, records + 2 * 340}});
  b.End();
  EXPECT_TRUE(BytesEqual(b.str(), r.output));
}

}  // namespace
