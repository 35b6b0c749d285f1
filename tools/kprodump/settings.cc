// Printing the blocks of a view, and reading them as settings.
#include "settings.h"

namespace kprodump {

namespace {

std::string EntryText(const Entry& e) { return e.key.empty() ? e.value : e.key + e.separator + e.value; }

}  // namespace

std::string PrintBlocks(const std::vector<Block>& blocks) {
  std::string out;
  for (const Block& b : blocks) {
    if (!b.heading) {
      out += b.name + ": " + b.value + "\n";
      continue;
    }
    out += b.name + ":\n";
    if (b.entries.empty()) out += "  (none)\n";
    for (const Entry& e : b.entries) out += std::string(2 * static_cast<size_t>(e.depth), ' ') + EntryText(e) + "\n";
  }
  return out;
}

std::vector<std::pair<std::string, std::string>> SettingsOf(const std::vector<Block>& blocks) {
  std::vector<std::pair<std::string, std::string>> out;
  for (const Block& b : blocks) {
    if (!b.heading) {
      out.emplace_back(b.name, b.value);
    } else if (b.keyed) {
      // A line that names no setting (a position that cannot be followed)
      // sets nothing.
      for (const Entry& e : b.entries)
        if (!e.key.empty()) out.emplace_back(b.prefix + e.key, e.value);
    } else {
      std::string items;
      for (const Entry& e : b.entries) {
        if (e.depth == 1 && EntryText(e) == "(none)") continue;  // an item that says it holds nothing
        items += (items.empty() ? "" : e.depth > 1 ? " " : "; ") + EntryText(e);
      }
      out.emplace_back(b.name, items.empty() ? "(none)" : items);
    }
  }
  return out;
}

}  // namespace kprodump
