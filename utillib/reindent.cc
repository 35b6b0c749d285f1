// Re-indentation by the extension's style words (code 1) and the view of the
// current function alone (code 2).
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "coding.h"
#include "format.h"
#include "k2utils.h"
#include "loaded_profile.h"
#include "vocabulary.h"
#include "services.h"

namespace {

// Style word records of the loaded profile (format/format.h, namespace
// style): back to back, each the word (at most 16 characters) and its flags.
namespace style = kformat::style;


// Slots the indent stack starts with; it grows when more PUSH lines are open.
constexpr size_t kIndentStackSlots = 40;

struct StyleWord {
  const char* word;
  size_t length;
  uint32_t flags;
};

// The records from `first` on, each whole inside the loaded profile: the
// first byte that is not the tag, or a record the profile's end cuts, ends them.
std::vector<StyleWord> ReadStyleWords(const LoadedProfile& profile, const uint8_t* first) {
  std::vector<StyleWord> words;
  const uint8_t* record = profile.Holds(first, style::kRecordSize) ? first : nullptr;
  while (record != nullptr && record[0] == kformat::kTagStyleWord) {
    const char* word = reinterpret_cast<const char*>(record + style::kWord);
    words.push_back({word, strnlen(word, style::kWordBytes), kformat::Get32(record + style::kFlags)});
    record = profile.Step(record, style::kRecordSize, style::kRecordSize);
  }
  return words;
}

// The style word that starts the text, or nullptr.  The first record whose
// word the text begins with decides: it is the keyword when a blank or the
// end of the text follows, otherwise the line has none.
const StyleWord* FindKeyword(const std::vector<StyleWord>& words, const char* text) {
  for (const StyleWord& w : words) {
    if (std::strncmp(text, w.word, w.length) != 0) continue;
    const char next = text[w.length];
    return (next == '\0' || next == ' ') ? &w : nullptr;
  }
  return nullptr;
}

class Indenter {
 public:
  Indenter(UtilParams* p, FileRecord* f)
      : p_(p), f_(f), buffer_(static_cast<size_t>(std::max(0, p->state->maxLineLength)) * 2) {}

  int Run(const std::vector<StyleWord>& words, LineRecord* start, LineRecord* end);

 private:
  int Column(const char* text) const {
    const char* first = p_->WordStart(text, -1);
    return first != nullptr ? static_cast<int>(first - text) : 0;
  }
  const char* Rebuild(LineRecord* line, const char* text, int col, int64_t newCol);
  int Continuation(const char* text, LineRecord* line, LineRecord* end);

  UtilParams* p_;
  FileRecord* f_;
  std::vector<char> buffer_;  // the line being rebuilt
};

// Gives the line newCol blanks before its first non-blank character and
// returns its text as it now stands.  A line that would not fit the working
// buffer is left as it is.
const char* Indenter::Rebuild(LineRecord* line, const char* text, int col, int64_t newCol) {
  const char* rest = text + col;
  const size_t restLength = std::strlen(rest);
  if (newCol < 0 || static_cast<uint64_t>(newCol) > buffer_.size() ||
      restLength + 1 > buffer_.size() - static_cast<size_t>(newCol)) {
    return text;
  }
  std::memset(buffer_.data(), ' ', static_cast<size_t>(newCol));
  std::memcpy(buffer_.data() + newCol, rest, restLength + 1);
  p_->ReplaceLine(f_, line, buffer_.data());
  return buffer_.data();
}

// Lines after `line` that continue a parenthesis left open in `text` go
// under the column after that parenthesis.  Returns how many were handled.
int Indenter::Continuation(const char* text, LineRecord* line, LineRecord* end) {
  const char* open = std::strchr(text, '(');
  if (open == nullptr) return 0;
  const int column = static_cast<int>(open - text) + 1;
  int depth = 1;
  for (const char* c = open + 1; *c != '\0' && depth > 0; ++c) {
    if (*c == '(') ++depth;
    if (*c == ')') --depth;
  }
  if (depth == 0) return 0;

  int handled = 0;
  for (LineRecord* next = line + 1; next < end && depth > 0; ++next) {
    ++handled;
    const char* t = next->text;
    // An empty line stays empty, as in the main walk: it gets no blanks and
    // holds no parenthesis.
    if (t[0] == '\0') continue;
    const int col = Column(t);
    if (col != column) t = Rebuild(next, t, col, column);
    for (; *t != '\0' && depth > 0; ++t) {
      if (*t == '(') ++depth;
      if (*t == ')') --depth;
    }
  }
  return handled;
}

// Indentation arithmetic is 64-bit: the step is the editor's (any 32-bit
// value) and a few steps of a large one pass the 32-bit range.  A sum beyond
// 64 bits (more lines than any file holds) stops at the largest value.
int64_t Add(int64_t a, int64_t b) {
  if (b > 0 && a > INT64_MAX - b) return INT64_MAX;
  if (b < 0 && a < INT64_MIN - b) return INT64_MIN;
  return a + b;
}

int Indenter::Run(const std::vector<StyleWord>& words, LineRecord* start, LineRecord* end) {
  const int64_t step = f_->indentStep;
  int64_t indent = 0;
  int64_t previousIndent = -1;
  int previousColumn = -1;
  bool oneLine = false;     // INDENTNEXT1: the next line only
  bool afterNext = false;   // INDENTNEXT2: from the line after next on
  bool undentTwice = false; // UNDENTDBL: the next UNDENTTHIS goes back two steps
  std::vector<int64_t> stack(kIndentStackSlots, 0);
  size_t top = 0;
  int count = 0;

  for (LineRecord* line = start; line < end; ++line) {
    ++count;
    const char* text = line->text;
    if (text[0] == '\0') continue;

    const int col = Column(text);
    if (previousIndent == -1) indent = previousIndent = col;
    if (previousColumn < 0) previousColumn = col;

    const StyleWord* keyword = FindKeyword(words, text + col);
    const uint32_t flags = keyword != nullptr ? keyword->flags : 0;

    if (oneLine) indent = Add(indent, step);
    if (flags & kformat::kStyleUndentThis) {
      indent = Add(indent, -step);
      if (undentTwice) {
        indent = Add(indent, -step);
        undentTwice = false;
      }
    }
    if (flags & kformat::kStylePush) {
      if (top == stack.size()) stack.push_back(0);
      stack[top++] = indent;
    }
    if (flags & kformat::kStylePop) {
      if (top > 0) --top;
      indent = stack[top];
    }
    if (indent < 0) indent = 0;

    int64_t newCol = indent;
    // A line indented deeper than the one before keeps its extra depth.
    if (keyword == nullptr && previousIndent == indent && col > previousColumn) {
      newCol = Add(indent, col - previousColumn);
    }
    if (newCol != col) text = Rebuild(line, text, col, newCol);

    line += Continuation(text, line, end);

    previousIndent = indent;
    previousColumn = col;
    if (flags & kformat::kStyleIndentNext) {
      indent = Add(indent, step);
    } else if (flags & kformat::kStyleUndentNext) {
      indent = Add(indent, -step);
    } else if (oneLine) {
      indent = Add(indent, -step);
    }
    if (flags & kformat::kStyleUndentDouble) undentTwice = true;
    if (afterNext) {
      afterNext = false;
      indent = Add(indent, step);
    }
    oneLine = (flags & kformat::kStyleIndentNext1) != 0;
    if (flags & kformat::kStyleIndentNext2) afterNext = true;
  }
  return count;
}

// The range ends early at a sentinel line.
LineRecord* StopAtSentinel(LineRecord* start, LineRecord* end) {
  for (LineRecord* line = start; line < end; ++line) {
    if (line->lineFlags & LINE_SENTINEL) return line;
  }
  return end;
}

constexpr uint16_t kHiddenBits = LINE_HIDDEN | LINE_EXCLUDED;

}  // namespace

int32_t Reindent(UtilParams* p) {
  FileRecord* f = p->currentFile;
  const std::vector<StyleWord> words = ReadStyleWords(LoadedProfile(p->state), f->styleWords);
  if (words.empty()) return 1;

  EditorState* s = p->state;
  LineRecord* start;
  LineRecord* end;
  if (s->markFile == f) {
    start = f->lines + s->markFirstLine;
    end = start + std::max(0, s->markLineCount);
  } else {
    p->StepFunction(+1, 1);
    end = f->currentLine;
    p->StepFunction(-1, 1);
    start = f->currentLine;
  }
  end = StopAtSentinel(start, end);

  const int count = Indenter(p, f).Run(words, start, end);
  p->ShowMessage((std::to_string(count) + " line(s) processed").c_str());
  return 1;
}

int32_t FunctionView(UtilParams* p) {
  FileRecord* f = p->currentFile;
  p->StepToFunctionStart(-1, 1);
  LineRecord* start = f->currentLine;
  if (!(start->lineFlags & LINE_SENTINEL)) {
    for (LineRecord* line = start - 1; !(line->lineFlags & LINE_SENTINEL); --line) {
      line->lineFlags |= kHiddenBits;
    }
    LineRecord* line = start;
    for (; !(line->lineFlags & LINE_SENTINEL); ++line) {
      line->lineFlags &= static_cast<uint16_t>(~kHiddenBits);
      if (line->text[0] == '}') {
        ++line;
        break;
      }
    }
    for (; !(line->lineFlags & LINE_SENTINEL); ++line) line->lineFlags |= kHiddenBits;
  }
  *p->redrawFlags |= REDRAW_ALL;
  return 1;
}
