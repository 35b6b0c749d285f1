// Builds compiled-profile bytes for tests: records are laid down one after
// the other, aligned where asked, and positions are patched in once their
// targets are known.  Every value comes from the documented layout
// (expected_layout.h), never from the product.  Used by the compiler's, the
// reader's and the dump tool's tests.
#ifndef FORMAT_TESTING_PROFILE_BYTES_H_
#define FORMAT_TESTING_PROFILE_BYTES_H_

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace ktest {

// A name table entry: the name, its pattern flag and the file offset of the
// extension record it names.
struct NameEntry {
  std::string name;
  uint32_t pattern;
  uint32_t recordOffset;
};

class ProfileBytes {
 public:
  ProfileBytes& Header();  // "KPRO" "2.01.1" NUL
  ProfileBytes& U8(uint32_t v);
  ProfileBytes& U16(uint32_t v);
  ProfileBytes& U32(uint32_t v);
  ProfileBytes& Text(std::string_view s);  // the characters and a NUL
  ProfileBytes& Raw(std::string_view s);   // the characters only
  ProfileBytes& Zero(size_t n);
  ProfileBytes& Fill();  // fill bytes up to a multiple of 4
  ProfileBytes& End();   // the end byte

  // Fills to a multiple of 4 and returns that position.
  uint32_t Align() { return Fill().pos(); }
  uint32_t pos() const { return static_cast<uint32_t>(bytes_.size()); }
  size_t size() const { return bytes_.size(); }
  const std::string& str() const { return bytes_; }
  std::string& bytes() { return bytes_; }

  void Put32(size_t at, uint32_t v);
  // Stores at `at` the distance from `holder` to `target`.
  void PutRelative(uint32_t at, uint32_t holder, uint32_t target) { Put32(at, target - holder); }

  // A string record; returns the offset of the text.
  uint32_t String(std::string_view text);
  // The tag, then fill to 4; returns the offset of the field after the fill.
  uint32_t Filled(uint8_t tag);
  // Tag, fill, u32 length, data (tags 5, 6, 26); returns the offset of the data.
  uint32_t LengthPrefixed(uint8_t tag, std::string_view data);
  // An aligned list record of n zero entries and the ending entry; returns
  // the offset of the first entry.
  uint32_t List(uint32_t n, uint32_t entrySize);
  // An aligned extension record with a new section's defaults; returns its offset.
  uint32_t Extension();
  // An aligned name table; returns its offset.
  using Name = NameEntry;
  uint32_t NameTable(const std::vector<NameEntry>& names);
  uint32_t NameTable(std::initializer_list<NameEntry> names) {
    return NameTable(std::vector<NameEntry>(names));
  }
  // The final fill and the end byte; returns the whole file.
  std::string Finish();

 private:
  std::string bytes_;
};

// A 340-byte extension record with the defaults a new section starts from.
class ExtRecord {
 public:
  ExtRecord();
  ExtRecord& Set32(uint32_t field, uint32_t v);
  ExtRecord& Set8(uint32_t field, uint32_t v);
  // Appends the record as written at the end of `out`: tag 11 and every
  // non-zero position field (given here as a file offset) made self-relative.
  void AppendTo(ProfileBytes& out) const;
  std::string bytes;  // raw, positions as file offsets
};

// Appends the name table (tag, fill, size, entries, zero entry) where `out` stands.
void AppendNameTable(ProfileBytes& out, const std::vector<NameEntry>& names);

// The image part so far, its fill, one extension record named C, the name
// table and the end byte: the whole file of a profile with one section C.
std::string WithExtensionC(ProfileBytes image, const ExtRecord& record);

}  // namespace ktest

#endif  // FORMAT_TESTING_PROFILE_BYTES_H_
