// UtilEntry with the codes that read the loaded profile's records in place:
// re-indentation (1) and the function view (2) over the style words, and the
// menu bar (14, then keys of menu mode, 15) over the menu records.  The
// input is a profile text, the byte 0x1e, and bytes that choose the
// extension, the lines of the current file, the function range, the mark and
// the calls.  The profile is compiled in-process; the editor state is what
// the editor makes of the written K.PRO.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "compile_run.h"
#include "editor_check.h"
#include "format.h"
#include "host.h"
#include "profile.h"
#include "reader.h"

using namespace kformat;

namespace {

constexpr uint8_t kExtensionTag = 11;
constexpr const char* kMenuKeys[] = {"328", "331", "333", "336", "13", "27"};

int32_t GetS32(const std::string& b, uint32_t at) {
  uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = v << 8 | static_cast<uint8_t>(b[at + i]);
  return static_cast<int32_t>(v);
}

std::string Cut(std::string s) {
  size_t nul = s.find('\0');
  if (nul != std::string::npos) s.resize(nul);
  return s;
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
    if (rec.tag == kExtensionTag && rec.offset + kExtensionRecordSize <= kpro.size())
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
    const int32_t status = kfuzz::CheckedCall(host, files, code, argument);
    if (code == 14 && status != (f->menu != nullptr ? 1 : 0)) {
      std::fprintf(stderr, "code 14 returned %d with%s a menu\n", status, f->menu ? "" : "out");
      std::abort();
    }
  }
  return 0;
}
