// Compiles only when format.h lays out the file as layout.inc documents it.
#include "format.h"

#define TOP(name, value) \
  static_assert(static_cast<long long>(kformat::name) == (value), #name " differs from layout.inc");
#define FIELD(space, name, value)                                            \
  static_assert(static_cast<long long>(kformat::space::name) == (value), \
                #space "::" #name " differs from layout.inc");
#include "layout.inc"
#undef TOP
#undef FIELD

// The records whose size is fixed end where their last field ends.
static_assert(kformat::settings::kAutoBookmarkSecond + 4 == kformat::settings::kRecordSize);
static_assert(kformat::style::kFlags + 4 == kformat::style::kRecordSize);
static_assert(kformat::menu::kCommand + 4 == kformat::menu::kRecordSize);
static_assert(kformat::kExtConditionalsCount + 4 == kformat::kExtensionRecordSize);
static_assert(kformat::kExtTabStops + 4 * kformat::kExtTabSlots == kformat::kExtTabIncrement);
static_assert(kformat::strings::kFirstSlot + 4 * kformat::strings::kSlotCount ==
              kformat::strings::kRecordSize);
static_assert(kformat::disk::kEntrySize * kformat::disk::kEntryCount == kformat::disk::kTableBytes);
static_assert(kformat::names::kPosition + 4 == kformat::kNameEntrySize);
