/*
 * Holds the constant 16-colour table and turns RGB values into text or into the closest table
 * index.
 */
#include "palette.h"

#include <cstdio>

namespace klsp {

const Rgb kPalette[16] = {
    {0x00, 0x00, 0x00}, {0x00, 0x00, 0xAA}, {0x00, 0xAA, 0x00}, {0x00, 0xAA, 0xAA},
    {0xAA, 0x00, 0x00}, {0xAA, 0x00, 0xAA}, {0xAA, 0x55, 0x00}, {0xAA, 0xAA, 0xAA},
    {0x55, 0x55, 0x55}, {0x55, 0x55, 0xFF}, {0x55, 0xFF, 0x55}, {0x55, 0xFF, 0xFF},
    {0xFF, 0x55, 0x55}, {0xFF, 0x55, 0xFF}, {0xFF, 0xFF, 0x55}, {0xFF, 0xFF, 0xFF},
};

std::string HexColour(const Rgb& rgb) {
  // Room for '#', six digits and the ending NUL; the masks below keep each component to two
  // digits.
  char text[8];
  std::snprintf(text, sizeof text, "#%02x%02x%02x", rgb.red & 0xFF, rgb.green & 0xFF, rgb.blue & 0xFF);
  return text;
}

int NearestColour(double red, double green, double blue) {
  int best = 0;
  // A squared distance is never negative, so -1 marks that no colour has been taken yet. Leaving
  // out the square root does not change which is smallest.
  double bestDistance = -1;
  for (int i = 0; i < 16; ++i) {
    double dr = red - kPalette[i].red, dg = green - kPalette[i].green, db = blue - kPalette[i].blue;
    double distance = dr * dr + dg * dg + db * db;
    // The first of two as near: the table's order decides.
    if (bestDistance < 0 || distance < bestDistance) {
      best = i;
      bestDistance = distance;
    }
  }
  return best;
}

}  // namespace klsp
