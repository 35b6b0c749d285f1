/*
 * Converts between file: URIs and paths as text alone, without looking at the file system.
 * UriToPath strips scheme and host, decodes the rest up to a query or fragment and normalizes it
 * last, so escaped dots and slashes take part in that.
 */
#include "uri.h"

#include <filesystem>

namespace klsp {

namespace {

int HexValue(char ch) {
  if (ch >= '0' && ch <= '9') return ch - '0';
  if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
  if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
  return -1;
}

bool KeptAsIs(unsigned char ch) {
  return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') || ch == '-' ||
         ch == '.' || ch == '_' || ch == '~' || ch == '/';
}

}  // namespace

std::string UriToPath(std::string_view uri) {
  constexpr std::string_view kScheme = "file://";
  if (uri.substr(0, kScheme.size()) != kScheme) return {};
  uri.remove_prefix(kScheme.size());
  // "file://host/path": only the local host (empty or "localhost") is ours.
  size_t slash = uri.find('/');
  if (slash == std::string_view::npos) return {};
  std::string_view host = uri.substr(0, slash);
  if (!host.empty() && host != "localhost") return {};
  uri.remove_prefix(slash);
  std::string path;
  for (size_t i = 0; i < uri.size(); ++i) {
    // A '%' without two hex digits after it stays a literal character; "%2B" gives 2 * 16 + 11 =
    // 43, a '+'.
    if (uri[i] == '%' && i + 2 < uri.size() + 0 && HexValue(uri[i + 1]) >= 0 && HexValue(uri[i + 2]) >= 0) {
      path.push_back(static_cast<char>(HexValue(uri[i + 1]) * 16 + HexValue(uri[i + 2])));
      i += 2;
    } else if (uri[i] == '?' || uri[i] == '#') {
      break;
    } else {
      path.push_back(uri[i]);
    }
  }
  // An escaped NUL would end the path early in system calls, so the whole URI is refused.
  if (path.find('\0') != std::string::npos) return {};
  return std::filesystem::path(path).lexically_normal().string();
}

std::string PathToUri(std::string_view path) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string uri = "file://";
  for (char ch : path) {
    // Unsigned, so that the shift below yields 0 to 15: byte 0xC3 gives 12 and 3, "%C3".
    auto u = static_cast<unsigned char>(ch);
    if (KeptAsIs(u)) {
      uri.push_back(ch);
    } else {
      uri.push_back('%');
      uri.push_back(kHex[u >> 4]);
      uri.push_back(kHex[u & 15]);
    }
  }
  return uri;
}

}  // namespace klsp
