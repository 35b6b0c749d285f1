#include "image.h"

#include <cstring>
#include <new>

#include "coding.h"

using namespace kformat;

bool ProfileImage::Create(MessageOut* out) {
  out_ = out;
  if (memory_limit_ != 0 && memory_limit_ < kImageStep) {
    out_->Print("Out of memory\n");
    return false;
  }
  bytes_.reset(static_cast<uint8_t*>(std::calloc(kImageStep, 1)));
  if (bytes_ == nullptr) {
    size_ = 0;
    out_->Print("Out of memory\n");
    return false;
  }
  // The quick test of At relies on the buffer never reaching past the limit.
  size_ = kImageStep < size_limit_ ? kImageStep : size_limit_;
  std::memcpy(bytes_.get(), "KPRO", 4);
  std::memcpy(bytes_.get() + 4, kVersion, 6);
  bytes_[10] = 0;
  pos_ = kHeaderSize;
  created_ = true;
  return true;
}

bool ProfileImage::Grow(size_t needed) {
  // Grow geometrically (in whole steps) so that a large profile stays linear,
  // but never past the size limit: no byte can be written there.
  size_t cap = size_;
  size_t want = cap + kImageStep;
  if (want < cap * 2) want = (cap * 2 + kImageStep - 1) / kImageStep * kImageStep;
  while (want < needed) want += kImageStep;
  // Past half the limit the next doubling would pass it: go to the limit at
  // once rather than through one more copy of the whole buffer.
  if (want > size_limit_ / 2 && want > needed) want = size_limit_;
  if (want < needed) want = needed;
  auto* grown = static_cast<uint8_t*>(std::calloc(want, 1));
  if (grown == nullptr) return false;
  if (size_ != 0) std::memcpy(grown, bytes_.get(), size_);
  bytes_.reset(grown);
  size_ = want;
  return true;
}

void ProfileImage::Reserve(size_t n) {
  size_t needed = static_cast<size_t>(pos_) + n;
  if (memory_limit_ != 0 || needed <= size_) return;
  size_t want = (needed + kImageStep - 1) / kImageStep * kImageStep;
  if (want > size_limit_) want = size_limit_;
  if (want <= size_) return;
  auto* grown = static_cast<uint8_t*>(std::calloc(want, 1));
  if (grown == nullptr) return;
  if (size_ != 0) std::memcpy(grown, bytes_.get(), size_);
  bytes_.reset(grown);
  size_ = want;
}

bool ProfileImage::MakeSpace(size_t n) {
  size_t needed = static_cast<size_t>(pos_) + n;
  if (pos_ >= size_limit_ || n > size_limit_ - pos_) needed = size_limit_;
  if (needed <= size_) return true;
  if ((memory_limit_ != 0 && needed > memory_limit_) || !Grow(needed)) {
    out_->Print("Out of memory\n");
    return false;
  }
  return true;
}

uint8_t* ProfileImage::GrowFor(uint32_t offset, size_t span) {
  if (offset > size_limit_ || span > size_limit_ - offset) throw ProfileTooLarge{};
  if (!Grow(static_cast<size_t>(offset) + span)) throw std::bad_alloc();
  return bytes_.get() + offset;
}

uint32_t ProfileImage::AddString(std::string_view text, uint32_t base) {
  // One request for the tag, the text and its NUL.
  size_t n = text.size();
  uint8_t* record = At(pos_, n + 2);
  record[0] = kTagString;
  std::memcpy(record + 1, text.data(), n);
  record[n + 1] = 0;
  uint32_t p = pos_ + 1;
  pos_ = p + static_cast<uint32_t>(n + 1);
  return p - base;
}

void ProfileImage::Release() {
  bytes_.reset();
  size_ = 0;
  created_ = false;
  pos_ = 0;
}
