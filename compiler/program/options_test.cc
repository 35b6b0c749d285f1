// The kprofile command line, run as a program: each option and their
// combinations with the exit status, both output streams and the files left
// behind; and the FILE:LINE: form of --locations, read back by the editors
// that jump to it.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "compile_fixture.h"
#include "expected_runs.h"
#include "hexdiff.h"
#include "program_files.h"
#include "program_runs.h"
#include "expected_layout.h"

namespace {

using namespace klayout;

namespace fs = std::filesystem;
using testing_kprofile::Bytes;
using testing_kprofile::ProgramRun;
using testing_kprofile::RunKprofile;
using testing_kprofile::HelpFileProfile;
using testing_kprofile::kBanner;
using testing_kprofile::Missing;
using testing_kprofile::Read;
using testing_kprofile::Reading;
using testing_kprofile::WriteFile;
using testing_kprofile::Describe;
using testing_kprofile::ReadAll;
using testing_kprofile::ReadTree;
using testing_kprofile::ScratchDir;
using testing_kprofile::Tree;

// Compiles without a message. The h.hlp in it is what HelpFileProfile("h.hlp") expects to find in
// the output.
const std::string kGood = "STRING HELPFILE = h.hlp\n";
const std::string kBad = "* one line that is a comment\nFOO = 1\n";
// The value differs from kGood, so the bytes of K.PRO tell which of the two files was compiled.
const std::string kOdd = "STRING HELPFILE = odd\n";
const std::string kWarned = "STRING HELPFILE = h.hlp\nINSERT = OM\n";
// Stands for a K.PRO that must survive a run that writes nothing. The last row of the table also
// feeds it to the program as a profile, where its first word brings the message about THE.
const std::string kOldProfile = "the K.PRO of an earlier run\n";
// Ends the error output of every usage error (status 2). The refusals to overwrite an input
// (status 255) come without it.
const std::string kHint = "Try 'kprofile --help' for more information.\n";

// One run of the program: the directory it starts from, its arguments, and everything it may leave
// behind. The rows fill the fields by position, so a new field must be added to each row in the
// same place.
struct CliCase {
  const char* name;
  std::vector<std::string> args;
  bool kproBefore;  // K.PRO holds kOldProfile before the run
  std::vector<std::pair<std::string, std::string>> links;  // name -> target, made before the run
  int status;
  std::string out;
  std::string err;
  Tree changes;  // entries added or changed by the run; every other entry stays as it was
};

// Each row runs in a directory of its own, so no row depends on the files or the order of another.
TEST(CommandLine, Table) {
  // Without the program every row would fail; this stops the test with a single clear failure
  // instead.
  ASSERT_TRUE(fs::exists(KPROFILE_BINARY));
  // The banner comes once, before the first file. Messages stand between the Reading text of a
  // file and its "successfully processed" line.
  const std::string goodAndBad = kBanner + Read("good.def") + Reading("bad.def") + "Unrecognised keyword FOO\n" +
                                 "  bad.def has been successfully processed\n\n";
  const std::string goodAndBadAt = kBanner + Read("good.def") + Reading("bad.def") +
                                   "bad.def:2:1: Unrecognised keyword FOO\n" +
                                   "  bad.def has been successfully processed\n\n";
  const std::string compiled = HelpFileProfile("h.hlp");
  // The expected bytes are put together here field by field, not taken from a run of the program.
  // The lambda is called on the spot, so the result can be const.
  const std::string warnedCompiled = [] {
    Bytes b;
    // The tag byte, three zeros, a 32-bit number and 72 zeros make one block of 1 + 3 + 4 + 72 =
    // 80 bytes; the string record with h.hlp follows it.
    b.Header().Fill().U8(kTagStringKeywords).Zero(3).U32(81).Zero(72).U8(kTagString).Text("h.hlp").U8(14).Fill().U32(0).Fill().End();
    return b.str();
  }();
  // The prefix has a line but no column, and it is there only because each row using this text
  // passes -l. The two literals join into one output line.
  const std::string warning =
      "warn.def:2: warning: INSERT = OM is neither ON nor OFF: any value but ON clears the switch, so the editor "
      "takes it as OFF\n";
  // Status 0 is success, even with reported lines when --check is absent; 1 is a check that found
  // something; 2 is a usage error, with nothing on standard output; 255 is an input or output that
  // failed or was refused. In the row with a bare -odd.def, getopt takes -o with the value dd.def,
  // no input name is left, and the default kprofile.def is missing, so the message names dd.def.
  // The --strict row passes no -W and still expects the warning.
  const CliCase cases[] = {
      {"plain file arguments as before", {"good.def", "bad.def"}, true, {}, 0,
       goodAndBad + "K.PRO has been successfully created\n", "", {{"K.PRO", compiled}}},
      {"--version", {"--version"}, true, {}, 0, "kprofile 2.01.1\n", "", {}},
      {"-V, with a file that is not read", {"-V", "good.def"}, true, {}, 0, "kprofile 2.01.1\n", "", {}},
      {"--check of a good file", {"--check", "good.def"}, true, {}, 0,
       kBanner + Read("good.def") + "No problems found; no file was written\n", "", {}},
      {"-c with no K.PRO creates none", {"-c", "good.def"}, false, {}, 0,
       kBanner + Read("good.def") + "No problems found; no file was written\n", "", {}},
      {"-c with a reported line", {"-c", "good.def", "bad.def"}, true, {}, 1,
       goodAndBad + "1 line reported; no file was written\n", "", {}},
      {"-c with a missing input first", {"-c", "missing.def", "good.def"}, true, {}, 255,
       kBanner + Missing("missing.def") + Read("good.def"), "", {}},
      {"-c -l", {"-c", "-l", "good.def", "bad.def"}, true, {}, 1,
       goodAndBadAt + "1 line reported; no file was written\n", "", {}},
      {"-cl as one cluster, options after the files", {"good.def", "bad.def", "-cl"}, true, {}, 1,
       goodAndBadAt + "1 line reported; no file was written\n", "", {}},
      {"-l writes K.PRO as usual", {"--locations", "good.def", "bad.def"}, true, {}, 0,
       goodAndBadAt + "K.PRO has been successfully created\n", "", {{"K.PRO", compiled}}},
      {"-o with several inputs", {"-o", "out/p.pro", "good.def", "bad.def"}, true, {}, 0,
       goodAndBad + "out/p.pro has been successfully created\n", "", {{"out/p.pro", compiled}}},
      {"--output=FILE, no K.PRO made", {"--output=new.pro", "good.def"}, false, {}, 0,
       kBanner + Read("good.def") + "new.pro has been successfully created\n", "", {{"new.pro", compiled}}},
      {"--output FILE follows a link", {"--output", "alias.pro", "good.def"}, true, {{"alias.pro", "out/real.pro"}}, 0,
       kBanner + Read("good.def") + "alias.pro has been successfully created\n", "",
       {{"alias.pro", "-> out/real.pro"}, {"out/real.pro", compiled}}},
      {"-o into a missing directory", {"-o", "nodir/p.pro", "good.def"}, true, {}, 255,
       kBanner + Read("good.def") + "Unable to open output file nodir/p.pro.\nError return code is 2.\n", "", {}},
      {"-- before a dashed name", {"--", "-odd.def"}, true, {}, 0,
       kBanner + Read("-odd.def") + "K.PRO has been successfully created\n", "", {{"K.PRO", HelpFileProfile("odd")}}},
      {"a dashed name without -- is -o with a value", {"-odd.def"}, true, {}, 255,
       kBanner + Missing("kprofile.def") + "dd.def was not written: an input file could not be read.\n", "", {}},
      {"unknown short option", {"-x", "good.def"}, true, {}, 2, "", "kprofile: unknown option -x\n" + kHint, {}},
      {"unknown option in a cluster", {"-cx", "good.def"}, true, {}, 2, "", "kprofile: unknown option -x\n" + kHint,
       {}},
      {"unknown long option", {"good.def", "--frob=1"}, true, {}, 2, "", "kprofile: unknown option --frob\n" + kHint,
       {}},
      {"unknown option wins over --help", {"--help", "-x"}, true, {}, 2, "", "kprofile: unknown option -x\n" + kHint,
       {}},
      {"value given to --check", {"--check=yes", "good.def"}, true, {}, 2, "",
       "kprofile: option --check takes no value\n" + kHint, {}},
      {"-o without a name", {"good.def", "-o"}, true, {}, 2, "", "kprofile: option -o needs a file name\n" + kHint, {}},
      {"--output without a name", {"good.def", "--output"}, true, {}, 2, "",
       "kprofile: option --output needs a file name\n" + kHint, {}},
      {"an empty output name", {"-o", "", "good.def"}, true, {}, 2, "",
       "kprofile: the output file name is empty\n" + kHint, {}},
      {"K.PRO given as the input", {"good.def", "K.PRO"}, true, {}, 255, "",
       "kprofile: the output file K.PRO is the input file K.PRO; nothing was read or written\n", {}},
      {"K.PRO a link to the input", {"good.def"}, false, {{"K.PRO", "good.def"}}, 255, "",
       "kprofile: the output file K.PRO is the input file good.def; nothing was read or written\n", {}},
      {"-o naming the default input", {"-o", "kprofile.def"}, false, {{"kprofile.def", "good.def"}}, 255, "",
       "kprofile: the output file kprofile.def is the input file kprofile.def; nothing was read or written\n", {}},
      {"-W: warnings besides the messages, K.PRO as without it", {"-W", "-l", "warn.def"}, true, {}, 0,
       kBanner + Reading("warn.def") + warning + "  warn.def has been successfully processed\n\n" +
           "K.PRO has been successfully created\n",
       "", {{"K.PRO", warnedCompiled}}},
      {"-c -W: a warning is no reported line", {"-c", "--warnings", "-l", "warn.def"}, true, {}, 0,
       kBanner + Reading("warn.def") + warning + "  warn.def has been successfully processed\n\n" +
           "0 lines reported, 1 warning; no file was written\n",
       "", {}},
      {"-c --strict: a warning fails the check", {"-c", "--strict", "-l", "warn.def"}, true, {}, 1,
       kBanner + Reading("warn.def") + warning + "  warn.def has been successfully processed\n\n" +
           "0 lines reported, 1 warning; no file was written\n",
       "", {}},
      {"--strict without --check", {"--strict", "warn.def"}, true, {}, 2, "",
       "kprofile: --strict works only with --check\n" + kHint, {}},
      {"value given to --strict", {"-c", "--strict=1", "warn.def"}, true, {}, 2, "",
       "kprofile: option --strict takes no value\n" + kHint, {}},
      {"--list-keywords in an unknown format", {"--list-keywords=pdf"}, true, {}, 2, "",
       "kprofile: unknown reference format pdf (text, man or markdown)\n" + kHint, {}},
      {"--check reads K.PRO as a profile and writes nothing", {"-c", "K.PRO"}, true, {}, 1,
       kBanner + Reading("K.PRO") + "Unrecognised keyword THE\n  K.PRO has been successfully processed\n\n" +
           "1 line reported; no file was written\n",
       "", {}},
  };
  for (const CliCase& t : cases) {
    SCOPED_TRACE(t.name);
    ScratchDir dir;
    // With an empty path the names below would be relative, and the files would land in the
    // current directory of the test.
    ASSERT_FALSE(dir.path().empty());
    WriteFile(dir.path() / "good.def", kGood);
    WriteFile(dir.path() / "bad.def", kBad);
    // Present in every row, so the row without "--" shows that the name is taken as an option
    // although such a file exists.
    WriteFile(dir.path() / "-odd.def", kOdd);
    WriteFile(dir.path() / "warn.def", kWarned);
    // Needed by the rows that write below out. No row gets a nodir, which is why writing
    // nodir/p.pro ends with error 2, no such file or directory.
    fs::create_directory(dir.path() / "out");
    if (t.kproBefore) WriteFile(dir.path() / "K.PRO", kOldProfile);
    // Targets are relative to the link's own directory and need not exist: alias.pro points to
    // out/real.pro, which only the run creates. A row that links K.PRO must leave kproBefore
    // false, as create_symlink throws when the name is taken.
    for (const auto& [name, target] : t.links) fs::create_symlink(target, dir.path() / name);
    // Taken after all files and links are in place and before the run. Rows with no changes thus
    // check that the old K.PRO is intact and that no stray file appears.
    Tree expected = ReadTree(dir.path());
    // Adds an entry or overwrites one. The alias.pro row lists the link too, with its unchanged
    // text, to state that the link itself is not replaced by a file.
    for (const auto& [name, content] : t.changes) expected[name] = content;

    ProgramRun run = RunKprofile(dir.path(), t.args);
    EXPECT_EQ(run.status, t.status);
    EXPECT_EQ(run.out, t.out);
    EXPECT_EQ(run.err, t.err);
    Tree after = ReadTree(dir.path());
    EXPECT_EQ(after, expected) << "files after the run:\n" << Describe(after) << "expected:\n" << Describe(expected);
    // The tree comparison above already decides the result; this second pass compares each changed
    // file by itself, so a difference in a binary profile is reported under that file's name.
    for (const auto& [name, content] : t.changes) {
      // A link is recorded in the tree as "-> " and its target, so there are no profile bytes to
      // compare.
      if (content.rfind("-> ", 0) == 0) continue;
      EXPECT_TRUE(testsupport::BytesEqual(content, after[name])) << name;
    }
  }
}

TEST(CommandLine, HelpShowsEveryOptionAndWritesNothing) {
  for (const char* option : {"--help", "-h"}) {
    SCOPED_TRACE(option);
    ScratchDir dir;
    WriteFile(dir.path() / "K.PRO", kOldProfile);
    // This is a good input under the default name. If help went on to compile, K.PRO would be
    // replaced and the comparison at the end would fail.
    WriteFile(dir.path() / "kprofile.def", kGood);
    ProgramRun run = RunKprofile(dir.path(), {option, "kprofile.def"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    // Searching backwards from position 0 can match only at the start, so this tests that the
    // output begins with the usage line.
    EXPECT_EQ(run.out.rfind("Usage: kprofile [OPTION]... [FILE]...\n", 0), 0u) << run.out;
    // Only these pieces are looked for, so the wording around them is free to change. A new option
    // is not checked until it is added to this list.
    for (const char* text : {"-c, --check", "-o, --output=FILE", "-l, --locations", "-W, --warnings", "--strict",
                             "--list-keywords[=FORMAT]", "-h, --help", "-V, --version",
                             "kprofile --check -l *.def", "kprofile -o build/K.PRO my.def",
                             "kprofile -- -odd-name.def"}) {
      EXPECT_NE(run.out.find(text), std::string::npos) << text;
    }
    Tree expected = {{"K.PRO", kOldProfile}, {"kprofile.def", kGood}};
    EXPECT_EQ(ReadTree(dir.path()), expected);
  }
}

// Two files with messages on known lines: the first and the last line of a
// file, both pieces of an over-long line and the line after it, a line of
// exactly 200 characters (its newline is the one extra character read), a
// message of two lines, blank and comment lines, CR LF line ends.
struct LocationsFixture {
  std::string first;
  std::string second;
  std::string longLine;  // 230 characters
  std::string line200;
  LocationsFixture() {
    // The 201 letters and the 14 characters of the keyword line make 215. The first 200 are shown
    // in the error, character 201 is dropped, and the rest is compiled as a further piece of the
    // same line, so NEXT_PIECE is reported at column 202.
    longLine = std::string(201, 'a') + "NEXT_PIECE = 1";  // character 201 is lost
    // Just long enough to be reported as too long, yet only its newline is lost, so the next line
    // must still be numbered 4.
    line200 = std::string(200, 'b');
    // The numbers at the right are repeated in Expected and Jumps, so inserting or moving a line
    // here means changing both. The missing newline at the end checks that a last line without one
    // is still compiled and numbered.
    first = "FIRST_LINE = 1\n"          // 1
            "STRING HELPFILE = h.hlp\n"  // 2
            + longLine + "\n" +          // 3: too long, then NEXT_PIECE
            "AFTER_LONG = 1\n"           // 4
            "\n"                         // 5
            "EXTENSION =\n"              // 6: two-line message
            "  /* a comment */\n"        // 7
            "LAST_LINE = 1";             // 8, no newline
    second = "C_COLUMN = 1\r\n"         // 1
             "* a star comment\r\n"      // 2
             + line200 + "\n" +          // 3: 200 characters, the newline is the extra one read
             "AFTER_200 = 1\r\n"         // 4
             + std::string(201, 'c') + "\n" +  // 5: 201 characters, the newline is a piece of its own
             "STRING NOSUCH = x\n";      // 6
  }
  // The output with locations (a message about one word gives its column,
  // counted on in the rest of an over-long line); without them, every
  // "FILE:LINE: " and "FILE:LINE:COL: " goes.
  std::string Expected(bool check) const {
    std::string s = kBanner + Reading("first.def") +
                    "first.def:1:1: Unrecognised keyword FIRST_LINE\n"
                    "first.def:3: ERROR:  Input line is too long!\n"
                    "  " + longLine.substr(0, 200) + "\n"
                    "first.def:3:202: Unrecognised keyword NEXT_PIECE\n"
                    "first.def:4:1: Unrecognised keyword AFTER_LONG\n"
                    "first.def:6: Syntax error in extension line:\n"
                    "  EXTENSION =\n"
                    "first.def:8:1: Unrecognised keyword LAST_LINE\n"
                    "  first.def has been successfully processed\n\n" +
                    Reading("second.def") +
                    "second.def:1: \aC_Column option no longer supported - use function_id\n"
                    "second.def:3: ERROR:  Input line is too long!\n"
                    "  " + line200 + "\n"
                    "second.def:4:1: Unrecognised keyword AFTER_200\n"
                    "second.def:5: ERROR:  Input line is too long!\n"
                    "  " + std::string(200, 'c') + "\n"
                    "second.def:6:8: String keyword NOSUCH not recognised\n"
                    "  second.def has been successfully processed\n\n";
    return s + (check ? "10 lines reported; no file was written\n" : "K.PRO has been successfully created\n");
  }
  // The places an editor should jump to, in order: FILE:LINE:COL, the
  // column 0 where the message is about the whole line.
  static std::string Jumps() {
    return "first.def:1:1\nfirst.def:3:0\nfirst.def:3:202\nfirst.def:4:1\nfirst.def:6:0\nfirst.def:8:1\n"
           "second.def:1:0\nsecond.def:3:0\nsecond.def:4:1\nsecond.def:5:0\nsecond.def:6:8\n";
  }
};

// Turns the output of a run with -l into what the same run should print without it.
std::string WithoutLocations(const std::string& text) {
  std::istringstream in(text);
  std::string line, result;
  while (std::getline(in, line)) {
    for (const char* file : {"first.def:", "second.def:"}) {
      // No prefix has a colon followed by a space before its end, so cutting through the first ":
      // " removes both forms: "first.def:3: ERROR:  Input" and "first.def:3:202: Unrecognised"
      // lose just the location. A line with the file name further in, such as "  first.def has
      // been", is kept whole.
      if (line.rfind(file, 0) == 0) line.erase(0, line.find(": ") + 2);
    }
    result += line + "\n";
  }
  return result;
}

// Each mode is run twice on the same files, first without -l and then with it, to show that the
// option changes the messages and neither the status nor the profile.
TEST(Locations, TwoFilesWholeOutput) {
  LocationsFixture f;
  for (bool check : {false, true}) {
    SCOPED_TRACE(check ? "with --check" : "writing K.PRO");
    ScratchDir dir;
    WriteFile(dir.path() / "first.def", f.first);
    WriteFile(dir.path() / "second.def", f.second);
    std::vector<std::string> args = {"first.def", "second.def"};
    if (check) args.insert(args.begin(), "-c");
    ProgramRun plain = RunKprofile(dir.path(), args);
    // Must be read before the second run, which writes the same K.PRO again. Under --check neither
    // run writes one, so both reads meet the same absent file.
    std::string plainFile = ReadAll(dir.path() / "K.PRO");
    args.insert(args.begin(), "-l");
    ProgramRun located = RunKprofile(dir.path(), args);
    EXPECT_EQ(located.out, f.Expected(check));
    EXPECT_EQ(located.err, "");
    EXPECT_EQ(located.status, check ? 1 : 0);
    // The plain run serves as the reference here, so a message that -l added, dropped or reworded
    // would fail even if Expected had been adapted to it.
    EXPECT_EQ(WithoutLocations(located.out), plain.out) << "only the prefixes differ";
    EXPECT_EQ(plain.status, located.status);
    EXPECT_TRUE(testsupport::BytesEqual(plainFile, ReadAll(dir.path() / "K.PRO")));
  }
}

// Asks the shell, whose "command -v" succeeds only if it can find the program. The name goes into
// the command unquoted, so pass plain words.
bool Have(const char* program) {
  std::string command = std::string("command -v ") + program + " >/dev/null 2>&1";
  return std::system(command.c_str()) == 0;
}

// Runs the editor over the -l output of the fixture and returns the
// "FILE:LINE" of each entry it can jump to.
std::string EditorJumps(const std::string& editorCommand, const char* resultFile) {
  LocationsFixture f;
  ScratchDir dir;
  WriteFile(dir.path() / "first.def", f.first);
  WriteFile(dir.path() / "second.def", f.second);
  // With --check no profile is written. The status is not looked at, since the messages in this
  // fixture make it 1.
  ProgramRun run = RunKprofile(dir.path(), {"--check", "-l", "first.def", "second.def"});
  WriteFile(dir.path() / "messages.txt", run.out);
  // The editor starts in the fixture's directory, so the relative file names in the messages lead
  // to real files. With its input empty and its output discarded, it can answer only through
  // resultFile. The single quotes need a path that has none in it.
  std::string command = "cd '" + dir.path().string() + "' && " + editorCommand + " </dev/null >/dev/null 2>&1";
  // The failure is returned as text, so the caller's comparison fails and shows the command that
  // did not work.
  if (std::system(command.c_str()) != 0) return "the editor failed: " + command;
  return ReadAll(dir.path() / resultFile);
}

// Vim loads the messages into its quickfix list and writes each entry as FILE:LINE:COL. Filtering
// on valid drops the lines that errorformat did not recognise as a location, such as the banner;
// an entry without a column has col 0.
TEST(Locations, VimQuickfixJumpsToEachLineAndColumn) {
  if (!Have("vim")) GTEST_SKIP() << "vim is not installed";
  // No vimrc: the default errorformat.
  std::string jumps = EditorJumps(
      "vim -es -u NONE -i NONE -N -c 'cgetfile messages.txt' "
      "-c 'call writefile(map(filter(getqflist(), \"v:val.valid\"), "
      "\"bufname(v:val.bufnr) . \\\":\\\" . v:val.lnum . \\\":\\\" . v:val.col\"), \"jumps.txt\")' -c 'qa!'",
      "jumps.txt");
  EXPECT_EQ(jumps, LocationsFixture::Jumps());
}

// The script visits the buffer line by line and notes a location where compilation mode has marked
// the start of the line as a message. A location without a column gives nil, written as 0 so that
// the result matches the form Vim gives.
TEST(Locations, EmacsCompilationModeJumpsToEachLineAndColumn) {
  if (!Have("emacs")) GTEST_SKIP() << "emacs is not installed";
  // emacs -Q: the default compilation-error-regexp-alist.  Each output
  // line that compilation mode parsed as a message gives its location.
  const char* script =
      "(require 'compile)"
      "(with-temp-buffer"
      "  (insert-file-contents \"messages.txt\")"
      "  (compilation-mode)"
      "  (compilation--ensure-parse (point-max))"
      "  (goto-char (point-min))"
      "  (let ((jumps \"\"))"
      "    (while (not (eobp))"
      "      (let ((message (get-text-property (point) 'compilation-message)))"
      "        (when message"
      "          (let ((loc (compilation--message->loc message)))"
      "            (setq jumps (concat jumps (format \"%s:%d:%d\\n\""
      "                                              (caar (compilation--loc->file-struct loc))"
      "                                              (compilation--loc->line loc)"
      "                                              (or (compilation--loc->col loc) 0)))))))"
      "      (forward-line 1))"
      "    (write-region jumps nil \"jumps.txt\")))";
  // The script has a folder of its own, because EditorJumps makes the fixture's folder only after
  // the command is composed. It must stay in scope until the editor has run.
  ScratchDir scripts;
  WriteFile(scripts.path() / "jumps.el", script);
  std::string jumps = EditorJumps("emacs --batch -Q -l '" + (scripts.path() / "jumps.el").string() + "'", "jumps.txt");
  EXPECT_EQ(jumps, LocationsFixture::Jumps());
}

}  // namespace
