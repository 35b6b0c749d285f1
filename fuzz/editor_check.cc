/*
 * Checks what one call of UtilEntry did to the host's records. CheckedCall fills the parameter
 * block, takes an EditorSnapshot, makes the call and has Verify compare the saved copies with the
 * live records. Verify works on a copy of both sides: it tests the fields that have a rule of
 * their own, evens them out in both copies, then compares the remaining bytes at once. A
 * difference outside the rules ends the process through Fail, which prints the host's call log.
 */
#include "editor_check.h"

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace kfuzz {
namespace {

[[noreturn]] void Fail(uint8_t code, const std::string& what, const khost::Host& host) {
  std::fprintf(stderr, "function code %u: %s\n--- entry calls ---\n", code, what.c_str());
  for (const std::string& call : host.calls()) std::fprintf(stderr, "%s\n", call.c_str());
  std::abort();
}

// Pointers count as addresses here: a text overwritten behind an unchanged pointer compares equal,
// which is why Verify looks at the line texts separately.
template <typename T>
bool SameBytes(const T& a, const T& b) {
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}

bool EndsWith(std::string_view s, std::string_view end) {
  return s.size() >= end.size() && s.substr(s.size() - end.size()) == end;
}

size_t ProfileSize(const EditorState* s) {
  return s->profileBlocks != nullptr ? s->profileBlocks->size : 0;
}

}  // namespace

// The length of the call log is kept so that Verify judges only the calls made after this point.
EditorSnapshot::EditorSnapshot(khost::Host& host, const std::vector<FileRecord*>& files)
    : params_(*host.params()),
      state_(*host.state()),
      keys_(host.keys(), host.keys() + KEY_CODE_LIMIT),
      redraw_(host.redrawFlags()),
      callsBefore_(host.calls().size()) {
  if (uint8_t* p = host.profile()) profile_.assign(reinterpret_cast<char*>(p), ProfileSize(host.state()));
  for (FileRecord* f : files) {
    FileCopy copy{f, *f, {}};
    // A LineRecord holds only a pointer to its text, so the characters are copied too; each text
    // must be non-null and end in a NUL.
    for (int32_t i = 0; i < f->lineSlots; ++i) copy.lines.push_back({f->lines[i], f->lines[i].text});
    files_.push_back(std::move(copy));
  }
}

void EditorSnapshot::Verify(khost::Host& host, uint8_t code) const {
  // The block: only `result`, and only for the codes that answer in it.
  UtilParams before = params_;
  UtilParams after = *host.params();
  if (code != 10 && code != 12 && code != 13 && code != 16 && before.result != after.result)
    Fail(code, "UtilParams.result written", host);
  before.result = after.result = 0;
  // The host makes the file an EDIT command names current; that is the editor's doing.
  before.currentFile = after.currentFile = nullptr;
  if (!SameBytes(before, after)) Fail(code, "UtilParams changed", host);

  // The editor state: resultText (codes 10, 11, 13); the recording bit is
  // cleared by the editor's StopRecording.
  EditorState s0 = state_;
  EditorState s1 = *host.state();
  if (code != 10 && code != 11 && code != 13 && s0.resultText != s1.resultText)
    Fail(code, "EditorState.resultText written", host);
  if (s1.resultText != nullptr && (code == 10 || code == 11 || code == 13)) {
    // strlen reads up to the NUL, so a sanitizer can catch a dangling pointer; volatile keeps the
    // otherwise unused result from being optimised away.
    volatile size_t n = std::strlen(s1.resultText);  // must be a readable text
    (void)n;
  }
  s0.resultText = s1.resultText = nullptr;
  s0.settings &= ~static_cast<uint32_t>(SETTING_RECORDING);
  s1.settings &= ~static_cast<uint32_t>(SETTING_RECORDING);
  if (!SameBytes(s0, s1)) Fail(code, "EditorState changed", host);

  if (std::memcmp(keys_.data(), host.keys(), keys_.size() * sizeof(KeyDefinition)) != 0)
    Fail(code, "the key definitions changed", host);
  if ((redraw_ & ~REDRAW_ALL) != (host.redrawFlags() & ~REDRAW_ALL))
    Fail(code, "redraw flags other than the full-redraw bit changed", host);

  // The loaded profile: only the marks of menu records, by the menu codes.
  if (!profile_.empty()) {
    const uint8_t* now = host.profile();
    for (size_t i = 0; i < profile_.size(); ++i) {
      uint8_t diff = static_cast<uint8_t>(profile_[i]) ^ now[i];
      if (diff == 0) continue;
      // The XOR leaves just the changed bits, and these two codes may flip the two in 0x30: 0x41
      // to 0x61 gives 0x20 and passes, 0x41 to 0x42 gives 0x03 and fails.
      if ((code == 14 || code == 15) && (diff & ~0x30) == 0) continue;
      Fail(code, "the loaded profile changed at offset " + std::to_string(i), host);
    }
  }

  // Files: stateFlags' menu-mode bit (codes 14, 15); lines only through the
  // editor's entries, and the hidden/excluded line bits by code 2.
  for (const FileCopy& copy : files_) {
    FileRecord r0 = copy.record;
    FileRecord r1 = *copy.file;
    if (code == 14 || code == 15) {
      r0.stateFlags &= ~FILE_MENU_MODE;
      r1.stateFlags &= ~FILE_MENU_MODE;
    }
    // Worked out before the pointers and counts are blanked below. With another array or slot
    // count the saved indexes no longer match the live lines, so the line checks are skipped.
    const bool sameLines = r1.lines == r0.lines && r1.lineSlots == r0.lineSlots;
    // The host moves currentLine (StepFunction, AddLine) and relinks the
    // ring when an EDIT command adds a file.
    r0.currentLine = r1.currentLine = nullptr;
    r0.next = r1.next = nullptr;
    r0.lines = r1.lines = nullptr;
    r0.lineSlots = r1.lineSlots = 0;
    if (!SameBytes(r0, r1)) Fail(code, "a FileRecord changed", host);
    if (!sameLines) continue;  // lines added or deleted by the editor
    for (size_t i = 0; i < copy.lines.size(); ++i) {
      LineRecord l0 = copy.lines[i].record;
      LineRecord l1 = copy.file->lines[i];
      // The same address with other characters means a write in place. A new address is accepted,
      // and its pointer and length are taken over so that the other fields still compare.
      if (l0.text == l1.text && copy.lines[i].text != l1.text)
        Fail(code, "the text of line " + std::to_string(i) + " was written in place", host);
      if (l0.text != l1.text) {
        l0.text = l1.text;  // replaced through ReplaceLine
        l0.length = l1.length;
      }
      if (code == 2) {
        l0.lineFlags &= ~(LINE_HIDDEN | LINE_EXCLUDED);
        l1.lineFlags &= ~(LINE_HIDDEN | LINE_EXCLUDED);
      }
      if (!SameBytes(l0, l1)) Fail(code, "line record " + std::to_string(i) + " changed", host);
    }
  }

  // The fixed arguments of the entries.
  const std::vector<std::string>& calls = host.calls();
  // Each test goes by the name at the start of the logged text, and names not listed here pass.
  // Where all arguments are fixed the whole text must match: StepFunction(-1, 1) passes,
  // StepFunction(2, 1) does not.
  for (size_t i = callsBefore_; i < calls.size(); ++i) {
    std::string_view c = calls[i];
    bool ok = true;
    if (c.rfind("RunCommand(", 0) == 0) ok = EndsWith(c, ", 1)");
    if (c.rfind("AddLine(", 0) == 0) ok = EndsWith(c, ", 1, 0, 0)");
    if (c.rfind("WriteScreen(", 0) == 0) ok = EndsWith(c, ", 0)");
    if (c.rfind("StepFunction(", 0) == 0) ok = c == "StepFunction(1, 1)" || c == "StepFunction(-1, 1)";
    if (c.rfind("StepToFunctionStart(", 0) == 0) ok = c == "StepToFunctionStart(-1, 1)";
    if (c.rfind("ChangeBracket(", 0) == 0) ok = c == "ChangeBracket(1, 50)" || c == "ChangeBracket(0, 50)";
    if (!ok) Fail(code, "entry called with a wrong fixed argument: " + std::string(c), host);
  }
}

int32_t CheckedCall(khost::Host& host, const std::vector<FileRecord*>& files, uint8_t code,
                    const char* argument) {
  UtilParams* p = host.params();
  p->functionCode = code;
  p->argument = argument != nullptr ? host.Keep(argument) : nullptr;
  const FileRecord* file = p->currentFile;
  p->lineText = file != nullptr && file->currentLine != nullptr ? file->currentLine->text : nullptr;
  // Taken after the block is filled, or the new functionCode and argument would themselves count
  // as changes.
  EditorSnapshot before(host, files);
  const int32_t status = UtilEntry(p);
  before.Verify(host, code);
  // Comes after Verify, so a changed record is reported ahead of a bad status.
  if (status != 0 && status != 1) {
    std::fprintf(stderr, "function code %u returned %d\n", code, status);
    std::abort();
  }
  return status;
}

}  // namespace kfuzz
