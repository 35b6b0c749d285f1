// Where the compiler prints its messages: a C stream, and text held back to
// be printed on it later in one write.  A profile may warn on every one of
// its lines, and one write a warning costs more than the check that found
// it; the warnings are held instead.  Whatever is printed through here
// prints the held text first, so the texts come out in the order they were
// made, however they were printed.
#ifndef COMPILER_MESSAGE_OUT_H_
#define COMPILER_MESSAGE_OUT_H_

#include <cstdarg>
#include <cstddef>
#include <cstdio>
#include <vector>

class MessageOut {
 public:
  explicit MessageOut(std::FILE* file = stdout) : file_(file) {}
  MessageOut(const MessageOut&) = delete;
  MessageOut& operator=(const MessageOut&) = delete;
  ~MessageOut() { WriteHeld(); }

  // Prints on another stream from now on (what was held goes to the old one).
  MessageOut& operator=(std::FILE* file) {
    WriteHeld();
    file_ = file;
    return *this;
  }
  std::FILE* file() const { return file_; }

  // Room for n more bytes at the end of the held text: where they go.
  // Hold(end) then keeps them up to end.
  char* Room(size_t n) {
    if (static_cast<size_t>(end_ - next_) < n) Grow(n);
    return next_;
  }
  void Hold(char* end) {
    next_ = end;
    if (next_ >= writeAt_) WriteHeld();
  }

  // Prints the held text, then the text.
  void Print(const char* text);
  void Printf(const char* format, ...) __attribute__((format(printf, 2, 3)));
  void VPrintf(const char* format, va_list args) {
    WriteHeld();
    std::vfprintf(file_, format, args);
  }
  // Prints the held text.
  void WriteHeld() {
    if (next_ != bytes_.data()) WriteOut();
  }
  // Prints the held text and flushes the stream.
  void Flush();

 private:
  static constexpr size_t kWriteAt = 1 << 16;
  void Grow(size_t n);
  void WriteOut();

  std::FILE* file_;
  std::vector<char> bytes_;
  // The held text is bytes_[0, next_); end_ is the end of bytes_, and
  // writeAt_ where the held text is written out.
  char* next_ = nullptr;
  char* end_ = nullptr;
  char* writeAt_ = nullptr;
};

#endif  // COMPILER_MESSAGE_OUT_H_
