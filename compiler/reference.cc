/*
 * Supplies a RenderReference that yields empty text for every format.
 */
#include "reference.h"

std::string RenderReference(ReferenceFormat) { return ""; }
