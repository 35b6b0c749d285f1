// The editor files: the checked-in copies are what the tables render
// today, Vim and Emacs load them without an error or a warning, both paint
// a profile of every kind of line alike and as kprofile reads it, and both
// take kprofile.def and the files a kprofile.files lists for profiles.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "hexdiff.h"
#include "render.h"

namespace {

namespace fs = std::filesystem;

const std::string kSource = EDITORS_SOURCE;

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

void WriteAll(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

bool Have(const char* program) {
  return std::system((std::string("command -v ") + program + " >/dev/null 2>&1").c_str()) == 0;
}

// A shell word.
std::string Quote(const std::string& text) {
  std::string out = "'";
  for (char ch : text) out += ch == '\'' ? std::string("'\\''") : std::string(1, ch);
  return out + "'";
}

class Scratch {
 public:
  Scratch() {
    std::string pattern = (fs::temp_directory_path() / "keditors.XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
  }
  ~Scratch() {
    std::error_code ignored;
    if (!path_.empty()) fs::remove_all(path_, ignored);
  }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

// Vim without any user file, with editors/vim first in its runtime path.
std::string Vim(const std::string& commands) {
  return "vim -Es -u NONE -i NONE -N --cmd " + Quote("set rtp^=" + kSource + "/vim") + " " + commands +
         " </dev/null >/dev/null 2>&1";
}

std::string Emacs(const std::string& arguments) {
  return "emacs --batch -Q -l " + Quote(kSource + "/emacs/kprofile-mode.el") + " " + arguments + " 2>&1";
}

// The output of a shell command and whether it exited with 0.
std::string Output(const std::string& command, bool* ok) {
  std::string out;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return out;
  char buffer[4096];
  for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
  *ok = pclose(pipe) == 0;
  return out;
}

TEST(EditorFiles, CheckedInCopiesAreCurrent) {
  // After a change of the tables: cmake --build build --target syntax_files.
  const std::vector<editors::Family> families = editors::SyntaxFamilies();
  const std::pair<const char*, std::string> files[] = {
      {"vim/syntax/kprofile.vim", editors::RenderVimSyntax(families)},
      {"vim/ftdetect/kprofile.vim", editors::RenderVimFiletype()},
      {"emacs/kprofile-mode.el", editors::RenderEmacsMode(families)},
  };
  for (const auto& [file, rendered] : files) {
    EXPECT_TRUE(testsupport::BytesEqual(ReadAll(kSource + "/" + file), rendered)) << file << " is not current";
  }
}

// The fixture holds a line of each family and the comment and quote rules;
// the expected file is each line with the letters of its paint below it.
TEST(EditorFiles, VimPaintsProfilesAsExpected) {
  if (!Have("vim")) GTEST_SKIP() << "vim is not installed";
  Scratch dir;
  const fs::path out = dir.path() / "paint.txt";
  // Any error while the syntax file loads leaves v:errmsg set: exit 1.
  int status = std::system(Vim("-c 'syntax on' -c " + Quote("e " + kSource + "/testdata/highlight.def") +
                               " -c 'set filetype=kprofile' -c 'if v:errmsg !=# \"\" | cquit | endif' -c " +
                               Quote("let g:paint_output = '" + out.string() + "'") + " -c " +
                               Quote("source " + kSource + "/testing/paint.vim") + " -c 'qa!'")
                               .c_str());
  EXPECT_EQ(status, 0) << "vim reported an error";
  EXPECT_EQ(ReadAll(out), ReadAll(kSource + "/testdata/highlight.expected"));
}

TEST(EditorFiles, EmacsPaintsProfilesAsExpected) {
  if (!Have("emacs")) GTEST_SKIP() << "emacs is not installed";
  Scratch dir;
  const fs::path out = dir.path() / "paint.txt";
  bool ok = false;
  std::string log = Output(Emacs("-l " + Quote(kSource + "/testing/paint.el") + " " +
                                 Quote(kSource + "/testdata/highlight.def") + " " + Quote(out.string())),
                           &ok);
  EXPECT_TRUE(ok) << log;
  EXPECT_EQ(ReadAll(out), ReadAll(kSource + "/testdata/highlight.expected"));
}

TEST(EditorFiles, EmacsByteCompilesTheModeWithoutWarnings) {
  if (!Have("emacs")) GTEST_SKIP() << "emacs is not installed";
  Scratch dir;
  WriteAll(dir.path() / "kprofile-mode.el", ReadAll(kSource + "/emacs/kprofile-mode.el"));
  bool ok = false;
  std::string log = Output("cd " + Quote(dir.path().string()) +
                               " && emacs --batch -Q --eval '(setq byte-compile-error-on-warn t)'"
                               " -f batch-byte-compile kprofile-mode.el 2>&1",
                           &ok);
  EXPECT_TRUE(ok) << log;
  EXPECT_EQ(log, "");
  EXPECT_TRUE(fs::exists(dir.path() / "kprofile-mode.elc"));
}

// kprofile.def anywhere, and what the nearest kprofile.files lists (relative
// to its directory, blanks around a name ignored); not any other *.def.
struct Detection {
  const char* file;
  bool profile;
};
const Detection kDetections[] = {
    {"kprofile.def", true},      {"base.prof", true},          {"sub/my.def", true},
    {"sub/other.def", false},    {"sub/deep/kprofile.def", true}, {"elsewhere/notes.txt", false},
    {"sub/#commented.def", false},
};

void MakeWorkspace(const fs::path& root) {
  WriteAll(root / "kprofile.files", "# the files that compile together\n\nbase.prof\n  sub/my.def  \n#sub/#commented.def\n");
  for (const Detection& d : kDetections) WriteAll(root / d.file, "INSERT = ON\n");
}

TEST(EditorFiles, VimTakesTheWorkspaceProfilesForProfiles) {
  if (!Have("vim")) GTEST_SKIP() << "vim is not installed";
  Scratch dir;
  MakeWorkspace(dir.path());
  for (const Detection& d : kDetections) {
    const fs::path out = dir.path() / "filetype.txt";
    std::system(Vim("-c 'filetype on' -c " + Quote("e " + (dir.path() / d.file).string()) + " -c " +
                    Quote("call writefile([&filetype], '" + out.string() + "')") + " -c 'qa!'")
                    .c_str());
    std::string filetype = ReadAll(out);
    EXPECT_EQ(filetype == "kprofile\n", d.profile) << d.file << ": " << filetype;
  }
}

TEST(EditorFiles, EmacsTakesTheWorkspaceProfilesForProfiles) {
  if (!Have("emacs")) GTEST_SKIP() << "emacs is not installed";
  Scratch dir;
  MakeWorkspace(dir.path());
  for (const Detection& d : kDetections) {
    bool ok = false;
    std::string mode = Output(
        Emacs("--eval " + Quote("(progn (find-file \"" + (dir.path() / d.file).string() + "\") (princ major-mode))")),
        &ok);
    EXPECT_TRUE(ok) << mode;
    EXPECT_EQ(mode == "kprofile-mode", d.profile) << d.file << ": " << mode;
  }
}

}  // namespace
