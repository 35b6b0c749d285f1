// A tiny assembler of compiled-profile bytes for tests: records are laid
// down one after the other, aligned where asked, and positions are patched
// in once their targets are known.
#ifndef KPRO_TEST_BUILDER_H_
#define KPRO_TEST_BUILDER_H_

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "format.h"

namespace kpro::testing {

using namespace kformat;

class Builder {
 public:
  Builder() { bytes_.assign("KPRO2.01.1\0", kHeaderSize); }

  uint32_t pos() const { return static_cast<uint32_t>(bytes_.size()); }
  std::string& bytes() { return bytes_; }

  // Fill bytes 22 up to the next multiple of 4; returns the aligned position.
  uint32_t Align() {
    while (bytes_.size() % kAlign != 0) bytes_ += static_cast<char>(kTagFill);
    return pos();
  }
  Builder& U8(uint32_t v) {
    bytes_ += static_cast<char>(v);
    return *this;
  }
  Builder& U16(uint32_t v) { return U8(v & 0xFF).U8((v >> 8) & 0xFF); }
  Builder& U32(uint32_t v) { return U16(v & 0xFFFF).U16(v >> 16); }
  Builder& Raw(std::string_view s) {
    bytes_.append(s);
    return *this;
  }
  Builder& Text(std::string_view s) { return Raw(s).U8(0); }
  Builder& Zero(uint32_t n) {
    bytes_.append(n, '\0');
    return *this;
  }
  void Put32(uint32_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes_[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
  }
  // Stores at `at` the distance from `holder` to `target`.
  void PutRelative(uint32_t at, uint32_t holder, uint32_t target) { Put32(at, target - holder); }

  // Tag 17; returns the offset of the text.
  uint32_t String(std::string_view text) {
    U8(kTagString);
    uint32_t at = pos();
    Text(text);
    return at;
  }
  // Tag then fill to 4; returns the offset of the (u32) field after the fill.
  uint32_t Filled(uint8_t tag) {
    U8(tag);
    return Align();
  }
  // A length-prefixed record (tags 5, 6, 26): tag, fill, length, data.
  // Returns the offset of the data.
  uint32_t LengthPrefixed(uint8_t tag, std::string_view data) {
    Filled(tag);
    U32(static_cast<uint32_t>(data.size()));
    uint32_t at = pos();
    Raw(data);
    return at;
  }
  // Aligned tag-2 list record with `n` entries of `entrySize` zero bytes plus
  // the ending entry; returns the offset of the first entry.
  uint32_t List(uint32_t n, uint32_t entrySize) {
    uint32_t r = Align();
    U8(kTagList).Zero(3).U32((n + 1) * entrySize + list::kOverhead).U32(n + 1);
    Zero((n + 1) * entrySize + 4);
    return r + list::kEntries;
  }
  // An extension record with the compiler's defaults; returns its offset.
  uint32_t Extension() {
    uint32_t r = Align();
    U8(kTagExtension).Zero(kExtensionRecordSize - 1);
    int32_t defaults[][2] = {{kExtMargins, 1},      {kExtMargins + 4, 100}, {kExtMargins + 8, 1},
                             {kExtMargins + 12, 77}, {kExtCommentColumn, 40}, {kExtCommentColumn2, 8},
                             {kExtCodeIndent, 2},   {kExtTabStops, 1},      {kExtTabIncrement, 8},
                             {kExtUndoLimit, -1},   {kExtConditionalsCount, 3}};
    for (auto& d : defaults) Put32(r + d[0], static_cast<uint32_t>(d[1]));
    return r;
  }
  // Name table entry helpers: call NameTable with the names and their records.
  struct Name {
    std::string name;
    uint32_t patternFlag;
    uint32_t record;
  };
  uint32_t NameTable(std::initializer_list<Name> names) { return NameTable(std::vector<Name>(names)); }
  uint32_t NameTable(const std::vector<Name>& names) {
    uint32_t r = Align();
    U8(kTagNameTable).U8(kTagFill).U8(kTagFill).U8(kTagFill);
    U32(static_cast<uint32_t>((names.size() + 1) * kNameEntrySize));
    for (const Name& n : names) {
      std::string field = n.name;
      field.resize(kNameFieldSize, '\0');
      Raw(field).U32(n.patternFlag).U32(n.record + kImageBias);
    }
    Zero(kNameEntrySize);
    return r;
  }
  // Final fill and the end byte.
  std::string Finish() {
    Align();
    U8(kTagEnd);
    return bytes_;
  }

 private:
  std::string bytes_;
};

}  // namespace kpro::testing

#endif  // KPRO_TEST_BUILDER_H_
