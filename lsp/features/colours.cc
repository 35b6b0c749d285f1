// textDocument/documentColor and colorPresentation: a swatch on the
// foreground and the background name of every COLOUR line, read as the
// compiler reads the line (CommonColour: a name may stand for a longer word,
// BLUEISH is BLUE), and the nearest of the 16 names for a colour picked.
#include <cstring>
#include <string>

#include "kcommon.h"
#include "palette.h"
#include "profile_reading.h"
#include "requests.h"
#include "vocabulary.h"

namespace klsp {

namespace {

using nlohmann::json;

struct Swatch {
  Piece word;
  int colour;
};

// The colour words of a COLOUR value as CommonColour reads them; none for
// a line the compiler rejects or one whose colours are REVERSE.
std::vector<Swatch> ColourWords(const std::string& value, size_t offset) {
  std::string text = UpperCased(value);
  const char* start = text.c_str();
  // GetColour skips the blanks before the name: the word starts after them.
  auto word = [start](const char** p) {
    while (**p == ' ') ++*p;
    const char* from = *p;
    const ColourEntry* e = GetColour(p);
    return std::make_pair(e, Piece{static_cast<size_t>(from - start), static_cast<size_t>(*p - start)});
  };
  const char* p = start;
  auto [fg, fgWord] = word(&p);
  if (fg == nullptr || fg->number == kReverseColour) return {};
  const char* on = std::strstr(p, " ON ");
  if (on == nullptr) return {};
  const char* q = on + 3;
  auto [bg, bgWord] = word(&q);
  if (bg == nullptr || bg->number == kReverseColour) return {};
  auto shifted = [offset](Piece w) { return Piece{offset + w.start, offset + w.end}; };
  return {{shifted(fgWord), fg->number}, {shifted(bgWord), bg->number}};
}

json Colour(const Rgb& rgb) {
  return {{"red", rgb.red / 255.0}, {"green", rgb.green / 255.0}, {"blue", rgb.blue / 255.0}, {"alpha", 1.0}};
}

}  // namespace

json DocumentColors(const FeatureContext& context) {
  ProfileReading r = ReadProfileLines(context.doc);
  json colours = json::array();
  for (size_t i = 0; i < r.lines.size(); ++i) {
    const ProfileLine& l = r.lines[i];
    // A tab in the value would stand for blanks the compiler reads there.
    if (l.kind != ProfileLine::kKeyword || std::strcmp(l.keyword->keyword, "COLOUR") != 0 || l.tab) continue;
    for (const Swatch& s : ColourWords(std::string(PieceText(context.doc, i, l.value)), l.value.start)) {
      colours.push_back({{"range", context.doc.RangeJson(Span{{i, s.word.start}, {i, s.word.end}}, context.encoding)},
                         {"color", Colour(kPalette[s.colour])}});
    }
  }
  return colours;
}

json ColorPresentations(const FeatureContext& context, Span range, double red, double green, double blue) {
  int nearest = NearestColour(red * 255, green * 255, blue * 255);
  const char* name = kformat::kColourNames[nearest];
  return json::array({{{"label", name},
                       {"textEdit", {{"range", context.doc.RangeJson(range, context.encoding)}, {"newText", name}}}}});
}

}  // namespace klsp
