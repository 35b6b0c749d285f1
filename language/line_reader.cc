#include "line_reader.h"

#include <cstdint>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

bool IsWide(char c) { return static_cast<unsigned char>(c) >= 0x80; }

// The place of the first byte beyond ASCII in text[from, end), or end:
// 64 bytes a step where the machine's vector registers take 16, else 8.
size_t FindWide(const char* text, size_t from, size_t end) {
  constexpr uint64_t kHighs = 0x8080808080808080ull;
  size_t at = from;
#if defined(__SSE2__)
  for (; at + 64 <= end; at += 64) {
    const __m128i* p = reinterpret_cast<const __m128i*>(text + at);
    __m128i any = _mm_or_si128(_mm_or_si128(_mm_loadu_si128(p), _mm_loadu_si128(p + 1)),
                               _mm_or_si128(_mm_loadu_si128(p + 2), _mm_loadu_si128(p + 3)));
    if (_mm_movemask_epi8(any) != 0) break;
  }
#endif
  for (; at + 8 <= end; at += 8) {
    uint64_t word;
    std::memcpy(&word, text + at, 8);
    if ((word & kHighs) != 0) break;
  }
  while (at < end && !IsWide(text[at])) ++at;
  return at;
}

}  // namespace

LineReader::LineReader(std::FILE* in, size_t limit, bool watchWide)
    : in_(in),
      limit_(limit),
      watched_(watchWide ? kWatchedCount : kWatchedCount - 1),
      block_(new char[kBlockSize]),
      joined_(new char[limit + 1]) {
  // Not watched: never found.
  next_[kWide] = static_cast<size_t>(-1);
}

bool LineReader::Fill() {
  pos_ = 0;
  end_ = std::fread(block_.get(), 1, kBlockSize, in_);
  for (size_t k = 0; k < watched_; ++k) Search(k, 0);
  nearest_ = 0;
  return end_ != 0;
}

void LineReader::Search(size_t k, size_t from) {
  if (k == kWide) {
    next_[k] = FindWide(block_.get(), from, end_);
    return;
  }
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
  line->wide = watched_ > kWide && holds(kWide, start + length);
  // Those found within the line are searched again after it, so that the
  // next line is told by its own characters only.
  nearest_ = end_;
  for (size_t k = 0; k < watched_; ++k) {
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
  line->wide = watched_ > kWide && FindWide(buffer, 0, line->length) != line->length;
  Place(line);
  return true;
}
