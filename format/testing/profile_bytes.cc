/*
 * Builds a profile image in one growing buffer. Small appenders return the builder so that calls
 * chain, while the record builders return offsets that callers patch into fields written earlier.
 * An extension record keeps its positions as file offsets until AppendTo knows where the record
 * lands and can make them relative.
 */
#include "profile_bytes.h"

#include "expected_layout.h"

using namespace klayout;

namespace ktest {

namespace {

void PutLE32(char* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

// The cast to uint8_t keeps a byte such as 0xFF from sign-extending over the bytes already read.
uint32_t GetLE32(const char* p) {
  uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = v << 8 | static_cast<uint8_t>(p[i]);
  return v;
}

}  // namespace

ProfileBytes& ProfileBytes::Header() { return Raw("KPRO2.01.1").U8(0); }

ProfileBytes& ProfileBytes::U8(uint32_t v) {
  bytes_.push_back(static_cast<char>(v));
  return *this;
}

ProfileBytes& ProfileBytes::U16(uint32_t v) { return U8(v & 0xFF).U8((v >> 8) & 0xFF); }
ProfileBytes& ProfileBytes::U32(uint32_t v) { return U16(v & 0xFFFF).U16(v >> 16); }
ProfileBytes& ProfileBytes::Text(std::string_view s) { return Raw(s).U8(0); }

ProfileBytes& ProfileBytes::Raw(std::string_view s) {
  bytes_.append(s);
  return *this;
}

ProfileBytes& ProfileBytes::Zero(size_t n) {
  bytes_.append(n, '\0');
  return *this;
}

ProfileBytes& ProfileBytes::Fill() {
  while (bytes_.size() % kAlign != 0) U8(kTagFill);
  return *this;
}

ProfileBytes& ProfileBytes::End() { return U8(kTagEnd); }

// Overwrites bytes already appended; the buffer does not grow, so at + 4 must not pass its end.
void ProfileBytes::Put32(size_t at, uint32_t v) { PutLE32(bytes_.data() + at, v); }

uint32_t ProfileBytes::String(std::string_view text) {
  U8(kTagString);
  uint32_t at = pos();
  Text(text);
  return at;
}

// With the tag at 8, fill takes 9 to 11 and the result is 12; with the tag at 11 there is no fill.
uint32_t ProfileBytes::Filled(uint8_t tag) {
  U8(tag);
  return Align();
}

uint32_t ProfileBytes::LengthPrefixed(uint8_t tag, std::string_view data) {
  Filled(tag);
  U32(static_cast<uint32_t>(data.size()));
  uint32_t at = pos();
  Raw(data);
  return at;
}

// The ending entry is counted too: n = 2 with 8-byte entries stores 24 + kOverhead and a count of
// 3, then 28 zero bytes.
uint32_t ProfileBytes::List(uint32_t n, uint32_t entrySize) {
  uint32_t r = Align();
  U8(kTagList).Zero(3).U32((n + 1) * entrySize + list::kOverhead).U32(n + 1);
  Zero((n + 1) * entrySize + 4);
  return r + list::kEntries;
}

uint32_t ProfileBytes::Extension() {
  uint32_t r = Align();
  ExtRecord().AppendTo(*this);
  return r;
}

uint32_t ProfileBytes::NameTable(const std::vector<NameEntry>& names) {
  uint32_t r = Align();
  AppendNameTable(*this, names);
  return r;
}

// Appends to the builder itself, so a second call would add another end byte.
std::string ProfileBytes::Finish() {
  Fill().End();
  return bytes_;
}

ExtRecord::ExtRecord() : bytes(kExtensionRecordSize, '\0') {
  Set32(kExtUndoLimit, 0xFFFFFFFFu);
  Set32(kExtMargins, 1).Set32(kExtMargins + 4, 100).Set32(kExtMargins + 8, 1).Set32(kExtMargins + 12, 77);
  Set32(kExtCommentColumn, 40).Set32(kExtCommentColumn2, 8).Set32(kExtCodeIndent, 2);
  Set32(kExtTabStops, 1).Set32(kExtTabIncrement, 8).Set32(kExtConditionalsCount, 3);
}

ExtRecord& ExtRecord::Set32(uint32_t field, uint32_t v) {
  PutLE32(bytes.data() + field, v);
  return *this;
}

ExtRecord& ExtRecord::Set8(uint32_t field, uint32_t v) {
  bytes[field] = static_cast<char>(v);
  return *this;
}

// Patches a copy, so one record can be appended at several places. A target before the record
// wraps: record at 200, target 120 gives 0xFFFFFFB0, which is -80.
void ExtRecord::AppendTo(ProfileBytes& out) const {
  std::string r = bytes;
  uint32_t at = out.pos();
  r[0] = static_cast<char>(kTagExtension);
  for (const OffsetField& f : kExtensionOffsetFields) {
    uint32_t v = GetLE32(r.data() + f.offset);
    if (v == 0 || (f.keepMinusOne && v == 0xFFFFFFFFu)) continue;
    PutLE32(r.data() + f.offset, v - at);
  }
  out.Raw(r);
}

void AppendNameTable(ProfileBytes& out, const std::vector<NameEntry>& names) {
  out.U8(kTagNameTable).U8(kTagFill).U8(kTagFill).U8(kTagFill);
  out.U32(static_cast<uint32_t>((names.size() + 1) * kNameEntrySize));
  for (const NameEntry& n : names) {
    std::string field = n.name;
    // Pads or cuts the name to the field width, so that the entries keep one size.
    field.resize(kNameFieldSize, '\0');
    out.Raw(field).U32(n.pattern).U32(n.recordOffset + kImageBias);
  }
  out.Zero(kNameEntrySize);
}

// Takes the image by value, leaving the caller's builder unchanged.
std::string WithExtensionC(ProfileBytes image, const ExtRecord& record) {
  image.Fill();
  uint32_t at = image.pos();
  record.AppendTo(image);
  AppendNameTable(image, {{"C", 0, at}});
  image.End();
  return image.str();
}

}  // namespace ktest
