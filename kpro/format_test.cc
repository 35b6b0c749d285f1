// The compiler's image and this reader describe one file format: the tags,
// the header and the position bias must not drift apart.
#include "format.h"

#include <gtest/gtest.h>

#include <cstring>

#include "image.h"

namespace {

// Brings each constant to a plain number, so the two sides compare by value whatever type each is
// declared with. It is constexpr because static_assert needs a constant expression.
constexpr int I(int v) { return v; }

// The pairs are matched by meaning, since some names differ between the two sides: kTagFill stands
// against kFillByte, kTagEnd against kEndByte. A mismatch stops the build, but the message does
// not say which pair is at fault. A tag added to the format is covered only once it has a pair
// here.
static_assert(I(kpro::kTagList) == I(::kTagList) &&
              I(kpro::kTagBracketList) == I(::kTagBrackets) &&
              I(kpro::kTagColour) == I(::kTagColour) &&
              I(kpro::kTagTextBlock) == I(::kTagTextBlock) &&
              I(kpro::kTagDefaultExtList) == I(::kTagDefaultExt) &&
              I(kpro::kTagDiskTable) == I(::kTagDiskTable) &&
              I(kpro::kTagExpansion) == I(::kTagExpansion) &&
              I(kpro::kTagExpansionText) == I(::kTagExpansionText) &&
              I(kpro::kTagExtension) == I(::kTagExtension) &&
              I(kpro::kTagExtensionKey) == I(::kTagExtensionKey) &&
              I(kpro::kTagNameTable) == I(::kTagNameTable) &&
              I(kpro::kTagGlobalFlags) == I(::kTagGlobalFlags) &&
              I(kpro::kTagGlobalSettings) == I(::kTagGlobalSettings) &&
              I(kpro::kTagKey) == I(::kTagKey) &&
              I(kpro::kTagString) == I(::kTagString) &&
              I(kpro::kTagStringKeywords) == I(::kTagStringKeywords) &&
              I(kpro::kTagStyleWord) == I(::kTagStyleWord) &&
              I(kpro::kTagTagList) == I(::kTagTagList) &&
              I(kpro::kTagXColour) == I(::kTagXColour) &&
              I(kpro::kTagMenu) == I(::kTagMenu) &&
              I(kpro::kTagInputKeywords) == I(::kTagInputKeywords) &&
              I(kpro::kTagIndentList) == I(::kTagIndentList) &&
              I(kpro::kTagFieldTemplate) == I(::kTagFieldTemplate) &&
              I(kpro::kTagFill) == I(::kFillByte) &&
              I(kpro::kTagEnd) == I(::kEndByte),
              "record tags of the reader and the compiler differ");
// These two shift every offset in a file, so a difference would misplace all records, not just one
// kind.
static_assert(kpro::kHeaderSize == ::kHeaderSize && kpro::kImageBias == ::kImagePositionBias,
              "header size or image position bias differ");

// Checked at run time because == on two C strings would compare their addresses and not their
// characters.
TEST(Format, VersionTextIsTheCompilers) { EXPECT_STREQ(kpro::kVersion, ::kVersion); }

}  // namespace
