#include "message_out.h"

void MessageOut::Grow(size_t n) {
  // Room for at least one more held text of that size before it is written.
  size_t want = held_ + n;
  bytes_.resize(want < kWriteAt ? 2 * kWriteAt : 2 * want);
}

void MessageOut::WriteHeld() {
  if (held_ == 0) return;
  std::fwrite(bytes_.data(), 1, held_, file_);
  held_ = 0;
}

void MessageOut::Print(const char* text) {
  WriteHeld();
  std::fputs(text, file_);
}

void MessageOut::Printf(const char* format, ...) {
  va_list args;
  va_start(args, format);
  VPrintf(format, args);
  va_end(args);
}

void MessageOut::VPrintf(const char* format, va_list args) {
  WriteHeld();
  std::vfprintf(file_, format, args);
}

void MessageOut::Flush() {
  WriteHeld();
  std::fflush(file_);
}
