#include "shell/record_keeper.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "platform/platform.h"

namespace Shell {

namespace {

// Moves `from` to the new name `to` unless something is there already (errno EEXIST then).
bool move_to_new_name(const std::string& from, const std::string& to) {
#ifdef __EMSCRIPTEN__
  // A page's file system has neither the flag nor hard links, and only the page writes to it.
  if (Platform::exists(to)) {
    errno = EEXIST;
    return false;
  }
  return ::rename(from.c_str(), to.c_str()) == 0;
#else
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  // File systems without the flag: a hard link fails just as well on a name that is taken.
  if (errno != EINVAL && errno != ENOSYS) return false;
  if (::link(from.c_str(), to.c_str()) != 0) return false;
  ::unlink(from.c_str());
  return true;
#endif
}

}  // namespace

std::string record_folder(const std::string& option, const Paths& paths) {
  if (!option.empty()) return option;
  const auto folder = paths.record_folder();
  return folder ? folder->string() : std::string();
}

void RecordKeeper::new_game(std::time_t now) {
  char name[32];
  std::tm local{};
  localtime_r(&now, &local);
  std::strftime(name, sizeof name, "%Y-%m-%d_%H-%M-%S", &local);
  stem_ = name;
  path_.clear();
}

std::optional<WriteError> RecordKeeper::write(const Engine::Record& record) {
  const auto fault = [](const std::string& file, const char* what, int err) {
    return WriteError{file + ": " + what + ": " + std::strerror(err), std::strerror(err)};
  };
  if (folder_.empty())
    return WriteError{"no folder for the game records: HOME and XDG_DATA_HOME are not set",
                      "no folder (HOME not set)"};
  std::error_code ec;
  std::filesystem::create_directories(folder_, ec);
  if (ec)
    return WriteError{folder_ + ": cannot make the folder for the game records: " + ec.message(),
                      ec.message()};

  const std::string dir = folder_.ends_with('/') ? folder_ : folder_ + "/";
  // The temporary file lies in the same folder, so that moving it into place is one rename on
  // one file system; the dot keeps it out of a plain listing while it exists.
  std::string temp = dir + "." + stem_ + ".psq.XXXXXX";
  const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) return fault(dir + stem_ + ".psq", "cannot write the game record", errno);
  ::fchmod(fd, 0644);
  const std::string text = Engine::format_record(record);
  const bool written = Platform::write_all(fd, text.data(), text.size()) && ::fsync(fd) == 0;
  const int write_error = errno;
  if (::close(fd) != 0 || !written) {
    const int err = written ? errno : write_error;
    ::unlink(temp.c_str());
    return fault(path_.empty() ? dir + stem_ + ".psq" : path_, "cannot write the game record", err);
  }

  if (!path_.empty()) {
    // The game's own earlier version is the one file that may be replaced.
    if (::rename(temp.c_str(), path_.c_str()) != 0) {
      const int err = errno;
      ::unlink(temp.c_str());
      return fault(path_, "cannot write the game record", err);
    }
  } else {
    for (int n = 1;; ++n) {
      const std::string path = dir + stem_ + (n == 1 ? "" : "-" + std::to_string(n)) + ".psq";
      if (move_to_new_name(temp, path)) {
        path_ = path;
        break;
      }
      if (errno != EEXIST || n == 999) {
        const int err = errno;
        ::unlink(temp.c_str());
        return fault(path, "cannot write the game record", err);
      }
    }
  }
  // The new name itself reaches the disk with the folder.
  if (const int d = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); d >= 0) {
    ::fsync(d);
    ::close(d);
  }
  return std::nullopt;
}

}  // namespace Shell
