// The canvas calls, written in JavaScript; each forwards to the page's canvas.js.
#include "frontends/web/canvas_bridge.hpp"

#include <emscripten.h>

// EM_JS rather than EM_ASM: a comma inside EM_ASM's JavaScript splits the macro's arguments.
// clang-format off
EM_JS(void, pl_keep_image, (int id, const std::uint8_t* rgba, int width, int height), {
  Pegleap.canvas.keepImage(id, HEAPU8.subarray(rgba, rgba + width * height * 4), width, height);
});
EM_JS(void, pl_keep_rows, (int id, const std::uint8_t* rgba, int width, int height, int top,
                           int rows), {
  Pegleap.canvas.keepRows(id, HEAPU8.subarray(rgba, rgba + width * rows * 4), width, height, top,
                          rows);
});
EM_JS(void, pl_keep_rows_of, (int id, int from, int top, int rows), {
  Pegleap.canvas.keepRowsOf(id, from, top, rows);
});
EM_JS(void, pl_drop_images, (), { Pegleap.canvas.dropImages(); });
EM_JS(void, pl_drop_image, (int id), { Pegleap.canvas.dropImage(id); });
EM_JS(int, pl_any_resting, (), { return Pegleap.canvas.anyResting() ? 1 : 0; });
EM_JS(int, pl_is_resting, (int id), { return Pegleap.canvas.isResting(id) ? 1 : 0; });
EM_JS(int, pl_wake_if_resting, (int id), { return Pegleap.canvas.wakeIfResting(id) ? 1 : 0; });
EM_JS(void, pl_draw_image, (int id, int x, int y), { Pegleap.canvas.drawImage(id, x, y); });
EM_JS(void, pl_draw_rows, (int id, int top, int rows), {
  Pegleap.canvas.drawRows(id, top, rows);
});
EM_JS(void, pl_draw_stretched, (int id, int x, int y, int width, int height), {
  Pegleap.canvas.drawImage(id, x, y, width, height);
});
EM_JS(void, pl_fill_rect, (int x, int y, int width, int height, std::uint32_t rgba), {
  Pegleap.canvas.fillRect(x, y, width, height, rgba >>> 0);
});
EM_JS(void, pl_draw_text, (const char* text, double size, int bold, double x, double baseline,
                           int centred, int drop, int dark), {
  Pegleap.canvas.drawText(UTF8ToString(text), size, bold !== 0, x, baseline, centred !== 0, drop,
                          dark !== 0);
});
EM_JS(double, pl_measure_text, (const char* text, double size, int bold), {
  return Pegleap.canvas.measureText(UTF8ToString(text), size, bold !== 0);
});
// clang-format on

namespace pegleap::web::canvas {

// The page gets a view into the module's memory, not a copy, so `rgba` must point to width *
// height * 4 readable bytes for the length of the call.
void keepImage(int id, const std::uint8_t* rgba, int width, int height) {
  pl_keep_image(id, rgba, width, height);
}

void keepRows(int id, const std::uint8_t* rgba, int width, int height, int top, int rows) {
  pl_keep_rows(id, rgba, width, height, top, rows);
}

void keepRowsOf(int id, int from, int top, int rows) {
  pl_keep_rows_of(id, from, top, rows);
}

void dropImages() {
  pl_drop_images();
}

void dropImage(int id) {
  pl_drop_image(id);
}

bool anyResting() {
  return pl_any_resting() != 0;
}

bool isResting(int id) {
  return pl_is_resting(id) != 0;
}

bool wakeIfResting(int id) {
  return pl_wake_if_resting(id) != 0;
}

void drawImage(int id, int x, int y) {
  pl_draw_image(id, x, y);
}

void drawRows(int id, int top, int rows) {
  if (rows > 0) pl_draw_rows(id, top, rows);
}

void drawStretched(int id, int x, int y, int width, int height) {
  pl_draw_stretched(id, x, y, width, height);
}

void fillRect(int x, int y, int width, int height, std::uint32_t rgba) {
  pl_fill_rect(x, y, width, height, rgba);
}

// The text crosses as a pointer to UTF-8 and is read up to its first zero byte; the flags cross as
// 0 or 1 and are turned back into booleans by the !== 0 tests.
void drawText(const std::string& text, double pixelSize, bool bold, double x, double baseline,
              bool centred, int shadowDrop, bool dark) {
  pl_draw_text(text.c_str(), pixelSize, bold ? 1 : 0, x, baseline, centred ? 1 : 0, shadowDrop,
               dark ? 1 : 0);
}

double measureText(const std::string& text, double pixelSize, bool bold) {
  return pl_measure_text(text.c_str(), pixelSize, bold ? 1 : 0);
}

}  // namespace pegleap::web::canvas
