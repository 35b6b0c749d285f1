#include "syntax_families.h"

#include <algorithm>
#include <map>
#include <set>
#include <stdexcept>

#include "dispatch.h"
#include "handlers.h"
#include "hints.h"
#include "kcommon.h"
#include "keys.h"
#include "sections.h"
#include "vocabulary.h"

using namespace kformat;

namespace editors {

namespace {

std::vector<std::string> FlagNames(const FlagWord* table) {
  std::vector<std::string> names;
  for (const FlagWord* f = table; f->name != nullptr; ++f) names.push_back(f->name);
  return names;
}

std::vector<std::string> Strings(const std::vector<const char*>& list) {
  return std::vector<std::string>(list.begin(), list.end());
}

// The keyword is a section keyword whose handler is `handler`.
bool HandledBy(const ProfileKeyword& k, int (*handler)(Compiler&)) {
  return k.group == ProfileKeyword::kSection && k.section->handler == handler;
}

// The families as they are found, by id.
struct Sorter {
  std::vector<Family> families;
  std::map<std::string, size_t> byId;

  Family& Get(const std::string& id) {
    auto [at, added] = byId.try_emplace(id, families.size());
    if (added) {
      families.emplace_back();
      families.back().id = id;
    }
    return families[at->second];
  }
};

// The section keywords whose lines show more than the keyword, by handler.
struct SectionFamily {
  int (*handler)(Compiler&);
  const char* id;
};
const SectionFamily kSectionFamilies[] = {
    {Extension, "Section"},       {Disk, "Section"},         {BaseExtension, "Base"},
    {Colour, "Colour"},           {XColour, "XColour"},      {DefineKey, "Key"},
    {StyleWord, "Style"},         {FunctionId, "Function"},  {CommentFormatting, "CommentFlags"},
    {KeywordTranslation, "Translation"}, {SaveOptions, "Save"},
};

// The words a switch takes, sorted: its set value and the value that clears it.
std::vector<std::string> SwitchWords(const SwitchWord& w) {
  std::vector<std::string> words{w.setValue};
  if (w.clearValue != nullptr) words.push_back(w.clearValue);
  std::sort(words.begin(), words.end());
  return words;
}

// The family of a keyword, by its table row: switches that take the same
// two words share one (SwitchOffOn, SwitchFalseTrue, ...); the plain
// keywords (nothing after them is shown) are "Keyword".
std::string FamilyId(const ProfileKeyword& k) {
  for (const SectionFamily& row : kSectionFamilies) {
    if (HandledBy(k, row.handler)) return row.id;
  }
  switch (k.group) {
    case ProfileKeyword::kStringName: return "String";
    case ProfileKeyword::kRetired: return "Retired";
    case ProfileKeyword::kSetting:
      return k.setting->kind == SettingKeywordRow::kCursorSize ? "Cursor" : "Keyword";
    case ProfileKeyword::kSwitch: {
      std::string id = "Switch";
      for (const std::string& w : SwitchWords(*k.switchWord)) {
        id += w[0];
        for (size_t i = 1; i < w.size(); ++i) id += static_cast<char>(w[i] >= 'A' && w[i] <= 'Z' ? w[i] + 32 : w[i]);
      }
      return id;
    }
    default: return "Keyword";
  }
}

// What the lines of the family show after the keyword; k is one of its keywords.
void Describe(Family& f, const ProfileKeyword& k) {
  const std::string& id = f.id;
  if (id == "Section" || id == "Base") {
    if (id == "Section") f.keywordFace = Face::kSection;
    f.valueForm = Family::kSectionNames;
  } else if (id == "Colour") {
    f.names = Strings(AreaNames());
    f.valueForm = Family::kWords;
    f.values = {WordSet{Strings(ColourNames()), true, ""}, WordSet{{"ON"}, false, ""}};
  } else if (id == "XColour") {
    f.names = Strings(ColourNames());
  } else if (id == "Key") {
    f.names = Strings(KeyNames());
  } else if (id == "String") {
    f.names.clear();
    for (const StringSlot* slot = kGlobalStringSlots; slot->keyword != nullptr; ++slot) f.names.push_back(slot->keyword);
  } else if (id == "Style" || id == "Function" || id == "CommentFlags") {
    const FlagWord* table = id == "Style" ? kStyleWordFlags : id == "Function" ? kFunctionIdFlags : kCommentFormatFlags;
    f.valueForm = Family::kWords;
    f.values = {WordSet{FlagNames(table), true, ""}};
  } else if (id == "Translation") {
    f.valueForm = Family::kWhole;
    f.values = {WordSet{{kKeywordTranslationNames, kKeywordTranslationNames + kKeywordTranslationCount}, false, ""}};
  } else if (id == "Save") {
    std::vector<std::string> options;
    for (const SaveOption* o = SaveOptionTable; o->name != nullptr; ++o) options.push_back(o->name);
    f.valueForm = Family::kWords;
    f.values = {WordSet{options, true, "/"}};
  } else if (id == "Cursor") {
    f.valueForm = Family::kWords;
    f.values = {WordSet{{CursorSizeName(kCursorSmall), CursorSizeName(kCursorMedium), CursorSizeName(kCursorLarge)},
                        false, ""}};
  } else if (k.group == ProfileKeyword::kSwitch) {
    f.valueForm = Family::kWhole;
    f.values = {WordSet{SwitchWords(*k.switchWord), false, ""}};
  } else if (id == "Retired") {
    f.keywordFace = Face::kRetired;
  }
}

void Place(Sorter& s, const ProfileKeyword& k) {
  Family& f = s.Get(FamilyId(k));
  f.keywords.push_back(k.keyword);
  Describe(f, k);
}

}  // namespace

std::vector<Family> SyntaxFamilies() {
  Sorter s;
  // The specific families first, in a fixed order, so that the files read
  // alike from one change of the tables to the next.
  for (const char* id : {"Section", "Base", "Colour", "XColour", "Key", "String", "Style", "Function", "CommentFlags",
                         "Translation", "Save", "Cursor"}) {
    s.Get(id);
  }
  std::set<std::string> seen;
  for (const ProfileKeyword* k = ProfileKeywords(); k->keyword != nullptr; ++k) {
    // A keyword in two tables reaches the first one only.
    if (seen.insert(k->keyword).second) Place(s, *k);
  }
  std::vector<Family> families;
  Family keywords;
  for (Family& f : s.families) {
    if (f.keywords.empty()) throw std::logic_error("no keyword of the tables leads to the family " + f.id);
    std::sort(f.keywords.begin(), f.keywords.end());
    (f.id == "Keyword" ? keywords : families.emplace_back()) = std::move(f);
  }
  families.push_back(std::move(keywords));
  return families;
}

}  // namespace editors
