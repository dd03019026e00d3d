/*
 * Wraps an error message to a fixed width, sizes a window around the result and waits in an event
 * loop until the player dismisses it. wrap_lines splits the message at its line breaks and passes
 * each piece to wrap_paragraph, which fills lines with whole words and asks fitting_prefix where
 * to cut a word too wide for a line. Measuring and drawing use the same Text and TEXT_SIZE, so the
 * window is sized for the lines as they are drawn.
 */
#include "shell/error_box.h"

#include <SDL.h>

#include <algorithm>
#include <memory>
#include <stdexcept>

#include "shell/palette.h"
#include "shell/startup.h"
#include "shell/surface.h"
#include "shell/text.h"
#include "shell/utf8.h"

namespace Shell {

namespace {

constexpr int TEXT_SIZE = 16;
constexpr int MARGIN = 20;
constexpr int TEXT_WIDTH = 560;  // widest line; a path or two fits in three or four lines
constexpr int BUTTON_WIDTH = 80;
constexpr int BUTTON_HEIGHT = 30;

// The length of the longest leading part of word that measures at most width, cut between
// UTF-8 characters; at least one character, so that a line always takes something. Where that
// part holds a '/' after its first character, it ends at the last one instead: a path is broken
// between folder names, not inside one.
std::size_t fitting_prefix(std::string_view word, int width,
                           const std::function<int(std::string_view)>& measure) {
  std::size_t fit = 0;
  std::size_t i = 0;
  while (i < word.size()) {
    const std::size_t next = Utf8::end_of(word, i);
    // The test waits until one character is taken, so a character wider than the line is still
    // accepted and the caller's loop advances.
    if (fit > 0 && measure(word.substr(0, next)) > width) break;
    fit = i = next;
  }
  // If "/home/u" is what fits of "/home/user", the last slash is at 5 and the cut is 6, giving
  // "/home/". A slash at 0 is ignored, as it would leave a line holding only "/".
  const std::size_t slash = word.substr(0, fit).rfind('/');
  return slash != std::string_view::npos && slash > 0 ? slash + 1 : fit;
}

// Appends at least one line to lines: the closing flush also runs for an empty paragraph, which
// keeps blank lines of the message. Runs of spaces collapse to one.
void wrap_paragraph(std::string_view paragraph, int width,
                    const std::function<int(std::string_view)>& measure,
                    std::vector<std::string>& lines) {
  std::string line;
  std::size_t i = 0;
  const auto flush = [&] {
    lines.push_back(line);
    line.clear();
  };
  while (i < paragraph.size()) {
    if (paragraph[i] == ' ') {
      ++i;
      continue;
    }
    std::size_t end = paragraph.find(' ', i);
    if (end == std::string_view::npos) end = paragraph.size();
    std::string_view word = paragraph.substr(i, end - i);
    i = end;
    if (!line.empty()) {
      if (measure(line + ' ' + std::string(word)) <= width) {
        line.append(" ").append(word);
        continue;
      }
      flush();
    }
    // A word wider than a line on its own is cut where the line is full.
    while (measure(word) > width) {
      const std::size_t cut = fitting_prefix(word, width, measure);
      // A single character too wide for the line cannot be cut further. It stays as the current
      // line; flushing it here would leave an empty remainder and add a blank line.
      if (cut == word.size()) break;
      line.assign(word.substr(0, cut));
      flush();
      word.remove_prefix(cut);
    }
    // The tail of a cut word starts the new line, so the next word may still join it.
    line.assign(word);
  }
  flush();
}

// Lets unique_ptr destroy the window on every return and on an exception.
struct WindowDeleter {
  void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
};

}  // namespace

std::vector<std::string> wrap_lines(std::string_view message, int width,
                                    const std::function<int(std::string_view)>& measure) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = message.find('\n', start);
    // "a\n\nb" gives "a", "" and "b". After a final line break start equals the message size,
    // which substr accepts, so an empty last line follows.
    wrap_paragraph(message.substr(start, end == std::string_view::npos ? end : end - start), width,
                   measure, lines);
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return lines;
}

void show_error_box(const std::string& message, const Paths& paths) {
  // Locals are destroyed in reverse order, so the window declared below goes before the text
  // objects and video.
  Video video(paths);
  TextRendering text_rendering;
  Text text;
  const auto measure = [&](std::string_view s) { return text.width_of(s, TEXT_SIZE); };
  const std::vector<std::string> lines = wrap_lines(message, TEXT_WIDTH, measure);
  int text_width = 0;
  for (const std::string& line : lines) text_width = std::max(text_width, measure(line));
  const int line_height = text.line_height(TEXT_SIZE);
  const int width = std::max(text_width, BUTTON_WIDTH) + 2 * MARGIN;
  // The three margins lie above the text, between text and button, and below the button. Three
  // lines of 20 pixels give 20 + 60 + 20 + 30 + 20 = 150, with the button's top at 100.
  const int height = MARGIN + int(lines.size()) * line_height + MARGIN + BUTTON_HEIGHT + MARGIN;
  const SDL_Rect button{width - MARGIN - BUTTON_WIDTH, height - MARGIN - BUTTON_HEIGHT,
                        BUTTON_WIDTH, BUTTON_HEIGHT};

  std::unique_ptr<SDL_Window, WindowDeleter> window(
      SDL_CreateWindow("gobang", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, 0));
  if (!window) throw std::runtime_error(std::string("cannot open a window: ") + SDL_GetError());
  // The plain image copy, as for the game's window (startup.cpp); the box changes only when the
  // window system asks for it again.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");

  const auto draw = [&] {
    // Fetched anew for each drawing, because SDL invalidates the window's surface when the window
    // changes size.
    SDL_Surface* s = SDL_GetWindowSurface(window.get());
    if (!s) throw std::runtime_error(std::string("cannot draw the window: ") + SDL_GetError());
    fill(s, Palette::ERROR_BOX);
    int y = MARGIN;
    for (const std::string& line : lines) {
      text.draw_text(s, MARGIN, y, line, TEXT_SIZE, Palette::ERROR_TEXT);
      y += line_height;
    }
    draw_rect_outline(s, button.x, button.y, button.w, button.h, 1, Palette::ERROR_TEXT);
    const int label_width = measure("OK");
    text.draw_text(s, button.x + (button.w - label_width) / 2,
                   button.y + (button.h - line_height) / 2, "OK", TEXT_SIZE, Palette::ERROR_TEXT);
    if (SDL_UpdateWindowSurface(window.get()) != 0)
      throw std::runtime_error(std::string("cannot show the window: ") + SDL_GetError());
  };

  // The first pass draws without waiting for an expose event; later passes draw only when an event
  // below asks for it.
  bool repaint = true;
  while (true) {
    if (repaint) draw();
    repaint = false;
    SDL_Event event;
    if (!SDL_WaitEvent(&event))
      throw std::runtime_error(std::string("cannot wait for input: ") + SDL_GetError());
    switch (event.type) {
      case SDL_QUIT:
        return;
      case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_CLOSE) return;
        repaint = event.window.event == SDL_WINDOWEVENT_EXPOSED ||
                  event.window.event == SDL_WINDOWEVENT_RESTORED ||
                  event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED;
        break;
      case SDL_KEYDOWN:
        switch (event.key.keysym.sym) {
          case SDLK_RETURN:
          case SDLK_KP_ENTER:
          case SDLK_ESCAPE:
          case SDLK_SPACE:
            return;
        }
        break;
      case SDL_MOUSEBUTTONUP: {
        const SDL_Point at{event.button.x, event.button.y};
        // SDL_PointInRect leaves out the right and bottom edges: a button at x = 240 takes
        // releases from 240 to 319.
        if (event.button.button == SDL_BUTTON_LEFT && SDL_PointInRect(&at, &button)) return;
        break;
      }
    }
  }
}

}  // namespace Shell
