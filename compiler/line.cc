/*
 * Hands the compiler's messages to the sink as events or, without a sink, prints them on the
 * output stream with a newline. Message and MessageMore both mark the current line as reported
 * first; they differ in the event kind and in that only Message prints a location prefix.
 */
#include <cstdarg>
#include <cstdint>
#include <cstring>
#include <string>

#include "compiler.h"
#include "kcommon.h"

namespace {

// The message's text, formatted as it would be printed, for a sink.
void SendMessage(Compiler& c, MessageEvent::Kind kind, const char* format, va_list args) {
  char buffer[1024];
  va_list again;
  // Formatting may run twice, and a va_list cannot be read again after a pass; the copy is spent
  // on the first one.
  va_copy(again, args);
  int n = std::vsnprintf(buffer, sizeof buffer, format, again);
  va_end(again);
  std::string longer;
  MessageEvent event;
  event.kind = kind;
  event.format = format;
  if (n < 0) n = 0;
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
  }
  c.sink->OnMessage(event);
}

}  // namespace

void Compiler::Message(const char* format, ...) {
  va_list args;
  va_start(args, format);
  if (where.file != nullptr) where.reported = true;
  if (sink != nullptr) {
    SendMessage(*this, MessageEvent::Kind::kError, format, args);
  } else {
    if (where.file != nullptr && showLocations) std::fprintf(out, "%s:%lu: ", where.file, where.line);
    std::vfprintf(out, format, args);
    std::fputc('\n', out);
  }
  va_end(args);
}

void Compiler::MessageMore(const char* format, ...) {
  va_list args;
  va_start(args, format);
  if (where.file != nullptr) where.reported = true;
  if (sink != nullptr) {
    SendMessage(*this, MessageEvent::Kind::kMore, format, args);
  } else {
    std::vfprintf(out, format, args);
    std::fputc('\n', out);
  }
  va_end(args);
}
