#include "line_reader.h"

#include <cstring>

LineReader::LineReader(std::FILE* in) : in_(in), block_(new char[kBlockSize]) {}

bool LineReader::Fill() {
  pos_ = 0;
  end_ = std::fread(block_.get(), 1, kBlockSize, in_);
  return end_ != 0;
}

bool LineReader::Next(char* buffer, size_t limit, bool* lineEnded) {
  if (pos_ == end_ && !Fill()) return false;
  bool ended = true;
  size_t n = 0;
  for (;;) {
    const char* from = block_.get() + pos_;
    size_t scan = end_ - pos_;
    if (scan > limit - n) scan = limit - n;
    const char* newline = static_cast<const char*>(std::memchr(from, '\n', scan));
    if (newline != nullptr) {
      size_t part = static_cast<size_t>(newline - from);
      std::memcpy(buffer + n, from, part);
      n += part;
      pos_ += part + 1;
      break;
    }
    std::memcpy(buffer + n, from, scan);
    n += scan;
    pos_ += scan;
    if (n == limit) {
      if (pos_ < end_ || Fill()) ended = block_[pos_++] == '\n';
      break;
    }
    if (!Fill()) {
      if (std::ferror(in_)) return false;  // a failed read is no line
      break;
    }
  }
  buffer[n] = '\0';
  if (lineEnded != nullptr) *lineEnded = ended;
  return true;
}
