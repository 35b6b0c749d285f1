// UtilEntry with the codes that read the loaded profile's records in place:
// re-indentation (1) and the function view (2) over the style words, and the
// menu bar (14, then keys of menu mode, 15) over the menu records.  The
// input is a profile text, the byte 0x1e, and bytes that choose the
// extension, the lines of the current file, the function range, the mark and
// the calls.  The profile is compiled in-process; the editor state is what
// the editor makes of the written K.PRO.
//
// Re-indentation may only change the blanks in front of lines of its range:
// after each code 1, every line's text after its leading blanks and tabs is
// as it was, no line is added or lost, the lines outside the range are
// unchanged and an empty line is still empty.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "compile_run.h"
#include "coding.h"
#include "editor_check.h"
#include "format.h"
#include "host.h"
#include "profile.h"
#include "reader.h"

using namespace kformat;

namespace {

constexpr const char* kMenuKeys[] = {"328", "331", "333", "336", "13", "27"};

int32_t GetS32(const std::string& b, uint32_t at) {
  return kformat::GetS32(reinterpret_cast<const uint8_t*>(b.data() + at));
}

std::string Cut(std::string s) {
  size_t nul = s.find('\0');
  if (nul != std::string::npos) s.resize(nul);
  return s;
}

std::vector<std::string> Texts(const FileRecord* f) {
  std::vector<std::string> texts;
  for (int32_t i = 0; i < f->lineSlots; ++i) texts.push_back(f->lines[i].text);
  return texts;
}

// The line array indexes [start, stop) code 1 works on in `f`: the mark when
// it is in that file, else the range the editor's StepFunction gives (the
// host's function range, `first` to `end`, kept inside the array); either
// ends at the first sentinel line.
std::pair<int32_t, int32_t> ReindentRange(const EditorState* s, const FileRecord* f, int32_t first, int32_t end) {
  int32_t start, stop;
  if (s->markFile == f) {
    start = s->markFirstLine;
    stop = start + std::max<int32_t>(0, s->markLineCount);
  } else {
    start = std::clamp(first, 0, f->lineSlots - 1);
    stop = std::clamp(end, 0, f->lineSlots - 1);
  }
  int32_t i = start;
  while (i < stop && i < f->lineSlots && !(f->lines[i].lineFlags & LINE_SENTINEL)) ++i;
  return {start, i};
}

std::string WithoutLeadingBlanks(const std::string& text) {
  size_t from = text.find_first_not_of(" \t");  // what the host's WordStart skips
  return from == std::string::npos ? std::string() : text.substr(from);
}

[[noreturn]] void Broken(const std::string& what, size_t line, const std::string& before, const std::string& after) {
  std::fprintf(stderr, "re-indentation: %s at line %zu\n  before: \"%s\"\n  after:  \"%s\"\n", what.c_str(), line,
               before.c_str(), after.c_str());
  std::abort();
}

void CheckOnlyLeadingBlanksChanged(const std::vector<std::string>& before, const FileRecord* f,
                                   std::pair<int32_t, int32_t> range) {
  const std::vector<std::string> after = Texts(f);
  if (after.size() != before.size()) {
    std::fprintf(stderr, "re-indentation: %zu lines before, %zu after\n", before.size(), after.size());
    std::abort();
  }
  for (size_t i = 0; i < before.size(); ++i) {
    if (before[i] == after[i]) continue;
    const bool inside = static_cast<int32_t>(i) >= range.first && static_cast<int32_t>(i) < range.second;
    if (!inside) Broken("a line outside the range changed", i, before[i], after[i]);
    if (before[i].empty()) Broken("an empty line got blanks", i, before[i], after[i]);
    const size_t blanks = after[i].find_first_not_of(' ');
    const std::string rest = blanks == std::string::npos ? std::string() : after[i].substr(blanks);
    if (rest != WithoutLeadingBlanks(before[i]))
      Broken("more than the leading blanks changed", i, before[i], after[i]);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static kfuzz::CompileRun run;
  std::string_view input(reinterpret_cast<const char*>(data), size);
  size_t split = input.find(kfuzz::kFileSeparator);
  std::string_view profileText = input.substr(0, split);
  kfuzz::Reader r(split == std::string_view::npos ? std::string_view() : input.substr(split + 1));

  kfuzz::CompileOutcome compiled = run.Compile({profileText});
  if (!compiled.written) return 0;
  const std::string& kpro = compiled.output;

  kpro::Profile walked;
  std::vector<kpro::Problem> problems;
  if (!walked.Load(kpro, &problems)) return 0;  // the compiler fuzzer reports these
  std::vector<uint32_t> extensions;
  for (const kpro::Record& rec : walked.records())
    if (rec.tag == kTagExtension && rec.offset + kExtensionRecordSize <= kpro.size())
      extensions.push_back(rec.offset);

  khost::Host host;
  uint8_t* base = host.LoadProfile(kpro);
  EditorState* s = host.state();
  s->maxLineLength = r.U16();

  std::vector<std::string> lines;
  for (int k = r.U8() % 32; k > 0; --k) lines.push_back(Cut(r.Text()));
  FileRecord* f = host.AddFile("f.x", lines);
  const int slots = f->lineSlots;
  host.SetCurrentLine(f, r.U8() % slots);
  int first = 1 + r.U8() % (slots - 1);
  int end = first + r.U8() % (slots - first);
  host.SetFunctionRange(f, first, end);

  // The editor's view of the chosen extension: its style words, its menu and
  // its code indent.
  if (!extensions.empty()) {
    uint32_t ext = extensions[r.U8() % extensions.size()];
    int32_t words = GetS32(kpro, ext + kExtStyleWords);
    int32_t menu = GetS32(kpro, ext + kExtFirstMenu);
    if (words != 0) f->styleWords = base + ext + words;
    if (menu != 0 && menu != -1) f->menu = base + ext + menu;
    f->indentStep = GetS32(kpro, ext + kExtCodeIndent);
  }

  const uint8_t mark = r.U8();
  if (mark & 1) host.SetLineMark(f, r.U16() % slots, static_cast<int16_t>(r.U16()));

  std::vector<FileRecord*> files{f};
  for (int n = 1 + r.U8() % 8; n > 0; --n) {
    const uint8_t pick = r.U8();
    uint8_t code;
    const char* argument = nullptr;
    switch (pick % 4) {
      case 0: code = 1; break;
      case 1: code = 2; break;
      case 2: code = 14; break;
      default:
        code = 15;
        argument = kMenuKeys[(pick >> 2) % (sizeof kMenuKeys / sizeof kMenuKeys[0])];
        break;
    }
    FileRecord* current = host.current();
    const bool reindentsF = code == 1 && current == f;
    const std::vector<std::string> before = reindentsF ? Texts(f) : std::vector<std::string>();
    const auto range = reindentsF ? ReindentRange(s, f, first, end) : std::pair<int32_t, int32_t>();
    const int32_t status = kfuzz::CheckedCall(host, files, code, argument);
    if (reindentsF) CheckOnlyLeadingBlanksChanged(before, f, range);
    if (code == 14 && status != (f->menu != nullptr ? 1 : 0)) {
      std::fprintf(stderr, "code 14 returned %d with%s a menu\n", status, f->menu ? "" : "out");
      std::abort();
    }
  }
  return 0;
}
