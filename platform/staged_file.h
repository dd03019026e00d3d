// A file's new content written whole before it takes its name, so that a crash or a full disk
// leaves either the old file or the new one, never a part of either. The game's records and its
// settings are written this way; the brain writes no files, so this is POSIX only.
#pragma once
#include <string>
#include <string_view>

namespace Platform {

class StagedFile {
 public:
  // Writes `content` to a hidden, unique name beside the final one in `folder`
  // ("." + `name` + ".XXXXXX"), gives it `mode` and flushes it to the disk. error() says whether
  // that worked. A mode the file system cannot hold (a FAT stick) leaves the file private
  // instead of losing it.
  StagedFile(const std::string& folder, const std::string& name, std::string_view content,
             unsigned mode);
  // Removes the staged file unless it was moved into place.
  ~StagedFile();
  StagedFile(const StagedFile&) = delete;
  StagedFile& operator=(const StagedFile&) = delete;

  // 0 once staged, else the errno of what failed.
  int error() const { return error_; }

  // Moves the staged file over `target`, replacing whatever is there: 0 or an errno.
  int replace(const std::string& target);
  // Moves the staged file to `target` only when nothing has that name: 0, EEXIST, or another
  // errno. Two games ending in the same second must not overwrite each other.
  int move_to_new_name(const std::string& target);

 private:
  // After a move, the folder's new entry reaches the disk too.
  void settle();

  std::string folder_;
  std::string path_;  // empty once moved or when nothing was staged
  int error_ = 0;
};

}  // namespace Platform
