// The extension record of the current section (340 bytes, laid out in
// format/format.h): its defaults and its field setters.  A setting made in
// the all-extensions section (EXTENSION = *) also goes to the record of
// every extension named before it.
#ifndef COMPILER_EXTENSION_RECORD_H_
#define COMPILER_EXTENSION_RECORD_H_

#include <cstdint>
#include <functional>

struct Compiler;

// Fills a record with the defaults of a new section.
void SetExtensionDefaults(uint8_t* record);

// The current extension record (nullptr before the first EXTENSION line).
uint8_t* CurrentRecord(Compiler& c);

// Calls fn for the record of every extension named so far (a record shared
// by several names is visited once per name, as the propagation rule says).
void ForEachNamedRecord(Compiler& c, const std::function<void(uint8_t* record)>& fn);

// Calls fn for the current record and, in the all-extensions section, for
// the record of every extension named so far.
void ForCurrentAndNamedRecords(Compiler& c, const std::function<void(uint8_t* record)>& fn);

// Sets a 32-bit / 8-bit field of the current record and, in the
// all-extensions section, of every extension record named so far.
void SetExtensionField32(Compiler& c, uint32_t field, uint32_t value);
void SetExtensionField8(Compiler& c, uint32_t field, uint8_t value);

#endif  // COMPILER_EXTENSION_RECORD_H_
