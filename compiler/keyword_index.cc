#include "keyword_index.h"

#include <cstring>

namespace {

size_t WordsOf(size_t length) { return (length + 7) / 8; }

uint64_t WordAt(const char* padded, size_t i) {
  uint64_t w;
  std::memcpy(&w, padded + 8 * i, sizeof w);
  return w;
}

}  // namespace

uint32_t KeywordIndex::Hash(const char* padded, size_t length) {
  uint64_t hash = length * 0x9E3779B97F4A7C15u;
  for (size_t i = 0; i < WordsOf(length); ++i) {
    hash = (hash ^ WordAt(padded, i)) * 0xFF51AFD7ED558CCDu;
    hash ^= hash >> 32;
  }
  return static_cast<uint32_t>(hash);
}

KeywordIndex::KeywordIndex() : slots_(kInitialSlots), mask_(kInitialSlots - 1) {}

void KeywordIndex::Place(const Slot& slot) {
  const char* text = reinterpret_cast<const char*>(words_.data() + slot.words);
  uint32_t i = Hash(text, slot.length) & mask_;
  while (slots_[i].used) i = (i + 1) & mask_;
  slots_[i] = slot;
}

bool KeywordIndex::Add(const char* keyword, uint16_t value) {
  size_t length = std::strlen(keyword);
  std::vector<uint64_t> padded(WordsOf(length) + 1, 0);
  std::memcpy(padded.data(), keyword, length);
  if (Find(reinterpret_cast<const char*>(padded.data()), length) >= 0) return false;
  if (4 * (used_ + 1) > slots_.size()) {
    std::vector<Slot> old(2 * slots_.size());
    old.swap(slots_);
    mask_ = static_cast<uint32_t>(slots_.size() - 1);
    for (const Slot& s : old) {
      if (s.used) Place(s);
    }
  }
  Slot slot{static_cast<uint32_t>(length), static_cast<uint32_t>(words_.size()), value, true};
  words_.insert(words_.end(), padded.begin(), padded.begin() + static_cast<std::ptrdiff_t>(WordsOf(length)));
  Place(slot);
  ++used_;
  return true;
}

int KeywordIndex::Find(const char* padded, size_t length, uint32_t hash) const {
  for (uint32_t i = hash & mask_;; i = (i + 1) & mask_) {
    const Slot& s = slots_[i];
    if (!s.used) return -1;
    if (s.length != length) continue;
    const uint64_t* w = words_.data() + s.words;
    size_t n = 0;
    while (n < WordsOf(length) && w[n] == WordAt(padded, n)) ++n;
    if (n == WordsOf(length)) return s.value;
  }
}
