// contact-sheet OUT.png PICTURE.png...: joins pictures of screens into one overview image, a grid of thumbnails
// in the order given, each captioned with its name ("001-scene18-LogoLayer.png" shows as "001 scene 18" over
// "LogoLayer"). Pictures that cannot be read are skipped and named on standard error.
// Exit status: 0 when the sheet was written, 1 when no picture could be read or the sheet not written, 2 for
// bad arguments.
#include <cairo.h>

#include <algorithm>
#include <cstdio>
#include <regex>
#include <string>
#include <vector>

#include "engine/render/TextPainter.h"

namespace {

// Counts pictures that were read, so unreadable arguments don't use up places.
constexpr int kMaxPictures = 400;
constexpr int kColumns = 4;
constexpr double kThumbWidth = 160;
constexpr double kThumbHeight = 240;
constexpr double kCaption = 34;
constexpr double kGap = 12;

// Holds the surface without owning it: copies share the pointer, and main destroys each surface
// once after the sheet is written.
struct Captioned {
  cairo_surface_t* image;
  std::string first;
  std::string second;
};

// "NNN-scene<id>-<Class>.png" as two lines; any other name as it is.
Captioned caption(cairo_surface_t* image, const std::string& path) {
  // Without a slash, rfind gives npos, and npos + 1 wraps to 0, so the whole path is taken as the
  // name.
  std::string name = path.substr(path.rfind('/') + 1);
  if (name.size() > 4 && name.compare(name.size() - 4, 4, ".png") == 0) name.erase(name.size() - 4);
  // The scene number may be negative: "002-scene-1-LogoLayer" becomes "002 scene -1" over
  // "LogoLayer".
  static const std::regex kScreen("^([0-9]+)-scene(-?[0-9]+)-(.+)$");
  std::smatch m;
  if (std::regex_match(name, m, kScreen)) return {image, m[1].str() + " scene " + m[2].str(), m[3].str()};
  return {image, name, ""};
}

// Draws one line around centreX, shrinking it evenly if it is wider than maxWidth but never
// enlarging it. A text 320 wide with 160 allowed gets scale 0.5 and starts 80 left of the centre.
// Empty text has advance 0, so the scale stays 1 and nothing is divided by zero.
void showCentred(cairo_t* cr, const std::string& text, double centreX, double baseline, double maxWidth) {
  cairo_text_extents_t e;
  cairo_text_extents(cr, text.c_str(), &e);
  double scale = e.x_advance > maxWidth ? maxWidth / e.x_advance : 1;
  cairo_save(cr);
  cairo_translate(cr, centreX - e.x_advance * scale / 2, baseline);
  cairo_scale(cr, scale, scale);
  cairo_move_to(cr, 0, 0);
  cairo_show_text(cr, text.c_str());
  cairo_restore(cr);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: contact-sheet OUT.png PICTURE.png...\n");
    return 2;
  }
  engine::TextPainter::releaseAtExit();
  std::vector<Captioned> pictures;
  for (int i = 2; i < argc && static_cast<int>(pictures.size()) < kMaxPictures; ++i) {
    cairo_surface_t* image = cairo_image_surface_create_from_png(argv[i]);
    // Cairo reports a failed load through the surface's status, not a null pointer, so the failed
    // surface is destroyed as well. The size checks keep zero out of the divisions that scale the
    // thumbnails.
    if (cairo_surface_status(image) != CAIRO_STATUS_SUCCESS || cairo_image_surface_get_width(image) < 1 ||
        cairo_image_surface_get_height(image) < 1) {
      std::fprintf(stderr, "contact-sheet: %s cannot be read; left out\n", argv[i]);
      cairo_surface_destroy(image);
      continue;
    }
    pictures.push_back(caption(image, argv[i]));
  }
  if (argc - 2 > kMaxPictures) std::fprintf(stderr, "contact-sheet: only the first %d pictures\n", kMaxPictures);
  if (pictures.empty()) {
    std::fprintf(stderr, "contact-sheet: no picture to join\n");
    return 1;
  }

  // Fewer than four pictures narrow the sheet, and the row count rounds up: 9 pictures give 4
  // columns and (9 + 3) / 4 = 3 rows.
  const int columns = std::min(kColumns, static_cast<int>(pictures.size()));
  const int rows = (static_cast<int>(pictures.size()) + columns - 1) / columns;
  // Each cell includes one gap, and the sheet adds one more for the far edge: 4 columns of 172
  // plus 12 make 700 pixels.
  const double cellWidth = kThumbWidth + kGap, cellHeight = kThumbHeight + kCaption + kGap;
  cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_RGB24, static_cast<int>(columns * cellWidth + kGap),
                                                      static_cast<int>(rows * cellHeight + kGap));
  cairo_t* cr = cairo_create(sheet);
  cairo_set_source_rgb(cr, 0.16, 0.16, 0.18);
  cairo_paint(cr);
  cairo_select_font_face(cr, engine::TextPainter::kFontFamily, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, 12);
  for (std::size_t i = 0; i < pictures.size(); ++i) {
    const Captioned& p = pictures[i];
    double x = kGap + static_cast<double>(i % columns) * cellWidth;
    double y = kGap + static_cast<double>(i / columns) * cellHeight;
    double w = cairo_image_surface_get_width(p.image), h = cairo_image_surface_get_height(p.image);
    // The smaller ratio fits the whole picture without distortion. A 960x640 picture gets 160 /
    // 960, about 0.167, and becomes 160 by about 107, centred with about 67 free above and below.
    double scale = std::min(kThumbWidth / w, kThumbHeight / h);
    cairo_save(cr);
    cairo_translate(cr, x + (kThumbWidth - w * scale) / 2, y + (kThumbHeight - h * scale) / 2);
    cairo_scale(cr, scale, scale);
    // Set after the translate and scale, because cairo fixes a source's position by the
    // transformation in force at this call.
    cairo_set_source_surface(cr, p.image, 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);
    cairo_set_source_rgb(cr, 0.5, 0.5, 0.55);
    cairo_set_line_width(cr, 1);
    // The half-pixel offset puts the one-pixel line exactly on the pixels just outside the
    // thumbnail, so it stays sharp and covers none of the picture.
    cairo_rectangle(cr, x - 0.5, y - 0.5, kThumbWidth + 1, kThumbHeight + 1);
    cairo_stroke(cr);
    cairo_set_source_rgb(cr, 0.92, 0.92, 0.92);
    // Both baselines, 14 and 29 below the thumbnail, lie within the kCaption band of 34.
    showCentred(cr, p.first, x + kThumbWidth / 2, y + kThumbHeight + 14, kThumbWidth);
    showCentred(cr, p.second, x + kThumbWidth / 2, y + kThumbHeight + 29, kThumbWidth);
  }
  cairo_destroy(cr);
  // The status is kept by value, so every surface can be released before success or failure is
  // reported.
  cairo_status_t status = cairo_surface_write_to_png(sheet, argv[1]);
  cairo_surface_destroy(sheet);
  for (const Captioned& p : pictures) cairo_surface_destroy(p.image);
  if (status != CAIRO_STATUS_SUCCESS) {
    std::fprintf(stderr, "contact-sheet: cannot write %s: %s\n", argv[1], cairo_status_to_string(status));
    return 1;
  }
  std::printf("contact-sheet: %zu pictures in %s\n", pictures.size(), argv[1]);
  return 0;
}
