// LineReader against the reading rule taken a character at a time, on
// inputs whose lines end on and around the block boundaries.
#include "line_reader.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

namespace {

constexpr size_t kLimit = 200;

// A literal's bytes, NULs included.
template <size_t N>
std::string Bytes(const char (&text)[N]) {
  return std::string(text, N - 1);
}

// At most kLimit characters up to a newline, then exactly one more
// character; *columns gets the column where each line starts.
std::vector<std::string> ReadByCharacters(const std::string& input, std::vector<unsigned long>* columns = nullptr) {
  std::vector<std::string> lines;
  size_t i = 0;
  unsigned long column = 1;
  while (i < input.size()) {
    std::string line;
    while (i < input.size() && input[i] != '\n' && line.size() < kLimit) line += input[i++];
    if (columns != nullptr) columns->push_back(column);
    // The rest of a longer line starts after the character dropped.
    column = i < input.size() && input[i] != '\n' ? column + kLimit + 1 : 1;
    ++i;  // the newline, or the character after a full line
    lines.push_back(line.c_str());  // the caller sees the text up to a NUL
  }
  return lines;
}

// Each line as the reader gives it, with what it tells of the line: its
// length, whether it ended the physical line, and whether it holds a tab,
// a '/' and a byte beyond ASCII (as found in the line's text itself).
struct Read {
  std::string text;
  bool ended;
  bool tab;
  bool slash;
  bool wide = false;
  bool operator==(const Read&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Read& r) {
  return out << "{\"" << r.text << "\" ended=" << r.ended << " tab=" << r.tab << " slash=" << r.slash
             << " wide=" << r.wide << "}";
}

std::vector<std::string> ReadByBlocks(const std::string& input, std::vector<Read>* details = nullptr,
                                      std::vector<unsigned long>* columns = nullptr, bool watchWide = false) {
  std::FILE* f = std::tmpfile();
  std::fwrite(input.data(), 1, input.size(), f);
  std::rewind(f);
  LineReader reader(f, kLimit, watchWide);
  std::vector<std::string> lines;
  ReadLine line;
  while (reader.Next(&line)) {
    EXPECT_EQ(line.length, std::strlen(line.text));
    std::string text(line.text, line.length);
    lines.push_back(text);
    if (details != nullptr) details->push_back({text, line.ended, line.tab, line.slash, line.wide});
    if (columns != nullptr) columns->push_back(line.column);
  }
  std::fclose(f);
  return lines;
}

TEST(LineReader, MatchesTheCharacterRuleAndItsColumnsAcrossBlocks) {
  const size_t block = LineReader::kBlockSize;
  std::vector<std::pair<std::string, std::string>> cases = {
      {"empty", ""},
      {"one line without newline", "abc"},
      {"empty lines", "\n\n\nx\n\n"},
      {"exactly 200 then newline", std::string(200, 'a') + "\nb\n"},
      {"201 characters", std::string(201, 'a') + "\nb"},
      {"202 characters", std::string(202, 'a') + "\nb"},
      {"200 at the end of input", std::string(200, 'a')},
      {"NUL inside a line", std::string("ab\0cd\nef", 8)},
      {"NUL, tab and slash in turn", Bytes("a\0b\tc/d\n\0\n/\t\n\t\0/\nx/y\0\n")},
  };
  // Lines that start `before` characters ahead of the block boundary, so
  // that they end (or reach the limit) just before, on and after it.
  for (size_t before : {0, 1, 2, 5, 100, 199, 200, 201, 202}) {
    for (size_t length : {5, 199, 200, 201, 202, 450}) {
      std::string input(block - before, 'p');
      input[150] = '\n';
      input.back() = '\n';
      input += std::string(length, 'q') + "\n" + std::string(length, 'r');
      cases.push_back({"line " + std::to_string(length) + " from " + std::to_string(before), input});
    }
  }
  std::string many;
  for (size_t i = 0; many.size() < 3 * block; ++i) many += std::string(i % 230, char('a' + i % 26)) + "\n";
  cases.push_back({"many lengths over three blocks", many});
  cases.push_back({"one line over three blocks", std::string(3 * block + 7, 'w') + "\nend"});
  for (const auto& [name, input] : cases) {
    std::vector<unsigned long> columns, expectedColumns;
    EXPECT_EQ(ReadByBlocks(input, nullptr, &columns), ReadByCharacters(input, &expectedColumns)) << name;
    EXPECT_EQ(columns, expectedColumns) << name;
  }
}

// What a line is told to hold is what its text (up to its first NUL)
// holds: characters after a NUL, in the dropped character of a long line
// or in the next line do not count, wherever the lines lie in the blocks.
TEST(LineReader, TellsWhetherTheTextHoldsATabOrASlash) {
  const size_t block = LineReader::kBlockSize;
  const std::pair<std::string, std::vector<Read>> cases[] = {
      {"plain\nta\tb\na/b\n", {{"plain", true, false, false}, {"ta\tb", true, true, false}, {"a/b", true, false, true}}},
      {Bytes("x\0/\t\ny\n"), {{"x", true, false, false}, {"y", true, false, false}}},
      {Bytes("\0\t\n/"), {{"", true, false, false}, {"/", true, false, true}}},
      {std::string(200, 'a') + "/b\t\n", {{std::string(200, 'a'), false, false, false}, {"b\t", true, true, false}}},
      {std::string(200, 'a') + "\tb\n", {{std::string(200, 'a'), false, false, false}, {"b", true, false, false}}},
      {std::string(199, 'a') + "/\n", {{std::string(199, 'a') + "/", true, false, true}}},
      {"a\n\n/\n\t", {{"a", true, false, false}, {"", true, false, false}, {"/", true, false, true}, {"\t", true, true, false}}},
  };
  for (const auto& [input, expected] : cases) {
    std::vector<Read> got;
    ReadByBlocks(input, &got);
    EXPECT_EQ(got, expected) << input;
  }
  // The same around the block boundary: a line with a tab, a slash after a
  // NUL, then plain lines, starting on each side of it.
  for (size_t before : {0, 1, 3, 6, 9, 12, 40}) {
    std::string input(block - before, 'p');
    input[10] = '\n';
    input.back() = '\n';
    input += Bytes("a\tb\nc\0/\nd\ne/\n");
    std::vector<Read> got;
    ReadByBlocks(input, &got);
    const std::vector<Read> tail = {
        {"a\tb", true, true, false}, {"c", true, false, false}, {"d", true, false, false}, {"e/", true, false, true}};
    ASSERT_GE(got.size(), tail.size());
    EXPECT_EQ(std::vector<Read>(got.end() - 4, got.end()), tail) << before;
  }
}

// A reader asked to watch for them tells the lines that hold a byte beyond
// ASCII by the same rule (up to the first NUL, within the line); one not
// asked never does.  The bytes lie before, on and after 8- and 64-byte
// steps of the search and the block boundary.
TEST(LineReader, TellsWhetherTheTextHoldsAByteBeyondAscii) {
  const size_t block = LineReader::kBlockSize;
  const std::string e = "\xC3\xA9";  // é in UTF-8
  std::vector<std::pair<std::string, std::vector<Read>>> cases = {
      {"plain\ncaf" + e + "\n\xFF\n",
       {{"plain", true, false, false, false}, {"caf" + e, true, false, false, true}, {"\xFF", true, false, false, true}}},
      {Bytes("x\0") + e + "\ny\n", {{"x", true, false, false, false}, {"y", true, false, false, false}}},
      {std::string(200, 'a') + e + "\n", {{std::string(200, 'a'), false, false, false, false},
                                           {"\xA9", true, false, false, true}}},
      {std::string(199, 'a') + e + "\n",
       {{std::string(199, 'a') + "\xC3", false, false, false, true}, {"", true, false, false, false}}},
      {"a\t" + e + "/\n", {{"a\t" + e + "/", true, true, true, true}}},
  };
  for (size_t at : {0, 7, 8, 9, 63, 64, 65, 130}) {
    std::string line = std::string(at, 'k') + "\x80" + "z";
    cases.push_back({std::string(150, 'p') + "\n" + line + "\nq\n",
                     {{std::string(150, 'p'), true, false, false, false}, {line, true, false, false, true},
                      {"q", true, false, false, false}}});
  }
  for (const auto& [input, expected] : cases) {
    std::vector<Read> got;
    ReadByBlocks(input, &got, nullptr, true);
    EXPECT_EQ(got, expected) << input;
    std::vector<Read> unwatched;
    ReadByBlocks(input, &unwatched);
    for (const Read& r : unwatched) EXPECT_FALSE(r.wide) << r;
  }
  // Around the block boundary, and in a line joined from two blocks.
  for (size_t before : {0, 1, 3, 9, 40, 70}) {
    std::string input(block - before, 'p');
    input[10] = '\n';
    input.back() = '\n';
    input += "a" + e + "\nb\nc\n";
    std::vector<Read> got;
    ReadByBlocks(input, &got, nullptr, true);
    const std::vector<Read> tail = {
        {"a" + e, true, false, false, true}, {"b", true, false, false, false}, {"c", true, false, false, false}};
    ASSERT_GE(got.size(), tail.size());
    EXPECT_EQ(std::vector<Read>(got.end() - 3, got.end()), tail) << before;
    std::string joined(block - before, 'p');
    joined[block - before - 30] = '\n';
    joined += e + "x" + std::string(20, 'z') + "\ny\n";  // the line before y runs over the boundary
    got.clear();
    ReadByBlocks(joined, &got, nullptr, true);
    ASSERT_GE(got.size(), 2u);
    EXPECT_TRUE(got[got.size() - 2].wide) << before;
    EXPECT_FALSE(got.back().wide) << before;
  }
}

}  // namespace
