#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/base/RefCounted.h"
#include "engine/ui/SpriteFrame.h"

namespace engine {

class PlistValue;

// The sprite-frame cache, filled from sheet descriptions: property lists whose "frames" dictionary maps
// names to dictionaries with "frame" = "{{x,y},{w,h}}" (and optional "rotated"), and whose
// "metadata"."textureFileName" names the texture beside the sheet. Frames are retained; a name already
// known keeps its first frame. Main thread only.
class Frames {
 public:
  // Sheets with more frames than this are refused.
  static constexpr std::size_t kMaxFramesPerSheet = 100000;
  static Frames& shared();

  // False when the sheet cannot be read or has no "frames" dictionary (logged); a sheet read before is
  // not read again. Entries that do not make a frame are skipped (logged once per sheet).
  bool addSheet(const std::string& plist);
  SpriteFrame* frame(const std::string& name) const;
  void removeSheet(const std::string& plist);
  // Drops the frames only the cache holds.
  void removeUnused();
  std::size_t count() const { return _frames.size(); }
  bool hasSheet(const std::string& plist) const { return _sheets.count(plist) > 0; }

  // "{{x,y},{w,h}}" with finite numbers and a size not below zero.
  static bool parseRect(const std::string& text, Rect& out);

 private:
  Frames();
  std::string texturePathFor(const std::string& plist, const PlistValue& root) const;
  std::map<std::string, Retained<SpriteFrame>> _frames;
  std::map<std::string, std::vector<std::string>> _sheets;  // sheet -> the names it added
};

}  // namespace engine
