/*
 * Picks two fonts through fontconfig and hands them out as Cairo faces. The constructor loads both
 * once: the match for the packaged family, and the best-ranked font that holds the Chinese probe
 * characters. Each font's character set is kept beside its face, so faceFor can choose per
 * character without asking fontconfig again, and face turns that choice into something to draw
 * with.
 */
#include "engine/render/FontFaces.h"

#include <cairo-ft.h>
#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include "engine/base/Log.h"

namespace engine {
namespace {

// Characters any font with Chinese glyphs holds ("中文字"): a font lacking one is not taken as the fallback.
const FcChar32 kChineseProbe[] = {0x4E2D, 0x6587, 0x5B57};

// The string belongs to the pattern, so it is copied out before the caller destroys the pattern.
std::string familyOf(FcPattern* pattern) {
  FcChar8* family = nullptr;
  if (FcPatternGetString(pattern, FC_FAMILY, 0, &family) != FcResultMatch || !family) return {};
  return reinterpret_cast<const char*>(family);
}

bool holdsChinese(FcPattern* font) {
  FcCharSet* chars = nullptr;
  if (FcPatternGetCharSet(font, FC_CHARSET, 0, &chars) != FcResultMatch || !chars) return false;
  for (FcChar32 c : kChineseProbe)
    if (!FcCharSetHasChar(chars, c)) return false;
  return true;
}

// The best installed font with Chinese glyphs, ready to draw with; null when there is none.
FcPattern* chineseFont() {
  FcPattern* want = FcPatternCreate();
  FcCharSet* need = FcCharSetCreate();
  for (FcChar32 c : kChineseProbe) FcCharSetAddChar(need, c);
  FcPatternAddCharSet(want, FC_CHARSET, need);
  FcCharSetDestroy(need);
  FcPatternAddString(want, FC_LANG, reinterpret_cast<const FcChar8*>("zh-cn"));
  // Sorting and matching expect a pattern that has been through both substitutions, the configured
  // rules first and then the defaults.
  FcConfigSubstitute(nullptr, want, FcMatchPattern);
  FcDefaultSubstitute(want);
  FcResult result;
  FcFontSet* sorted = FcFontSort(nullptr, want, FcFalse, nullptr, &result);
  FcPattern* found = nullptr;
  // Sorting only ranks by closeness, so each font is still checked for the probe characters. The
  // prepared pattern is a new one and outlives the sorted set.
  for (int i = 0; sorted && i < sorted->nfont && !found; ++i)
    if (holdsChinese(sorted->fonts[i])) found = FcFontRenderPrepare(nullptr, want, sorted->fonts[i]);
  if (sorted) FcFontSetDestroy(sorted);
  FcPatternDestroy(want);
  return found;
}

FcPattern* packagedFont() {
  FcPattern* want = FcNameParse(reinterpret_cast<const FcChar8*>(FontFaces::kPackagedFamily));
  if (!want) return nullptr;
  FcConfigSubstitute(nullptr, want, FcMatchPattern);
  FcDefaultSubstitute(want);
  FcResult result;
  // Fontconfig returns its nearest font when the family is not installed, so packagedFamily() may
  // name another one.
  FcPattern* found = FcFontMatch(nullptr, want, &result);
  FcPatternDestroy(want);
  return found;
}

}  // namespace

FontFaces& FontFaces::shared() {
  static FontFaces faces;
  return faces;
}

FontFaces::FontFaces() { load(); }

void FontFaces::load() {
  if (_loaded) return;
  _loaded = true;
  FcInit();
  // The order follows the Face enum, whose values index _faces and _charsets.
  FcPattern* patterns[2] = {packagedFont(), chineseFont()};
  for (int i = 0; i < 2; ++i) {
    if (!patterns[i]) continue;
    FcCharSet* chars = nullptr;
    if (FcPatternGetCharSet(patterns[i], FC_CHARSET, 0, &chars) == FcResultMatch && chars)
      _charsets[i] = FcCharSetCopy(chars);
    _faces[i] = cairo_ft_font_face_create_for_pattern(patterns[i]);
    (i == Packaged ? _packagedFamily : _fallbackFamily) = familyOf(patterns[i]);
    FcPatternDestroy(patterns[i]);
  }
  if (!_faces[Packaged])
    _faces[Packaged] = cairo_toy_font_face_create(kPackagedFamily, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  if (_fallbackFamily.empty())
    Log::write(LogLevel::Warn, "engine",
               "render: no installed font has Chinese glyphs (scripts/install-deps.sh installs fonts-wqy-zenhei); "
               "Chinese texts draw as boxes");
}

FontFaces::Face FontFaces::faceFor(char32_t c) const {
  if (_charsets[Packaged] && FcCharSetHasChar(_charsets[Packaged], c)) return Packaged;
  // Needs the face as well as the characters; otherwise the packaged font takes the character.
  if (_charsets[Fallback] && _faces[Fallback] && FcCharSetHasChar(_charsets[Fallback], c)) return Fallback;
  return Packaged;
}

cairo_font_face_t* FontFaces::face(Face which) const { return _faces[which] ? _faces[which] : _faces[Packaged]; }

// _loaded stays true, so nothing is loaded again: afterwards face() gives null and faceFor() gives
// Packaged.
void FontFaces::release() {
  for (int i = 0; i < 2; ++i) {
    if (_faces[i]) cairo_font_face_destroy(_faces[i]);
    if (_charsets[i]) FcCharSetDestroy(_charsets[i]);
    _faces[i] = nullptr;
    _charsets[i] = nullptr;
  }
}

}  // namespace engine
