// A read-only, bounds-checked view over the bytes of a compiled profile:
// the record walk (tags, fill bytes, end byte) and the three position forms.
#ifndef KPRO_PROFILE_H_
#define KPRO_PROFILE_H_

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kpro {

// Little-endian reads that fail instead of reading past the end.
class Bytes {
 public:
  Bytes() = default;
  explicit Bytes(std::string_view data) : data_(data) {}

  uint32_t size() const { return static_cast<uint32_t>(data_.size()); }
  std::string_view data() const { return data_; }
  bool Has(uint64_t offset, uint64_t count) const {
    return offset <= data_.size() && count <= data_.size() - offset;
  }
  bool U8(uint64_t offset, uint8_t* value) const;
  bool U16(uint64_t offset, uint16_t* value) const;
  bool U32(uint64_t offset, uint32_t* value) const;
  bool I32(uint64_t offset, int32_t* value) const;
  // Byte at `offset`, or -1 past the end.
  int At(uint64_t offset) const {
    return offset < data_.size() ? static_cast<unsigned char>(data_[offset]) : -1;
  }
  // The NUL-terminated text at `offset`, the NUL not included.  Fails when
  // no NUL comes before `limit` (an offset; the end of the file at most).
  bool Text(uint64_t offset, std::string_view* text, uint64_t limit = UINT64_MAX) const;
  // `count` bytes at `offset`, or an empty view when they are not all there.
  std::string_view Slice(uint64_t offset, uint64_t count) const;

 private:
  std::string_view data_;
};

// One record of the file.  Fill bytes are not records.
struct Record {
  uint32_t offset = 0;    // the tag byte
  uint8_t tag = 0;
  uint32_t body = 0;      // first byte after the tag (after the fill, for fill-to-4 records)
  uint32_t end = 0;       // one past the record's last byte
  uint32_t deadFrom = 0;  // [deadFrom, end): written by the compiler, reached by no reader
};

// Something wrong with the file, at a file offset.
struct Problem {
  uint32_t offset = 0;
  std::string message;
};

// Target of a self-relative position: holder + value.  Fails when the
// target lies outside [0, size).
bool ResolveRelative(uint32_t holder, int32_t value, uint32_t size, uint32_t* target);
// File offset of an image position (file offset + 8).
bool ImagePositionToOffset(uint32_t position, uint32_t size, uint32_t* offset);

class Profile {
 public:
  // Walks the whole file.  Framing problems (header, unknown tags, fill
  // bytes, alignment, the end byte, the order of the closing tables) are
  // appended to `problems`.  Returns false when the walk had to stop before
  // the end of the file; the records found so far stay available.
  bool Load(std::string_view data, std::vector<Problem>* problems);

  const Bytes& bytes() const { return bytes_; }
  uint32_t size() const { return bytes_.size(); }
  const std::vector<Record>& records() const { return records_; }
  // Whether the header's version text is the one this tool knows.
  const std::string& version() const { return version_; }

  // The record whose tag byte is at `offset`, or nullptr.
  const Record* At(uint32_t offset) const;
  // The record that holds the byte at `offset` (fill bytes belong to none).
  const Record* Containing(uint32_t offset) const;
  // The extension name table, or nullptr.
  const Record* NameTable() const;

 private:
  Bytes bytes_;
  std::vector<Record> records_;
  std::string version_;
};

}  // namespace kpro

#endif  // KPRO_PROFILE_H_
