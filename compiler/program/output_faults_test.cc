// The kprofile program at faults and odd targets, run as a real process:
// every kind of file that K.PRO can be (or lead to), inputs that open but
// cannot be read, a run killed while it writes, and profiles that would pass
// the size the file's positions can address.  Each case compares the exit
// status, the whole output and the directory afterwards.
#include <fcntl.h>
#include <grp.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <thread>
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
using testing_kprofile::IsRoot;
using testing_kprofile::kNobody;
using testing_kprofile::ProgramRun;
using testing_kprofile::RunKprofile;
using testing_kprofile::RunSettings;
using testing_kprofile::Start;
using testing_kprofile::Wait;
using testing_kprofile::HelpFileProfile;
using testing_kprofile::kBanner;
using testing_kprofile::Missing;
using testing_kprofile::Read;
using testing_kprofile::Reading;
using testing_kprofile::Describe;
using testing_kprofile::ReadAll;
using testing_kprofile::ReadTree;
using testing_kprofile::Tree;
using testing_kprofile::WriteFile;

// Folders any user may work in: some cases run the program as another user.
class ScratchDir : public testing_kprofile::ScratchDir {
 public:
  ScratchDir() : testing_kprofile::ScratchDir(true) {}
};

// Reads a FIFO in another thread until its writer closes it.
class FifoReader {
 public:
  explicit FifoReader(fs::path path) : path_(std::move(path)) {
    thread_ = std::thread([this] {
      int fd = open(path_.c_str(), O_RDONLY);
      if (fd < 0) return;
      char chunk[4096];
      ssize_t n;
      while ((n = read(fd, chunk, sizeof chunk)) > 0) bytes_.append(chunk, static_cast<size_t>(n));
      close(fd);
    });
  }
  // What was read; a reader no writer ever came to is let go empty.
  std::string Finish() {
    int fd = open(path_.c_str(), O_WRONLY | O_NONBLOCK);
    if (fd >= 0) close(fd);
    thread_.join();
    return bytes_;
  }
  ~FifoReader() {
    if (thread_.joinable()) Finish();
  }

 private:
  fs::path path_;
  std::string bytes_;
  std::thread thread_;
};

std::string Created(const std::string& name) { return name + " has been successfully created\n"; }
std::string CannotOpen(const std::string& name, int error) {
  return "Unable to open output file " + name + ".\nError return code is " + std::to_string(error) + ".\n";
}

const std::string kGood = "STRING HELPFILE = h.hlp\n";
const std::string kOld = "the K.PRO of an earlier run\n";

mode_t Umask() {
  mode_t mask = umask(0);
  umask(mask);
  return mask;
}

// What happened to the file that the case's path leads to.
enum class Fate {
  kNotChecked,
  kUntouched,  // same file, same bytes
  kCreated,    // none before, a regular file after
  kReplaced,   // another file (inode) in its place
  kInPlace,    // the same file with new bytes
};

struct FileState {
  bool exists = false;
  ino_t inode = 0;
  mode_t mode = 0;
  uid_t uid = 0;
  gid_t gid = 0;
  std::string bytes;
};

FileState StateOf(const fs::path& path) {
  FileState s;
  struct stat st;
  if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return s;
  s = {true, st.st_ino, st.st_mode & 07777, st.st_uid, st.st_gid, ReadAll(path)};
  return s;
}

struct TargetCase {
  const char* name;
  std::function<void(const fs::path&)> make;  // makes the target in the directory
  std::vector<std::string> args;
  bool asOtherUser;
  bool rootOnly;  // shows what only root may do
  int status;
  std::string tail;  // the output after reading p.def
  Tree changes;      // entries added or changed; every other entry stays as it was
  std::string path;  // the file whose fate is checked
  Fate fate;
  mode_t mode;       // of that file afterwards; 0 not checked
  bool ownerIsNobody;
  const char* fifo;  // a FIFO to read from while the program runs, or nullptr
};

void Old(const fs::path& path, mode_t mode) {
  WriteFile(path, kOld);
  chmod(path.c_str(), mode);
}

// Every kind of K.PRO: the output step reaches and fails on exactly what a
// direct open of K.PRO for writing would; it replaces only a regular file,
// and only once the new one is complete.
TEST(OutputTargets, Table) {
  const std::string compiled = HelpFileProfile("h.hlp");
  const std::vector<std::string> plain = {"p.def"};
  const std::vector<std::string> intoReadOnly = {"-o", "ro/K.PRO", "p.def"};
  const mode_t created = 0666 & ~Umask();
  const TargetCase cases[] = {
      {"no K.PRO: it is made", [](const fs::path&) {}, plain, false, false, 0, Created("K.PRO"),
       {{"K.PRO", compiled}}, "K.PRO", Fate::kCreated, created, false, nullptr},
      {"a regular K.PRO is replaced and keeps its mode", [](const fs::path& d) { Old(d / "K.PRO", 0640); }, plain,
       false, false, 0, Created("K.PRO"), {{"K.PRO", compiled}}, "K.PRO", Fate::kReplaced, 0640, false, nullptr},
      {"the new file keeps the old one's owner where the user may set it",
       [](const fs::path& d) {
         Old(d / "K.PRO", 0604);
         if (chown((d / "K.PRO").c_str(), kNobody, kNobody) != 0) ADD_FAILURE() << "chown";
       },
       plain, false, true, 0, Created("K.PRO"), {{"K.PRO", compiled}}, "K.PRO", Fate::kReplaced, 0604, true,
       nullptr},
      {"a read-only K.PRO of another user is not written", [](const fs::path& d) { Old(d / "K.PRO", 0444); }, plain,
       true, false, 255, CannotOpen("K.PRO", EACCES), {}, "K.PRO", Fate::kUntouched, 0444, false, nullptr},
      {"a read-only K.PRO is written by root, as the direct open would",
       [](const fs::path& d) { Old(d / "K.PRO", 0444); }, plain, false, true, 0, Created("K.PRO"),
       {{"K.PRO", compiled}}, "K.PRO", Fate::kReplaced, 0444, false, nullptr},
      {"in a folder that takes no temporary file, a writable K.PRO is written in place",
       [](const fs::path& d) {
         fs::create_directory(d / "ro");
         Old(d / "ro/K.PRO", 0666);
         chmod((d / "ro").c_str(), 0555);
       },
       intoReadOnly, true, false, 0, Created("ro/K.PRO"), {{"ro/K.PRO", compiled}}, "ro/K.PRO", Fate::kInPlace,
       0666, false, nullptr},
      {"no K.PRO in a read-only folder: none is made",
       [](const fs::path& d) {
         fs::create_directory(d / "ro");
         chmod((d / "ro").c_str(), 0555);
       },
       intoReadOnly, true, false, 255, CannotOpen("ro/K.PRO", EACCES), {}, "ro/K.PRO", Fate::kNotChecked, 0, false,
       nullptr},
      {"a link to itself", [](const fs::path& d) { fs::create_symlink("K.PRO", d / "K.PRO"); }, plain, false, false,
       255, CannotOpen("K.PRO", ELOOP), {}, "", Fate::kNotChecked, 0, false, nullptr},
      {"a loop of links",
       [](const fs::path& d) {
         fs::create_symlink("a", d / "K.PRO");
         fs::create_symlink("b", d / "a");
         fs::create_symlink("a", d / "b");
       },
       plain, false, false, 255, CannotOpen("K.PRO", ELOOP), {}, "", Fate::kNotChecked, 0, false, nullptr},
      {"a directory", [](const fs::path& d) { fs::create_directory(d / "K.PRO"); }, plain, false, false, 255,
       CannotOpen("K.PRO", EISDIR), {}, "", Fate::kNotChecked, 0, false, nullptr},
      {"a link to a directory", [](const fs::path& d) { fs::create_directory_symlink("out", d / "K.PRO"); }, plain,
       false, false, 255, CannotOpen("K.PRO", EISDIR), {}, "", Fate::kNotChecked, 0, false, nullptr},
      {"a FIFO is written, not replaced", [](const fs::path& d) { mkfifo((d / "K.PRO").c_str(), 0644); }, plain,
       false, false, 0, Created("K.PRO"), {}, "", Fate::kNotChecked, 0, false, "K.PRO"},
      {"a link to a FIFO",
       [](const fs::path& d) {
         mkfifo((d / "pipe").c_str(), 0644);
         fs::create_symlink("pipe", d / "K.PRO");
       },
       plain, false, false, 0, Created("K.PRO"), {}, "", Fate::kNotChecked, 0, false, "pipe"},
      {"a link to a character device is written through",
       [](const fs::path& d) { fs::create_symlink("/dev/null", d / "K.PRO"); }, plain, false, false, 0,
       Created("K.PRO"), {}, "", Fate::kNotChecked, 0, false, nullptr},
      {"a device that refuses the bytes",
       [](const fs::path& d) { fs::create_symlink("/dev/full", d / "K.PRO"); }, plain, false, false, 255,
       "Error writing K.PRO.\nError return code is 28.\n", {}, "", Fate::kNotChecked, 0, false, nullptr},
      {"a link to a file that does not exist: that file is made",
       [](const fs::path& d) { fs::create_symlink("out/made.pro", d / "K.PRO"); }, plain, false, false, 0,
       Created("K.PRO"), {{"out/made.pro", compiled}}, "out/made.pro", Fate::kCreated, created, false, nullptr},
      {"a link into a folder that does not exist",
       [](const fs::path& d) { fs::create_symlink("none/K.PRO", d / "K.PRO"); }, plain, false, false, 255,
       CannotOpen("K.PRO", ENOENT), {}, "", Fate::kNotChecked, 0, false, nullptr},
      {"a link to a regular file: that file is replaced, the link stays",
       [](const fs::path& d) {
         Old(d / "out/real.pro", 0600);
         fs::create_symlink("out/real.pro", d / "K.PRO");
       },
       plain, false, false, 0, Created("K.PRO"), {{"out/real.pro", compiled}}, "out/real.pro", Fate::kReplaced,
       0600, false, nullptr},
  };
  for (const TargetCase& t : cases) {
    SCOPED_TRACE(t.name);
    if (t.rootOnly && !IsRoot()) {
      std::printf("skipped (needs root): %s\n", t.name);
      continue;
    }
    ScratchDir dir;
    ASSERT_FALSE(dir.path().empty());
    WriteFile(dir.path() / "p.def", kGood);
    chmod((dir.path() / "p.def").c_str(), 0644);
    fs::create_directory(dir.path() / "out");
    chmod((dir.path() / "out").c_str(), 0777);
    t.make(dir.path());
    Tree expected = ReadTree(dir.path());
    for (const auto& [name, content] : t.changes) expected[name] = content;
    const FileState before = t.path.empty() ? FileState{} : StateOf(dir.path() / t.path);

    std::unique_ptr<FifoReader> reader;
    if (t.fifo != nullptr) reader = std::make_unique<FifoReader>(dir.path() / t.fifo);
    RunSettings settings;
    settings.asOtherUser = t.asOtherUser;
    ProgramRun run = RunKprofile(dir.path(), t.args, settings);
    EXPECT_EQ(run.status, t.status);
    EXPECT_EQ(run.out, kBanner + Read("p.def") + t.tail);
    EXPECT_EQ(run.err, "");
    if (reader) {
      EXPECT_TRUE(testsupport::BytesEqual(compiled, reader->Finish())) << "what the FIFO carried";
    }

    Tree after = ReadTree(dir.path());
    EXPECT_EQ(after, expected) << "files after the run:\n" << Describe(after) << "expected:\n" << Describe(expected);
    if (t.path.empty()) continue;
    const FileState now = StateOf(dir.path() / t.path);
    switch (t.fate) {
      case Fate::kNotChecked:
        break;
      case Fate::kUntouched:
        EXPECT_TRUE(now.exists && now.inode == before.inode && now.bytes == before.bytes);
        break;
      case Fate::kCreated:
        EXPECT_TRUE(!before.exists && now.exists);
        break;
      case Fate::kReplaced:
        EXPECT_TRUE(before.exists && now.exists && now.inode != before.inode) << "a new file in its place";
        break;
      case Fate::kInPlace:
        EXPECT_TRUE(before.exists && now.exists && now.inode == before.inode) << "the same file written";
        break;
    }
    if (t.mode != 0) {
      EXPECT_EQ(now.mode, t.mode) << std::oct << now.mode;
    }
    if (t.ownerIsNobody) {
      EXPECT_EQ(now.uid, kNobody);
      EXPECT_EQ(now.gid, static_cast<gid_t>(kNobody));
    }
  }
}

struct InputCase {
  const char* name;
  std::vector<std::string> args;
  RunSettings settings;
  const char* fifoContent;  // written into in.fifo while the program runs, or nullptr
  int status;
  std::string out;
  Tree changes;
};

std::string NotWritten(const std::string& name) {
  return name + " was not written: an input file could not be read.\n";
}

// An input that cannot be read, wherever it stands, fails the run: the
// others are read and reported as usual, then nothing is written and the
// old K.PRO stays.  A missing file, one the user may not read (it cannot be
// opened) and a directory (it opens, its first read fails) fail alike;
// --check gives the same status.
TEST(Inputs, NotReadAnywhereWritesNothing) {
  const struct {
    const char* name;
    std::vector<std::string> inputs;  // "X" stands for the input that fails
  } positions[] = {
      {"the only input", {"X"}},
      {"first of two", {"X", "good.def"}},
      {"middle of three", {"good.def", "X", "other.def"}},
      {"last of two", {"good.def", "X"}},
  };
  const struct {
    const char* name;
    const char* input;
  } kinds[] = {{"missing", "missing.def"}, {"unreadable", "secret.def"}, {"a directory", "d"}};
  for (const auto& position : positions) {
    for (const auto& kind : kinds) {
      for (bool check : {false, true}) {
        SCOPED_TRACE(std::string(position.name) + ", " + kind.name + (check ? ", --check" : ""));
        ScratchDir dir;
        WriteFile(dir.path() / "good.def", kGood);
        WriteFile(dir.path() / "other.def", "STRING BEEP = b\n");
        WriteFile(dir.path() / "secret.def", kGood);
        WriteFile(dir.path() / "K.PRO", kOld);
        for (const char* name : {"good.def", "other.def", "K.PRO"}) chmod((dir.path() / name).c_str(), 0644);
        chmod((dir.path() / "secret.def").c_str(), 0);
        fs::create_directory(dir.path() / "d");
        const Tree before = ReadTree(dir.path());

        std::vector<std::string> args;
        if (check) args.emplace_back("-c");
        std::string out = kBanner;
        for (const std::string& input : position.inputs) {
          args.push_back(input == "X" ? kind.input : input);
          out += input == "X" ? Missing(kind.input) : Read(input);
        }
        if (!check) out += NotWritten("K.PRO");
        // As another user, so that root cannot read secret.def either.
        RunSettings settings;
        settings.asOtherUser = true;
        ProgramRun run = RunKprofile(dir.path(), args, settings);
        EXPECT_EQ(run.status, 255);
        EXPECT_EQ(run.out, out);
        EXPECT_EQ(run.err, "");
        Tree after = ReadTree(dir.path());
        EXPECT_EQ(after, before) << "files after the run:\n" << Describe(after);
      }
    }
  }
}

// The line names the output as given; an output that does not exist yet is
// not made.
TEST(Inputs, NotReadNamesTheOutput) {
  ScratchDir dir;
  WriteFile(dir.path() / "good.def", kGood);
  fs::create_directory(dir.path() / "out");
  const Tree before = ReadTree(dir.path());
  ProgramRun run = RunKprofile(dir.path(), {"-o", "out/new.pro", "good.def", "missing.def"});
  EXPECT_EQ(run.status, 255);
  EXPECT_EQ(run.out, kBanner + Read("good.def") + Missing("missing.def") + NotWritten("out/new.pro"));
  EXPECT_EQ(ReadTree(dir.path()), before);
}

// Pipes and FIFOs are read as files are.
TEST(Inputs, Table) {
  const std::string compiled = HelpFileProfile("h.hlp");
  RunSettings fromStandardInput;
  fromStandardInput.standardInput = kGood;
  const InputCase cases[] = {
      {"a FIFO is read", {"in.fifo"}, {}, "STRING HELPFILE = h.hlp\n", 0,
       kBanner + Read("in.fifo") + Created("K.PRO"), {{"K.PRO", compiled}}},
      {"standard input, a pipe", {"/dev/stdin"}, fromStandardInput, nullptr, 0,
       kBanner + Read("/dev/stdin") + Created("K.PRO"), {{"K.PRO", compiled}}},
  };
  for (const InputCase& t : cases) {
    SCOPED_TRACE(t.name);
    ScratchDir dir;
    WriteFile(dir.path() / "good.def", kGood);
    WriteFile(dir.path() / "K.PRO", kOld);
    fs::create_directory(dir.path() / "d");
    mkfifo((dir.path() / "in.fifo").c_str(), 0644);
    Tree expected = ReadTree(dir.path());
    for (const auto& [name, content] : t.changes) expected[name] = content;

    std::thread writer;
    if (t.fifoContent != nullptr) {
      writer = std::thread([&dir, &t] {
        std::ofstream(dir.path() / "in.fifo", std::ios::binary) << t.fifoContent;
      });
    }
    ProgramRun run = RunKprofile(dir.path(), t.args, t.settings);
    if (writer.joinable()) writer.join();
    EXPECT_EQ(run.status, t.status);
    EXPECT_EQ(run.out, t.out);
    EXPECT_EQ(run.err, "");
    Tree after = ReadTree(dir.path());
    EXPECT_EQ(after, expected) << "files after the run:\n" << Describe(after) << "expected:\n" << Describe(expected);
  }
}

// A read that fails after some lines (a terminal whose other side is gone:
// EIO) is not the end of the file: the lines read so far were compiled and
// reported, the file then counts as not read, and K.PRO is not written.
TEST(Inputs, ReadErrorAfterSomeLines) {
  // Neither side may stay open in the program: its read fails only once
  // the last holder of the other side has closed it.
  int master = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
  ASSERT_GE(master, 0);
  ASSERT_EQ(grantpt(master), 0);
  ASSERT_EQ(unlockpt(master), 0);
  const std::string terminal = ptsname(master);
  int mine = open(terminal.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);  // keeps the queue while the program starts
  ASSERT_GE(mine, 0);
  struct termios raw;
  ASSERT_EQ(tcgetattr(mine, &raw), 0);
  cfmakeraw(&raw);
  ASSERT_EQ(tcsetattr(mine, TCSANOW, &raw), 0);
  const std::string lines = "STRING HELPFILE = a\nFOO = 1\n";
  ASSERT_EQ(write(master, lines.data(), lines.size()), static_cast<ssize_t>(lines.size()));
  // The terminal layer queues written bytes asynchronously: wait until they
  // are readable, or an empty queue below would not mean "taken".
  for (int i = 0, queued = 0; i < 1000 && queued < static_cast<int>(lines.size()); ++i) {
    ASSERT_EQ(ioctl(mine, FIONREAD, &queued), 0);
    if (queued < static_cast<int>(lines.size())) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }

  ScratchDir dir, scratch;
  WriteFile(dir.path() / "K.PRO", kOld);
  pid_t pid = Start(dir.path(), scratch.path(), {terminal}, {});
  // Once the program has taken every byte, the other side goes away.
  for (int i = 0; i < 1000; ++i) {
    int queued = 0;
    ASSERT_EQ(ioctl(mine, FIONREAD, &queued), 0);
    if (queued == 0) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  close(mine);
  close(master);
  int status = -1;
  for (int i = 0; i < 2000 && status < 0; ++i) {
    int raw = 0;
    if (waitpid(pid, &raw, WNOHANG) == pid) {
      status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -200;
    } else {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }
  if (status < 0) {
    kill(pid, SIGKILL);
    Wait(pid);
    FAIL() << "the read never failed";
  }
  EXPECT_EQ(status, 255);
  EXPECT_EQ(ReadAll(scratch.path() / "stdout"),
            kBanner + Reading(terminal) + "Unrecognised keyword FOO\nUnable to find input file " + terminal + ".\n" +
                NotWritten("K.PRO"));
  EXPECT_EQ(ReadAll(dir.path() / "K.PRO"), kOld);
}

// A profile large enough for the write phase to be caught in.
std::string LargeProfile() {
  std::string profile;
  for (int i = 0; i < 2000; ++i) profile += "STRING HELPFILE = " + std::string(100, 'a' + i % 26) + "\n";
  return profile;
}

// A run killed while it writes leaves the old K.PRO and nothing else; a
// later run then writes as usual.  Where the file system has no unnamed
// temporary files, the named one is what a kill leaves behind, until the
// later run removes it.
TEST(Faults, KilledWhileWriting) {
  const struct {
    const char* name;
    bool namedTemporary;
    size_t leftBehind;  // files the kill leaves besides the ones before
  } cases[] = {
      {"through an unnamed temporary file", false, 0},
      {"through a named temporary file", true, 1},
  };
  for (const auto& t : cases) {
    SCOPED_TRACE(t.name);
    ScratchDir dir, scratch;
    WriteFile(dir.path() / "big.def", LargeProfile());
    WriteFile(dir.path() / "K.PRO", kOld);
    const Tree before = ReadTree(dir.path());
    RunSettings settings;
    settings.program = KPROFILE_HOOKED_BINARY;
    settings.env = {{"KPROFILE_TEST_PAUSE_WRITING", "1"}};
    if (t.namedTemporary) settings.env.emplace_back("KPROFILE_TEST_NAMED_TEMPORARY", "1");
    int err = -1;
    pid_t pid = Start(dir.path(), scratch.path(), {"big.def"}, settings, &err);
    ASSERT_GT(pid, 0);
    std::string said;
    char c;
    while (said.find('\n') == std::string::npos && read(err, &c, 1) == 1) said += c;
    close(err);
    ASSERT_EQ(said, "writing\n");
    Tree during = ReadTree(dir.path());
    kill(pid, SIGKILL);
    EXPECT_EQ(Wait(pid), 128 + SIGKILL);

    Tree after = ReadTree(dir.path());
    EXPECT_EQ(after, during) << "the kill changed nothing more";
    EXPECT_EQ(after.size(), before.size() + t.leftBehind) << Describe(after);
    for (const auto& [name, content] : before) EXPECT_EQ(after[name], content) << name;
    for (const auto& [name, content] : after) {
      if (before.count(name) == 0) {
        EXPECT_EQ(name.rfind(".K.PRO.", 0), 0u) << name;
      }
    }

    ProgramRun again = RunKprofile(dir.path(), {"big.def"});
    EXPECT_EQ(again.status, 0);
    Tree last = ReadTree(dir.path());
    EXPECT_EQ(last.size(), before.size()) << Describe(last);
    EXPECT_EQ(last["big.def"], before.at("big.def"));
    EXPECT_NE(last["K.PRO"], kOld);
  }
}

// The hooked program, paused at the point the environment variable names;
// the pause has been reached when it returns.  The run is killed at the end
// of the scope unless Kill was called.
class PausedRun {
 public:
  PausedRun(const fs::path& dir, const std::vector<std::string>& args, const std::string& pause, bool named) {
    RunSettings settings;
    settings.program = KPROFILE_HOOKED_BINARY;
    settings.env = {{pause, "1"}};
    if (named) settings.env.emplace_back("KPROFILE_TEST_NAMED_TEMPORARY", "1");
    int err = -1;
    pid_ = Start(dir, scratch_.path(), args, settings, &err);
    char c;
    while (pid_ > 0 && said_.find('\n') == std::string::npos && read(err, &c, 1) == 1) said_ += c;
    if (err >= 0) close(err);
  }
  ~PausedRun() {
    if (pid_ > 0) Kill();
  }
  const std::string& said() const { return said_; }
  int Kill() {
    kill(pid_, SIGKILL);
    int status = Wait(pid_);
    pid_ = -1;
    return status;
  }

 private:
  ScratchDir scratch_;
  pid_t pid_ = -1;
  std::string said_;
};

// The entries of a tree whose names start with ".K.PRO.".
Tree Temporaries(const Tree& tree) {
  Tree found;
  for (const auto& [name, content] : tree) {
    if (name.rfind(".K.PRO.", 0) == 0) found[name] = content;
  }
  return found;
}

// A run stopped once its complete file has the temporary name, just before
// the rename, holds that name: another run writing K.PRO meanwhile leaves it
// alone.  Killed there, it leaves that full-size file; the next run writing
// K.PRO removes it.  The same for a run that writes through a named
// temporary file, stopped while it writes.
TEST(Faults, KilledBeforeTheRenameLeavesWhatTheNextRunRemoves) {
  const std::string big = LargeProfile();
  const struct {
    const char* name;
    const char* pause;
    bool namedTemporary;
    const char* said;
    bool complete;  // the temporary file holds the whole compiled profile
  } cases[] = {
      {"unnamed, then linked: stopped before the rename", "KPROFILE_TEST_PAUSE_RENAMING", false, "renaming\n", true},
      {"named: stopped before the rename", "KPROFILE_TEST_PAUSE_RENAMING", true, "renaming\n", true},
      {"named: stopped while writing", "KPROFILE_TEST_PAUSE_WRITING", true, "writing\n", false},
  };
  ScratchDir probe;
  WriteFile(probe.path() / "big.def", big);
  ASSERT_EQ(RunKprofile(probe.path(), {"big.def"}).status, 0);
  const std::string compiledBig = ReadAll(probe.path() / "K.PRO");
  const std::string compiledGood = HelpFileProfile("h.hlp");
  for (const auto& t : cases) {
    SCOPED_TRACE(t.name);
    ScratchDir dir;
    WriteFile(dir.path() / "big.def", big);
    WriteFile(dir.path() / "good.def", kGood);
    WriteFile(dir.path() / "K.PRO", kOld);
    PausedRun paused(dir.path(), {"big.def"}, t.pause, t.namedTemporary);
    ASSERT_EQ(paused.said(), t.said);
    const Tree held = Temporaries(ReadTree(dir.path()));
    ASSERT_EQ(held.size(), 1u) << Describe(ReadTree(dir.path()));
    if (t.complete) {
      EXPECT_TRUE(testsupport::BytesEqual(compiledBig, held.begin()->second));
    }

    ProgramRun meanwhile = RunKprofile(dir.path(), {"good.def"});
    EXPECT_EQ(meanwhile.status, 0);
    Tree after = ReadTree(dir.path());
    EXPECT_TRUE(Temporaries(after) == held) << "a live run's file was touched:\n" << Describe(after);
    EXPECT_TRUE(testsupport::BytesEqual(compiledGood, after["K.PRO"]));

    EXPECT_EQ(paused.Kill(), 128 + SIGKILL);
    after = ReadTree(dir.path());
    EXPECT_TRUE(Temporaries(after) == held) << "the kill leaves the file:\n" << Describe(after);

    ProgramRun next = RunKprofile(dir.path(), {"big.def"});
    EXPECT_EQ(next.status, 0);
    Tree last = ReadTree(dir.path());
    const Tree expected = {{"big.def", big}, {"good.def", kGood}, {"K.PRO", compiledBig}};
    EXPECT_TRUE(last == expected) << "files after the next run:\n" << Describe(last);
  }
}

// The named temporary file gives the same K.PRO, with its mode, and leaves
// nothing behind.
TEST(Faults, NamedTemporaryFileWhereNoUnnamedOne) {
  ScratchDir plainDir, namedDir;
  for (const fs::path& d : {plainDir.path(), namedDir.path()}) {
    WriteFile(d / "big.def", LargeProfile());
    Old(d / "K.PRO", 0640);
  }
  RunSettings named;
  named.program = KPROFILE_HOOKED_BINARY;
  named.env = {{"KPROFILE_TEST_NAMED_TEMPORARY", "1"}};
  EXPECT_EQ(RunKprofile(plainDir.path(), {"big.def"}).status, 0);
  ProgramRun run = RunKprofile(namedDir.path(), {"big.def"}, named);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(ReadTree(namedDir.path()), ReadTree(plainDir.path()));
  EXPECT_EQ(StateOf(namedDir.path() / "K.PRO").mode, 0640u);
}

const std::string kTooLarge = "Profile too large: K.PRO would pass ";
const std::string kTooLargeEnd = " bytes, the most its 32-bit positions can address; nothing was written\n";

// A profile that would pass the size limit stops the run with one message,
// exit status 255, and the old K.PRO kept.  The limit is lowered here; at
// its real value (2^31 bytes) `make bench` runs one.
TEST(Faults, SizeLimit) {
  // One section: its extension record and name table come at the output step.
  const std::string section = "STRING HELPFILE = h.hlp\nEXTENSION = C\nKEY F1 = a\nTABS = 4\n";
  ScratchDir probe;
  WriteFile(probe.path() / "ext.def", section);
  ASSERT_EQ(RunKprofile(probe.path(), {"ext.def"}).status, 0);
  const std::string whole = ReadAll(probe.path() / "K.PRO");
  const std::string size = std::to_string(whole.size());
  const std::string less = std::to_string(whole.size() - 1);

  // big.def: the block (12-91), then line i's string record ends at 92 + 102 i,
  // which passes 100000 at line 980.
  const struct {
    const char* name;
    std::vector<std::string> args;
    std::string limit;
    int status;
    std::string out;
    std::string written;  // "" when the old K.PRO must stay
  } cases[] = {
      {"stops while reading, at the line that would pass", {"-l", "big.def", "ext.def"}, "100000", 255,
       kBanner + Reading("big.def") + "big.def:980: " + kTooLarge + "100000" + kTooLargeEnd, ""},
      {"a profile of exactly the limit is written", {"ext.def"}, size, 0,
       kBanner + Read("ext.def") + Created("K.PRO"), whole},
      {"one byte less: refused at the output step", {"ext.def"}, less, 255,
       kBanner + Read("ext.def") + kTooLarge + less + kTooLargeEnd, ""},
      {"--check tells the same", {"-c", "ext.def"}, less, 255,
       kBanner + Read("ext.def") + kTooLarge + less + kTooLargeEnd, ""},
  };
  for (const auto& t : cases) {
    SCOPED_TRACE(t.name);
    ScratchDir dir;
    WriteFile(dir.path() / "big.def", LargeProfile());
    WriteFile(dir.path() / "ext.def", section);
    WriteFile(dir.path() / "K.PRO", kOld);
    Tree expected = ReadTree(dir.path());
    if (!t.written.empty()) expected["K.PRO"] = t.written;
    RunSettings settings;
    settings.program = KPROFILE_HOOKED_BINARY;
    settings.env = {{"KPROFILE_TEST_SIZE_LIMIT", t.limit}};
    ProgramRun run = RunKprofile(dir.path(), t.args, settings);
    EXPECT_EQ(run.status, t.status);
    EXPECT_EQ(run.out, t.out);
    EXPECT_EQ(run.err, "");
    Tree after = ReadTree(dir.path());
    EXPECT_EQ(after, expected) << "files after the run:\n" << Describe(after);
  }
}

}  // namespace
