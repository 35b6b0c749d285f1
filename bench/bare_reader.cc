// kbench_reader: the reading rules of a profile and nothing else, as the
// yardstick of the compiler's cost per line.  For every line of FILE it
// does what the compiler's reading does before a keyword is looked at: at
// most 200 characters up to a newline (then exactly one more character),
// the ending carriage return removed, tabs expanded (stops every 8
// columns, a margin of 8 within 200), the "/*" comment cut (unless inside
// the line's first pair of double quotes) and the first word upper-cased.
// It reads the file a block at a time, as the compiler does, and prints
// the number of lines and a checksum of what it made of them (so that no
// step can be left out by the compiler).
//
//   kbench_reader FILE
#include <cstdio>
#include <cstring>

namespace {

constexpr size_t kLimit = 200;
constexpr size_t kBlock = 64 * 1024;

struct Input {
  std::FILE* f;
  char block[kBlock];
  size_t pos = 0, end = 0;

  bool Fill() {
    pos = 0;
    end = std::fread(block, 1, kBlock, f);
    return end != 0;
  }

  // One line into out (kLimit + 1 bytes); false at end of input.
  bool Line(char* out) {
    if (pos == end && !Fill()) return false;
    size_t n = 0;
    for (;;) {
      size_t scan = end - pos < kLimit - n ? end - pos : kLimit - n;
      const char* nl = static_cast<const char*>(std::memchr(block + pos, '\n', scan));
      size_t take = nl != nullptr ? static_cast<size_t>(nl - (block + pos)) : scan;
      std::memcpy(out + n, block + pos, take);
      n += take;
      pos += take;
      if (nl != nullptr) {
        ++pos;
        break;
      }
      if (n == kLimit) {
        if (pos < end || Fill()) ++pos;
        break;
      }
      if (!Fill()) break;
    }
    out[n] = '\0';
    return true;
  }
};

// Tabs expanded into out; false when the result (with a margin of 8)
// does not fit the limit.
bool Expand(const char* in, size_t length, char* out) {
  if (std::memchr(in, '\t', length) == nullptr) {
    if (length + 8 > kLimit) return false;
    std::memcpy(out, in, length + 1);
    return true;
  }
  size_t n = 0;
  for (const char* p = in; *p != '\0'; ++p) {
    if (*p != '\t') {
      out[n++] = *p;
      continue;
    }
    if (n + std::strlen(p) + 8 > kLimit) return false;
    size_t stop = (n + 8) / 8 * 8;
    std::memset(out + n, ' ', stop - n);
    n = stop;
  }
  if (n + 8 > kLimit) return false;
  out[n] = '\0';
  return true;
}

// Cuts the line at its first "/*", and the blanks before it, unless the
// line's first double quote comes before it and the second after it.
void CutComment(char* line) {
  char* comment = line;
  while ((comment = std::strchr(comment, '/')) != nullptr && comment[1] != '*') ++comment;
  if (comment == nullptr) return;
  char* open = static_cast<char*>(std::memchr(line, '"', static_cast<size_t>(comment - line)));
  if (open != nullptr) {
    char* close = std::strchr(open + 1, '"');
    if (close != nullptr && close > comment) return;
  }
  while (comment > line && comment[-1] == ' ') --comment;
  *comment = '\0';
}

// Upper-cases the first word (after blanks, up to a blank, tab or '=');
// returns its length.
size_t UpperFirstWord(char* line) {
  char* start = line;
  while (*start == ' ') ++start;
  char* p = start;
  for (; *p != '\0' && *p != ' ' && *p != '\t' && *p != '='; ++p) {
    if (*p >= 'a' && *p <= 'z') *p = static_cast<char>(*p - 'a' + 'A');
  }
  return static_cast<size_t>(p - start);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: kbench_reader FILE\n");
    return 2;
  }
  static Input input;
  input.f = std::fopen(argv[1], "r");
  if (input.f == nullptr) {
    std::perror(argv[1]);
    return 1;
  }
  char raw[kLimit + 1];
  char line[kLimit + 1];
  unsigned long lines = 0, tooLong = 0, sum = 0;
  while (input.Line(raw)) {
    size_t length = std::strlen(raw);
    if (length == 0) continue;
    if (raw[length - 1] == '\r') raw[--length] = '\0';
    if (!Expand(raw, length, line)) {
      ++tooLong;
      continue;
    }
    CutComment(line);
    size_t word = UpperFirstWord(line);
    sum += word * 31 + static_cast<unsigned char>(line[0]);
    ++lines;
  }
  std::fclose(input.f);
  std::printf("%lu lines, %lu too long, checksum %lu\n", lines, tooLong, sum);
  return 0;
}
