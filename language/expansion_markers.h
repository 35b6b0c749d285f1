// The field markers of an EXPAND_KEYWORD line's first keyword: \1, \2 and
// \3 stand for the fields the editor fills in when it expands the keyword.
// Inline: the compiler analyses every EXPAND_KEYWORD line on its fast path.
#ifndef LANGUAGE_EXPANSION_MARKERS_H_
#define LANGUAGE_EXPANSION_MARKERS_H_

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

// Where the segments of a first keyword start, where its markers stand (by
// number; -1 for a slot not used) and the length of its first segment.
struct MarkerAnalysis {
  int32_t segments[3] = {-1, -1, -1};
  int32_t markers[3] = {-1, -1, -1};
  int32_t length = 0;
};

// Each of the first three markers found ends a segment.  A marker at the
// start of a segment starts none: the next segment begins after it and the
// blanks that follow; a keyword that ends there ends the search.  A
// backslash before any other character, and a fourth marker, are text.  A
// length of 0 (a keyword that is a marker alone) gives the editor an entry
// that ends its list.
inline MarkerAnalysis AnalyseMarkers(std::string_view keyword) {
  constexpr int kSlots = 3;
  MarkerAnalysis a;
  const char* text = keyword.data();
  size_t length = keyword.size();
  // Each marker found cuts the keyword there (for the first segment's length).
  size_t cuts[kSlots];
  int markerCount = 0;
  size_t s = 0;
  int n = 0;
  size_t search = 0;
  bool searching = true;
  while (searching && search < length) {
    const void* found = std::memchr(text + search, '\\', length - search);
    if (found == nullptr) break;
    size_t b = static_cast<size_t>(static_cast<const char*>(found) - text);
    char next = b + 1 < length ? text[b + 1] : '\0';
    if (next < '1' || next > '3' || markerCount == kSlots) {
      // Not a marker (or one too many): go on from the next character.
      search = b + 1;
      continue;
    }
    cuts[markerCount++] = b;
    a.markers[next - '1'] = static_cast<int32_t>(b);
    if (n < kSlots) a.segments[n++] = static_cast<int32_t>(s);
    if (b == s) {
      --n;
      size_t t = b + 2;
      while (t < length && text[t] == ' ') ++t;
      if (t < length) {
        s = t;
        search = t + 1;
      } else {
        searching = false;
      }
    } else {
      search = b + 1;
    }
  }
  if (n < kSlots) a.segments[n] = static_cast<int32_t>(s);
  // The first segment runs to the first cut at or after its start.
  size_t first = static_cast<size_t>(a.segments[0]);
  if (first < length) {
    size_t end = length;
    for (int i = 0; i < markerCount; ++i) {
      if (cuts[i] >= first && cuts[i] < end) end = cuts[i];
    }
    a.length = static_cast<int32_t>(end - first);
  }
  return a;
}

#endif  // LANGUAGE_EXPANSION_MARKERS_H_
