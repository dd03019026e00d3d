// Writes the position key file: two lines of 400 distinct signed 64-bit keys, one line per
// stone code. A fixed seed keeps the file reproducible, so the committed copy can be checked.
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <unordered_set>

namespace {

constexpr int KEYS_PER_LINE = 400;
constexpr int LINES = 2;

// splitmix64: a small, well-mixed generator whose output depends only on the seed.
struct SplitMix64 {
  uint64_t state;
  uint64_t next() {
    uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: keygen <output path>\n");
    return 2;
  }
  const char* path = argv[1];

  SplitMix64 rng{0x676F62616E67ull};  // "gobang"
  std::unordered_set<int64_t> seen;
  std::string text;
  for (int line = 0; line < LINES; ++line) {
    for (int i = 0; i < KEYS_PER_LINE; ++i) {
      int64_t key;
      // Zero would leave a stone out of the position key; repeats would merge two stones.
      do key = static_cast<int64_t>(rng.next());
      while (key == 0 || !seen.insert(key).second);
      if (i > 0) text += ',';
      text += std::to_string(key);
    }
    text += '\n';
  }

  std::FILE* f = std::fopen(path, "wb");
  if (!f) {
    std::fprintf(stderr, "keygen: cannot create %s: %s\n", path, std::strerror(errno));
    return 1;
  }
  const bool written = std::fwrite(text.data(), 1, text.size(), f) == text.size();
  if (std::fclose(f) != 0 || !written) {
    std::fprintf(stderr, "keygen: cannot write %s: %s\n", path, std::strerror(errno));
    return 1;
  }
  return 0;
}
