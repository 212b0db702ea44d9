/*
 * Reads sprite sheets into one shared map of frames by name, and remembers which names each sheet
 * added. addSheet loads the property list, finds the texture beside it, and parses each frame
 * rectangle; frame() then only looks names up. The per-sheet name lists let removeSheet drop just
 * what that sheet brought in, and removeUnused keeps both maps in agreement.
 */
#include "engine/ui/Frames.h"

#include <cmath>
#include <cstdlib>

#include "engine/base/Log.h"
#include "engine/scene/Stage.h"
#include "engine/services/PlistValue.h"
#include "engine/ui/Textures.h"

namespace engine {
namespace {

// Reads "{a,b}" at text[i] (spaces allowed), moving i past it.
bool parsePair(const std::string& text, std::size_t& i, float& a, float& b) {
  auto skipSpaces = [&] {
    while (i < text.size() && text[i] == ' ') ++i;
  };
  auto number = [&](float& out, char end) {
    skipSpaces();
    const char* start = text.c_str() + i;
    char* stop = nullptr;
    double v = std::strtod(start, &stop);
    // strtod leaves stop at start when it finds no number, and it also accepts "inf" and "nan",
    // which are refused here.
    if (stop == start || !std::isfinite(v)) return false;
    i += static_cast<std::size_t>(stop - start);
    skipSpaces();
    if (i >= text.size() || text[i] != end) return false;
    ++i;
    out = static_cast<float>(v);
    return true;
  };
  skipSpaces();
  if (i >= text.size() || text[i] != '{') return false;
  ++i;
  // The left call must run first, since it moves i past the comma to where the second number
  // starts.
  return number(a, ',') && number(b, '}');
}

}  // namespace

Frames& Frames::shared() {
  // Allocated once and never deleted, so the purge hook can use it for as long as the process
  // runs.
  static Frames* f = new Frames();
  return *f;
}

Frames::Frames() {
  // Frames hold their textures, so they go first.
  Stage::shared().addPurgeHook([] {
    Frames::shared().removeUnused();
    Textures::shared().removeUnused();
  });
}

bool Frames::parseRect(const std::string& text, Rect& out) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  if (i >= text.size() || text[i] != '{') return false;
  ++i;
  float x, y, w, h;
  if (!parsePair(text, i, x, y)) return false;
  while (i < text.size() && text[i] == ' ') ++i;
  if (i >= text.size() || text[i] != ',') return false;
  ++i;
  if (!parsePair(text, i, w, h)) return false;
  while (i < text.size() && text[i] == ' ') ++i;
  if (i >= text.size() || text[i] != '}') return false;
  if (w < 0 || h < 0) return false;
  // Written only once the whole text has parsed, so a failure leaves out untouched.
  // "{{2,4},{30,16}}" gives x 2, y 4, width 30, height 16; text after the last brace is ignored.
  out = Rect(x, y, w, h);
  return true;
}

std::string Frames::texturePathFor(const std::string& plist, const PlistValue& root) const {
  std::string name = root["metadata"]["textureFileName"].asString();
  if (name.empty()) return "";
  std::size_t slash = plist.find_last_of('/');
  // The slash is kept in the prefix: "ui/menu.plist" naming "menu.png" gives "ui/menu.png".
  return slash == std::string::npos ? name : plist.substr(0, slash + 1) + name;
}

bool Frames::addSheet(const std::string& plist) {
  if (hasSheet(plist)) return true;
  PlistValue root = PlistValue::load(plist);
  const PlistValue& frames = root["frames"];
  if (!frames.isDict()) {
    Log::logf(LogLevel::Warn, "engine", "frames: %s has no frames dictionary", plist.c_str());
    return false;
  }
  if (frames.members().size() > kMaxFramesPerSheet) {
    Log::logf(LogLevel::Warn, "engine", "frames: %s has too many frames", plist.c_str());
    return false;
  }
  // Stays null when the sheet names no texture; its frames are still created, with a null texture.
  Texture* texture = nullptr;
  std::string texturePath = texturePathFor(plist, root);
  if (!texturePath.empty()) texture = Textures::shared().add(texturePath);
  std::vector<std::string> added;
  int skipped = 0;
  for (const auto& [name, entry] : frames.members()) {
    Rect rect;
    if (!parseRect(entry["frame"].asString(), rect)) {
      ++skipped;
      continue;
    }
    // A name that is already known is not listed under this sheet, so removing this sheet later
    // leaves the earlier sheet's frame in place.
    if (_frames.count(name)) continue;
    _frames[name] = SpriteFrame::create(name, texture, rect, entry["rotated"].asBoolean(false));
    added.push_back(name);
  }
  if (skipped > 0)
    Log::logf(LogLevel::Warn, "engine", "frames: %s: %d entries without a usable frame skipped", plist.c_str(),
              skipped);
  // Recorded even when no frame was added, so hasSheet() is true and the list is not read again
  // until the sheet is removed or purged.
  _sheets[plist] = std::move(added);
  return true;
}

SpriteFrame* Frames::frame(const std::string& name) const {
  auto it = _frames.find(name);
  return it == _frames.end() ? nullptr : it->second.get();
}

void Frames::removeSheet(const std::string& plist) {
  auto it = _sheets.find(plist);
  if (it == _sheets.end()) return;
  for (const auto& name : it->second) _frames.erase(name);
  _sheets.erase(it);
}

void Frames::removeUnused() {
  for (auto it = _frames.begin(); it != _frames.end();) {
    // A count of 1 is the map's own reference, so nobody else holds the frame. erase returns the
    // next iterator, which keeps the loop valid.
    it = it->second->refCount() == 1 ? _frames.erase(it) : std::next(it);
  }
  // A sheet whose frames all went can be added again.
  for (auto it = _sheets.begin(); it != _sheets.end();) {
    auto& names = it->second;
    std::vector<std::string> kept;
    for (const auto& n : names)
      if (_frames.count(n)) kept.push_back(n);
    // Dropped names must leave the list too: another sheet may add the same name later, and
    // removeSheet on this one would then erase that sheet's frame.
    names = std::move(kept);
    it = names.empty() ? _sheets.erase(it) : std::next(it);
  }
}

}  // namespace engine
