#include "shell/text.h"

#include <SDL_ttf.h>

#include <stdexcept>
#include <string>
#include <utility>

#ifndef __EMSCRIPTEN__
#include "shell/font_choice.h"
#endif
#include "shell/utf8.h"

namespace Shell {

namespace {

constexpr std::size_t RENDERED_PIXEL_BUDGET = std::size_t{4} << 20;
constexpr std::size_t RENDERED_ENTRY_BUDGET = 4096;
constexpr std::size_t SHORT_TEXT = 256;  // bytes

#ifdef __EMSCRIPTEN__
// A page has no fontconfig: the stand-in's face comes with the page's data.
Text::FontFile find_font_file() { return Text::FontFile{GOBANG_WEB_FONT, 0}; }
#else
// The file and face of "SimHei", or of the stand-in chosen for it (font_choice.h).
Text::FontFile find_font_file() {
  FontChoice choice = choose_font();
  return Text::FontFile{std::move(choice.file), choice.index};
}
#endif

}  // namespace

Text::Text() : font_file_(find_font_file()) {}

Text::~Text() {
  forget_sizes();
#ifndef __EMSCRIPTEN__
  // fontconfig keeps its configuration until told otherwise; nothing else here uses it.
  FcFini();
#endif
}

void Text::forget_sizes() {
  rendered_.clear();
  rendered_pixels_ = 0;
  for (auto& [size, f] : fonts_) TTF_CloseFont(f);
  fonts_.clear();
}

TTF_Font* Text::font_of_size(int size) {
  if (auto it = fonts_.find(size); it != fonts_.end()) return it->second;
  TTF_Font* f = TTF_OpenFontIndex(font_file_.path.c_str(), size, font_file_.index);
  if (!f)
    throw std::runtime_error("cannot open font " + font_file_.path + " at size " +
                             std::to_string(size) + ": " + TTF_GetError());
  fonts_.emplace(size, f);
  return f;
}

std::size_t Text::visible_length(std::string_view text, int size, int width) {
  if (width <= 0) return 0;
  TTF_Font* f = font_of_size(size);
  // Two ems past the edge cover kerning, overhang and ligatures of the last visible glyphs.
  const long limit = width + 2L * size;
  long pen = 0;
  std::size_t i = 0;
  while (i < text.size() && pen <= limit) {
    const Uint32 ch = Utf8::next(text, i);
    int advance = 0;
    // A glyph without metrics is counted as an em, so the walk still ends.
    if (TTF_GlyphMetrics32(f, ch, nullptr, nullptr, nullptr, nullptr, &advance) != 0)
      advance = size;
    pen += advance;
  }
  return i;
}

int Text::width_of(std::string_view text, int size) {
  int width = 0;
  if (TTF_SizeUTF8(font_of_size(size), std::string(text).c_str(), &width, nullptr) != 0)
    throw std::runtime_error("cannot measure the text \"" + std::string(text.substr(0, 40)) +
                             "\" at size " + std::to_string(size) + ": " + TTF_GetError());
  return width;
}

int Text::line_height(int size) { return TTF_FontLineSkip(font_of_size(size)); }

int Text::text_height(int size) { return TTF_FontHeight(font_of_size(size)); }

void Text::draw_text(SDL_Surface* target, int x, int y, std::string_view text, int size,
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
  auto it = rendered_.find(key);
  if (it == rendered_.end()) {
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
    if (rendered_pixels_ + pixels > RENDERED_PIXEL_BUDGET ||
        rendered_.size() >= RENDERED_ENTRY_BUDGET) {
      rendered_.clear();
      rendered_pixels_ = 0;
    }
    rendered_pixels_ += pixels;
    it = rendered_.emplace(std::move(key), std::move(picture)).first;
  }
  // An empty text (or one wholly past the edge) has no picture and draws nothing.
  if (it->second) blit(it->second.get(), target, x, y);
}

}  // namespace Shell
