// Whole-run tests: line reading, the output file and the run's messages.
#include "driver.h"

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include <gtest/gtest.h>

#include "compile_fixture.h"
#include "scratch_dir.h"
#include "expected_runs.h"
#include "compiler.h"
#include "hexdiff.h"
#include "expected_layout.h"

namespace {

using namespace klayout;

using testing_kprofile::Bytes;
using testing_kprofile::HelpFileProfile;
using testing_kprofile::Compile;
using testing_kprofile::LineMessages;
using testsupport::BytesEqual;

// A fresh directory of the test's own ("" when none can be made).
std::string NewTestDirectory() { return ktest::ProcessScratch().NewFolder("test"); }

// RunCompiler with its messages kept; with memoryLimit, the image may not
// grow past it.
struct CapturedRun {
  // The value RunCompiler returned. A failed run gives -1 here; a process exit status keeps the
  // low eight bits, so the program tests see 255.
  int status = 0;
  std::string messages;
};
// Makes a new compiler for the call and points its message stream at a memory buffer, so a test
// can compare the messages as one string. A memoryLimit of 0 leaves the image's own limit alone.
CapturedRun RunCaptured(const RunOptions& options, size_t memoryLimit = 0) {
  char* buffer = nullptr;
  size_t size = 0;
  std::FILE* out = open_memstream(&buffer, &size);
  CapturedRun run;
  {
    // The inner scope ends the compiler's life before out is closed, so it never holds a closed
    // stream.
    Compiler c;
    c.out = out;
    if (memoryLimit != 0) c.image.set_memory_limit(memoryLimit);
    run.status = RunCompiler(c, options);
  }
  // buffer and size are final once the stream is closed, so the close has to come before the copy.
  // The buffer is the caller's to free.
  std::fclose(out);
  run.messages.assign(buffer, size);
  std::free(buffer);
  return run;
}

TEST(Output, EmptyProfileIsThirteenBytes) {
  auto r = Compile("");
  EXPECT_EQ(r.status, 0);
  Bytes b;
  // Header and Fill make 12 bytes and End adds one.
  b.Header().Fill().End();
  EXPECT_TRUE(BytesEqual(b.str(), r.output));
  EXPECT_EQ(r.output.size(), 13u);
  EXPECT_EQ(r.messages,
            "K Editor profile conversion utility, Version 2.01.1\n"
            "\n"
            "  Reading input profile in0.def\n"
            "  in0.def has been successfully processed\n"
            "\n"
            "K.PRO has been successfully created\n");
}

// The count is 12 bytes of header and fill, the 80-byte keyword block, a tag byte, h.hlp with its
// NUL, a byte of fill and the end byte: 12 + 80 + 1 + 6 + 1 + 1 = 101.
TEST(Output, StringHelpFileIs101Bytes) {
  auto r = Compile("STRING HELPFILE = h.hlp\n");
  EXPECT_TRUE(BytesEqual(HelpFileProfile("h.hlp"), r.output));
  EXPECT_EQ(r.output.size(), 101u);
}

// A star starts a comment line even after blanks, and a line with nothing before its = is passed
// over without a message, so the image is that of an empty profile.
TEST(Output, NothingButBlankAndCommentLines) {
  auto r = Compile("\n   \n/* only a comment\n\n* star comment\n   * indented star\n= no keyword\n");
  Bytes b;
  b.Header().Fill().End();
  EXPECT_TRUE(BytesEqual(b.str(), r.output));
  EXPECT_EQ(LineMessages(r.messages), "");
}

struct ReadCase {
  const char* name;
  std::string profile;
  std::string value;     // the help file text that reaches the image ("" none)
  std::string messages;  // what the lines print
};

TEST(LineReading, Table) {
  // The part up to the value is 18 characters, so 174 more make exactly the 192 that still fit;
  // s193 is one past that.
  const std::string s192 = "STRING HELPFILE = " + std::string(174, 'v');
  const std::string s193 = s192 + "w";
  const std::string first200 = std::string(200, 'a');
  // The 250-character row is 200 + 1 + 22 + 27. The first 200 are reported as one line, the X is
  // dropped, and the rest is read as a line of its own, so it still sets the help file. In the tab
  // row the tab between a and b becomes four blanks. A comment mark outside double quotes takes
  // the blanks before it along, while blanks at the end of a line without a comment belong to the
  // value.
  const ReadCase cases[] = {
      {"192 characters fit", s192 + "\n", std::string(174, 'v'), ""},
      {"193 characters are too long", s193 + "\n", "",
       "ERROR:  Input line is too long!\n  " + s193 + "\n"},
      {"a 250-character line loses character 201",
       first200 + "X" + "STRING HELPFILE = tail" + std::string(27, 'z') + "\n", "tail" + std::string(27, 'z'),
       "ERROR:  Input line is too long!\n  " + first200 + "\n"},
      {"tab expansion", "STRING\tHELPFILE = a\tb\n", "a    b", ""},
      {"carriage return before the newline", "STRING HELPFILE = h\r\n", "h", ""},
      {"only one carriage return goes", "STRING HELPFILE = h\r\r\n", "h\r", ""},
      {"last line without a newline", "STRING HELPFILE = end", "end", ""},
      {"comment inside double quotes", "STRING HELPFILE = \"a/*b\"\n", "a/*b", ""},
      {"comment after a quoted text", "STRING HELPFILE = \"a\" /* note \"x\"\n", "a", ""},
      {"single quotes do not protect", "STRING HELPFILE = 'a/*b'\n", "a", ""},
      {"trailing blanks are kept", "STRING HELPFILE = h   \n", "h   ", ""},
      {"blanks before a comment go", "STRING HELPFILE = h   /* c\n", "h", ""},
  };
  for (const ReadCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto r = Compile(c.profile);
    EXPECT_EQ(LineMessages(r.messages), c.messages);
    // Here the row's line was rejected, so the image must be the same as for an empty profile.
    if (c.value.empty()) {
      Bytes b;
      b.Header().Fill().End();
      EXPECT_TRUE(BytesEqual(b.str(), r.output));
    } else {
      EXPECT_TRUE(BytesEqual(HelpFileProfile(c.value), r.output));
    }
  }
}

// The second file's line fills another slot of the keyword block the first file started; it does
// not start a second block.
TEST(InputFiles, SecondFileContinuesTheImage) {
  auto r = Compile({"STRING HELPFILE = a\n", "STRING SHELL_PROMPT = b\n"});
  EXPECT_EQ(r.status, 0);
  Bytes b;
  // A slot holds the distance from the block's start to a text, just past the text's tag byte. The
  // block covers bytes 12 to 91, so the first tag is at 92 and "a" at 93: 93 - 12 = 81. "a" with
  // its NUL takes 2 bytes and the next tag one, which gives 84 for "b".
  b.Header().Fill().U8(kTagStringKeywords).Zero(3).U32(81).U32(84).Zero(68).U8(kTagString).Text("a").U8(kTagString).Text("b").Fill().End();
  EXPECT_TRUE(BytesEqual(b.str(), r.output));
}

// A missing input, first or last: the other is read as usual, and then
// nothing is written.
TEST(InputFiles, MissingFileEitherWayWritesNothing) {
  std::string dir = NewTestDirectory();
  // With an empty dir the names below would be paths at the file system root, so the test must
  // stop here.
  ASSERT_FALSE(dir.empty());
  std::ofstream(dir + "/good.def") << "STRING HELPFILE = h.hlp\n";

  for (int order = 0; order < 2; ++order) {
    RunOptions options;
    options.output = dir + "/K.PRO";
    if (order == 0) {
      options.inputs = {dir + "/missing.def", dir + "/good.def"};
    } else {
      options.inputs = {dir + "/good.def", dir + "/missing.def"};
    }
    auto [status, messages] = RunCaptured(options);
    EXPECT_FALSE(std::filesystem::exists(dir + "/K.PRO"));
    const std::string missing = "\n  Reading input profile " + dir + "/missing.def\nUnable to find input file " +
                                dir + "/missing.def.\n";
    const std::string good = "\n  Reading input profile " + dir + "/good.def\n  " + dir +
                             "/good.def has been successfully processed\n\n";
    const std::string banner = "K Editor profile conversion utility, Version 2.01.1\n";
    const std::string notWritten = dir + "/K.PRO was not written: an input file could not be read.\n";
    EXPECT_EQ(status, -1);
    // The whole text is compared, so the messages must follow the order of the inputs, and the
    // notice about K.PRO must come once, after both.
    EXPECT_EQ(messages, banner + (order == 0 ? missing + good : good + missing) + notWritten);
  }
  std::filesystem::remove_all(dir);
}

// Runs the kprofile program in dir with the arguments; returns the exit
// status and fills *output with what it printed.
int RunProgram(const std::string& dir, const std::string& args, std::string* output, long fileSizeLimit = 0) {
  // The runner's own failures have values apart from the program's documented ones: -100 for no
  // pipe, 99 for a failed chdir, 98 when the shell cannot be started, -200 when the child did not
  // exit normally.
  int pipefd[2];
  if (pipe(pipefd) != 0) return -100;
  pid_t pid = fork();
  if (pid == 0) {
    // Standard output alone goes into the pipe; standard error stays that of the test.
    dup2(pipefd[1], 1);
    close(pipefd[0]);
    // The child changes directory, not the test process, so names such as K.PRO and kprofile.def
    // resolve in dir while the test's own directory stays put.
    if (chdir(dir.c_str()) != 0) _exit(99);
    if (fileSizeLimit > 0) {
      // An ignored signal stays ignored across exec, and so does the limit. A write past the limit
      // then fails with EFBIG, which the program can report, instead of killing it.
      signal(SIGXFSZ, SIG_IGN);
      struct rlimit limit = {static_cast<rlim_t>(fileSizeLimit), static_cast<rlim_t>(fileSizeLimit)};
      setrlimit(RLIMIT_FSIZE, &limit);
    }
    // The shell splits args at blanks and expands them. It runs after the chdir, so a relative
    // KPROFILE_BINARY would be looked up from dir.
    std::string command = std::string(KPROFILE_BINARY) + " " + args;
    execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
    // _exit skips the exit handlers and the stdio buffers copied from the test process, which exit
    // would run and flush a second time.
    _exit(98);
  }
  // Without this close the parent itself would keep the pipe's write end open, and the read loop
  // would never see its end.
  close(pipefd[1]);
  output->clear();
  char chunk[4096];
  ssize_t n;
  while ((n = read(pipefd[0], chunk, sizeof chunk)) > 0) output->append(chunk, static_cast<size_t>(n));
  close(pipefd[0]);
  int status = 0;
  // The wait comes after the pipe is drained: a child with more output than the pipe holds would
  // block in write and never exit.
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -200;
}

// Gives a test an empty directory to run the program in. When none can be made, the ASSERT in
// SetUp keeps the test body from running.
class ProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = NewTestDirectory();
    ASSERT_FALSE(dir_.empty());
  }
  void TearDown() override {
    std::filesystem::remove_all(dir_);
  }
  std::string dir_;
};

TEST_F(ProgramTest, NoArgumentsReadsKprofileDefAndExitsWith255WhenMissing) {
  std::string out;
  EXPECT_EQ(RunProgram(dir_, "", &out), 255);
  EXPECT_EQ(out,
            "K Editor profile conversion utility, Version 2.01.1\n\n"
            "  Reading input profile kprofile.def\n"
            "Unable to find input file kprofile.def.\n"
            "K.PRO was not written: an input file could not be read.\n");
  EXPECT_FALSE(std::filesystem::exists(dir_ + "/K.PRO"));

  // The same call now finds its default input; RunProgram clears out first, so nothing of the
  // failed run is left in it.
  std::ofstream(dir_ + "/kprofile.def") << "STRING HELPFILE = h.hlp\n";
  EXPECT_EQ(RunProgram(dir_, "", &out), 0);
  std::string written;
  ASSERT_TRUE(testsupport::ReadFile(dir_ + "/K.PRO", &written));
  EXPECT_TRUE(BytesEqual(HelpFileProfile("h.hlp"), written));
}

// Opening the output through the dangling link fails for root too, whom permission bits would not
// stop.
TEST_F(ProgramTest, OutputThatCannotBeOpened) {
  std::ofstream(dir_ + "/p.def") << "STRING HELPFILE = h.hlp\n";
  // K.PRO links into a directory that does not exist.
  ASSERT_EQ(symlink("no/such/dir/K.PRO", (dir_ + "/K.PRO").c_str()), 0);
  std::string out;
  EXPECT_EQ(RunProgram(dir_, "p.def", &out), 255);
  // The input is compiled and reported before the output is opened, so its success message still
  // appears. Code 2 is ENOENT.
  EXPECT_EQ(out,
            "K Editor profile conversion utility, Version 2.01.1\n\n"
            "  Reading input profile p.def\n"
            "  p.def has been successfully processed\n\n"
            "Unable to open output file K.PRO.\n"
            "Error return code is 2.\n");
}

TEST_F(ProgramTest, FailedWriteKeepsThePreviousProfile) {
  std::ofstream(dir_ + "/good.def") << "STRING HELPFILE = h.hlp\n";
  std::string out;
  ASSERT_EQ(RunProgram(dir_, "good.def", &out), 0);
  std::string big;
  // The strings of repeated lines all stay in the image, at 62 bytes apiece (tag, 60 letters,
  // NUL). 400 of them make 24800 bytes, well past the limit of 8192 set below.
  for (int i = 0; i < 400; ++i) big += "STRING HELPFILE = " + std::string(60, 'a' + i % 26) + "\n";
  std::ofstream(dir_ + "/big.def") << big;
  EXPECT_EQ(RunProgram(dir_, "big.def", &out, 8192), 255);
  // 27 is EFBIG on Linux, the error of a write past the file size limit.
  EXPECT_NE(out.find("Error writing K.PRO.\nError return code is 27.\n"), std::string::npos) << out;
  EXPECT_EQ(out.find("successfully created"), std::string::npos);
  std::string written;
  ASSERT_TRUE(testsupport::ReadFile(dir_ + "/K.PRO", &written));
  EXPECT_TRUE(BytesEqual(HelpFileProfile("h.hlp"), written)) << "the old K.PRO must survive";
  // The failed run must also clear away its own temporary file, so the folder may hold the two
  // inputs and the old K.PRO and nothing more.
  for (const auto& entry : std::filesystem::directory_iterator(dir_)) {
    std::string name = entry.path().filename().string();
    EXPECT_TRUE(name == "K.PRO" || name == "good.def" || name == "big.def") << "left behind: " << name;
  }
}

TEST_F(ProgramTest, SymbolicLinkIsFollowedAndKept) {
  std::ofstream(dir_ + "/p.def") << "STRING HELPFILE = h.hlp\n";
  ASSERT_EQ(mkdir((dir_ + "/real").c_str(), 0755), 0);
  std::ofstream(dir_ + "/real/profile.bin") << "old";
  // Set with chmod because the umask could trim a mode given at creation. 0640 differs from the
  // 0600 or 0644 a new file commonly gets, so a lost mode shows up below.
  ASSERT_EQ(chmod((dir_ + "/real/profile.bin").c_str(), 0640), 0);
  ASSERT_EQ(symlink("real/profile.bin", (dir_ + "/K.PRO").c_str()), 0);
  std::string out;
  EXPECT_EQ(RunProgram(dir_, "p.def", &out), 0);
  // lstat looks at the link itself; stat further down follows a path to the file. A run that
  // renamed its file over the link would fail the S_ISLNK check.
  struct stat st;
  ASSERT_EQ(lstat((dir_ + "/K.PRO").c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
  std::string written;
  ASSERT_TRUE(testsupport::ReadFile(dir_ + "/real/profile.bin", &written));
  EXPECT_TRUE(BytesEqual(HelpFileProfile("h.hlp"), written));
  ASSERT_EQ(stat((dir_ + "/real/profile.bin").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u) << "the replaced file keeps its permissions";
}

TEST(Memory, NoImageAtAllFailsCleanly) {
  RunOptions options;
  options.inputs = {"/nonexistent/a.def"};
  options.output = "/nonexistent/K.PRO";
  auto [status, messages] = RunCaptured(options, 1000);  // too small for the first block
  EXPECT_EQ(status, -1);
  // The input does not exist either, yet the message is about memory: the run gives up on the file
  // before it reports it missing. The failure still counts as an input that was not read.
  EXPECT_EQ(messages,
            "K Editor profile conversion utility, Version 2.01.1\n\n"
            "  Reading input profile /nonexistent/a.def\n"
            "Out of memory\n"
            "/nonexistent/K.PRO was not written: an input file could not be read.\n");
}

TEST(Memory, ImageThatCannotGrowStopsTheFile) {
  std::string profile;
  // A line adds 102 bytes to the image (tag, 100 letters, NUL), so 2000 lines need about 204000,
  // and the limit of 120000 is reached partway through the file.
  for (int i = 0; i < 2000; ++i) profile += "STRING HELPFILE = " + std::string(100, 'x') + "\n";
  std::string dir = NewTestDirectory();
  ASSERT_FALSE(dir.empty());
  std::ofstream(dir + "/a.def") << profile;
  RunOptions options;
  options.inputs = {dir + "/a.def"};
  options.output = dir + "/K.PRO";
  auto [status, messages] = RunCaptured(options, 120000);
  EXPECT_EQ(status, -1);
  EXPECT_NE(messages.find("Out of memory\n"), std::string::npos);
  EXPECT_EQ(messages.find("successfully processed"), std::string::npos);
  // The file was not read whole: nothing is written.
  const std::string notWritten = dir + "/K.PRO was not written: an input file could not be read.\n";
  // Checks that the notice ends the messages. Without the min, messages shorter than the notice
  // would make the unsigned subtraction wrap and substr throw.
  EXPECT_EQ(messages.substr(messages.size() - std::min(messages.size(), notWritten.size())), notWritten);
  EXPECT_FALSE(std::filesystem::exists(dir + "/K.PRO"));
  std::filesystem::remove_all(dir);
}

// The image may not grow past its first block: the expansion list, written
// when its section ends, fits with 1034 expansions and not with 1035.  Then
// "Out of memory" is said, the list is left out and the rest is written.
TEST(Memory, ExpansionListThatDoesNotFitTheImage) {
  std::string dir = NewTestDirectory();
  ASSERT_FALSE(dir.empty());
  for (int count : {1034, 1035}) {
    SCOPED_TRACE(count);
    std::string profile = "EXTENSION = C\n";
    // A keyword and its replacement make one expansion. The keywords reach the image in capitals,
    // so kw0 is looked for as KW0.
    for (int i = 0; i < count; ++i) profile += "EXPAND_KEYWORD = kw" + std::to_string(i) + "\nEXPAND_REPLACE = text\n";
    std::ofstream(dir + "/a.def") << profile;
    RunOptions options;
    options.inputs = {dir + "/a.def"};
    options.output = dir + "/K.PRO";
    auto [status, messages] = RunCaptured(options, kImageStep);
    bool fits = count == 1034;
    // Unlike an image that fills up while lines are read, a list that does not fit leaves the
    // status at 0, and K.PRO is written.
    EXPECT_EQ(status, 0);
    EXPECT_EQ(messages.find("Out of memory\n") == std::string::npos, fits) << messages;
    EXPECT_NE(messages.find("successfully created"), std::string::npos) << messages;
    std::string written;
    ASSERT_TRUE(testsupport::ReadFile(dir + "/K.PRO", &written));
    // The keywords' strings are written with the list; the texts before it.
    EXPECT_EQ(written.find(std::string("KW0\0", 4)) != std::string::npos, fits);
    // The explicit length keeps the NUL in the searched string; without it the constructor would
    // stop before the NUL.
    EXPECT_NE(written.find(std::string("text\0", 5)), std::string::npos);
  }
  std::filesystem::remove_all(dir);
}

// Allocations of list chunks that succeed before the allocator refuses.
int listAllowance = 0;

// Stands in for the list allocator. The allowance is not refilled here, so after the first refusal
// every later request fails until a test sets it again.
void* LimitedListBlock(size_t bytes) {
  if (listAllowance == 0) return nullptr;
  --listAllowance;
  return std::calloc(1, bytes);
}

// A list chunk that cannot be allocated fails its line; the message reaches
// the run's message stream like every other message, -W adds nothing to it,
// and the file is the one the profile without that line gives.
TEST(Memory, ListThatCannotBeAllocatedFailsItsLine) {
  // One section with the 31 entries f0 to f30, one more than a chunk holds.
  std::string thirtyOne = "EXTENSION = C\n";
  for (int i = 0; i < 31; ++i) thirtyOne += "FUNCTION_ID = 'f" + std::to_string(i) + "' ANY, WORDNUM=1\n";
  const std::string functionId = "FUNCTION_ID = '(' ANY, WORDNUM=1\n";
  // An allowance of 2 covers the two lists EXTENSION makes, so the identification line after it
  // fails. With 3, the identification list gets its first chunk and the 31st entry is refused.
  // With 0, EXTENSION itself fails and no section starts.
  struct Case {
    int allowance;  // list chunks that can still be allocated
    std::string profile;
    std::string messages;
    std::string output;  // empty: that of the profile without its last line
    // Empty in two rows: where no section was started, and where the section did set 30 entries.
    std::string warnings = "warning: EXTENSION = C starts a section that sets nothing\n";  // -W adds
  } const cases[] = {
      // EXTENSION takes the name and extension lists, FUNCTION_ID its own.
      {2, "EXTENSION = C\n" + functionId,
       "Out of memory\n"
       "Syntax error in function identification line:\n  FUNCTION_ID = '(' ANY, WORDNUM=1\n",
       testing_kprofile::WithExtensionC(Bytes().Header(), testing_kprofile::ExtRecord())},
      {0, "EXTENSION = C\n" + functionId,
       "Out of memory\n"
       "Out of memory\n"
       "Syntax error in extension line:\n  EXTENSION = C\n"
       "File extension-specific function ID definition line found before extension\n"
       "Syntax error in function identification line:\n  FUNCTION_ID = '(' ANY, WORDNUM=1\n",
       Bytes().Header().Fill().End().str(), ""},
      // The OpenFile identification list is made like the others.
      {2, "EXTENSION = C\nOPENFILE_ID = 'X\\F' WORDNUM=1\n",
       "Out of memory\n"
       "Syntax error in OpenFile identification line:\n  OPENFILE_ID = 'X\\F' WORDNUM=1\n",
       ""},
      // The list's first chunk holds 30 entries: the 31st needs a second.
      {3, thirtyOne,
       "Out of memory\n"
       "Syntax error in function identification line:\n  FUNCTION_ID = 'f30' ANY, WORDNUM=1\n",
       "", ""},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.profile.substr(0, 60));
    std::string output = k.output;
    // The search starts before the final newline and so finds the end of the line before:
    // "A\nBB\n" is cut to "A\n". This compile runs before the limited allocator is installed, so
    // it has all the memory it needs.
    if (output.empty()) output = Compile(k.profile.substr(0, k.profile.rfind('\n', k.profile.size() - 2) + 1)).output;
    for (bool warnings : {false, true}) {
      // Set again for both passes, since the pass before has used it up.
      listAllowance = k.allowance;
      ListAllocator previous = SetListAllocator(LimitedListBlock);
      auto r = Compile({k.profile}, testing_kprofile::CompileFlags{.warnings = warnings});
      // The allocator outlives the compile, so it is put back before anything is checked; later
      // compiles and tests would otherwise run out of chunks.
      SetListAllocator(previous);
      EXPECT_EQ(LineMessages(r.messages), k.messages + (warnings ? k.warnings : "")) << "-W " << warnings;
      EXPECT_TRUE(BytesEqual(output, r.output)) << "-W " << warnings;
    }
  }
}

}  // namespace

namespace {

TEST(Output, GrowthKeepsBlocksUpdatedAfterIt) {
  // The string-keyword block is written first, the image then grows well past
  // its first 60000 bytes, and a later line updates the block in place.
  std::string profile = "STRING HELPFILE = first\n";
  // 1500 strings of 102 bytes are 153000 bytes, which is what the size check below relies on.
  for (int i = 0; i < 1500; ++i) profile += "STRING SHELL_PROMPT = " + std::string(100, 'a' + i % 26) + "\n";
  profile += "STRING BEEP = last\n";
  auto r = Compile(profile);
  ASSERT_GT(r.output.size(), 150000u);

  Bytes b;
  // The block is laid out empty, 1 + 79 = 80 bytes, and its slots are patched as the texts' places
  // become known.
  b.Header().Fill().U8(kTagStringKeywords).Zero(79);
  const uint32_t block = 12;
  // The + 1 steps over the tag byte that the next call appends, so the slot points at the text.
  b.Put32(block + 4, static_cast<uint32_t>(b.size()) + 1 - block);
  b.U8(kTagString).Text("first");
  uint32_t prompt = 0;
  for (int i = 0; i < 1500; ++i) {
    prompt = static_cast<uint32_t>(b.size()) + 1;
    b.U8(kTagString).Text(std::string(100, 'a' + i % 26));
  }
  // All 1500 prompts stay in the image, but the slot keeps the place of the last one.
  b.Put32(block + 8, prompt - block);
  b.Put32(block + 32, static_cast<uint32_t>(b.size()) + 1 - block);
  b.U8(kTagString).Text("last").Fill().End();
  EXPECT_TRUE(BytesEqual(b.str(), r.output));
}

}  // namespace
