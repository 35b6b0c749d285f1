#include "line_reader.h"

#include <cstring>

LineReader::LineReader(std::FILE* in, size_t limit)
    : in_(in), limit_(limit), block_(new char[kBlockSize]), joined_(new char[limit + 1]) {}

bool LineReader::Fill() {
  pos_ = 0;
  end_ = std::fread(block_.get(), 1, kBlockSize, in_);
  for (size_t k = 0; k < kWatchedCount; ++k) Search(k, 0);
  nearest_ = 0;
  return end_ != 0;
}

void LineReader::Search(size_t k, size_t from) {
  const void* found = std::memchr(block_.get() + from, kWatched[k], end_ - from);
  next_[k] = found == nullptr ? end_ : static_cast<size_t>(static_cast<const char*>(found) - block_.get());
}

void LineReader::Tell(ReadLine* line, size_t start, size_t stop) {
  auto holds = [this, start](size_t k, size_t before) {
    if (next_[k] < start) Search(k, start);
    return next_[k] < before;
  };
  // A NUL inside the line ends its text.
  size_t length = (holds(0, stop) ? next_[0] : stop) - start;
  line->length = length;
  line->tab = holds(1, start + length);
  line->slash = holds(2, start + length);
  // Those found within the line are searched again after it, so that the
  // next line is told by its own characters only.
  nearest_ = end_;
  for (size_t k = 0; k < kWatchedCount; ++k) {
    if (next_[k] <= stop) Search(k, stop + 1);
    nearest_ = next_[k] < nearest_ ? next_[k] : nearest_;
  }
  Place(line);
}

bool LineReader::Refill(ReadLine* line) { return Fill() && Next(line); }

bool LineReader::Long(ReadLine* line) {
  if (end_ - pos_ <= limit_) return Join(line);
  // A longer line: the character after the limit is read and dropped.
  size_t stop = pos_ + limit_;
  line->ended = block_[stop] == '\n';
  nearest_ = 0;  // through Tell, which places the line and the rest after it
  Hand(line, stop);
  return true;
}

bool LineReader::Join(ReadLine* line) {
  char* buffer = joined_.get();
  bool ended = true;
  size_t n = 0;
  for (;;) {
    const char* from = block_.get() + pos_;
    size_t scan = end_ - pos_;
    if (scan > limit_ - n) scan = limit_ - n;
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
    if (n == limit_) {
      if (pos_ < end_ || Fill()) ended = block_[pos_++] == '\n';
      break;
    }
    if (!Fill()) {
      if (std::ferror(in_)) return false;  // a failed read is no line
      break;
    }
  }
  buffer[n] = '\0';
  line->text = buffer;
  line->length = std::strlen(buffer);
  line->ended = ended;
  line->tab = std::memchr(buffer, '\t', line->length) != nullptr;
  line->slash = std::memchr(buffer, '/', line->length) != nullptr;
  Place(line);
  return true;
}
