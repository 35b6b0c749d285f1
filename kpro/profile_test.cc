/*
 * Tests the record walk, the position arithmetic and the bounded reads on profiles held in memory.
 * Well-formed input comes mostly from Builder, which appends records and hands over the bytes with
 * Finish; broken input is spelled out byte by byte so that a framing rule fails at a known offset.
 * Profile and Bytes work on a view of the bytes, so the string passed in has to outlive them.
 */
#include "profile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "expected_layout.h"
#include "test_builder.h"

using namespace klayout;

namespace kpro {
namespace {

using testing::Builder;

// Flattens a walk into one string, such as "12:27 ok" for a lone end byte at offset 12, so a
// single comparison covers offsets, tags, order and the result of Load.
std::string Walk(const std::string& file, std::vector<Problem>* problems, Profile* profile) {
  bool ok = profile->Load(file, problems);
  std::string out;
  for (const Record& r : profile->records())
    out += std::to_string(r.offset) + ":" + std::to_string(r.tag) + " ";
  return out + (ok ? "ok" : "stopped");
}

TEST(ProfileWalk, EmptyProfileIsHeaderFillAndEndByte) {
  // The explicit count of 13 keeps the embedded NUL. The header takes offsets 0 to 10, one fill
  // byte at 11 brings the end byte to 12, a multiple of 4, and the end byte is itself listed as a
  // record.
  std::string file("KPRO2.01.1\0\x16\x1b", 13);
  Profile p;
  std::vector<Problem> problems;
  EXPECT_EQ(Walk(file, &problems, &p), "12:27 ok");
  EXPECT_TRUE(problems.empty());
  EXPECT_EQ(p.version(), "2.01.1");
}

// One record of every kind, laid out the way the compiler lays them out;
// the walk must find each tag where it stands.
TEST(ProfileWalk, FramesEveryRecordKind) {
  Builder b;
  std::string expect;
  // Reads the tag back from the bytes already built, so it must run after the record is written,
  // not when `at` is taken.
  auto mark = [&](uint32_t at) { expect += std::to_string(at) + ":" + std::to_string(b.bytes()[at]) + " "; };
  uint32_t at = b.pos();
  b.U8(kTagBracketList).Text("()").Text("[]").U8(0);  // 11, unaligned
  mark(at);
  at = b.pos();
  b.LengthPrefixed(kTagDefaultExtList, std::string("c\0h\0", 4));
  mark(at);
  at = b.pos();
  b.U8(kTagXColour).U8(1).Text("SteelBlue");
  mark(at);
  at = b.Align();
  b.U8(kTagColour).U8(0).U8(31);
  mark(at);
  at = b.pos();
  // The fill follows the tag here and aligns the value, so the tag may stand at any offset and
  // `at` comes from pos(), not Align().
  b.Filled(kTagGlobalFlags);
  b.U32(1u << 16);
  mark(at);
  at = b.Align();
  b.U8(kTagGlobalSettings).Zero(35);
  mark(at);
  at = b.Align();
  b.U8(kTagKey).Zero(3).U32(315).Text("HELP");
  mark(at);
  at = b.pos();
  b.Filled(kTagDiskTable);
  b.U32(384).Zero(384);
  mark(at);
  at = b.pos();
  b.U8(kTagExpansion);
  mark(at);
  at = b.pos();
  b.U8(kTagExpansionText).Text("if (\x08) then");
  mark(at);
  at = b.pos();
  b.U8(kTagExpansionText).Text("endif");
  mark(at);
  at = b.Align();
  b.U8(kTagTextBlock).U8(22).U8(22).U8(22).U32(3).Raw(std::string("if\0\0", 3));  // keyword run
  mark(at);
  at = b.Align();
  b.U8(kTagIndentList).Text("BEGIN").U8(0).U8(0);  // "BEGIN," leaves one more NUL
  mark(at);
  at = b.Align();
  b.U8(kTagExtensionKey).Zero(3).U32(0).U32(315);
  mark(at);
  // String() returns the position of the text, so the tag is one byte earlier.
  at = b.String("SAVE");
  mark(at - 1);
  at = b.Align();
  b.U8(kTagStyleWord).Raw("begin").Zero(11).Zero(3).U32(0x1008);
  mark(at);
  at = b.Align();
  b.U8(kTagMenu).Zero(23);
  mark(at);
  at = b.Align();
  // The size counts the whole record: 16 bytes up to the text, two letters, then the word's NUL
  // and the empty item, 20 in all.
  b.U8(kTagInputKeywords).Zero(3).U32(16 + 2 + 2).U32(0).U32(0).Text("IF").U8(0);
  mark(at);
  at = b.pos();
  b.U8(kTagTagList).Raw("\xff  ").U8(0).Text("<").U8(0);
  mark(at);
  at = b.pos();
  b.LengthPrefixed(kTagFieldTemplate, std::string("\0\0\xfd\xff\xff\xff\0\0", 8));
  mark(at);
  // List() returns where the entries start; taking off their offset within the record gives the
  // tag.
  at = b.List(1, 40) - list::kEntries;
  mark(at);
  at = b.Align();
  b.U8(kTagStringKeywords).Zero(79);
  mark(at);
  uint32_t ext = b.Extension();
  mark(ext);
  at = b.NameTable({{"C", 0, ext}});
  mark(at);
  std::string file = b.Finish();
  expect += std::to_string(file.size() - 1) + ":27 ok";

  Profile p;
  std::vector<Problem> problems;
  EXPECT_EQ(Walk(file, &problems, &p), expect);
  for (const Problem& q : problems) ADD_FAILURE() << q.offset << ": " << q.message;
}

// Bytes the compiler leaves after the empty item of an item list (items
// after a doubled separator, the NUL after a trailing comma) stay with the
// record; the next tag is still found.
TEST(ProfileWalk, ItemListKeepsBytesNoReaderReaches) {
  Builder b;
  // "a,,b" and "a,,,x<21>y": whole items after the ending one, control
  // bytes inside them included.
  b.U8(kTagBracketList).Text("a").U8(0).Text("b").U8(0);
  b.U8(kTagBracketList).Text("a").U8(0).U8(0).Text("x\x15y").U8(0);
  // The literal is split before "BTS" because B is a hex digit and would be read as part of the
  // last escape.
  b.U8(kTagBracketList).U8(0).U8(0).Text("\x10\x10\x10\x10\x10\x10\x10\x10\x10" "BTS").U8(0);  // ",,<16>..."
  uint32_t next = b.pos();
  b.String("x");
  std::string file = b.Finish();
  Profile p;
  std::vector<Problem> problems;
  ASSERT_TRUE(p.Load(file, &problems));
  EXPECT_TRUE(problems.empty());
  const Record* first = p.At(kHeaderSize);
  ASSERT_NE(first, nullptr);
  // The tag, "a", its NUL and the empty item's NUL take 4 bytes; "b", its NUL and one more NUL are
  // the dead part and bring the end to 7.
  EXPECT_EQ(first->deadFrom, kHeaderSize + 4u);
  EXPECT_EQ(first->end, kHeaderSize + 7u);
  const Record* second = p.At(first->end);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->tag, kTagBracketList);
  EXPECT_EQ(second->deadFrom, second->offset + 4);
  const Record* third = p.At(second->end);
  ASSERT_NE(third, nullptr);
  EXPECT_EQ(third->tag, kTagBracketList);
  EXPECT_EQ(third->deadFrom, third->offset + 2);
  EXPECT_EQ(third->end, next);
  ASSERT_NE(p.At(next), nullptr);
  EXPECT_EQ(p.At(next)->tag, kTagString);
}

struct BadFile {
  const char* name;
  std::string bytes;
  // Where the problem must be reported, which can be a field inside the record: 16 for a bad list
  // size whose tag is at 12.
  uint32_t offset;
  const char* message;
  bool alone = false;  // the only problem reported
};

// Eleven bytes with the NUL, so the first byte a case adds lands at offset 11 and one fill byte is
// enough to align the next tag.
std::string Header() { return std::string("KPRO2.01.1\0", 11); }

TEST(ProfileWalk, ReportsFramingProblems) {
  // Pieces that contain NULs carry an explicit length, and "\x11" stands apart from "abc" because
  // the escape would swallow those hex digits. Five fill bytes do end at 16, a multiple of 4, but
  // one already reached 12, so the run is reported. The huge text block length added to its body
  // offset 16 would wrap to 15 in 32 bits and seem to fit.
  const BadFile cases[] = {
      {"empty file", "", 0, "not a compiled profile: no \"KPRO\" header"},
      {"short header", "KPRO2.0", 0, "not a compiled profile: no \"KPRO\" header"},
      {"wrong magic", "KPRQ2.01.1" + std::string("\0\x16\x1b", 3), 0,
       "not a compiled profile: no \"KPRO\" header"},
      {"other version", std::string("KPRO2.01.2\0\x16\x1b", 13), 4,
       "header version \"2.01.2\" is not \"2.01.1\""},
      {"no end byte", Header() + std::string("\x11x\0", 3), 14, "file does not end with the end byte 27"},
      {"end byte inside", Header() + "\x16\x1b\x11x" + std::string("\0\x16\x16\x16\x1b", 5), 12,
       "end byte 27 before the end of the file"},
      {"end byte unaligned", Header() + "\x1b", 11, "end byte 27 is not at a multiple of 4"},
      {"unknown tag", Header() + "\x08" + "\x16\x16\x16\x1b", 11, "unknown tag 8"},
      {"zero where a tag belongs", Header() + std::string("\0", 1), 11, "unknown tag 0"},
      {"string without NUL", Header() + "\x11" + "abc", 11, "string runs past the end of the file"},
      {"fill before a string", Header() + "\x16\x11" + std::string("ab\0\x1b", 4), 11,
       "1 fill byte where no alignment puts them"},
      {"four fill bytes", Header() + "\x16\x16\x16\x16\x16" + std::string("\x1b", 1), 11,
       "5 fill bytes where no alignment puts them"},
      {"fill at the end", Header() + "\x16", 11, "fill bytes at the end of the file"},
      {"unaligned style word", Header() + "\x13" + std::string(23, '\0') + "\x16\x16\x1b", 11,
       "style word is not at a multiple of 4"},
      {"list size past the end", Header() + "\x16\x02" + std::string("\0\0\0\xff\0\0\0", 7), 16,
       "list record size 255 runs past the end of the file"},
      {"list size below its header", Header() + "\x16\x02" + std::string("\0\0\0\x08\0\0\0", 7), 16,
       "list record size 8 is below its least size 16"},
      {"list size just below its least size", Header() + "\x16\x02" + std::string("\0\0\0\x0c\0\0\0", 7), 16,
       "list record size 12 is below its least size 16"},
      // Items left after the empty one still end at a tag; tag 8 is none.
      {"unused tag 8 after leftover items", Header() + "\x03" + std::string("a\0\0b\0", 5) + "\x08\x16\x16\x1b", 17,
       "unknown tag 8"},
      // A length that reaches the file's last byte frames its record.
      {"field template ending at the last byte", Header() + "\x1a" + std::string("\x04\0\0\0\x01\0\x02\0", 8), 20,
       "file does not end with the end byte 27", true},
      {"huge text block length", Header() + "\x05" + std::string("\xff\xff\xff\xff", 4), 12,
       "text block length 4294967295 runs past the end of the file"},
      {"fill-to-4 byte not 22", Header() + std::string("\x11\0\x0e\0\0\0\0\0\0\x1b", 10), 14,
       "global switch word has byte 0 where a fill byte 22 belongs"},
      {"record after the name table",
       Header() + "\x16" + std::string("\x0d\x16\x16\x16\x3c\0\0\0", 8) + std::string(60, '\0') +
           "\x11" + std::string("\0\x16\x16\x1b", 4),
       80, "string among the extension records"},
  };
  for (const BadFile& c : cases) {
    Profile p;
    std::vector<Problem> problems;
    p.Load(c.bytes, &problems);
    bool found = false;
    // Offset and message must match in the same problem; further problems are tolerated unless the
    // case sets `alone`.
    for (const Problem& q : problems) found |= q.offset == c.offset && q.message == c.message;
    std::string got;
    for (const Problem& q : problems) got += "  " + std::to_string(q.offset) + ": " + q.message + "\n";
    EXPECT_TRUE(found) << c.name << ": expected " << c.offset << ": " << c.message << "\ngot:\n" << got;
    if (c.alone) {
      EXPECT_EQ(problems.size(), 1u) << c.name << ":\n" << got;
    }
  }
}

TEST(Positions, ResolveTheThreeForms) {
  uint32_t t = 0;
  EXPECT_TRUE(ResolveRelative(100, -40, 200, &t));
  EXPECT_EQ(t, 60u);
  EXPECT_TRUE(ResolveRelative(100, 99, 200, &t));
  EXPECT_EQ(t, 199u);
  EXPECT_FALSE(ResolveRelative(100, 100, 200, &t));          // one past the end
  EXPECT_FALSE(ResolveRelative(100, -101, 200, &t));         // before the file
  EXPECT_FALSE(ResolveRelative(0xFFFFFFF0u, 0x7FFFFFFF, 200, &t));  // no wrap-around
  EXPECT_TRUE(ImagePositionToOffset(8 + 12, 200, &t));
  EXPECT_EQ(t, 12u);
  // Image positions start at 8, so 7 would fall before the file, and 208 gives 200, one past the
  // last byte.
  EXPECT_FALSE(ImagePositionToOffset(7, 200, &t));
  EXPECT_FALSE(ImagePositionToOffset(208, 200, &t));
}

TEST(Bytes, ReadsStopAtTheEnd) {
  std::string data("\x01\x02\x03\x04\x05" "ab", 7);
  Bytes b(data);
  uint32_t v = 0;
  EXPECT_TRUE(b.U32(1, &v));
  EXPECT_EQ(v, 0x05040302u);
  EXPECT_FALSE(b.U32(4, &v));
  // Adding 4 to this offset would wrap to 2 in 64 bits and look in range, so the offset has to be
  // compared with the size first.
  EXPECT_FALSE(b.U32(UINT64_MAX - 1, &v));
  std::string_view text;
  EXPECT_FALSE(b.Text(5, &text));  // no NUL before the end
  EXPECT_FALSE(b.Text(7, &text));
  // One of the two bytes exists, yet the result is empty rather than cut short.
  EXPECT_TRUE(b.Slice(6, 2).empty());
}

}  // namespace
}  // namespace kpro
