// The compiler's messages: printed on Compiler::out, with "FILE:LINE: " or
// "FILE:LINE:COL: " before them under --locations, or handed to the sink
// as records.
#include <cstdarg>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "compiler.h"

namespace {

// The message's text, formatted as it would be printed, for a sink.
void SendMessage(Compiler& c, MessageEvent::Kind kind, const Compiler::Word& word, const char* format,
                 va_list args) {
  char buffer[1024];
  va_list again;
  // The first vsnprintf uses up its argument list, so it gets a copy and args stays fresh for a
  // second pass when the text is too long.
  va_copy(again, args);
  int n = std::vsnprintf(buffer, sizeof buffer, format, again);
  va_end(again);
  std::string longer;
  MessageEvent event;
  event.kind = kind;
  event.format = format;
  if (n < 0) n = 0;
  // The returned length leaves out the terminator: 1023 characters still fit the buffer, 1024 take
  // the longer path. Both buffer and longer live until OnMessage returns, which keeps the event's
  // view valid during the call.
  if (static_cast<size_t>(n) < sizeof buffer) {
    event.text = std::string_view(buffer, static_cast<size_t>(n));
  } else {
    longer.resize(static_cast<size_t>(n) + 1);
    std::vsnprintf(longer.data(), longer.size(), format, args);
    longer.resize(static_cast<size_t>(n));
    event.text = longer;
  }
  if (c.where.file != nullptr) {
    event.file = c.where.file;
    event.line = c.where.line;
    event.column = word.column;
    event.length = word.length;
  }
  c.sink->OnMessage(event);
}

}  // namespace

// The word must be a view into the current line, since its address gives the column. The length
// comes from the columns of its first and last characters: 7 and 8 give 2. A start without a
// column yields the empty Word, meaning the whole line.
Compiler::Word Compiler::WordAt(std::string_view word) const {
  unsigned long column = line.ColumnOf(word.data());
  if (column == 0) return {};
  if (word.empty()) return {column, 0};
  unsigned long end = line.ColumnOf(word.data() + word.size() - 1);
  return {column, end >= column ? end - column + 1 : 0};
}

void Compiler::Report(const Word& word, const char* format, va_list args) {
  // Set before the sink is considered, so a line counts as reported whichever way its message
  // goes.
  if (where.file != nullptr) where.reported = true;
  if (sink != nullptr) {
    SendMessage(*this, MessageEvent::Kind::kError, word, format, args);
    return;
  }
  if (where.file != nullptr && showLocations) {
    if (word.column != 0) {
      out.Printf("%s:%lu:%lu: ", where.file, where.line, word.column);
    } else {
      out.Printf("%s:%lu: ", where.file, where.line);
    }
  }
  out.VPrintf(format, args);
  // VPrintf has already written the held text, so a newline put straight on the stream still lands
  // in order.
  std::fputc('\n', out.file());
}

void Compiler::Message(const char* format, ...) {
  va_list args;
  va_start(args, format);
  Report(Word{}, format, args);
  va_end(args);
}

void Compiler::MessageAbout(std::string_view word, const char* format, ...) {
  va_list args;
  va_start(args, format);
  Report(where.file != nullptr ? WordAt(word) : Word{}, format, args);
  va_end(args);
}

void Compiler::MessageMore(const char* format, ...) {
  va_list args;
  va_start(args, format);
  if (where.file != nullptr) where.reported = true;
  if (sink != nullptr) {
    SendMessage(*this, MessageEvent::Kind::kMore, Word{}, format, args);
  } else {
    out.VPrintf(format, args);
    std::fputc('\n', out.file());
  }
  va_end(args);
}
