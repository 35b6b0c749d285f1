#include "message_out.h"

void MessageOut::Grow(size_t n) {
  // Room for at least one more held text of that size before it is written.
  const size_t held = static_cast<size_t>(next_ - bytes_.data());
  const size_t want = held + n;
  bytes_.resize(want < kWriteAt ? 2 * kWriteAt : 2 * want);
  next_ = bytes_.data() + held;
  end_ = bytes_.data() + bytes_.size();
  writeAt_ = bytes_.data() + kWriteAt;
}

void MessageOut::WriteOut() {
  std::fwrite(bytes_.data(), 1, static_cast<size_t>(next_ - bytes_.data()), file_);
  next_ = bytes_.data();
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

void MessageOut::Flush() {
  WriteHeld();
  std::fflush(file_);
}
