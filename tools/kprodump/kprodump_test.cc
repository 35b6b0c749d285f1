// The tool as a user runs it: output, messages and exit status, and the
// record dump and extension view compared with checked-in texts.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "check.h"
#include "dump.h"
#include "hexdiff.h"
#include "names.h"
#include "profile.h"
#include "test_profile.h"

using namespace klayout;

namespace {

// The status stays -1 unless the command ended with an ordinary exit.
struct Result {
  int status = -1;
  std::string out, err;
};

// The process id in the name keeps test runs that go on at the same time from using each other's
// files.
std::string TempPath(const std::string& name) {
  const char* dir = std::getenv("TMPDIR");
  return std::string(dir != nullptr ? dir : "/tmp") + "/kprodump_test_" + std::to_string(getpid()) + "_" + name;
}

// Binary mode keeps profile bytes as they are. The stream is a temporary, so the file is closed
// when the statement ends and the tool can read all of it.
void WriteFile(const std::string& path, const std::string& data) {
  std::ofstream(path, std::ios::binary) << data;
}

std::string ReadText(const std::string& path) {
  std::string s;
  testsupport::ReadFile(path, &s);
  return s;
}

// Runs the tool with `args`, in `dir` when one is given.
Result Kprodump(const std::string& args, const std::string& dir = "") {
  Result r;
  std::string out = TempPath("out"), err = TempPath("err");
  // The shell gets args unquoted, so a test quotes what the shell must not expand. The change of
  // directory comes before the redirections, so the output paths have to be absolute for ReadText
  // to find them afterwards.
  std::string cmd = (dir.empty() ? "" : "cd " + dir + " && ") + KPRODUMP_BINARY + " " + args + " >" + out +
                    " 2>" + err;
  int raw = std::system(cmd.c_str());
  // system() returns a wait status, not the exit code; -1 matches none of the statuses the tests
  // expect.
  r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  r.out = ReadText(out);
  r.err = ReadText(err);
  std::remove(out.c_str());
  std::remove(err.c_str());
  return r;
}

// Compares with a checked-in text; KPRODUMP_UPDATE_GOLDEN=1 rewrites it.
void ExpectGolden(const std::string& name, const std::string& actual) {
  // When the update variable is set, the text is written first and then compared with itself, so
  // such a run says nothing about whether the output is right.
  std::string path = std::string(KPRODUMP_TESTDATA) + "/" + name;
  if (std::getenv("KPRODUMP_UPDATE_GOLDEN") != nullptr) WriteFile(path, actual);
  std::string expected;
  // A failed ASSERT leaves this helper only; the calling test goes on.
  ASSERT_TRUE(testsupport::ReadFile(path, &expected)) << "missing " << path;
  EXPECT_TRUE(testsupport::BytesEqual(expected, actual)) << name;
}

// The layout is dropped here. A test that needs offsets calls ValidProfile again and relies on it
// building the same bytes each time.
std::string Fixture() {
  kpro::testing::Layout at;
  return kpro::testing::ValidProfile(&at);
}

TEST(Kprodump, DumpsEveryRecordOfTheFixture) {
  std::string path = TempPath("fixture.pro");
  WriteFile(path, Fixture());
  Result r = Kprodump(path);
  std::remove(path.c_str());
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  ExpectGolden("fixture.dump", r.out);
}

TEST(Kprodump, ShowsTheSettingsOfOneExtension) {
  std::string path = TempPath("fixture.pro");
  WriteFile(path, Fixture());
  // The quotes keep the shell from expanding the star. The name is also in lower case, so this run
  // covers both the pattern form and the change to capitals.
  Result lower = Kprodump("--extension '*.h' " + path);
  Result other = Kprodump("--extension C " + path);
  Result missing = Kprodump("--extension PAS " + path);
  std::remove(path.c_str());
  EXPECT_EQ(lower.status, 0);
  ExpectGolden("fixture-h.ext", lower.out);
  // Both names share one record: the same settings under the other name.
  EXPECT_EQ(other.out.substr(other.out.find('\n')), lower.out.substr(lower.out.find('\n')));
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.out, "");
  EXPECT_EQ(missing.err, "kprodump: " + path + ": no extension PAS\n");
}

TEST(Kprodump, ChecksAndReportsEachProblemWithItsOffset) {
  std::string good = TempPath("good.pro"), bad = TempPath("bad.pro");
  WriteFile(good, Fixture());
  std::string damaged = Fixture();
  kpro::testing::Layout at;
  kpro::testing::ValidProfile(&at);
  // The code is stored low byte first: 0xE7 is 231, and 3 * 256 + 231 = 999.
  damaged[at.key2 + 8] = static_cast<char>(0xE7);  // key code 999
  damaged[at.key2 + 9] = 3;
  damaged[at.styleWord + 20] = 0;  // flags: no change
  damaged[at.styleWord + 22] = 1;  // unknown flag bit 0x10000
  WriteFile(bad, damaged);
  Result ok = Kprodump("--check " + good);
  Result fail = Kprodump("--check " + bad);
  std::remove(good.c_str());
  std::remove(bad.c_str());
  EXPECT_EQ(ok.status, 0);
  EXPECT_EQ(ok.out + ok.err, "");
  EXPECT_EQ(fail.status, 1);
  EXPECT_EQ(fail.out, "");
  char line1[128], line2[128];
  std::snprintf(line1, sizeof line1, "%s:0x%04x: style word flags have unknown bits\n", bad.c_str(), at.styleWord + 20);
  std::snprintf(line2, sizeof line2, "%s:0x%04x: unknown key code 999\n", bad.c_str(), at.key2 + 8);
  // The order of the two lines is part of the expectation: the style word's problem comes first
  // although the key was damaged first.
  EXPECT_EQ(fail.err, std::string(line1) + line2);
}

TEST(Kprodump, DumpOfATruncatedFileStopsWithAProblem) {
  std::string data = Fixture();
  std::string path = TempPath("cut.pro");
  // The string record starts at 0x174, so the cut leaves 6 bytes of it. The dump still prints the
  // records before that point, and all three modes give the same message.
  WriteFile(path, data.substr(0, 0x17a));  // inside the first menu's label string
  Result r = Kprodump(path);
  Result check = Kprodump("--check " + path);
  Result ext = Kprodump("--extension C " + path);
  std::remove(path.c_str());
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.out.find("0x015c  23 menu record"), std::string::npos) << r.out;
  EXPECT_EQ(r.err, path + ":0x0174: string runs past the end of the file\n");
  EXPECT_EQ(check.status, 1);
  EXPECT_EQ(check.err, r.err);
  EXPECT_EQ(ext.status, 1);
  EXPECT_EQ(ext.err, r.err);
}

// Files for the command-line table.  A file the checker accepts, with one
// extension that refers to nothing: no list, chain or string.
std::string BareExtension(uint32_t helpFile = 0, uint32_t namePosition = 0) {
  kpro::testing::Builder b;
  uint32_t x = b.Extension();
  b.Put32(x + kExtHelpFile, helpFile);
  uint32_t table = b.NameTable({{"C", 0, x}});
  // Overwrites the position the builder gave the only name. With 0 it stays, and the name leads to
  // the extension record.
  if (namePosition != 0) b.Put32(table + names::kEntries + names::kPosition, namePosition);
  return b.Finish();
}

TEST(Kprodump, CommandLine) {
  // How `out` and `err` are compared: as the start of each output, as the
  // whole outputs, or as a part of standard output and the whole of standard
  // error.
  enum Match { kStart, kWhole, kPart };
  struct Case {
    const char* args;
    int status;
    const char* out;  // standard output
    const char* err;  // standard error
    const char* file = nullptr;  // written with `data` in the run's directory beforehand
    std::string data = "";
    Match match = kStart;
  };
  const std::string fixture = Fixture();
  const std::string cut = fixture.substr(0, 96);  // inside the text of the first string record
  std::string badMagic = fixture;
  badMagic[3] = 'X';
  kpro::testing::Layout at;
  kpro::testing::ValidProfile(&at);
  std::string unwalkable = fixture;
  unwalkable[at.key2 + extkey::kRecordSize] = kformat::kTagExpansion;  // then "Find Next" is read as tags
  const Case cases[] = {
      {"--version", 0, "kprodump 2.01.1\n", ""},
      {"--help", 0, "Usage: kprodump [--check | --extension NAME] FILE\n", ""},
      {"", 2, "", "kprodump: no FILE given\nUsage: kprodump"},
      {"--frobnicate x", 2, "", "kprodump: unknown option --frobnicate\nUsage:"},
      {"--extension", 2, "", "kprodump: --extension needs a NAME\n"},
      {"a b", 2, "", "kprodump: more than one FILE: b\n"},
      {"--check --extension C x", 2, "", "kprodump: --check and --extension exclude each other\n"},
      {"--keys --check x", 2, "", "kprodump: --check and --keys exclude each other\n"},
      {"/nonexistent/K.PRO", 2, "", "kprodump: cannot read /nonexistent/K.PRO: No such file or directory\n"},
      {"--check /", 2, "", "kprodump: cannot read /: Is a directory\n"},
      // GNU conventions: a value after '=', options after the file, "--".
      {"k.pro --extension=C", 0, "extension C (pattern flag 0), record 0x0350, shared with *.H\nswitches:\n", "",
       "k.pro", fixture},
      {"--check -- -k.pro", 0, "", "", "-k.pro", fixture, kWhole},
      {"--check -k.pro", 2, "", "kprodump: unknown option -k\nUsage:", "-k.pro", fixture},
      {"--frobnicate=1 x", 2, "", "kprodump: unknown option --frobnicate\nUsage:"},
      {"--check=yes x", 2, "", "kprodump: --check takes no value\nUsage:"},
      // Views of a valid file whose extension has no lists.
      {"--extension C bare.pro", 0,
       "expansions:\n  (none)\nfunction identification:\n  (none)\nopenfile identification:\n  (none)\n", "",
       "bare.pro", BareExtension(), kPart},
      {"--check bare.pro", 0, "", "", "bare.pro", BareExtension(), kWhole},
      // Damaged files: a cut one, one with a wrong header, wrong positions.
      {"cut.pro", 1,
       "compiled profile, version \"2.01.1\", 96 bytes\n0x000c  18 string keyword block\n"
       "    HELPFILE: -> 0x005d (not the text of a string record)\n",
       "cut.pro:0x005c: string runs past the end of the file\n", "cut.pro", cut, kWhole},
      {"--check cut.pro", 1, "", "cut.pro:0x005c: string runs past the end of the file\n", "cut.pro", cut, kWhole},
      {"--extension C cut.pro", 1, "", "cut.pro:0x005c: string runs past the end of the file\n", "cut.pro", cut,
       kWhole},
      {"magic.pro", 1, "compiled profile, version \"\", 1377 bytes\n",
       "magic.pro:0x0000: not a compiled profile: no \"KPRO\" header\n", "magic.pro", badMagic, kWhole},
      {"--check magic.pro", 1, "", "magic.pro:0x0000: not a compiled profile: no \"KPRO\" header\n", "magic.pro",
       badMagic, kWhole},
      {"--extension C magic.pro", 1, "", "magic.pro:0x0000: not a compiled profile: no \"KPRO\" header\n",
       "magic.pro", badMagic, kWhole},
      // A file that cannot be walked has no key map.
      {"--keys walk.pro", 1, "", "walk.pro:0x0151: unknown tag 70\n", "walk.pro", unwalkable, kWhole},
      {"--keys --extension C walk.pro", 1, "", "walk.pro:0x0151: unknown tag 70\n", "walk.pro", unwalkable, kWhole},
      {"--check help.pro", 1, "", "help.pro:0x004c: HELPFILE points outside the file (2147483647 from 0x000c)\n",
       "help.pro", BareExtension(0x7FFFFFFF), kWhole},
      {"--extension C help.pro", 0, "strings:\n  HELPFILE = (invalid: outside the file (2147483647))\nkeys:\n", "",
       "help.pro", BareExtension(0x7FFFFFFF), kPart},
      {"help.pro", 0, "    HELPFILE: outside the file (2147483647)\n", "", "help.pro", BareExtension(0x7FFFFFFF),
       kPart},
      {"--check name.pro", 1, "",
       "name.pro:0x000c: no extension name refers to this extension record\n"
       "name.pro:0x01a0: extension name C has a position outside the file\n",
       "name.pro", BareExtension(0, 0x10000), kWhole},
      {"--extension c name.pro", 0, "extension C (pattern flag 0): its position 65536 names no extension record\n",
       "", "name.pro", BareExtension(0, 0x10000), kWhole},
  };
  std::string dir = TempPath("run");
  ASSERT_EQ(mkdir(dir.c_str(), 0700), 0) << dir;
  for (const Case& c : cases) {
    std::string file = c.file != nullptr ? dir + "/" + c.file : "";
    if (c.file != nullptr) WriteFile(file, c.data);
    Result r = Kprodump(c.args, dir);
    if (c.file != nullptr) std::remove(file.c_str());
    EXPECT_EQ(r.status, c.status) << c.args;
    switch (c.match) {
      case kStart:
        EXPECT_EQ(r.out.substr(0, std::string(c.out).size()), c.out) << c.args;
        EXPECT_EQ(r.err.substr(0, std::string(c.err).size()), c.err) << c.args;
        break;
      case kWhole:
        EXPECT_EQ(r.out, c.out) << c.args;
        EXPECT_EQ(r.err, c.err) << c.args;
        break;
      case kPart:
        EXPECT_NE(r.out.find(c.out), std::string::npos) << c.args << "\n" << r.out;
        EXPECT_EQ(r.err, c.err) << c.args;
        break;
    }
    if (c.status != 0 && c.match == kStart) {
      EXPECT_EQ(r.out, "") << c.args;  // a wrong command line prints nothing else
    }
  }
  rmdir(dir.c_str());
}

// An extension key record whose command string is missing: whatever --keys
// does with the file, it never shows another record's text as the command.
TEST(Kprodump, KeysWithoutTheirCommandString) {
  kpro::testing::Layout at;
  std::string data = kpro::testing::ValidProfile(&at);
  data[at.key2 + extkey::kRecordSize] = kformat::kTagExpansionText;  // "Find Next" is no string record now
  std::string path = TempPath("nostring.pro");
  WriteFile(path, data);
  Result keys = Kprodump("--keys --extension C " + path);
  Result check = Kprodump("--check " + path);
  std::remove(path.c_str());
  EXPECT_EQ(keys.out.find("Find Next"), std::string::npos) << keys.out;
  EXPECT_EQ(check.status, 1);
  char line[128];
  std::snprintf(line, sizeof line, "%s:0x%04x: extension key is not followed by its string record\n", path.c_str(),
                at.key2);
  EXPECT_EQ(check.err, line);
}

TEST(Views, TextsAndFlagWords) {
  // The explicit length of 8 takes in the zero byte at the end, which a plain C string would drop.
  EXPECT_EQ(kprodump::Quote(std::string("a\"b\\c\x08\xff\0", 8)), "\"a\\\"b\\\\c\\x08\\xff\\x00\"");
  // An attribute holds the background in the high four bits and the foreground in the low four: 31
  // is 1 * 16 + 15, white on blue, and 14 is 0 * 16 + 14, yellow on black. 255 has a text of its
  // own.
  EXPECT_EQ(kpro::AttributeText(31), "WHITE ON BLUE");
  EXPECT_EQ(kpro::AttributeText(14), "YELLOW ON BLACK");
  EXPECT_EQ(kpro::AttributeText(255), "REVERSE");
  // 0x100A is 0x1000, 8 and 2 together, hence three names. A bit without a name is shown in hex
  // instead, as the next line expects.
  EXPECT_EQ(kpro::FlagsText(0x100A, kformat::kStyleWordFlags), "INDENTNEXT1|INDENTNEXT|PUSH");
  EXPECT_EQ(kpro::FlagsText(0x10000, kformat::kStyleWordFlags), "0x10000");
  EXPECT_EQ(kpro::FlagsText(0, kformat::kStyleWordFlags), "0");
  // This value and the next share 0x03 and differ in 0x10 against 0x20, which is where the second
  // option changes.
  EXPECT_EQ(kpro::SaveOptionsText(0x13), "/CRLF /NOEA");
  EXPECT_EQ(kpro::SaveOptionsText(0x23), "/CRLF /CRCRLF");
  EXPECT_EQ(kpro::SaveOptionsText(0), "none");
}

}  // namespace

namespace {

// Damaged files of every kind go through the checker and both views without
// reading outside the file or running on (the sanitizer build catches the
// first, the step limits the second); a cut file is always reported.
TEST(Views, SurviveDamagedFiles) {
  const std::string good = Fixture();
  // A fixed seed gives the same damage on each run, so a failing round can be repeated.
  uint32_t seed = 12345;
  auto next = [&seed]() {
    seed = seed * 1103515245u + 12345u;
    // The low bits of such a generator repeat after a short period, so the lowest eight are
    // dropped.
    return seed >> 8;
  };
  for (int round = 0; round < 3000; ++round) {
    std::string bad = good;
    bool cut = round % 5 == 0;
    if (cut) {
      // The remainder is less than the full size, so at least one byte is missing; an empty file
      // is possible too.
      bad.resize(next() % good.size());
    } else {
      int flips = 1 + next() % 4;
      for (int i = 0; i < flips; ++i) {
        // The header is left alone, so the damage falls on the records behind it and the walk is
        // not ended by a bad header.
        uint32_t at = kHeaderSize + next() % (good.size() - kHeaderSize);
        // About a third of the bytes become 0xFF, which favours negative and very large values. A
        // byte may also get the value it had, so problems are demanded of cut files only.
        bad[at] = static_cast<char>(next() % 3 == 0 ? 0xFF : next() & 0xFF);
      }
    }
    std::vector<kpro::Problem> problems = kpro::CheckFile(bad);
    if (cut) {
      EXPECT_FALSE(problems.empty()) << "cut at " << bad.size();
    }
    kpro::Profile p;
    std::vector<kpro::Problem> walk;
    // The result is ignored on purpose: the views have to cope with a profile that did not load
    // fully.
    p.Load(bad, &walk);
    std::string out = kprodump::DumpRecords(p);
    kprodump::DumpExtension(p, "C", &out);
    EXPECT_FALSE(out.empty());
  }
}

}  // namespace

namespace {

// The view of a record whose positions are removed or wrong says so in the
// line of that setting and goes on with the others.
TEST(Views, ExtensionWithRemovedAndWrongPositions) {
  kpro::testing::Layout at;
  kpro::testing::Builder b;
  // The builder starts from the finished fixture, so the calls below patch fields at the offsets
  // recorded in the layout.
  b.bytes() = kpro::testing::ValidProfile(&at);
  b.Put32(at.ext + kExtFirstMenu, static_cast<uint32_t>(kRemovedList));
  // This position lies inside the file but leads to a string's text, so it fails on the kind of
  // its target; the key position below fails on the file's bounds.
  b.PutRelative(at.ext + kExtStyleWords, at.ext, at.helpText);
  b.Put32(at.ext + kExtFirstKey, 0x7FFFFFFF);
  kpro::Profile p;
  std::vector<kpro::Problem> problems;
  ASSERT_TRUE(p.Load(b.bytes(), &problems));
  std::string out;
  ASSERT_TRUE(kprodump::DumpExtension(p, "c", &out));
  // Returns the indented lines under a heading. The search starts at the newline before the
  // heading, so the 2 covers that newline and the one after it; the section ends at the first line
  // that does not begin with a blank.
  auto section = [&out](const std::string& head) {
    size_t from = out.find("\n" + head + "\n");
    if (from == std::string::npos) return std::string("(missing)");
    size_t to = from + head.size() + 2;
    while (to < out.size() && out[to] == ' ') to = out.find('\n', to) + 1;
    return out.substr(from + head.size() + 2, to - from - head.size() - 2);
  };
  EXPECT_EQ(section("menus:"), "  (removed)\n");
  char style[128];
  std::snprintf(style, sizeof style, "  (invalid: -> 0x%04x (not a style word record))\n", at.helpText);
  EXPECT_EQ(section("style words:"), style);
  EXPECT_EQ(section("keys:"), "  (invalid: outside the file (2147483647))\n");
  // This field was not touched, which shows that the bad settings around it do not stop the view.
  EXPECT_EQ(section("input keywords:"), "  \"IF\"\n  \"ELSE\" macro \"macro if\"\n");
}

}  // namespace
