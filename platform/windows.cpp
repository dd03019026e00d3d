#include <direct.h>
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace Platform {

namespace {

// Windows' own UTF-16 from UTF-8 and back; a byte that is not UTF-8 becomes U+FFFD.
std::wstring wide(const std::string& text) {
  if (text.empty()) return {};
  const int n = ::MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                      nullptr, 0);
  std::wstring out(static_cast<size_t>(n), L'\0');
  ::MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), n);
  return out;
}

std::string utf8(const wchar_t* text, size_t size) {
  if (size == 0) return {};
  const int n = ::WideCharToMultiByte(CP_UTF8, 0, text, static_cast<int>(size), nullptr, 0,
                                      nullptr, nullptr);
  std::string out(static_cast<size_t>(n), '\0');
  ::WideCharToMultiByte(CP_UTF8, 0, text, static_cast<int>(size), out.data(), n, nullptr, nullptr);
  std::replace(out.begin(), out.end(), '\\', '/');
  return out;
}

}  // namespace

std::string executable_folder() {
  // The wide name: the ANSI one loses every character outside the system's code page. A longer
  // path than the buffer comes back cut short with the buffer full: grow it and ask again.
  std::vector<wchar_t> buf(MAX_PATH);
  for (;;) {
    const DWORD n = ::GetModuleFileNameW(nullptr, buf.data(), static_cast<DWORD>(buf.size()));
    if (n == 0) return "";
    if (n < buf.size()) {
      const std::string exe = utf8(buf.data(), n);
      const size_t slash = exe.rfind('/');
      if (slash == std::string::npos) return "";
      // "C:/pbrain.exe" lives in "C:/", not in the drive-relative "C:".
      return slash == 0 || exe[slash - 1] == ':' ? exe.substr(0, slash + 1) : exe.substr(0, slash);
    }
    if (buf.size() >= 32768) return "";
    buf.resize(buf.size() * 2);
  }
}

std::string working_folder() {
  wchar_t* folder = ::_wgetcwd(nullptr, 0);
  if (!folder) return "";
  const std::string out = utf8(folder, std::wcslen(folder));
  std::free(folder);
  return out;
}

bool exists(const std::string& path) {
  return ::GetFileAttributesW(wide(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::FILE* open_file(const std::string& path, const char* mode) {
  return ::_wfopen(wide(path).c_str(), wide(mode).c_str());
}

void use_raw_standard_streams() {
  // Text mode would turn CR LF into LF on input and LF into CR LF on output, and end the input
  // at a byte 0x1A. Every line ends in LF as on every other system, standard error's too: some
  // managers read it as if it were the output.
  _setmode(_fileno(stdin), _O_BINARY);
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
}

long read(int fd, char* buf, std::size_t size) {
  const unsigned chunk = static_cast<unsigned>(std::min<std::size_t>(size, INT_MAX));
  return ::_read(fd, buf, chunk);
}

bool write_all(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    const unsigned chunk = static_cast<unsigned>(std::min<std::size_t>(size, INT_MAX));
    const int n = ::_write(fd, data, chunk);
    if (n <= 0) return false;
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace Platform
