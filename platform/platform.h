// What the board model and the brain need of the operating system, behind one small interface
// with a POSIX and a Windows implementation, so that neither of them includes a system header.
#pragma once
#include <cstddef>
#include <cstdio>
#include <string>

namespace Platform {

inline constexpr int STANDARD_INPUT = 0;
inline constexpr int STANDARD_OUTPUT = 1;

// Paths are UTF-8 everywhere, whatever code page a system gives its narrow calls, so that a
// folder named in any script is found.

// The folder of the running executable with '/' between its parts and no '/' at the end (but
// "/" itself); "" when it cannot be found.
std::string executable_folder();

// The working folder by its absolute path, with '/' between its parts; "" when it cannot be had
// (removed, say).
std::string working_folder();

// Whether anything (a file, a folder) exists at `path`.
bool exists(const std::string& path);

// std::fopen for a UTF-8 path: nullptr with errno set when the file cannot be opened.
std::FILE* open_file(const std::string& path, const char* mode);

// Standard input and output as a line protocol needs them: bytes pass as they are (no CR LF
// translation, no end of input at byte 0x1A), and writing to a closed output fails instead of
// killing the process. Called once, before anything is read or written.
void use_raw_standard_streams();

// Up to `size` bytes from `fd` into `buf`: the count, 0 at end of input, -1 on a read error.
// An interrupted read is retried.
long read(int fd, char* buf, std::size_t size);

// All `size` bytes to `fd`; false when they cannot all be written (the reader is gone).
bool write_all(int fd, const char* data, std::size_t size);

}  // namespace Platform
