// The CLIP command (code 16): COPY and CUT put the marked lines or block on
// the desktop clipboard as CR LF text; PASTE is answered with a message.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

#include "k2utils.h"
#include "platform_clipboard.h"
#include "services.h"

namespace {

// Values of UtilParams.result.
constexpr int32_t kPlaced = 0;
constexpr int32_t kNothingMarked = 6;
constexpr int32_t kNotPlaced = 19;
constexpr int32_t kUnknownOperation = -6;

enum class Operation { kCopy, kCut, kPaste, kUnknown };

Operation ChooseOperation(UtilParams* p) {
  if (p->argument == nullptr) return Operation::kCopy;
  const char* first = p->WordStart(p->argument, -1);
  // The second word ("PASTE BLOCK") changes nothing: every PASTE gets the
  // same answer.
  p->WordStart(p->argument, 0);
  if (first == nullptr || first[0] == '\0') return Operation::kCopy;
  if (p->CompareWord(first, "COPY", 0) == 0) return Operation::kCopy;
  if (p->CompareWord(first, "CUT", 0) == 0) return Operation::kCut;
  if (p->CompareWord(first, "PASTE", 5) == 0) return Operation::kPaste;
  return Operation::kUnknown;
}

// Puts the text (n bytes and a NUL, in memory from AllocSharedText) on the
// clipboard.  The clipboard owns the memory once it has it; memory it never
// got is given back.
int32_t PlaceOnClipboard(char* shared) {
  if (!platform::OpenClipboard()) {
    platform::FreeSharedText(shared);
    return kNotPlaced;
  }
  platform::EmptyClipboard();
  platform::SetClipboardText(shared);
  platform::CloseClipboard();
  return kPlaced;
}

void CopyMark(UtilParams* p, bool cut) {
  EditorState* s = p->state;
  FileRecord* file = s->markFile;
  if (file == nullptr) {
    p->ShowMessage("No marked area, clipboard unchanged");
    p->result = kNothingMarked;
    return;
  }
  // The columns are the editor's 32-bit values: their difference, and the
  // first column less one, are taken in 64 bits.
  const bool block = s->markFirstColumn != 0;
  const int64_t width =
      block ? std::max<int64_t>(0, int64_t{s->markLastColumn} - s->markFirstColumn + 1) : 0;
  const int64_t from = int64_t{s->markFirstColumn} - 1;
  LineRecord* first = file->lines + s->markFirstLine;
  const int32_t lineCount = std::max(0, s->markLineCount);

  // The walk over the mark: copied lines are those neither excluded nor
  // past a sentinel.
  auto walk = [&](auto&& visit) {
    for (int32_t i = 0; i < lineCount; ++i) {
      const LineRecord& line = first[i];
      if (line.lineFlags & LINE_SENTINEL) break;
      if (line.lineFlags & LINE_EXCLUDED) continue;
      visit(line);
    }
  };

  // The text's size, and the NUL after it, must fit a size_t; a text that
  // does not is memory that cannot be obtained.
  uint64_t size = 0;
  int lines = 0;
  walk([&](const LineRecord& line) {
    ++lines;
    const uint64_t length = static_cast<uint64_t>(block ? width : std::max(0, line.length)) + 2;
    size = size > UINT64_MAX - length ? UINT64_MAX : size + length;
  });
  if (size >= SIZE_MAX) {
    p->result = kNotPlaced;
    return;
  }

  // The message is made first: once the clipboard has the text, nothing of
  // ours may fail (a failure would report the text as not placed).
  const std::string copied = std::to_string(lines) + " line(s) copied to clipboard";
  char* shared = platform::AllocSharedText(static_cast<size_t>(size) + 1);
  if (shared == nullptr) {
    p->result = kNotPlaced;
    return;
  }
  char* out = shared;
  walk([&](const LineRecord& line) {
    if (block) {
      // Only the characters the line has, from the first marked column on;
      // blanks for the rest of the block.  The first NUL among them is a
      // blank too.
      const int64_t available = from >= 0 ? line.length - from : 0;
      const size_t take = static_cast<size_t>(std::clamp<int64_t>(available, 0, width));
      if (take > 0) std::memcpy(out, line.text + from, take);
      char* nul = static_cast<char*>(std::memchr(out, '\0', take));
      if (nul != nullptr) *nul = ' ';
      std::memset(out + take, ' ', static_cast<size_t>(width) - take);
      out += width;
    } else if (line.length > 0) {
      std::memcpy(out, line.text, static_cast<size_t>(line.length));
      out += line.length;
    }
    *out++ = '\r';
    *out++ = '\n';
  });
  *out = '\0';

  p->result = PlaceOnClipboard(shared);
  if (p->result != kPlaced) return;
  p->ShowMessage(copied.c_str());
  if (cut) p->RunCommand("MARK DELETE", 1);
}

}  // namespace

int32_t Clipboard(UtilParams* p) {
  const Operation op = ChooseOperation(p);
  switch (op) {
    case Operation::kUnknown:
      p->result = kUnknownOperation;
      break;
    case Operation::kCopy:
      CopyMark(p, false);
      break;
    case Operation::kCut:
      p->ChangeBracket(1, 50);
      CopyMark(p, true);
      p->ChangeBracket(0, 50);
      break;
    case Operation::kPaste:
      p->ChangeBracket(1, 50);
      p->ShowMessage("CLIP PASTE unsupported under OS/2");
      p->ChangeBracket(0, 50);
      break;
  }
  return 1;
}
