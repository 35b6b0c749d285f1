/*
 * Holds the compiled profile in one zero-filled byte buffer that grows on demand. Create writes
 * the header and sets the write position behind it; Append and AddString then add at that
 * position, while Put8, Put32 and Get32 work at a given offset and leave it alone. Writes after
 * Create go through At, which throws when the size limit or the memory runs out, whereas
 * EnsureSpace reports a lack of memory by a message and its result.
 */
#include "image.h"

#include <cstring>
#include <new>

#include "coding.h"

using namespace kformat;

bool ProfileImage::Create(std::FILE* out) {
  out_ = out;
  if (memory_limit_ != 0 && memory_limit_ < kImageStep) {
    std::fprintf(out_, "Out of memory\n");
    return false;
  }
  try {
    bytes_.assign(kImageStep, 0);
  } catch (const std::bad_alloc&) {
    std::fprintf(out_, "Out of memory\n");
    return false;
  }
  std::memcpy(bytes_.data(), "KPRO", 4);
  std::memcpy(bytes_.data() + 4, kVersion, 6);
  bytes_[10] = 0;
  pos_ = kHeaderSize;
  created_ = true;
  return true;
}

bool ProfileImage::Grow(size_t needed) {
  // Grow geometrically (in whole steps) so that a large profile stays linear,
  // but never past the size limit: no byte can be written there.
  size_t cap = bytes_.size();
  size_t want = cap + kImageStep;
  if (want < cap * 2) want = (cap * 2 + kImageStep - 1) / kImageStep * kImageStep;
  while (want < needed) want += kImageStep;
  // Past half the limit the next doubling would pass it: go to the limit at
  // once rather than through one more copy of the whole buffer.
  if (want > size_limit_ / 2 && want > needed) want = size_limit_;
  if (want < needed) want = needed;
  try {
    bytes_.resize(want, 0);
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

bool ProfileImage::EnsureSpace(size_t n) {
  size_t needed = static_cast<size_t>(pos_) + n;
  // A request past the size limit is cut to the limit and not refused here; the write itself then
  // throws ProfileTooLarge in At.
  if (pos_ >= size_limit_ || n > size_limit_ - pos_) needed = size_limit_;
  if (needed <= bytes_.size()) return true;
  if ((memory_limit_ != 0 && needed > memory_limit_) || !Grow(needed)) {
    std::fprintf(out_, "Out of memory\n");
    return false;
  }
  return true;
}

uint8_t* ProfileImage::At(uint32_t offset, size_t span) {
  // The span is checked by subtraction so that no sum can overflow. The pointer returned is valid
  // only until the buffer next grows.
  if (offset > size_limit_ || span > size_limit_ - offset) throw ProfileTooLarge{};
  size_t needed = static_cast<size_t>(offset) + span;
  if (needed > bytes_.size() && !Grow(needed)) throw std::bad_alloc();
  return bytes_.data() + offset;
}

uint32_t ProfileImage::AlignImage(uint32_t position) {
  while (position % 4 != 0) *At(position++) = kTagFill;
  return position;
}

void ProfileImage::Append(const void* bytes, size_t n) {
  if (n == 0) return;
  std::memcpy(At(pos_, n), bytes, n);
  pos_ += static_cast<uint32_t>(n);
}

uint32_t ProfileImage::AddString(const char* text, uint32_t base) {
  AppendByte(kTagString);
  uint32_t p = pos_;
  Append(text, std::strlen(text) + 1);
  // The result leads to the first character, past the tag byte.
  return p - base;
}

void ProfileImage::Put8(uint32_t offset, uint32_t v) { ::Put8(At(offset), v); }
void ProfileImage::Put32(uint32_t offset, uint32_t v) { ::Put32(At(offset, 4), v); }

uint32_t ProfileImage::Get32(uint32_t offset) const {
  if (static_cast<size_t>(offset) + 4 > bytes_.size()) return 0;
  return ::Get32(bytes_.data() + offset);
}

void ProfileImage::Release() {
  // Swapping with an empty vector gives the memory back, which clear() would not do.
  std::vector<uint8_t>().swap(bytes_);
  created_ = false;
  pos_ = 0;
}
