/*
 * Keeps a clipboard inside the process: one static record maps each block from AllocSharedText to
 * its size and notes the held block and whether access is open. A text goes from AllocSharedText
 * through OpenClipboard into SetClipboardText; if that returns false, the block stays the caller's
 * to free. A held block is freed by replacing, emptying, resetting or process exit.
 */
#include "platform_clipboard.h"

#include <cstdlib>
#include <map>
#include <new>

namespace platform {

namespace {

struct ClipboardState {
  std::map<char*, size_t> sizes;  // every live shared block and its size
  char* held = nullptr;           // the block the clipboard owns
  bool open = false;
  ClipboardFaults faults;

  ~ClipboardState() {
    for (auto& block : sizes) std::free(block.first);
  }
};

ClipboardState& State() {
  static ClipboardState state;
  return state;
}

// The map entry goes before the memory does, so the destructor cannot free the same block twice.
void DropHeld(ClipboardState& s) {
  if (s.held == nullptr) return;
  s.sizes.erase(s.held);
  std::free(s.held);
  s.held = nullptr;
}

}  // namespace

char* AllocSharedText(size_t size) {
  ClipboardState& s = State();
  if (s.faults.failAlloc || size == 0) return nullptr;
  char* block = static_cast<char*>(std::malloc(size));
  if (block == nullptr) return nullptr;
  try {
    s.sizes.emplace(block, size);
  } catch (const std::bad_alloc&) {
    // No room to keep track of it: the memory was not obtained.
    std::free(block);
    return nullptr;
  }
  return block;
}

void FreeSharedText(char* text) {
  ClipboardState& s = State();
  if (text == nullptr || text == s.held) return;
  // Only a pointer still in the map is freed; an unknown one is ignored.
  if (s.sizes.erase(text) != 0) std::free(text);
}

bool OpenClipboard() {
  ClipboardState& s = State();
  if (s.faults.failOpen || s.open) return false;
  s.open = true;
  return true;
}

void EmptyClipboard() {
  ClipboardState& s = State();
  if (s.open) DropHeld(s);
}

bool SetClipboardText(char* text) {
  ClipboardState& s = State();
  if (!s.open || text == nullptr || s.sizes.count(text) == 0) return false;
  // Placing the held block again must not free it.
  if (text != s.held) DropHeld(s);
  s.held = text;
  return true;
}

void CloseClipboard() { State().open = false; }

void SetClipboardFaults(const ClipboardFaults& faults) { State().faults = faults; }

bool ClipboardHasText() { return State().held != nullptr; }

std::string ClipboardBytes() {
  ClipboardState& s = State();
  if (s.held == nullptr) return std::string();
  return std::string(s.held, s.sizes[s.held]);
}

int SharedTextsOutstanding() {
  ClipboardState& s = State();
  // The held block is in the map too: two blocks, one held, give 1.
  return static_cast<int>(s.sizes.size()) - (s.held != nullptr ? 1 : 0);
}

void ResetClipboard() {
  ClipboardState& s = State();
  s.open = false;
  DropHeld(s);
  s.faults = ClipboardFaults();
}

}  // namespace platform
