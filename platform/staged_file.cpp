#include "platform/staged_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "platform/platform.h"

namespace Platform {

StagedFile::StagedFile(const std::string& folder, const std::string& name,
                       std::string_view content, unsigned mode)
    : folder_(folder.empty() ? "." : folder) {
  std::string temp = folder_;
  if (!temp.ends_with('/')) temp += '/';
  temp.append(".").append(name).append(".XXXXXX");
  const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) {
    error_ = errno;
    return;
  }
  path_ = temp;
  // mkostemp made the file rw------- whatever was asked; a file system without Unix modes
  // refuses the change, and then the content matters more than who else may read it.
  ::fchmod(fd, static_cast<mode_t>(mode));
  const bool written = write_all(fd, content.data(), content.size()) && ::fsync(fd) == 0;
  const int write_error = errno;
  if (::close(fd) != 0 || !written) error_ = written ? errno : write_error;
}

StagedFile::~StagedFile() {
  if (!path_.empty()) ::unlink(path_.c_str());
}

int StagedFile::replace(const std::string& target) {
  if (error_ != 0) return error_;
  if (::rename(path_.c_str(), target.c_str()) != 0) return errno;
  settle();
  return 0;
}

int StagedFile::move_to_new_name(const std::string& target) {
  if (error_ != 0) return error_;
#ifdef __EMSCRIPTEN__
  // A page's file system has neither the flag nor hard links, and only the page writes to it.
  if (exists(target)) return EEXIST;
  if (::rename(path_.c_str(), target.c_str()) != 0) return errno;
#else
  if (::renameat2(AT_FDCWD, path_.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) != 0) {
    // File systems without the flag: a hard link fails just as well on a name that is taken.
    if (errno != EINVAL && errno != ENOSYS) return errno;
    if (::link(path_.c_str(), target.c_str()) != 0) return errno;
    ::unlink(path_.c_str());
  }
#endif
  settle();
  return 0;
}

void StagedFile::settle() {
  path_.clear();
  if (const int d = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); d >= 0) {
    ::fsync(d);
    ::close(d);
  }
}

}  // namespace Platform
