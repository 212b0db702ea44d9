#pragma once

#include <string>

typedef struct _cairo_font_face cairo_font_face_t;
typedef struct _FcCharSet FcCharSet;

namespace engine {

// The fonts text is drawn with, found once through fontconfig: the packaged font, and for the characters it
// lacks the first installed font with Chinese glyphs (fonts-wqy-zenhei, from scripts/install-deps.sh), so
// Chinese texts draw as glyphs rather than boxes. A character neither holds draws in the packaged font's box.
// Main thread only.
class FontFaces {
 public:
  enum Face { Packaged = 0, Fallback = 1 };
  static constexpr const char* kPackagedFamily = "DejaVu Sans";

  static FontFaces& shared();
  // The face that draws the character: the packaged font when it has a glyph for it (or nothing does).
  Face faceFor(char32_t c) const;
  // Owned by this; Cairo's default face when fontconfig found nothing.
  cairo_font_face_t* face(Face which) const;
  // The family of the fallback font; empty when no installed font has Chinese glyphs.
  const std::string& fallbackFamily() const { return _fallbackFamily; }
  const std::string& packagedFamily() const { return _packagedFamily; }
  // Drops the faces and fontconfig's data (at exit, before Cairo's own caches go).
  void release();

 private:
  FontFaces();
  void load();
  bool _loaded = false;
  cairo_font_face_t* _faces[2] = {nullptr, nullptr};
  FcCharSet* _charsets[2] = {nullptr, nullptr};
  std::string _packagedFamily;
  std::string _fallbackFamily;
};

}  // namespace engine
