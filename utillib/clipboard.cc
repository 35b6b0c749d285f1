// The CLIP command (code 16): COPY and CUT put the marked lines or block on
// the desktop clipboard as CR LF text; PASTE is answered with a message.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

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

// Puts the n text bytes on the clipboard, followed by a NUL.  The clipboard
// owns the memory once it has it; memory it never got is given back.
int32_t PlaceOnClipboard(const char* text, size_t n) {
  char* shared = platform::AllocSharedText(n + 1);
  if (shared == nullptr) return kNotPlaced;
  if (!platform::OpenClipboard()) {
    platform::FreeSharedText(shared);
    return kNotPlaced;
  }
  std::memset(shared, 0, n + 1);
  std::memcpy(shared, text, n);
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
  const bool block = s->markFirstColumn != 0;
  const int32_t width = block ? std::max(0, s->markLastColumn - s->markFirstColumn + 1) : 0;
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

  size_t size = 0;
  walk([&](const LineRecord& line) {
    size += static_cast<size_t>(block ? width : std::max(0, line.length)) + 2;
  });

  std::string text;
  text.reserve(size);
  std::vector<char> lineBuffer(block ? static_cast<size_t>(width) + 1 : 0, '\0');
  int lines = 0;
  walk([&](const LineRecord& line) {
    ++lines;
    if (block) {
      // Only the characters the line has, from the first marked column on;
      // blanks for the rest of the block.
      std::fill(lineBuffer.begin(), lineBuffer.begin() + width, ' ');
      const int32_t from = s->markFirstColumn - 1;
      const int32_t available = from >= 0 ? line.length - from : 0;
      const int32_t take = std::clamp(available, 0, width);
      if (take > 0) std::memcpy(lineBuffer.data(), line.text + from, static_cast<size_t>(take));
      auto nul = std::find(lineBuffer.begin(), lineBuffer.begin() + take, '\0');
      if (nul != lineBuffer.begin() + take) *nul = ' ';
      text.append(lineBuffer.data(), static_cast<size_t>(width));
    } else if (line.length > 0) {
      text.append(line.text, static_cast<size_t>(line.length));
    }
    text += "\r\n";
  });

  // The message is made first: once the clipboard has the text, nothing of
  // ours may fail (a failure would report the text as not placed).
  const std::string copied = std::to_string(lines) + " line(s) copied to clipboard";
  p->result = PlaceOnClipboard(text.data(), text.size());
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
