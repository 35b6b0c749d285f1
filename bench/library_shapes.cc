/*
 * Builds the editor states the library workloads run on and makes the one UtilEntry call that
 * works on them. A caller takes a shape from the table, constructs its case through the shape's
 * make function, then runs Prepare with a size and Call after it. Each Prepare here begins with a
 * fresh host and stores a function code, which Call later copies into the host's parameters. The
 * host and the code, both held by the base class, are the state that links the two steps.
 */
#include "library_shapes.h"

#include <cstdio>

#include "coding.h"
#include "format.h"
#include "k2utils.h"
#include "vocabulary.h"

namespace kbench {

void LibraryCase::NewHost() {
  // Assigning the new host directly would construct it while the old one is still alive, which is
  // why the reset stands first.
  host_.reset();  // only one host may live at a time
  host_ = std::make_unique<khost::Host>();
}

// Needs an earlier Prepare, because host_ is empty until NewHost has run. The parameters are
// filled in again on each call, from code_ and the host's current file.
int32_t LibraryCase::Call() {
  UtilParams* p = host_->params();
  p->functionCode = code_;
  p->argument = nullptr;
  const FileRecord* file = p->currentFile;
  // Without a current file, or without a current line in it, the text pointer is null.
  p->lineText = file != nullptr && file->currentLine != nullptr ? file->currentLine->text : nullptr;
  return UtilEntry(p);
}

namespace {

using kformat::kStyleIndentNext;
using kformat::kStyleIndentNext1;
using kformat::kStyleUndentThis;

// A compiled profile that holds only style word records at offset 8.
std::string StyleWordProfile() {
  // The flags are 0 for "case" and "return", so these two are style words without an indentation
  // effect of their own.
  const std::pair<const char*, uint32_t> words[] = {
      {"{", kStyleIndentNext}, {"}", kStyleUndentThis}, {"if", kStyleIndentNext1},
      {"else", kStyleIndentNext1}, {"while", kStyleIndentNext1}, {"case", 0}, {"return", 0},
  };
  // The length is passed explicitly because a plain C string would end at the first zero byte,
  // after "KPRO". These 8 bytes place the first record at offset 8, the offset Reindent gives to
  // SetStyleWords.
  std::string bytes("KPRO\0\0\0\0", 8);
  for (const auto& [word, flags] : words) {
    std::string record(kformat::style::kRecordSize, '\0');
    record[0] = static_cast<char>(kformat::kTagStyleWord);
    // As many bytes are replaced as inserted, so the record keeps its size and the zeros after the
    // word end it.
    record.replace(kformat::style::kWord, std::string(word).size(), word);
    kformat::Put32(reinterpret_cast<uint8_t*>(record.data()) + kformat::style::kFlags, flags);
    bytes += record;
  }
  bytes += static_cast<char>(kformat::kTagEnd);
  return bytes;
}

// Re-indentation of a marked n-line file of C text whose indentation is off.
class Reindent : public LibraryCase {
 public:
  void Prepare(size_t n) override {
    NewHost();
    code_ = UTIL_REINDENT;
    static const char* const kBlock[] = {
        "int function%zu(int a,", "      int b)", "{", "  if (a > b)", "x = a;",
        "      else", "  x = b;", "for (i = 0; i < n; i++)", "{",
        "    total += call(i,", " i + 1);", "}", "", "return x;", "}",
    };
    constexpr size_t kBlockLines = sizeof kBlock / sizeof kBlock[0];
    std::vector<std::string> lines;
    lines.reserve(n);
    char buffer[64];
    for (size_t i = 0; i < n; ++i) {
      std::snprintf(buffer, sizeof buffer, kBlock[i % kBlockLines], i / kBlockLines);
      lines.emplace_back(buffer);
    }
    khost::Host& h = host();
    h.state()->maxLineLength = 1000;
    FileRecord* f = h.AddFile("big.c", lines);
    f->indentStep = 4;
    h.LoadProfile(StyleWordProfile());
    h.SetStyleWords(f, 8);
    h.SetLineMark(f, 1, static_cast<int>(n));
  }
  // A second call would meet lines the first has already re-indented.
  bool Consumes() const override { return true; }
};

// The diagnostics report over a ring of n files.
class Diagnostics : public LibraryCase {
 public:
  void Prepare(size_t n) override {
    NewHost();
    code_ = UTIL_DIAGNOSTICS;
    khost::Host& h = host();
    EditorState* s = h.state();
    s->maxLineLength = 1000;
    s->screenRows = 50;
    s->screenColumns = 132;
    s->commandStackMemory = 512;
    s->memoryCounter = 1 << 24;
    static const char kProfile[] = "KPRO\0save all";
    // The explicit size keeps the bytes behind the embedded zero, and the literal's closing zero
    // as well.
    h.LoadProfile(std::string_view(kProfile, sizeof kProfile), {100});
    char name[32];
    for (size_t i = 0; i < n; ++i) {
      // The names cycle through file0.c, file1.h and file2.txt; the flag fields below run through
      // the values of their low 6, 7 and 4 bits.
      std::snprintf(name, sizeof name, "file%zu.%s", i, i % 3 == 0 ? "c" : i % 3 == 1 ? "h" : "txt");
      FileRecord* f = h.AddFile(name, {"int main()", "{", "  return 0;", "}"});
      f->margins[0] = 1;
      f->margins[1] = 79;
      f->margins[2] = 5;
      f->margins[3] = 72;
      f->saveFlags = static_cast<uint32_t>(i % 64);
      f->commentPrefix = h.Keep("/*");
      f->commentSuffix = h.Keep("*/");
      f->quickComment = h.Keep("//");
      f->viewFlags = static_cast<uint8_t>(i % 128);
      f->editFlags = static_cast<uint8_t>(i % 16);
    }
  }
  // Every report adds its lines to the host's own records.
  bool Consumes() const override { return true; }
};

// Code 4 on an include line whose file lies in the last of n directories,
// reached through ten environment variables of n / 10 directories each.
class OpenFile : public LibraryCase {
 public:
  void Prepare(size_t n) override {
    NewHost();
    code_ = UTIL_OPEN_FILE;
    khost::Host& h = host();
    h.AddFile("main.c", {"#include \"target.h\""});
    h.state()->cursorColumn = 0;
    // For n = 100 this gives ten variables of ten directories. A size that ten does not divide
    // gives more variables: 25 makes 2 per variable, so 12 full ones and a thirteenth with one
    // directory.
    size_t perVariable = n < 10 ? 1 : n / 10;
    std::string paths;
    std::string last;
    for (size_t v = 0; v * perVariable < n; ++v) {
      std::string name = "KINC" + std::to_string(v);
      std::string value;
      for (size_t d = 0; d < perVariable && v * perVariable + d < n; ++d) {
        last = "c:\\src\\project" + std::to_string(v) + "\\include" + std::to_string(d);
        if (!value.empty()) value += ';';
        value += last;
      }
      h.SetEnv(name, value);
      if (!paths.empty()) paths += ' ';
      paths += name;
    }
    h.state()->openFilePaths = h.Keep(paths);
    // After the loops, last holds the final directory of the final variable, so the file lies at
    // the very end of the search path.
    h.AddExistingFile(last + "\\target.h");
  }
};

// Each instantiation is a plain function, which is what the make pointer of LibraryShape can hold.
template <typename T>
std::unique_ptr<LibraryCase> Make() {
  return std::make_unique<T>();
}

}  // namespace

const std::vector<LibraryShape>& LibraryShapes() {
  // Built on the first call and unchanged afterwards, so pointers to its entries, such as those
  // handed to the benchmarks, stay valid.
  static const std::vector<LibraryShape> shapes = {
      {"reindent", "re-indentation of a marked file", "lines", 1000000, 50000, Make<Reindent>},
      {"diagnostics", "diagnostics report over a ring of files", "files", 1000, 125,
       Make<Diagnostics>},
      {"openfile", "code 4 searching the OpenFile directories", "directories", 100, 100,
       Make<OpenFile>},
  };
  return shapes;
}

// Returns null for an unknown name, which the caller has to check.
const LibraryShape* FindLibraryShape(const std::string& name) {
  for (const LibraryShape& s : LibraryShapes()) {
    if (name == s.name) return &s;
  }
  return nullptr;
}

}  // namespace kbench
