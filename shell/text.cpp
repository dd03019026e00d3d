#include "shell/text.h"

#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <unordered_map>

#include "shell/font_choice.h"
#include "shell/surface.h"

namespace Shell {

namespace {

struct FontFile {
  std::string path;
  int index = 0;
};

std::optional<FontFile> font_file;
// Opening a font costs far more than rendering a short text with it, so each size is opened once.
std::map<int, TTF_Font*> fonts;

// Rendered texts by size, colour and text. A frame draws the same few dozen texts as the frame
// before, and rendering them costs several times more than drawing the finished pictures. The
// cache is emptied whenever it grows past its budget (a name typed letter by letter adds a picture
// per letter).
std::unordered_map<std::string, Surface> rendered;
std::size_t rendered_pixels = 0;
constexpr std::size_t RENDERED_PIXEL_BUDGET = std::size_t{4} << 20;
constexpr std::size_t RENDERED_ENTRY_BUDGET = 4096;
constexpr std::size_t SHORT_TEXT = 256;  // bytes

TTF_Font* font_of_size(int size) {
  if (auto it = fonts.find(size); it != fonts.end()) return it->second;
  if (!font_file) throw std::runtime_error("text drawn before the font was looked up");
  TTF_Font* f = TTF_OpenFontIndex(font_file->path.c_str(), size, font_file->index);
  if (!f)
    throw std::runtime_error("cannot open font " + font_file->path + " at size " +
                             std::to_string(size) + ": " + TTF_GetError());
  fonts.emplace(size, f);
  return f;
}

// Decodes the UTF-8 character at text[i] and moves i past it; a malformed byte reads as U+FFFD.
Uint32 next_char(std::string_view text, std::size_t& i) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char lead = byte(i);
  int extra = 0;
  Uint32 cp = 0;
  if (lead < 0x80) {
    ++i;
    return lead;
  } else if ((lead & 0xE0) == 0xC0) {
    extra = 1, cp = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    extra = 2, cp = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    extra = 3, cp = lead & 0x07;
  } else {
    ++i;
    return 0xFFFD;
  }
  for (int k = 1; k <= extra; ++k) {
    if (i + k >= text.size() || (byte(i + k) & 0xC0) != 0x80) {
      ++i;
      return 0xFFFD;
    }
    cp = (cp << 6) | (byte(i + k) & 0x3F);
  }
  i += extra + 1;
  return cp;
}

}  // namespace

void open_text() {
  FontChoice choice = choose_font();
  font_file = FontFile{std::move(choice.file), choice.index};
}

void close_text() {
  rendered.clear();
  rendered_pixels = 0;
  for (auto& [size, f] : fonts) TTF_CloseFont(f);
  fonts.clear();
  font_file.reset();
  // fontconfig keeps its configuration until told otherwise; nothing else here uses it.
  FcFini();
}

std::size_t visible_length(std::string_view text, int size, int width) {
  if (width <= 0) return 0;
  TTF_Font* f = font_of_size(size);
  // Two ems past the edge cover kerning, overhang and ligatures of the last visible glyphs.
  const long limit = width + 2L * size;
  long pen = 0;
  std::size_t i = 0;
  while (i < text.size() && pen <= limit) {
    const Uint32 ch = next_char(text, i);
    int advance = 0;
    // A glyph without metrics is counted as an em, so the walk still ends.
    if (TTF_GlyphMetrics32(f, ch, nullptr, nullptr, nullptr, nullptr, &advance) != 0)
      advance = size;
    pen += advance;
  }
  return i;
}

void show_font(SDL_Surface* target, int x, int y, std::string_view text, int size,
               SDL_Color colour) {
  const int width = target->w - x;
  // A short text is looked up as it is, which spares measuring it again in every frame; a long
  // one is cut first, so that neither the key nor the rendering grows with it.
  const bool is_short = text.size() <= SHORT_TEXT;
  const std::string_view shown =
      is_short ? text : text.substr(0, visible_length(text, size, width));
  std::string key;
  key.reserve(shown.size() + 16);
  key.append(std::to_string(size)).append(" ").append(std::to_string(width));
  key.append({' ', char(colour.r), char(colour.g), char(colour.b), char(colour.a)});
  key.append(shown);
  auto it = rendered.find(key);
  if (it == rendered.end()) {
    const std::string cut(
        shown.substr(0, is_short ? visible_length(shown, size, width) : shown.size()));
    Surface picture;
    if (!cut.empty()) {
      picture.reset(TTF_RenderUTF8_Blended(font_of_size(size), cut.c_str(), colour));
      if (!picture)
        throw std::runtime_error("cannot render the text \"" + cut.substr(0, 40) + "\" at size " +
                                 std::to_string(size) + ": " + TTF_GetError());
    }
    const std::size_t pixels = picture ? std::size_t(picture->w) * picture->h : 0;
    if (rendered_pixels + pixels > RENDERED_PIXEL_BUDGET ||
        rendered.size() >= RENDERED_ENTRY_BUDGET) {
      rendered.clear();
      rendered_pixels = 0;
    }
    rendered_pixels += pixels;
    it = rendered.emplace(std::move(key), std::move(picture)).first;
  }
  // An empty text (or one wholly past the edge) has no picture and draws nothing.
  if (it->second) blit(it->second.get(), target, x, y);
}

}  // namespace Shell
