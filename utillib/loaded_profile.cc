#include "loaded_profile.h"

#include <cstring>

LoadedProfile::LoadedProfile(const EditorState* state) {
  const ProfileBlock* block = state != nullptr ? state->profileBlocks : nullptr;
  if (block == nullptr) return;
  begin_ = block->contents;
  size_ = block->size;
}

// Addresses are compared as integers: the pointers the editor gives need not
// point into the block, and comparing unrelated pointers is not defined.
int64_t LoadedProfile::OffsetOf(const void* p) const {
  if (p == nullptr || begin_ == nullptr) return -1;
  const uintptr_t at = reinterpret_cast<uintptr_t>(p);
  const uintptr_t start = reinterpret_cast<uintptr_t>(begin_);
  if (at < start || at - start >= size_) return -1;
  return static_cast<int64_t>(at - start);
}

bool LoadedProfile::Holds(const void* p, size_t n) const {
  const int64_t offset = OffsetOf(p);
  return offset >= 0 && size_ - static_cast<size_t>(offset) >= n;
}

uint8_t* LoadedProfile::Step(const uint8_t* from, int64_t distance, size_t n) const {
  const int64_t offset = OffsetOf(from);
  if (offset < 0) return nullptr;
  const int64_t target = offset + distance;  // |distance| < 2^32: no overflow
  if (target < 0 || static_cast<uint64_t>(target) >= size_ || size_ - static_cast<size_t>(target) < n) {
    return nullptr;
  }
  // The editor's memory: the library writes the marks of menu records in it.
  return const_cast<uint8_t*>(begin_) + target;
}

const char* LoadedProfile::TextAt(uint64_t offset) const {
  if (begin_ == nullptr || offset >= size_) return nullptr;
  const uint8_t* text = begin_ + offset;
  return std::memchr(text, '\0', size_ - offset) != nullptr ? reinterpret_cast<const char*>(text) : nullptr;
}

const char* LoadedProfile::TextFrom(const uint8_t* from, int64_t distance) const {
  const int64_t offset = OffsetOf(from);
  if (offset < 0 || offset + distance < 0) return nullptr;
  return TextAt(static_cast<uint64_t>(offset + distance));
}

const char* LoadedProfile::Text(const char* text) const {
  const int64_t offset = OffsetOf(text);
  if (offset < 0) return text;
  return TextAt(static_cast<uint64_t>(offset));
}
