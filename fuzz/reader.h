// A sequential reader over a fuzz input: numbers and texts taken from the
// front, zeros once the input is used up.  Seed files are written with
// Writer, which lays the same values out in the same order.
#ifndef FUZZ_READER_H_
#define FUZZ_READER_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace kfuzz {

class Reader {
 public:
  Reader(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  explicit Reader(std::string_view s)
      : data_(reinterpret_cast<const uint8_t*>(s.data())), size_(s.size()) {}

  bool empty() const { return at_ >= size_; }
  uint8_t U8() { return at_ < size_ ? data_[at_++] : 0; }
  uint16_t U16() { return static_cast<uint16_t>(U8() | U8() << 8); }
  uint32_t U32() { return static_cast<uint32_t>(U16()) | static_cast<uint32_t>(U16()) << 16; }
  int32_t I32() { return static_cast<int32_t>(U32()); }
  // A text: one length byte (255: a further 16-bit length), then the bytes.
  std::string Text() {
    size_t n = U8();
    if (n == 255) n = U16();
    n = n < size_ - at_ ? n : size_ - at_;
    std::string s(reinterpret_cast<const char*>(data_ + at_), n);
    at_ += n;
    return s;
  }
  // The rest of the input.
  std::string_view Rest() {
    std::string_view s(reinterpret_cast<const char*>(data_ + at_), size_ - at_);
    at_ = size_;
    return s;
  }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t at_ = 0;
};

class Writer {
 public:
  Writer& U8(uint32_t v) { out_.push_back(static_cast<char>(v)); return *this; }
  Writer& U16(uint32_t v) { return U8(v & 0xFF).U8((v >> 8) & 0xFF); }
  Writer& U32(uint32_t v) { return U16(v & 0xFFFF).U16(v >> 16); }
  Writer& Text(std::string_view s) {
    if (s.size() < 255) {
      U8(static_cast<uint32_t>(s.size()));
    } else {
      U8(255).U16(static_cast<uint32_t>(s.size()));
    }
    out_.append(s);
    return *this;
  }
  Writer& Raw(std::string_view s) { out_.append(s); return *this; }
  const std::string& str() const { return out_; }

 private:
  std::string out_;
};

}  // namespace kfuzz

#endif  // FUZZ_READER_H_
