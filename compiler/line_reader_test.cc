// LineReader against the reading rule taken a character at a time, on
// inputs whose lines end on and around the block boundaries.
#include "line_reader.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr size_t kLimit = 200;

// At most kLimit characters up to a newline, then exactly one more character.
std::vector<std::string> ReadByCharacters(const std::string& input) {
  std::vector<std::string> lines;
  size_t i = 0;
  while (i < input.size()) {
    std::string line;
    while (i < input.size() && input[i] != '\n' && line.size() < kLimit) line += input[i++];
    ++i;  // the newline, or the character after a full line
    lines.push_back(line.c_str());  // the caller sees the text up to a NUL
  }
  return lines;
}

std::vector<std::string> ReadByBlocks(const std::string& input) {
  std::FILE* f = std::tmpfile();
  std::fwrite(input.data(), 1, input.size(), f);
  std::rewind(f);
  LineReader reader(f);
  std::vector<std::string> lines;
  char buffer[kLimit + 1];
  while (reader.Next(buffer, kLimit)) lines.push_back(buffer);
  std::fclose(f);
  return lines;
}

TEST(LineReader, MatchesTheCharacterRuleAcrossBlocks) {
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
  for (const auto& [name, input] : cases) {
    EXPECT_EQ(ReadByBlocks(input), ReadByCharacters(input)) << name;
  }
}

}  // namespace
