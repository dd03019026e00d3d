#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

#include "platform/platform.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

// A web build has no executable file. Under Node its folder is the script's, where the brain's
// key file lies beside it; in a page there is none (the data is packed under the working folder).
EM_JS(int, script_folder, (char* buf, int size), {
  var dir = ENVIRONMENT_IS_NODE ? __dirname : "";
  stringToUTF8(dir, buf, size);
  return lengthBytesUTF8(dir);
});
#endif

namespace Platform {

std::string executable_folder() {
#ifdef __EMSCRIPTEN__
  char folder[4096];
  const int n = script_folder(folder, sizeof folder);
  return n > 0 && n < int(sizeof folder) ? std::string(folder, size_t(n)) : std::string();
#else
  char buf[4096];
  const ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n <= 0) return "";
  const std::string exe(buf, static_cast<size_t>(n));
  const size_t slash = exe.rfind('/');
  if (slash == std::string::npos) return "";
  return slash == 0 ? "/" : exe.substr(0, slash);
#endif
}

std::string working_folder() {
  char buf[4096];
  return ::getcwd(buf, sizeof buf) ? std::string(buf) : std::string();
}

bool exists(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0;
}

std::FILE* open_file(const std::string& path, const char* mode) {
  return std::fopen(path.c_str(), mode);
}

void use_raw_standard_streams() {
  // A manager that closes our output must not kill us with a signal mid-line.
  std::signal(SIGPIPE, SIG_IGN);
}

long read(int fd, char* buf, std::size_t size) {
  for (;;) {
    const ssize_t n = ::read(fd, buf, size);
    if (n < 0 && errno == EINTR) continue;
    return n;
  }
}

bool write_all(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

}  // namespace Platform
