// The settings of a view as data: a line of its own ("name: value") or a
// heading with the lines under it, as --extension and --effective print them
// and as --diff compares them.
#ifndef TOOLS_KPRODUMP_SETTINGS_H_
#define TOOLS_KPRODUMP_SETTINGS_H_

#include <string>
#include <utility>
#include <vector>

namespace kprodump {

// One line under a heading: a setting of its own ("  KEY = value", key and
// separator given) or an item of a list ("  text", the key empty); a nested
// item, such as a menu's item or an expansion's text line, stands deeper.
struct Entry {
  std::string key;
  std::string separator;  // between key and value: " = ", ": "
  std::string value;
  int depth = 1;  // indentation, in steps of two blanks
};

struct Block {
  std::string name;
  bool heading = false;  // false: the line "name: value"
  std::string value;
  // A heading whose lines each give one setting, named `prefix` and the
  // line's key ("KEY " "F1"); any other heading's lines together are one.
  bool keyed = false;
  std::string prefix;
  std::vector<Entry> entries;
};

// Collects the blocks of a view in order.
class Blocks {
 public:
  void Value(std::string name, std::string value) {
    list_.push_back(Block{std::move(name), false, std::move(value), false, "", {}});
  }
  // A heading; the lines that follow go under it.
  void Heading(std::string name, bool keyed = false, std::string prefix = "") {
    list_.push_back(Block{std::move(name), true, "", keyed, std::move(prefix), {}});
  }
  void Keyed(std::string key, std::string value, std::string separator = " = ") {
    list_.back().entries.push_back(Entry{std::move(key), std::move(separator), std::move(value), 1});
  }
  void Item(std::string text, int depth = 1) { list_.back().entries.push_back(Entry{"", "", std::move(text), depth}); }

  const std::vector<Block>& list() const { return list_; }
  std::vector<Block> Take() { return std::move(list_); }

 private:
  std::vector<Block> list_;
};

// The text of the blocks: "name: value" lines, and headings "name:" with
// their lines, or "  (none)" for a heading without any.
std::string PrintBlocks(const std::vector<Block>& blocks);

// The settings the blocks give, as (name, value) in order: a line of its
// own is one, each line of a keyed heading one, the lines of any other
// heading one together ("; " between items, a blank before a nested one;
// "(none)" for none).
std::vector<std::pair<std::string, std::string>> SettingsOf(const std::vector<Block>& blocks);

}  // namespace kprodump

#endif  // TOOLS_KPRODUMP_SETTINGS_H_
