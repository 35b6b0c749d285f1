// The field markers of an EXPAND_KEYWORD line's first keyword: \1, \2 and
// \3 stand for the fields the editor fills in when it expands the keyword.
#ifndef LANGUAGE_EXPANSION_MARKERS_H_
#define LANGUAGE_EXPANSION_MARKERS_H_

#include <cstdint>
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
MarkerAnalysis AnalyseMarkers(std::string_view keyword);

#endif  // LANGUAGE_EXPANSION_MARKERS_H_
