// The 16 text-mode colours as the screen shows them (the usual RGB values
// of the text-mode palette), by colour number as kformat::kColourNames
// names them.
#ifndef LSP_FEATURES_PALETTE_H_
#define LSP_FEATURES_PALETTE_H_

#include <string>

namespace klsp {

struct Rgb {
  int red, green, blue;  // 0-255
};

extern const Rgb kPalette[16];

// "#rrggbb".
std::string HexColour(const Rgb& rgb);

// The colour number whose RGB value lies nearest (components 0-255).
int NearestColour(double red, double green, double blue);

}  // namespace klsp

#endif  // LSP_FEATURES_PALETTE_H_
