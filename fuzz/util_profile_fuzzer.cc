// UtilEntry with the codes that read the loaded profile's records in place:
// re-indentation (1) and the function view (2) over the style words, the
// menu bar (14, then keys of menu mode, 15) over the menu records, the
// report (3) over the bracket strings, the field template and the key
// commands, the macro writer (9) and the key command query (13) over the key
// commands.  The input is a profile text, the byte 0x1e, and bytes that
// choose the extension, the lines of the current file, the function range,
// the damage done to the compiled file, the mark and the calls.  The profile
// is compiled in-process, then damaged as a file on disk can be (cut short,
// an offset of the extension record or any bytes overwritten); the editor
// state is what the editor makes of that file, pointers outside the profile
// block included.  Nothing may be read outside the block (the stand-in
// editor allocates it at exactly its size).
//
// Re-indentation may only change the blanks in front of lines of its range:
// after each code 1, every line's text after its leading blanks and tabs is
// as it was, no line is added or lost, the lines outside the range are
// unchanged and an empty line is still empty.  Code 14 opens the bar exactly
// when the current file's menu pointer leaves room for a whole record inside
// the block.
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

// What the editor takes from the file besides the extension records: the
// global keys whose commands are texts of the profile (by their offsets),
// and the bracket strings of the last BRACKETS record.
struct GlobalView {
  std::vector<std::pair<uint32_t, uint32_t>> keyTexts;  // key code, text offset
  int64_t brackets = -1;                                // offset, -1: none
};

GlobalView ReadGlobalView(const kpro::Profile& walked) {
  GlobalView g;
  for (const kpro::Record& rec : walked.records()) {
    uint32_t code;
    if (rec.tag == kTagKey && walked.bytes().U32(rec.offset + key::kCode, &code) && code < KEY_CODE_LIMIT)
      g.keyTexts.push_back({code, rec.offset + key::kText});
    if (rec.tag == kTagBracketList) g.brackets = rec.offset + 1;
  }
  return g;
}

// The file as a damaged copy on disk may hold it: cut short, an offset of
// the chosen extension record overwritten, or any bytes overwritten.
std::string Damage(std::string bytes, kfuzz::Reader& r, int64_t ext) {
  static constexpr uint32_t kOffsets[] = {kExtStyleWords, kExtFieldTemplate, kExtFirstMenu};
  for (int n = r.U8() % 4; n > 0; --n) {
    const uint8_t how = r.U8();
    const uint32_t value = r.U32();
    size_t at = r.U32();
    switch (how % 4) {
      case 0:
        bytes.resize(value % (bytes.size() + 1));
        continue;
      case 1:
        if (ext < 0) continue;
        at = static_cast<size_t>(ext) + kOffsets[(how >> 2) % 3];
        break;
      default:
        if (bytes.empty()) continue;
        at %= bytes.size();
        break;
    }
    const size_t width = how % 4 == 3 ? 1 : 4;
    for (size_t i = 0; i < width && at + i < bytes.size(); ++i) bytes[at + i] = static_cast<char>(value >> (8 * i));
  }
  return bytes;
}

// An address `offset` bytes from the profile's first byte, wherever that
// lies: the editor adds the file's offsets without looking.
template <typename T>
T* Address(const uint8_t* base, int64_t offset) {
  return reinterpret_cast<T*>(reinterpret_cast<uintptr_t>(base) + static_cast<uintptr_t>(offset));
}

int32_t Field(const std::string& bytes, int64_t at) {
  return at >= 0 && static_cast<size_t>(at) + 4 <= bytes.size() ? GetS32(bytes, static_cast<uint32_t>(at)) : 0;
}

// The editor's view of the (damaged) file: the chosen extension's style
// words, menu, field template and code indent, the global key commands and
// the bracket strings.
void BuildEditorView(khost::Host& host, FileRecord* f, const std::string& bytes, int64_t ext, const GlobalView& g) {
  const uint8_t* base = host.profile();
  if (ext >= 0) {
    const int32_t words = Field(bytes, ext + kExtStyleWords);
    const int32_t menu = Field(bytes, ext + kExtFirstMenu);
    const int32_t fields = Field(bytes, ext + kExtFieldTemplate);
    if (words != 0) f->styleWords = Address<uint8_t>(base, ext + words);
    if (menu != 0 && menu != -1) f->menu = Address<uint8_t>(base, ext + menu);
    if (fields != 0) f->fieldTemplate = Address<uint16_t>(base, ext + fields);
    f->indentStep = Field(bytes, ext + kExtCodeIndent);
  }
  for (const auto& [code, offset] : g.keyTexts) host.SetKeyCommand(code, offset);
  // The editor finds the bracket strings in the block; cut short, the file
  // may have lost them.
  if (g.brackets >= 0 && static_cast<size_t>(g.brackets) < bytes.size())
    host.state()->brackets = Address<char>(base, g.brackets);
}

bool HoldsMenuRecord(khost::Host& host, const FileRecord* f) {
  const ProfileBlock* block = host.state()->profileBlocks;
  const uintptr_t at = reinterpret_cast<uintptr_t>(f->menu);
  const uintptr_t start = reinterpret_cast<uintptr_t>(block->contents);
  return f->menu != nullptr && at >= start && at - start < block->size && block->size - (at - start) >= 24;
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
  static ktest::CompileRun run;
  std::string_view input(reinterpret_cast<const char*>(data), size);
  size_t split = input.find(ktest::kFileSeparator);
  std::string_view profileText = input.substr(0, split);
  kfuzz::Reader r(split == std::string_view::npos ? std::string_view() : input.substr(split + 1));

  ktest::CompileOutcome compiled = run.Compile({profileText});
  if (!compiled.written) return 0;
  const std::string& kpro = compiled.output;

  kpro::Profile walked;
  std::vector<kpro::Problem> problems;
  if (!walked.Load(kpro, &problems)) return 0;  // the compiler fuzzer reports these
  std::vector<uint32_t> extensions;
  for (const kpro::Record& rec : walked.records())
    if (rec.tag == kTagExtension && rec.offset + kExtensionRecordSize <= kpro.size())
      extensions.push_back(rec.offset);
  const GlobalView global = ReadGlobalView(walked);

  khost::Host host;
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

  const uint8_t pickExtension = r.U8();
  const int64_t ext = extensions.empty() ? -1 : extensions[pickExtension % extensions.size()];
  const std::string damaged = Damage(kpro, r, ext);
  host.LoadProfile(damaged);
  BuildEditorView(host, f, damaged, ext, global);

  const uint8_t mark = r.U8();
  if (mark & 1) host.SetLineMark(f, r.U16() % slots, static_cast<int16_t>(r.U16()));

  std::vector<FileRecord*> files{f};
  for (int n = 1 + r.U8() % 8; n > 0; --n) {
    const uint8_t pick = r.U8();
    uint8_t code;
    const char* argument = nullptr;
    std::string keyCode;
    switch (pick % 7) {
      case 0: code = 1; break;
      case 1: code = 2; break;
      case 2: code = 14; break;
      case 3: code = 3; break;
      case 4:
        code = 9;
        argument = "m.k";
        break;
      case 5:
        code = 13;
        if (!global.keyTexts.empty())
          keyCode = std::to_string(global.keyTexts[(pick >> 3) % global.keyTexts.size()].first);
        argument = keyCode.c_str();
        break;
      default:
        code = 15;
        argument = kMenuKeys[(pick >> 3) % (sizeof kMenuKeys / sizeof kMenuKeys[0])];
        break;
    }
    if (code == 9) {  // a recording of the profile's keys
      std::vector<int32_t> recording;
      for (const auto& k : global.keyTexts)
        if (recording.size() + 1 < RECORDED_KEY_SLOTS) recording.push_back(static_cast<int32_t>(k.first));
      host.SetRecordedKeys(recording);
    }
    FileRecord* current = host.current();
    const bool reindentsF = code == 1 && current == f;
    const std::vector<std::string> before = reindentsF ? Texts(f) : std::vector<std::string>();
    const auto range = reindentsF ? ReindentRange(s, f, first, end) : std::pair<int32_t, int32_t>();
    const bool opens = code == 14 && HoldsMenuRecord(host, current);
    const int32_t status = kfuzz::CheckedCall(host, files, code, argument);
    if (reindentsF) CheckOnlyLeadingBlanksChanged(before, f, range);
    if (code == 14 && status != (opens ? 1 : 0)) {
      std::fprintf(stderr, "code 14 returned %d with%s a whole menu record in the block\n", status,
                   opens ? "" : "out");
      std::abort();
    }
  }
  return 0;
}
