// UtilEntry with the codes that work on the editor's state (3, 4, 9 to 13,
// 15, 16, and the version check), over a stand-in editor built from the fuzz
// input: files and lines, cursor column, mark, key recording, key
// definitions, OpenFile paths and environment, file-name characters, a
// loaded profile holding command texts and arbitrary bytes, and clipboard
// failures.
//
// Everything the editor guarantees of its own records holds: texts end with
// a NUL, a line's length is its text's, the line arrays begin and end with a
// sentinel line, the mark lies inside the marked file's line array.  What it
// takes from a K.PRO that may be damaged need not: command offsets of
// profile keys, menu pointers (up to a record past the block's end), and
// bracket strings, OpenFile paths, a synonym, a comment text and a field
// template pointed into the profile's arbitrary bytes, with or without an
// ending inside the block.  The stand-in editor allocates the block at
// exactly its size, so a read past it is caught.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "editor_check.h"
#include "host.h"
#include "platform_clipboard.h"
#include "reader.h"

namespace {

// The last two are version checks (every code without an operation is one).
constexpr uint8_t kCodes[] = {4, 9, 10, 11, 12, 13, 15, 16, 0, 200, 3};

std::string Cut(std::string s) {
  size_t nul = s.find('\0');
  if (nul != std::string::npos) s.resize(nul);
  return s;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  kfuzz::Reader r(data, size);
  khost::Host host;
  EditorState* s = host.state();

  const uint8_t code = kCodes[r.U8() % sizeof kCodes];
  const bool haveArgument = r.U8() != 0;
  const std::string argument = Cut(r.Text());

  s->settings = r.U32();
  s->recordingStart = r.U8();
  s->cursorColumn = static_cast<int16_t>(r.U16());
  s->screenColumns = r.U8();
  s->screenRows = r.U8();
  s->maxLineLength = r.U16();

  // The loaded profile: the header, command texts, then raw bytes.
  std::string profile("KPRO2.01.1", 11);
  std::vector<uint32_t> commandOffsets;
  for (int n = r.U8() % 8; n > 0; --n) {
    commandOffsets.push_back(static_cast<uint32_t>(profile.size()));
    profile += Cut(r.Text());
    profile += '\0';
  }
  const uint32_t rawStart = static_cast<uint32_t>(profile.size());
  profile += r.Text();
  const bool loadProfile = r.U8() % 4 != 0;
  if (loadProfile) host.LoadProfile(profile);

  std::vector<FileRecord*> files;
  for (int n = 1 + r.U8() % 3; n > 0; --n) {
    std::string name = Cut(r.Text());
    std::vector<std::string> lines;
    for (int k = r.U8() % 24; k > 0; --k) lines.push_back(Cut(r.Text()));
    FileRecord* f = host.AddFile(name, lines);
    host.SetCurrentLine(f, r.U8() % (lines.size() + 2));
    f->stateFlags = r.U8();
    f->indentStep = static_cast<int8_t>(r.U8());
    for (int k = r.U8() % 6; k > 0; --k) {
      uint32_t keyCode = r.U16();
      std::string command = Cut(r.Text());
      if (keyCode != 0) host.AddFileKey(f, keyCode, command);
    }
    uint8_t menu = r.U8();
    uint16_t menuAt = r.U16();
    if (loadProfile && (menu & 1) && profile.size() > rawStart)
      host.SetMenu(f, rawStart + menuAt % (profile.size() - rawStart + ((menu & 2) ? 24 : 0)));
    files.push_back(f);
  }
  host.MakeCurrent(files[r.U8() % files.size()]);

  const uint8_t mark = r.U8();
  if (mark % 4 != 0) {
    FileRecord* f = files[mark % files.size()];
    int first = r.U16() % f->lineSlots;
    int count = static_cast<int16_t>(r.U16());
    int firstColumn = r.U16() % 300;
    int lastColumn = r.U16() % 300;
    if (mark & 0x80) {
      host.SetBlockMark(f, first, count, firstColumn + 1, lastColumn + 1);
    } else {
      host.SetLineMark(f, first, count);
    }
  }

  std::vector<int32_t> recording;
  for (int n = r.U8() % RECORDED_KEY_SLOTS; n > 0; --n) recording.push_back(static_cast<int16_t>(r.U16()));
  host.SetRecordedKeys(recording);

  for (int n = r.U8() % 16; n > 0; --n) {
    uint32_t keyCode = r.U16() % KEY_CODE_LIMIT;
    uint8_t kind = r.U8();
    if (kind % 3 == 0) {
      host.SetKeyChar(keyCode, static_cast<char>(r.U8()), kind & 0x80);
    } else if (kind % 3 == 1 && loadProfile && !commandOffsets.empty()) {
      // 0x40: an offset into the arbitrary bytes, or past the block's end.
      const uint8_t pick = r.U8();
      const uint32_t offset = (kind & 0x40) ? rawStart + pick : commandOffsets[pick % commandOffsets.size()];
      host.SetKeyCommand(keyCode, offset, kind & 0x80);
    }
  }

  std::string paths = Cut(r.Text());
  if (!paths.empty()) s->openFilePaths = host.Keep(paths);
  for (int n = r.U8() % 4; n > 0; --n) {
    std::string name = Cut(r.Text());
    std::string value = Cut(r.Text());
    host.SetEnv(name, value);
  }
  for (int n = r.U8() % 4; n > 0; --n) host.AddExistingFile(Cut(r.Text()));
  for (int n = r.U8() % 8; n > 0; --n) {
    uint8_t c = r.U8();
    s->charClass[c] = r.U8();
  }
  const uint8_t faults = r.U8();

  // The block's name (it may fill all 256 bytes) and the editor's version.
  const std::string name = r.Text();
  if (!name.empty()) {
    std::memset(host.params()->name, 0, sizeof host.params()->name);
    std::memcpy(host.params()->name, name.data(), std::min(name.size(), sizeof host.params()->name));
  }
  const std::string version = Cut(r.Text());
  if (r.U8() & 1) host.params()->version = host.Keep(version);

  // Texts and a field template that the editor points into the profile's
  // arbitrary bytes (at any address), as a damaged K.PRO can make it.
  const uint8_t intoProfile = r.U8();
  const uint16_t textAt = r.U16();
  if (loadProfile && profile.size() > rawStart) {
    uint8_t* raw = host.profile() + rawStart + textAt % (profile.size() - rawStart);
    char* text = reinterpret_cast<char*>(raw);
    if (intoProfile & 1) s->brackets = text;
    if (intoProfile & 2) s->openFilePaths = text;
    if (intoProfile & 4) s->beepSynonym = text;
    if (intoProfile & 8) host.current()->commentPrefix = text;
    if (intoProfile & 16) host.current()->fieldTemplate = reinterpret_cast<uint16_t*>(raw);
  }
  platform::ResetClipboard();
  platform::SetClipboardFaults({(faults & 1) != 0, (faults & 2) != 0});

  kfuzz::CheckedCall(host, files, code, haveArgument ? argument.c_str() : nullptr);
  if (code == 16) {
    if (platform::SharedTextsOutstanding() != 0) {
      std::fprintf(stderr, "clipboard: shared memory neither freed nor handed over\n");
      std::abort();
    }
    // A copy that did not reach the clipboard must not delete the mark.
    if (host.params()->result != 0) {
      for (const std::string& call : host.calls()) {
        if (call == "RunCommand(\"MARK DELETE\", 1)") {
          std::fprintf(stderr, "clipboard: the mark was deleted although nothing was placed\n");
          std::abort();
        }
      }
    }
  }
  platform::ResetClipboard();
  return 0;
}
