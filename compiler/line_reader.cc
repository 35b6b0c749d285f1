/*
 * Hands out an input's lines one at a time from a block buffer, mostly without copying. Next takes
 * a line that lies whole in the block, puts a NUL over its last character read and points the
 * caller at it; a line that reaches the block's end goes to Join, which copies the pieces together
 * across Fill calls. Either way the text is good only until the next call. The first position of
 * each watched character is remembered between lines, so most lines need no search beyond the one
 * for the newline.
 */
#include "line_reader.h"

#include <cstring>

LineReader::LineReader(std::FILE* in, size_t limit)
    : in_(in), limit_(limit), block_(new char[kBlockSize + 1]), joined_(new char[limit + 1]) {}

bool LineReader::Fill() {
  pos_ = 0;
  end_ = std::fread(block_.get(), 1, kBlockSize, in_);
  for (size_t k = 0; k < kWatchedCount; ++k) Search(k, 0);
  nearest_ = 0;  // the first line is told by Tell
  return end_ != 0;
}

void LineReader::Search(size_t k, size_t from) {
  const void* found = std::memchr(block_.get() + from, kWatched[k], end_ - from);
  // end_ stands for "no more in this block": no stop exceeds it, so the character is not searched
  // for again until Fill.
  next_[k] = found == nullptr ? end_ : static_cast<size_t>(static_cast<const char*>(found) - block_.get());
}

void LineReader::Tell(ReadLine* line, size_t start, size_t stop) {
  auto holds = [this, start](size_t k, size_t before) {
    // A position at or past start is still the first one from there; only one already passed needs
    // a new search.
    if (next_[k] < start) Search(k, start);
    return next_[k] < before;
  };
  // A NUL inside the line ends its text.
  size_t length = (holds(0, stop) ? next_[0] : stop) - start;
  line->length = length;
  line->tab = holds(1, start + length);
  line->slash = holds(2, start + length);
  nearest_ = next_[0];
  for (size_t next : next_) nearest_ = next < nearest_ ? next : nearest_;
}

bool LineReader::Next(ReadLine* line) {
  if (pos_ == end_ && !Fill()) return false;
  size_t start = pos_;
  size_t room = end_ - start;
  size_t scan = room < limit_ ? room : limit_;
  char* text = block_.get() + start;
  const char* newline = static_cast<const char*>(std::memchr(text, '\n', scan));
  size_t stop;
  if (newline != nullptr) {
    stop = start + static_cast<size_t>(newline - text);
    line->ended = true;
  } else if (scan == limit_ && room > limit_) {
    // A longer line: the character after the limit is read and dropped.
    stop = start + limit_;
    // With a limit of 200, a line of 201 characters gives 200 with ended false, then an empty line
    // with ended true.
    line->ended = block_[stop] == '\n';
  } else {
    return Join(line);
  }
  pos_ = stop + 1;
  line->text = text;
  if (nearest_ >= stop) {
    // Most lines: none of the watched characters before the line's end.
    line->length = stop - start;
    line->tab = false;
    line->slash = false;
  } else {
    Tell(line, start, stop);
  }
  // Written once the line is searched, so that no search finds it.
  block_[stop] = '\0';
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
      // At end of input there is no character to drop, and ended stays true.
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
  return true;
}
