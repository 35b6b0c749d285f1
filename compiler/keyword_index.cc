#include "keyword_index.h"

#include <cstring>

uint32_t KeywordIndex::Hash(const char* text, size_t length) {
  uint32_t hash = kSeed;
  for (size_t i = 0; i < length; ++i) hash = Step(hash, static_cast<unsigned char>(text[i]));
  return hash;
}

KeywordIndex::KeywordIndex() : slots_(kInitialSlots), mask_(kInitialSlots - 1) {}

void KeywordIndex::Place(const Slot& slot) {
  uint32_t i = Hash(slot.keyword, slot.length) & mask_;
  while (slots_[i].keyword != nullptr) i = (i + 1) & mask_;
  slots_[i] = slot;
}

bool KeywordIndex::Add(const char* keyword, uint16_t value) {
  size_t length = std::strlen(keyword);
  if (Find(keyword, length, Hash(keyword, length)) >= 0) return false;
  if (4 * (used_ + 1) > slots_.size()) {
    std::vector<Slot> old(2 * slots_.size());
    old.swap(slots_);
    mask_ = static_cast<uint32_t>(slots_.size() - 1);
    for (const Slot& s : old) {
      if (s.keyword != nullptr) Place(s);
    }
  }
  Place({keyword, static_cast<uint32_t>(length), value});
  ++used_;
  return true;
}

int KeywordIndex::Find(const char* text, size_t length, uint32_t hash) const {
  for (uint32_t i = hash & mask_;; i = (i + 1) & mask_) {
    const Slot& s = slots_[i];
    if (s.keyword == nullptr) return -1;
    if (s.length == length && std::memcmp(s.keyword, text, length) == 0) return s.value;
  }
}
