// Writes the seed corpora of the fuzzers from the test fixtures:
//
//   kfuzz_seeds OUTDIR FILE...
//
// FILE is a profile (*.def, taken whole) or a test source (*.cc), from which
// every string literal that looks like profile text is taken (adjacent
// literals joined, escapes and raw strings decoded).  OUTDIR receives
//   compiler/      the profile texts, and pairs of them as two input files
//   kpro/          the K.PRO each profile text compiles to
//   util_profile/  profile texts with style words, menus, keys, brackets or
//                  field templates, each followed by a few editor states
//                  (two of them with damage) for codes 1, 2, 3, 9, 13, 14, 15
//   util_state/    editor states for codes 4, 9-13, 15 and 16
#include <sys/stat.h>

#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "compile_run.h"
#include "profile_texts.h"
#include "reader.h"

namespace {

bool ReadWhole(const std::string& path, std::string* out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream ss;
  ss << in.rdbuf();
  *out = ss.str();
  return true;
}

bool EndsWith(const std::string& s, const std::string& end) {
  return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

class Corpus {
 public:
  Corpus(std::string dir) : dir_(std::move(dir)) { mkdir(dir_.c_str(), 0777); }
  void Add(const std::string& bytes) {
    if (!seen_.insert(bytes).second) return;
    char name[32];
    std::snprintf(name, sizeof name, "/seed-%05zu", seen_.size());
    std::ofstream(dir_ + name, std::ios::binary) << bytes;
  }
  size_t size() const { return seen_.size(); }

 private:
  std::string dir_;
  std::set<std::string> seen_;
};

// A state for the profile fuzzer: lines of a small program, a function
// range, the damage done to the compiled file (none for variants 0-2), a
// mark, and a run of calls.
std::string ProfileState(int variant) {
  kfuzz::Writer w;
  w.U16(variant == 2 ? 12 : 400);  // maxLineLength
  const std::vector<std::string> lines = {"f(a,", "", "  b)", "{", "if (x)", "y;", "begin", "end", "}", ""};
  w.U8(static_cast<uint32_t>(lines.size()));
  for (const std::string& l : lines) w.Text(l);
  w.U8(3).U8(0).U8(8);       // current line, function range (lines 1 to 8)
  w.U8(0);                   // extension
  if (variant == 3) {
    w.U8(1).U8(0).U32(0x7FFFFFF0).U32(0);  // cut short
  } else if (variant == 4) {
    // The extension's menu and style word offsets far past the end.
    w.U8(2).U8(1 | 2 << 2).U32(0x10000).U32(0).U8(1).U32(0x7FFFFFF0).U32(0);
  } else {
    w.U8(0);
  }
  w.U8(variant == 1 ? 1 : 0).U16(1).U16(6);  // mark
  // Calls by pick % 7: 0 code 1, 1 code 2, 2 code 14, 3 code 3, 4 code 9,
  // 5 code 13, 6 code 15 (keys 328, 331, 333, 336, 13, 27 for 6, 13, 20, 27,
  // 34, 41).
  const uint8_t calls[][6] = {{0, 1, 0, 0, 0, 0}, {2, 6, 13, 20, 27, 34}, {1, 0, 2, 41, 0, 0},
                              {3, 4, 5, 2, 6, 0}, {2, 0, 3, 13, 0, 6}};
  w.U8(5);
  for (uint8_t c : calls[variant]) w.U8(c);
  return w.str();
}

// A state for the state fuzzer; `code` selects the function code by index.
// `damaged`: a key's command offset past the block's end, and texts and a
// field template pointed into the profile's arbitrary bytes.
std::string EditorState(uint8_t codeIndex, const std::string& argument, const std::string& line,
                        uint32_t settings, const std::vector<uint16_t>& recording, bool damaged = false) {
  kfuzz::Writer w;
  w.U8(codeIndex).U8(1).Text(argument);
  w.U32(settings).U8(1).U16(5).U8(80).U8(25).U16(1000);
  w.U8(2).Text("CURSOR UP").Text("SAVE");  // profile texts
  w.Text(std::string("\x01\0\0\0\x10\0\0\0\x08\0\0\0\0\0\0\0\x18\0\0\0\0\0\0\0File\0", 29));
  w.U8(1);                                 // load it
  w.U8(0);                                 // one file
  w.Text("main.c").U8(3).Text(line).Text("  x = 1;").Text("");
  w.U8(1).U8(0).U8(4).U8(1).U16(315).Text("HELP");
  w.U8(codeIndex == 6 ? 1 : 0).U16(0);     // menu
  w.U8(0);                                 // current file
  w.U8(1).U16(1).U16(2).U16(0).U16(0);     // line mark over the first two lines
  w.U8(static_cast<uint32_t>(recording.size()));
  for (uint16_t k : recording) w.U16(k);
  w.U8(2).U16(315).U8(damaged ? 0x41 : 1).U8(damaged ? 40 : 0).U16(65).U8(0).U8('a');  // key definitions
  w.Text("INCLUDE");
  w.U8(1).Text("INCLUDE").Text("c:\\inc;d:\\h");
  w.U8(1).Text("d:\\h\\stdio.h");
  w.U8(0).U8(0);
  if (damaged) w.Text("").Text("").U8(0).U8(0x1F).U16(20);
  return w.str();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: kfuzz_seeds OUTDIR FILE...\n");
    return 2;
  }
  const std::string out = argv[1];
  mkdir(out.c_str(), 0777);
  std::vector<std::string> profiles;
  for (int i = 2; i < argc; ++i) {
    std::string text;
    if (!ReadWhole(argv[i], &text)) {
      std::fprintf(stderr, "kfuzz_seeds: cannot read %s\n", argv[i]);
      return 1;
    }
    if (EndsWith(argv[i], ".cc") || EndsWith(argv[i], ".h")) {
      for (std::string& s : ktest::ProfileTexts(text)) profiles.push_back(std::move(s));
    } else {
      profiles.push_back(std::move(text));
    }
  }

  Corpus compiler(out + "/compiler"), kpro(out + "/kpro"), utilProfile(out + "/util_profile"),
      utilState(out + "/util_state");
  ktest::CompileRun run;
  for (size_t i = 0; i < profiles.size(); ++i) {
    const std::string& p = profiles[i];
    compiler.Add(p);
    if (i + 1 < profiles.size() && i % 7 == 0)
      compiler.Add(p + ktest::kFileSeparator + profiles[i + 1]);
    ktest::CompileOutcome r = run.Compile({p});
    if (r.written) kpro.Add(r.output);
    const bool readByTheLibrary = p.find("STYLEWORD") != std::string::npos || p.find("MENU") != std::string::npos ||
                                  p.find("KEY") != std::string::npos || p.find("BRACKETS") != std::string::npos ||
                                  p.find("FIELDTEMPLATE") != std::string::npos;
    if (readByTheLibrary) {
      for (int v = 0; v < 5; ++v) utilProfile.Add(p + ktest::kFileSeparator + ProfileState(v));
    }
  }
  // Codes by index: 4, 9, 10, 11, 12, 13, 15, 16; 10 is code 3.
  const std::vector<uint16_t> typing = {'a', 'b', 32, 13, 0xFFFF, 'c', 315, 0};
  utilState.Add(EditorState(0, "", "#include <stdio.h>", 0, {}));
  utilState.Add(EditorState(0, "", "  open main.c here", 0, {}));
  utilState.Add(EditorState(0, "", "#include <stdio.h>", 0, {}, true));
  utilState.Add(EditorState(10, "", "x", 0, {}));
  utilState.Add(EditorState(10, "", "x", 0, {}, true));
  utilState.Add(EditorState(5, "315", "x", 0, {}, true));
  utilState.Add(EditorState(1, "mymacro", "x", 0x14, typing));
  utilState.Add(EditorState(1, "mymacro", "x", 0x14, typing, true));
  utilState.Add(EditorState(1, "", "x", 0, typing));
  utilState.Add(EditorState(2, "F1", "x", 0, {}));
  utilState.Add(EditorState(3, "315", "x", 0, {}));
  utilState.Add(EditorState(4, "CTRL_A", "x", 0, {}));
  utilState.Add(EditorState(5, "65", "x", 0, {}));
  utilState.Add(EditorState(6, "333", "x", 0, {}));
  utilState.Add(EditorState(6, "13", "x", 0, {}));
  utilState.Add(EditorState(7, "COPY", "x", 0, {}));
  utilState.Add(EditorState(7, "CUT", "x", 0, {}));
  utilState.Add(EditorState(7, "PASTE BLOCK", "x", 0, {}));
  std::printf("seeds: %zu compiler, %zu kpro, %zu util_profile, %zu util_state\n", compiler.size(),
              kpro.size(), utilProfile.size(), utilState.size());
  return 0;
}
