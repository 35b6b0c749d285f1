// LineReader: the lines of an input profile, read a block at a time.
#ifndef COMPILER_LINE_READER_H_
#define COMPILER_LINE_READER_H_

#include <cstddef>
#include <cstdio>
#include <memory>

class LineReader {
 public:
  static constexpr size_t kBlockSize = 64 * 1024;

  // Reads from in, which stays open and owned by the caller.
  explicit LineReader(std::FILE* in);

  // Reads one line into buffer (room for limit + 1 bytes): at most limit
  // characters up to a newline, then exactly one more character (the
  // newline, or the character after the limit of a longer line); the line
  // is ended by a NUL.  *lineEnded (when given) tells whether that ended the
  // physical line: false when the rest of a longer line follows.  False at
  // end of input, and when a read fails before the line is complete (the
  // stream's error flag then tells the failure from the end).
  bool Next(char* buffer, size_t limit, bool* lineEnded = nullptr);

 private:
  bool Fill();

  std::FILE* in_;
  std::unique_ptr<char[]> block_;
  size_t pos_ = 0;
  size_t end_ = 0;
};

#endif  // COMPILER_LINE_READER_H_
