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

// Adds the keyword to its family, chosen by its table row; the plain
// keywords (nothing after them is shown) go to "Keyword".
void Place(Sorter& s, const ProfileKeyword& k) {
  auto put = [&s, &k](const std::string& id) -> Family& {
    Family& f = s.Get(id);
    f.keywords.push_back(k.keyword);
    return f;
  };
  if (HandledBy(k, Extension) || HandledBy(k, Disk)) {
    Family& f = put("Section");
    f.keywordFace = Face::kSection;
    f.valueForm = Family::kSectionNames;
  } else if (HandledBy(k, BaseExtension)) {
    put("Base").valueForm = Family::kSectionNames;
  } else if (HandledBy(k, Colour)) {
    Family& f = put("Colour");
    f.names = Strings(AreaNames());
    f.valueForm = Family::kWords;
    f.values = {WordSet{Strings(ColourNames()), true, ""}, WordSet{{"ON"}, false, ""}};
  } else if (HandledBy(k, XColour)) {
    put("XColour").names = Strings(ColourNames());
  } else if (HandledBy(k, DefineKey)) {
    put("Key").names = Strings(KeyNames());
  } else if (k.group == ProfileKeyword::kStringName) {
    Family& f = put("String");
    f.names.clear();
    for (const StringSlot* slot = kGlobalStringSlots; slot->keyword != nullptr; ++slot) f.names.push_back(slot->keyword);
  } else if (HandledBy(k, StyleWord) || HandledBy(k, FunctionId) || HandledBy(k, CommentFormatting)) {
    const FlagWord* table = HandledBy(k, StyleWord)    ? kStyleWordFlags
                            : HandledBy(k, FunctionId) ? kFunctionIdFlags
                                                       : kCommentFormatFlags;
    Family& f = put(HandledBy(k, StyleWord) ? "Style" : HandledBy(k, FunctionId) ? "Function" : "CommentFlags");
    f.valueForm = Family::kWords;
    f.values = {WordSet{FlagNames(table), true, ""}};
  } else if (HandledBy(k, KeywordTranslation)) {
    Family& f = put("Translation");
    f.valueForm = Family::kWhole;
    f.values = {WordSet{std::vector<std::string>(kKeywordTranslationNames,
                                                 kKeywordTranslationNames + kKeywordTranslationCount),
                        false, ""}};
  } else if (HandledBy(k, SaveOptions)) {
    Family& f = put("Save");
    f.valueForm = Family::kWords;
    std::vector<std::string> options;
    for (const SaveOption* o = SaveOptionTable; o->name != nullptr; ++o) options.push_back(o->name);
    f.values = {WordSet{options, true, "/"}};
  } else if (k.group == ProfileKeyword::kSetting && k.setting->kind == SettingKeywordRow::kCursorSize) {
    Family& f = put("Cursor");
    f.valueForm = Family::kWords;
    f.values = {WordSet{{CursorSizeName(kCursorSmall), CursorSizeName(kCursorMedium), CursorSizeName(kCursorLarge)},
                        false, ""}};
  } else if (k.group == ProfileKeyword::kSwitch) {
    // Switches that take the same two words share a family.
    std::vector<std::string> words{k.switchWord->setValue};
    if (k.switchWord->clearValue != nullptr) words.push_back(k.switchWord->clearValue);
    std::sort(words.begin(), words.end());
    std::string id = "Switch";  // SwitchOffOn, SwitchFalseTrue, ...
    for (const std::string& w : words) {
      id += w[0];
      for (size_t i = 1; i < w.size(); ++i) id += static_cast<char>(w[i] >= 'A' && w[i] <= 'Z' ? w[i] + 32 : w[i]);
    }
    Family& f = put(id);
    f.valueForm = Family::kWhole;
    f.values = {WordSet{words, false, ""}};
  } else if (k.group == ProfileKeyword::kRetired) {
    put("Retired").keywordFace = Face::kRetired;
  } else {
    put("Keyword");
  }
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
