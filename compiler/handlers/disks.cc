// DISK selects drives; DISK_EA, DISK_LINEND and DISK_TABS set how files on
// the selected drives are saved.  All of it lives in the one disk table.
#include <algorithm>
#include <cstring>
#include <vector>

#include "compiler.h"
#include "disk_drives.h"
#include "handlers.h"
#include "format.h"
#include "values.h"

using namespace kformat;

namespace {

// The disk table (tag 7, fill to 4, size 384): 32 entries of 12 bytes, the
// entry after the last drive has drive 0, so at most 31 drives.
inline constexpr uint32_t kMaxDrives = disk::kEntryCount - 1;

// Bits of diskFlags.
enum : uint32_t {
  kDiskLinendMask = 0x03,  // 0 ASIS, 1 CR, 2 LF, 3 CRLF
  kDiskTabsOn = 0x04,
  kDiskEaOff = 0x10,
};

uint32_t Entry(const Compiler& c, uint32_t i) { return c.diskTable + i * disk::kEntrySize; }

// Number of drives in the table (the index of the end mark).
uint32_t DriveCount(Compiler& c) {
  uint32_t n = 0;
  while (n < kMaxDrives && c.image.Get8(Entry(c, n) + disk::kDrive) != 0) ++n;
  return n;
}

bool HasDrive(Compiler& c, char drive) {
  for (uint32_t i = 0, n = DriveCount(c); i < n; ++i) {
    if (c.image.Get8(Entry(c, i) + disk::kDrive) == static_cast<uint8_t>(drive)) return true;
  }
  return false;
}

// Applies `change` to diskFlags of every selected drive.
template <typename Change>
void ChangeSelected(Compiler& c, Change change) {
  for (uint32_t i = 0, n = DriveCount(c); i < n; ++i) {
    uint32_t e = Entry(c, i);
    if (c.image.Get32(e + disk::kSelected) != 0) c.image.Put32(e + disk::kFlags, change(c.image.Get32(e + disk::kFlags)));
  }
}

}  // namespace

int Disk(Compiler& c) {
  char* value = GetValue(c, "disk information");
  if (value == nullptr) return 0;

  std::vector<char> drives = DiskDriveLetters(value);

  // A line that would need more entries than the table has changes nothing.
  uint32_t count = c.diskTable == 0 ? 0 : DriveCount(c);
  std::vector<char> added;
  for (char d : drives) {
    if ((c.diskTable != 0 && HasDrive(c, d)) || std::find(added.begin(), added.end(), d) != added.end()) continue;
    added.push_back(d);
  }
  if (count + added.size() > kMaxDrives) {
    c.Message("Too many disks defined, the limit is %i", static_cast<int>(kMaxDrives));
    return 0;
  }

  ProfileImage& im = c.image;
  if (c.diskTable == 0) {
    im.AppendByte(kTagDiskTable);
    im.AlignWrite();
    im.Put32(im.pos(), disk::kTableBytes);
    im.Advance(4);
    c.diskTable = im.pos();
    im.Advance(disk::kTableBytes);
  } else {
    for (uint32_t i = 0, n = DriveCount(c); i < n; ++i) im.Put32(Entry(c, i) + disk::kSelected, 0);
  }
  for (char d : drives) {
    uint32_t i = 0, n = DriveCount(c);
    while (i < n && im.Get8(Entry(c, i) + disk::kDrive) != static_cast<uint8_t>(d)) ++i;
    uint32_t e = Entry(c, i);
    if (i == n) {
      im.Put8(e + disk::kDrive, static_cast<uint8_t>(d));
      im.Put32(e + disk::kFlags, 0);
      im.Put8(Entry(c, i + 1) + disk::kDrive, 0);
    }
    im.Put32(e + disk::kSelected, 1);
  }
  return 1;
}

int DiskEa(Compiler& c) {
  char* value = GetValue(c, "Disk EA setting", Scope::kDisk);
  if (value == nullptr) return 0;
  if (std::strcmp(value, "ON") == 0) {
    ChangeSelected(c, [](uint32_t f) { return f & ~kDiskEaOff; });
  } else if (std::strcmp(value, "OFF") == 0) {
    ChangeSelected(c, [](uint32_t f) { return f | kDiskEaOff; });
  } else {
    c.MessageAbout(value, "Invalid Disk EA setting %s supplied", value);
    return 0;
  }
  return 1;
}

int DiskLinend(Compiler& c) {
  char* value = GetValue(c, "Disk linend character", Scope::kDisk);
  if (value == nullptr) return 0;
  static const struct {
    const char* name;
    uint32_t mode;
  } kModes[] = {{"CR", 1}, {"LF", 2}, {"CRLF", 3}, {"ASIS", 0}};
  for (const auto& m : kModes) {
    if (std::strcmp(value, m.name) != 0) continue;
    uint32_t mode = m.mode;
    ChangeSelected(c, [mode](uint32_t f) { return (f & ~kDiskLinendMask) | mode; });
    return 1;
  }
  c.MessageAbout(value, "Invalid Disk Linend setting %s supplied", value);
  return 0;
}

int DiskTabs(Compiler& c) {
  char* value = GetValue(c, "Disk tabs setting", Scope::kDisk);
  if (value == nullptr) return 0;
  if (std::strcmp(value, "ON") == 0) {
    ChangeSelected(c, [](uint32_t f) { return f | kDiskTabsOn; });
  } else if (std::strcmp(value, "OFF") == 0 || std::strcmp(value, "ASIS") == 0) {
    ChangeSelected(c, [](uint32_t f) { return f & ~kDiskTabsOn; });
  } else {
    c.MessageAbout(value, "Invalid Disk Tabs setting %s supplied", value);
    return 0;
  }
  return 1;
}
