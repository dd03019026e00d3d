#include <direct.h>
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <vector>

#include "platform/platform.h"

namespace Platform {

std::string executable_folder() {
  // The ANSI name, as fopen() takes it. A longer path than the buffer comes back cut short
  // with the buffer full: grow it and ask again.
  std::vector<char> buf(MAX_PATH);
  for (;;) {
    const DWORD n = ::GetModuleFileNameA(nullptr, buf.data(), static_cast<DWORD>(buf.size()));
    if (n == 0) return "";
    if (n < buf.size()) {
      std::string exe(buf.data(), n);
      std::replace(exe.begin(), exe.end(), '\\', '/');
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
  char buf[MAX_PATH * 4];
  if (!::_getcwd(buf, sizeof buf)) return "";
  std::string folder(buf);
  std::replace(folder.begin(), folder.end(), '\\', '/');
  return folder;
}

bool exists(const std::string& path) {
  return ::GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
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
