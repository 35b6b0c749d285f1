#include "expansion_markers.h"

#include <cstddef>
#include <cstring>

MarkerAnalysis AnalyseMarkers(std::string_view keyword) {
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
