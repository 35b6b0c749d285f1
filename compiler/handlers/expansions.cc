// Expansion keywords: EXPAND_KEYWORD names keywords that share one
// expansion, EXPAND_REPLACE adds a line of replacement text, EXPAND_MACRO
// makes the expansion run a macro.  The text lines go into the image at
// once; the keywords stay in the section's expansion list until the section
// ends and the list is written.
#include <algorithm>
#include <cstring>
#include <string_view>
#include <vector>

#include "coding.h"
#include "compiler.h"
#include "cursor_mark.h"
#include "handlers.h"
#include "klist.h"
#include "format.h"
#include "expansion_keywords.h"
#include "expansion_markers.h"
#include "extension_record.h"
#include "section_lists.h"
#include "values.h"

using namespace kformat;

namespace {

// Bytes 0-39 of an entry are shared by the keywords of a line; bytes 40-43
// (expand::kWorking) hold the keyword's offset in the keyword text store,
// which also reaches the file, where the editor ignores it.
constexpr uint32_t kEntryCopiedBytes = expand::kWorking;

constexpr size_t kStoreSize = 10000;
constexpr int kSlots = 3;

uint32_t Flags(const uint8_t* entry) { return Get32(entry + expand::kFlags); }
void SetFlags(uint8_t* entry, uint32_t flags) { Put32(entry + expand::kFlags, flags); }

// The hash of a keyword's text (FNV-1a), a character at a time.
constexpr uint32_t kHashStart = 2166136261u;
uint32_t HashStep(uint32_t hash, char ch) { return (hash ^ static_cast<unsigned char>(ch)) * 16777619u; }

uint32_t HashText(const char* text) {
  uint32_t hash = kHashStart;
  for (; *text != '\0'; ++text) hash = HashStep(hash, *text);
  return hash;
}

// The slot of the element with the text, or the free slot where it goes.
inline size_t SlotOf(Compiler& c, const Compiler::ExpansionIndex& index, const char* text, uint32_t hash) {
  size_t mask = index.slots.size() - 1;
  for (size_t i = hash & mask;; i = (i + 1) & mask) {
    ListElement* e = index.slots[i];
    if (e == nullptr) return i;
    if (index.hashes[i] == hash && std::strcmp(ExpansionKeywordText(c, e->payload()), text) == 0) return i;
  }
}

// Puts e into the first free slot from its hash on: for an element whose
// text the index does not hold yet.
inline void PlaceNew(Compiler::ExpansionIndex& index, ListElement* e, uint32_t hash) {
  size_t mask = index.slots.size() - 1;
  size_t i = hash & mask;
  while (index.slots[i] != nullptr) i = (i + 1) & mask;
  index.slots[i] = e;
  index.hashes[i] = hash;
  ++index.count;
}

// Doubles the slots.  The index holds each text once, so every element
// goes back by the hash kept beside it, without reading its text.
void Grow(Compiler::ExpansionIndex& index) {
  std::vector<ListElement*> old;
  std::vector<uint32_t> oldHashes;
  old.swap(index.slots);
  oldHashes.swap(index.hashes);
  index.slots.assign(old.empty() ? 64 : old.size() * 2, nullptr);
  index.hashes.assign(index.slots.size(), 0);
  index.count = 0;
  for (size_t i = 0; i < old.size(); ++i) {
    if (old[i] != nullptr) PlaceNew(index, old[i], oldHashes[i]);
  }
}

// Adds e under its text unless an element of the same text is there (the
// first one stays).
void AddToIndex(Compiler& c, Compiler::ExpansionIndex& index, ListElement* e, const char* text, uint32_t hash) {
  if ((index.count + 1) * 2 > index.slots.size()) Grow(index);
  size_t i = SlotOf(c, index, text, hash);
  if (index.slots[i] != nullptr) return;
  index.slots[i] = e;
  index.hashes[i] = hash;
  ++index.count;
}

// Makes the index over the section's expansion list anew.  Kept out of
// IndexOf, which most calls leave at its first test.
[[gnu::noinline]] Compiler::ExpansionIndex& RebuildIndex(Compiler& c) {
  Compiler::ExpansionIndex& index = c.expansionIndex;
  ListChunk* list = c.sections.expansions;
  index.list = list;
  index.generation = c.sections.listGeneration;
  std::fill(index.slots.begin(), index.slots.end(), nullptr);
  index.count = 0;
  index.latest.clear();
  for (ListElement* e = ListFirst(list); e != nullptr; e = e->next) {
    const char* text = ExpansionKeywordText(c, e->payload());
    AddToIndex(c, index, e, text, HashText(text));
    if (Flags(e->payload()) & expand::kFlagCurrent) index.latest.push_back(e);
  }
  return index;
}

// The index over the section's expansion list, rebuilt when the list was
// released or reloaded since it was made.
Compiler::ExpansionIndex& IndexOf(Compiler& c) {
  Compiler::ExpansionIndex& index = c.expansionIndex;
  if (index.list == c.sections.expansions && index.generation == c.sections.listGeneration) return index;
  return RebuildIndex(c);
}

// The element of a keyword (of that hash): an existing one (its text line
// forgotten) or a new one at the end of the list.  A new element's text is
// the keyword's once the caller has set its store offset.
uint8_t* FindExpansion(Compiler& c, const char* text, uint32_t hash) {
  Compiler::ExpansionIndex& index = IndexOf(c);
  size_t slot = 0;  // the free slot the search ended at
  if (!index.slots.empty()) {
    slot = SlotOf(c, index, text, hash);
    if (ListElement* found = index.slots[slot]) {
      Put32(found->payload() + expand::kFirstText, 0);
      return found->payload();
    }
  }
  ListChunk* list = c.sections.expansions;
  ListElement* e = ListInsert(list, ListLast(list));
  if (e == nullptr) return nullptr;
  // Placed by the hash of the text it is about to be given: in the free
  // slot found, unless the index grows first.
  if ((index.count + 1) * 2 > index.slots.size()) {
    Grow(index);
    PlaceNew(index, e, hash);
  } else {
    index.slots[slot] = e;
    index.hashes[slot] = hash;
    ++index.count;
  }
  return e->payload();
}

// Marks an element as one of the latest EXPAND_KEYWORD line's.
void MarkLatest(Compiler& c, uint8_t* entry) {
  SetFlags(entry, Flags(entry) | expand::kFlagCurrent);
  IndexOf(c).latest.push_back(reinterpret_cast<ListElement*>(entry) - 1);
}

// The store offsets, lengths and hashes of a line's keywords: a value of
// the line holds at most one comma per character.
struct KeywordCuts {
  uint32_t at[LineState::kBufferSize + 1];
  uint32_t length[LineState::kBufferSize + 1];
  uint32_t hash[LineState::kBufferSize + 1];
  size_t count = 0;
};

// Cuts the keywords of a value in the store, hashing each as it is cut;
// the store loses the backslashes the cut drops.
void CutKeywords(std::vector<char>& store, uint32_t start, KeywordCuts& cuts) {
  const char* base = store.data();
  uint32_t hash = kHashStart;
  size_t dropped = CutExpansionKeywords(
      store.data() + start, store.size() - start - 1, [&hash](char ch) { hash = HashStep(hash, ch); },
      [&cuts, &hash, base](const char* keyword, const char* end) {
        cuts.at[cuts.count] = static_cast<uint32_t>(keyword - base);
        cuts.length[cuts.count] = static_cast<uint32_t>(end - keyword);
        cuts.hash[cuts.count] = hash;
        ++cuts.count;
        hash = kHashStart;
      });
  store.resize(store.size() - dropped);
}

// Writes a text line (10, text, NUL) and places the separator 9 after it
// without moving past it; returns the file offset of the text.
uint32_t WriteTextLine(Compiler& c, std::string_view prefix, const char* text) {
  ProfileImage& im = c.image;
  im.AppendByte(kTagExpansionText);
  uint32_t at = im.pos();
  im.Append(prefix.data(), prefix.size());
  im.Append(text, std::strlen(text) + 1);
  im.Put8(im.pos(), kTagExpansion);
  return at;
}

// Gives the text line to the keywords of the latest EXPAND_KEYWORD line.
void AttachTextLine(Compiler& c, uint32_t text, bool macro) {
  if (c.sections.expansions == nullptr) return;
  for (ListElement* e : IndexOf(c).latest) {
    uint8_t* entry = e->payload();
    uint32_t flags = Flags(entry);
    if (Get32(entry + expand::kFirstText) == 0) Put32(entry + expand::kFirstText, text);
    SetFlags(entry, macro ? flags | expand::kFlagMacro : flags & ~expand::kFlagMacro);
  }
}

}  // namespace

int ExpandKeyword(Compiler& c) {
  const char* value = GetValue(c, "expansion keyword", Scope::kExtension);
  if (value == nullptr) return 0;
  std::vector<char>& store = c.expansionStore;
  if (!c.expansionStoreCreated) {
    // The store grows beyond its first size when a profile needs more.
    store.reserve(kStoreSize);
    c.expansionStoreCreated = true;
  }
  if (IsReset(value)) {
    ListClose(c.sections.expansions);
    c.sections.expansions = nullptr;
    ++c.sections.listGeneration;
    SetExtensionField32(c, kExtExpansionList, 0);
    return 1;
  }

  uint32_t start = static_cast<uint32_t>(store.size());
  store.insert(store.end(), value, value + std::strlen(value) + 1);
  KeywordCuts keywords;
  CutKeywords(store, start, keywords);
  MarkerAnalysis markers = AnalyseMarkers(std::string_view(store.data() + start, keywords.length[0]));
  // An entry of length 0 would end the list for the editor: a first keyword
  // that is a marker alone, or an empty keyword, fails the line.
  bool empty = markers.length == 0;
  for (size_t i = 0; i < keywords.count; ++i) empty = empty || keywords.length[i] == 0;
  if (empty) {
    store.resize(start);
    return 0;
  }

  if (c.sections.expansions == nullptr) ReloadExpansions(c);
  if (c.sections.expansions == nullptr) {
    store.resize(start);
    return 0;
  }
  c.image.AppendByte(kTagExpansion);
  Compiler::ExpansionIndex& index = IndexOf(c);
  for (ListElement* e : index.latest) SetFlags(e->payload(), Flags(e->payload()) & ~expand::kFlagCurrent);
  index.latest.clear();

  uint8_t* first = FindExpansion(c, store.data() + keywords.at[0], keywords.hash[0]);
  if (first == nullptr) return 0;
  Put32(first + expand::kWorking, keywords.at[0]);
  Put32(first + expand::kLength, static_cast<uint32_t>(markers.length));
  for (int i = 0; i < kSlots; ++i) {
    Put32(first + expand::kSegments + 4 * i, static_cast<uint32_t>(markers.segments[i]));
    Put32(first + expand::kMarkers + 4 * i, static_cast<uint32_t>(markers.markers[i]));
  }
  MarkLatest(c, first);

  for (size_t i = 1; i < keywords.count; ++i) {
    uint8_t* entry = FindExpansion(c, store.data() + keywords.at[i], keywords.hash[i]);
    if (entry == nullptr) return 0;
    if (entry != first) std::memcpy(entry, first, kEntryCopiedBytes);
    Put32(entry + expand::kWorking, keywords.at[i]);
    Put32(entry + expand::kLength, keywords.length[i]);
    if (entry != first) MarkLatest(c, entry);
  }
  return 1;
}

int ExpandReplace(Compiler& c) {
  char* value = GetValue(c, "expansion replacement", Scope::kExtension);
  if (value == nullptr) return 0;
  MarkCursor(value);
  uint32_t text = WriteTextLine(c, "", value);
  AttachTextLine(c, text, false);
  return 1;
}

int ExpandMacro(Compiler& c) {
  const char* value = GetValue(c, "expansion macro", Scope::kExtension);
  if (value == nullptr) return 0;
  uint32_t text = WriteTextLine(c, "MACRO ", value);
  AttachTextLine(c, text, true);
  return 1;
}
