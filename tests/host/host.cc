/*
 * Plays the editor's part for the library: it writes down each entry the library calls and carries
 * out enough of it for tests to inspect the outcome. The constructor puts free functions into
 * params_; having no object argument, they reach the one live Host through g_live, record the call
 * as text and then act on files, screen or hooks. Line records live in vectors whose storage can
 * move, so a change in the number of lines has to be followed by Relink. A profile must be loaded
 * before menus or style words are set from it.
 */
#include "host.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <stdexcept>

namespace khost {
namespace {

// Set by the constructor and cleared by the destructor; the entries have no other way to find
// their Host.
Host* g_live = nullptr;

const char kHostVersion[] = LIBRARY_VERSION;

Host& H() {
  if (g_live == nullptr) throw std::logic_error("editor entry called without a live Host");
  return *g_live;
}

std::string Num(long v) { return std::to_string(v); }

// ---- The entries ----

void ShowMessage(const char* text) { H().Record("ShowMessage(" + Quote(text) + ")"); }

void RunCommand(const char* command, int32_t one) {
  // Recorded before it runs, so calls made from the onCommand hook appear after the command that
  // caused them.
  H().Record("RunCommand(" + Quote(command) + ", " + Num(one) + ")");
  H().RunBuiltIn(command);
}

void WriteScreen(int32_t row, int32_t column, const char* text, int32_t length, int32_t colour,
                 int32_t zero) {
  H().Record("WriteScreen(" + Num(row) + ", " + Num(column) + ", " + Quote(text) + ", " +
             Num(length) + ", " + Num(colour) + ", " + Num(zero) + ")");
  H().Paint(row, column, text, length, colour);
}

void StepFunction(int32_t direction, int32_t one) {
  H().Record("StepFunction(" + Num(direction) + ", " + Num(one) + ")");
  // A positive direction goes to the function's end; zero or a negative one goes to its start.
  H().StepTo(H().current(), direction > 0);
}

void FinishReport(int32_t a1, int32_t a2) {
  H().Record("FinishReport(" + Num(a1) + ", " + Num(a2) + ")");
}

void StepToFunctionStart(int32_t direction, int32_t one) {
  H().Record("StepToFunctionStart(" + Num(direction) + ", " + Num(one) + ")");
  // The direction only shows in the record; the move is to the start either way.
  H().StepTo(H().current(), false);
}

const char* GetFindString() {
  H().Record("GetFindString()");
  return H().findString.c_str();
}

void AppendFindOptions(char* end) {
  H().Record("AppendFindOptions(" + Quote(H().findOptions) + ")");
  // The extra byte copies the terminating NUL, so the caller's buffer needs room for the options
  // and one more.
  std::memcpy(end, H().findOptions.c_str(), H().findOptions.size() + 1);
}

void ChangeBracket(int32_t open, int32_t fifty) {
  H().Record("ChangeBracket(" + Num(open) + ", " + Num(fifty) + ")");
}

// Mode 0 moves on to the next word, other modes only skip leading blanks: from "  ab cd" mode 0
// reaches "cd", another mode "ab cd". Without a further word the result points at the terminating
// NUL.
char* DefaultWordStart(const char* text, int32_t mode) {
  auto blank = [](char c) { return c == ' ' || c == '\t'; };
  const char* p = text;
  while (blank(*p)) ++p;
  if (mode == 0) {
    while (*p != '\0' && !blank(*p)) ++p;
    while (blank(*p)) ++p;
  }
  return const_cast<char*>(p);
}

char* WordStart(const char* text, int32_t mode) {
  H().Record("WordStart(" + Quote(text) + ", " + Num(mode) + ")");
  return H().wordStart ? H().wordStart(text, mode) : DefaultWordStart(text, mode);
}

void AddLine(const char* text, int32_t a1, int32_t a2, int32_t a3) {
  H().Record("AddLine(" + Quote(text) + ", " + Num(a1) + ", " + Num(a2) + ", " + Num(a3) + ")");
  H().InsertLine(H().current(), text);
}

void ReplaceLine(FileRecord* file, LineRecord* line, const char* text) {
  // The index counts the start sentinel as 0, so the first text line is 1; without a file it is
  // -1.
  long index = file != nullptr ? static_cast<long>(line - file->lines) : -1;
  H().Record("ReplaceLine(" + H().FileName(file) + ", " + Num(index) + ", " + Quote(text) + ")");
  H().ReplaceText(file, line, text);
}

void StopRecording(UtilParams* params) {
  H().Record(params == H().params() ? "StopRecording(params)" : "StopRecording(other)");
  // Cleared before the hook runs, so the hook already sees recording switched off.
  H().state()->settings &= ~static_cast<uint32_t>(SETTING_RECORDING);
  if (H().onStopRecording) H().onStopRecording();
}

void GetApiPath(uint32_t apiPath, char* buffer) {
  H().Record("GetApiPath(" + Num(apiPath) + ")");
  auto it = H().apiPaths.find(apiPath);
  // At most 199 characters and the NUL are written, 200 bytes in all; an unknown apiPath gives an
  // empty string.
  std::string text = it == H().apiPaths.end() ? "" : it->second.substr(0, 199);
  std::memcpy(buffer, text.c_str(), text.size() + 1);
}

void Refresh() { H().Record("Refresh()"); }

int32_t QueryFile(const char* path) {
  H().Record("QueryFile(" + Quote(path) + ")");
  return H().Exists(path) ? 0 : -1;
}

const char* GetEnv(const char* name) {
  H().Record("GetEnv(" + Quote(name) + ")");
  return H().Env(name);
}

void GetOsVersion(char* name, char* version) {
  H().Record("GetOsVersion()");
  // Each buffer must hold 50 bytes; a longer text is cut to 49 characters and the NUL.
  std::snprintf(name, 50, "%s", H().osName.c_str());
  std::snprintf(version, 50, "%s", H().osVersion.c_str());
}

// Returns 0 for a match, as strcmp does. The word in text ends at a blank, a quote or '<' and may
// abbreviate the keyword down to minLength characters, in either case of letters: for "SPLITJOIN"
// with minLength 5, "split x" matches, while "spli" is too short. With minLength 0 an empty word
// matches too.
int32_t DefaultCompareWord(const char* text, const char* keyword, int32_t minLength) {
  size_t n = 0;
  while (text[n] != '\0' && std::strchr(" \t\"'<", text[n]) == nullptr) ++n;
  if (n < static_cast<size_t>(std::max(minLength, 0)) || n > std::strlen(keyword)) return 1;
  for (size_t i = 0; i < n; ++i) {
    if (std::toupper(static_cast<unsigned char>(text[i])) !=
        std::toupper(static_cast<unsigned char>(keyword[i])))
      return 1;
  }
  return 0;
}

int32_t CompareWord(const char* text, const char* keyword, int32_t minLength) {
  H().Record("CompareWord(" + Quote(text) + ", " + Quote(keyword) + ", " + Num(minLength) + ")");
  return H().compareWord ? H().compareWord(text, keyword, minLength)
                         : DefaultCompareWord(text, keyword, minLength);
}

}  // namespace

std::string Quote(std::string_view text) {
  std::string out = "\"";
  // Unsigned, so bytes above 126 are escaped as two hex digits: a tab becomes \x09 and byte 0xE4
  // becomes \xE4. Recorded calls thus stay printable ASCII.
  for (unsigned char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 32 || c > 126) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\x%02X", c);
      out += buf;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out + "\"";
}

Host::Host() : keys_(512) {
  // Checked before g_live is touched: a constructor that throws runs no destructor, so the first
  // Host stays live.
  if (g_live != nullptr) throw std::logic_error("only one Host at a time");
  g_live = this;
  std::snprintf(params_.name, sizeof params_.name, "%s", "K");
  params_.version = kHostVersion;
  params_.ShowMessage = khost::ShowMessage;
  params_.RunCommand = khost::RunCommand;
  params_.WriteScreen = khost::WriteScreen;
  params_.StepFunction = khost::StepFunction;
  params_.FinishReport = khost::FinishReport;
  params_.StepToFunctionStart = khost::StepToFunctionStart;
  params_.GetFindString = khost::GetFindString;
  params_.AppendFindOptions = khost::AppendFindOptions;
  params_.ChangeBracket = khost::ChangeBracket;
  params_.WordStart = khost::WordStart;
  params_.AddLine = khost::AddLine;
  params_.ReplaceLine = khost::ReplaceLine;
  params_.StopRecording = khost::StopRecording;
  params_.GetApiPath = khost::GetApiPath;
  params_.Refresh = khost::Refresh;
  params_.QueryFile = khost::QueryFile;
  params_.GetEnv = khost::GetEnv;
  params_.GetOsVersion = khost::GetOsVersion;
  params_.CompareWord = khost::CompareWord;
  // The library gets a pointer into keys_, so the vector must keep its 512 elements where they
  // are.
  params_.keyDefinitions = keys_.data();
  params_.state = &state_;
  params_.redrawFlags = &redraw_;
  state_.screenColumns = 80;
  state_.screenRows = 25;
  state_.maxLineLength = 1000;
  SetFileNameChars(
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789._-\\:/~$");
}

Host::~Host() { g_live = nullptr; }

Host* Host::Live() { return g_live; }

// Stores a copy of the text and returns a writable pointer to it. Records hold these pointers, so
// texts_ must not move its strings as it grows; replacing a line leaves the old text stored.
char* Host::Keep(std::string_view text) {
  texts_.emplace_back(text);
  return texts_.back().data();
}

void Host::SetFileNameChars(std::string_view chars) {
  // Only this one bit is cleared first, so the new set replaces the old one and other character
  // classes remain.
  for (auto& c : state_.charClass) c &= ~CHARCLASS_FILENAME;
  for (unsigned char c : chars) state_.charClass[c] |= CHARCLASS_FILENAME;
}

const char* Host::Env(const char* name) const {
  auto it = env_.find(name);
  return it == env_.end() ? nullptr : it->second.c_str();
}

// ---- Files ----

Host::File* Host::FindHostFile(const FileRecord* record) {
  // Finds the owner by the record's address; for a record that belongs to no file here the result
  // is null, which callers turn into no action or an empty answer.
  for (auto& f : files_)
    if (f->record.get() == record) return f.get();
  return nullptr;
}

const Host::File* Host::FindHostFile(const FileRecord* record) const {
  for (auto& f : files_)
    if (f->record.get() == record) return f.get();
  return nullptr;
}

void Host::LinkRing() {
  // The modulo leads the last file back to the first: three files link 0, 1, 2, 0, and a single
  // file points to itself.
  for (size_t i = 0; i < files_.size(); ++i)
    files_[i]->record->next = files_[(i + 1) % files_.size()]->record.get();
}

// Points the record at the vector's present storage. Inserting or erasing lines can leave the old
// pointers dangling, so callers pass the wanted index, not a pointer. The clamp needs at least one
// line, which the sentinels provide.
void Host::Relink(File& file, int currentIndex) {
  FileRecord* r = file.record.get();
  r->lines = file.lines.data();
  r->lineSlots = static_cast<int32_t>(file.lines.size());
  currentIndex = std::clamp(currentIndex, 0, static_cast<int>(file.lines.size()) - 1);
  r->currentLine = &file.lines[currentIndex];
}

FileRecord* Host::AddFile(std::string_view name, const std::vector<std::string>& lines) {
  auto f = std::make_unique<File>();
  f->record = std::make_unique<FileRecord>();
  f->name = std::string(name);
  f->record->fileName = Keep(name);
  size_t dot = name.rfind('.');
  f->record->extension = Keep(dot == std::string_view::npos ? "" : name.substr(dot + 1));
  // A sentinel stands at each end of the array, so three lines of text take five slots, with the
  // text at 1 to 3.
  LineRecord sentinel{};
  sentinel.text = Keep("");
  sentinel.lineFlags = LINE_SENTINEL;
  f->lines.push_back(sentinel);
  for (const std::string& text : lines) {
    LineRecord line{};
    line.text = Keep(text);
    line.length = static_cast<int32_t>(text.size());
    f->lines.push_back(line);
  }
  sentinel.text = Keep("");
  f->lines.push_back(sentinel);
  // The first text line becomes current, or the start sentinel when the file is empty.
  Relink(*f, lines.empty() ? 0 : 1);
  FileRecord* record = f->record.get();
  files_.push_back(std::move(f));
  LinkRing();
  // Only the first file becomes current by being added; later ones need an EDIT command or a test
  // that sets it.
  if (params_.currentFile == nullptr) params_.currentFile = record;
  return record;
}

FileRecord* Host::FindFile(std::string_view name) const {
  for (auto& f : files_)
    if (f->name == name) return f->record.get();
  return nullptr;
}

std::string Host::FileName(const FileRecord* file) const {
  const File* f = FindHostFile(file);
  return f != nullptr ? f->name : "?";
}

std::vector<std::string> Host::Lines(const FileRecord* file) const {
  std::vector<std::string> out;
  const File* f = FindHostFile(file);
  if (f == nullptr) return out;
  // Starts at 1 and stops one short of the end to leave out both sentinels.
  for (size_t i = 1; i + 1 < f->lines.size(); ++i) out.emplace_back(f->lines[i].text);
  return out;
}

LineRecord* Host::Line(FileRecord* file, int index) {
  File* f = FindHostFile(file);
  if (f == nullptr || index < 0 || index >= static_cast<int>(f->lines.size())) return nullptr;
  return &f->lines[index];
}

int Host::CurrentLineIndex(const FileRecord* file) const {
  const File* f = FindHostFile(file);
  if (f == nullptr || file->currentLine == nullptr) return -1;
  return static_cast<int>(file->currentLine - f->lines.data());
}

void Host::SetCurrentLine(FileRecord* file, int index) {
  if (File* f = FindHostFile(file)) Relink(*f, index);
}

void Host::SetFunctionRange(FileRecord* file, int first, int end) {
  if (File* f = FindHostFile(file)) {
    f->functionFirst = first;
    f->functionEnd = end;
  }
}

void Host::StepTo(FileRecord* file, bool toEnd) {
  File* f = FindHostFile(file);
  if (f == nullptr) return;
  int first = f->functionFirst >= 0 ? f->functionFirst : 1;
  int end = f->functionEnd >= 0 ? f->functionEnd : static_cast<int>(f->lines.size()) - 1;
  Relink(*f, toEnd ? end : first);
}

void Host::InsertLine(FileRecord* file, const char* text) {
  File* f = FindHostFile(file);
  if (f == nullptr) return;
  // The new line goes after the current one and becomes current itself, so repeated calls keep
  // their order: in an empty file the first lands at 1, the second at 2. The index has to be taken
  // before the insertion, while currentLine still points into the array.
  int at = CurrentLineIndex(file) + 1;
  at = std::clamp(at, 1, static_cast<int>(f->lines.size()) - 1);  // never after the end sentinel
  LineRecord line{};
  line.text = Keep(text);
  line.length = static_cast<int32_t>(std::strlen(text));
  f->lines.insert(f->lines.begin() + at, line);
  Relink(*f, at);
}

void Host::ReplaceText(FileRecord* file, LineRecord* line, const char* text) {
  File* f = FindHostFile(file);
  // A line outside this file's array is left alone. The change is made in place, so no Relink is
  // needed.
  if (f == nullptr || line < f->lines.data() || line >= f->lines.data() + f->lines.size()) return;
  line->text = Keep(text);
  line->length = static_cast<int32_t>(std::strlen(text));
}

void Host::RunBuiltIn(std::string_view command) {
  if (command.substr(0, 5) == "EDIT ") {
    std::string_view name = command.substr(5);
    FileRecord* file = FindFile(name);
    // A name not yet known opens as an empty file, so EDIT always ends with a current file of that
    // name.
    if (file == nullptr) file = AddFile(name, {});
    params_.currentFile = file;
  } else if (command == "DELETE *") {
    if (File* f = FindHostFile(params_.currentFile)) {
      // Both sentinels stay, and the start sentinel becomes the current line.
      f->lines.erase(f->lines.begin() + 1, f->lines.end() - 1);
      Relink(*f, 0);
    }
  }
  // Runs last and for each command, built in or not, so a hook sees the state the command left.
  if (onCommand) onCommand(command);
}

void Host::SetLineMark(FileRecord* file, int first, int count) {
  state_.markFile = file;
  state_.markFirstLine = first;
  state_.markLineCount = count;
  state_.markFirstColumn = 0;
  state_.markLastColumn = 0;
}

void Host::SetBlockMark(FileRecord* file, int first, int count, int firstColumn, int lastColumn) {
  // Has to come first, as it sets both columns to zero, the form of a mark on whole lines.
  SetLineMark(file, first, count);
  state_.markFirstColumn = firstColumn;
  state_.markLastColumn = lastColumn;
}

// ---- Profile and keys ----

uint8_t* Host::LoadProfile(std::string_view bytes, const std::vector<uint32_t>& moreBlocks) {
  // Frees the blocks of an earlier profile, so menu and style pointers set from it must be set
  // again.
  profileBlocks_.clear();
  std::vector<uint32_t> sizes{static_cast<uint32_t>(bytes.size())};
  sizes.insert(sizes.end(), moreBlocks.begin(), moreBlocks.end());
  ProfileBlock* previous = nullptr;
  for (uint32_t size : sizes) {
    // Exactly the block's bytes: a read past its end is a fault the sanitizer sees.
    auto storage = std::make_unique<uint8_t[]>(offsetof(ProfileBlock, contents) + size);
    auto* block = reinterpret_cast<ProfileBlock*>(storage.get());
    block->next = nullptr;
    block->size = size;
    // Blocks are chained in order: the first holds the profile's bytes, and those from moreBlocks
    // stay zero-filled.
    if (previous != nullptr) previous->next = block;
    else state_.profileBlocks = block;
    previous = block;
    profileBlocks_.push_back(std::move(storage));
  }
  std::memcpy(state_.profileBlocks->contents, bytes.data(), bytes.size());
  return state_.profileBlocks->contents;
}

uint8_t* Host::profile() const {
  return state_.profileBlocks != nullptr ? state_.profileBlocks->contents : nullptr;
}

// The offset counts from the contents of the first block.
void Host::SetMenu(FileRecord* file, uint32_t offset) { file->menu = profile() + offset; }

void Host::SetStyleWords(FileRecord* file, uint32_t offset) {
  file->styleWords = profile() + offset;
}

void Host::SetKeyCommand(uint32_t code, uint32_t offset, bool modified) {
  // at() throws for a code of 512 or more, where plain indexing would write past the table.
  KeyDefinition& k = keys_.at(code);
  k.value = offset;
  k.kind = KEYKIND_PROFILE_COMMAND;
  k.keyFlags = modified ? KEYFLAG_MODIFIED : 0;
}

void Host::SetKeyChar(uint32_t code, char c, bool modified) {
  KeyDefinition& k = keys_.at(code);
  // Through unsigned char, so a byte such as 0xE4 is stored as 228 and not as a sign-extended
  // value.
  k.value = static_cast<unsigned char>(c);
  k.kind = 0;
  k.keyFlags = KEYFLAG_TYPES_CHAR | (modified ? KEYFLAG_MODIFIED : 0);
}

void Host::AddFileKey(FileRecord* file, uint32_t code, std::string_view command) {
  // Key code 0 marks a free slot. The last slot is not filled here, so a free one still follows
  // the last key.
  for (int i = 0; i < FILE_KEY_SLOTS - 1; ++i) {
    if (file->fileKeys[i].keyCode == 0) {
      file->fileKeys[i].keyCode = code;
      file->fileKeys[i].command = Keep(command);
      return;
    }
  }
  throw std::length_error("no room for another file key");
}

void Host::SetRecordedKeys(const std::vector<int32_t>& keys) {
  // Refusing a full array leaves at least one zero after the last key; the fill below also clears
  // the rest of a longer earlier sequence.
  if (keys.size() >= RECORDED_KEY_SLOTS) throw std::length_error("too many recorded keys");
  std::fill(std::begin(state_.recordedKeys), std::end(state_.recordedKeys), 0);
  std::copy(keys.begin(), keys.end(), state_.recordedKeys);
}

// ---- Screen ----

void Host::Paint(int row, int column, const char* text, int length, int colour) {
  int rows = std::max(state_.screenRows, 0);
  int columns = std::max(state_.screenColumns, 0);
  // Fits the stored screen to the present size on each call, so a test may change rows or columns
  // between paints; cells that remain keep their contents.
  screen_.resize(rows);
  colours_.resize(rows);
  for (int r = 0; r < rows; ++r) {
    screen_[r].resize(columns, ' ');
    colours_[r].resize(columns, 0);
  }
  if (row < 0 || row >= rows) return;
  size_t textLength = std::strlen(text);
  // Only the cells on the screen are visited, however long the run is.
  const int64_t from = std::max<int64_t>(0, -static_cast<int64_t>(column));
  // In 64 bits, so extreme columns do not overflow. Length 10 at column -3 on 80 columns runs i
  // from 3 to 9 and fills cells 0 to 6.
  const int64_t to = std::min<int64_t>(length, static_cast<int64_t>(columns) - column);
  for (int64_t i = from; i < to; ++i) {
    int c = static_cast<int>(column + i);
    // A length beyond the text paints blanks in the colour: 4 characters with length 10 give 6
    // blanks.
    screen_[row][c] = static_cast<size_t>(i) < textLength ? text[i] : ' ';
    colours_[row][c] = colour;
  }
}

std::string Host::ScreenRow(int row) const {
  // A row outside what has been painted reads as blanks, so tests need no paint first.
  if (row < 0 || row >= static_cast<int>(screen_.size())) return std::string(state_.screenColumns, ' ');
  return screen_[row];
}

std::vector<int> Host::ScreenColours(int row) const {
  if (row < 0 || row >= static_cast<int>(colours_.size())) return std::vector<int>(state_.screenColumns, 0);
  return colours_[row];
}

// ---- Calls ----

std::vector<std::string> Host::Calls(std::initializer_list<std::string_view> leaveOut) const {
  std::vector<std::string> out;
  for (const std::string& call : calls_) {
    // The name is what stands before the first parenthesis and must match in full: leaving out
    // "StepFunction" keeps "StepToFunctionStart".
    std::string_view entry = std::string_view(call).substr(0, call.find('('));
    if (std::find(leaveOut.begin(), leaveOut.end(), entry) == leaveOut.end()) out.push_back(call);
  }
  return out;
}

}  // namespace khost
