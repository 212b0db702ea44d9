/*
 * Turns the layout findings and missing pictures of a node tree into a one-line summary or a full
 * text, and derives the text file's path from the picture's.
 */
#include "desktop/PictureReport.h"

namespace desktop {
namespace {

std::string counted(std::size_t n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

}  // namespace

PictureReport PictureReport::of(engine::Node* root) {
  return PictureReport{engine::LayoutFit::check(root), engine::LayoutFit::missingPictures(root)};
}

std::string PictureReport::summary() const {
  return counted(findings.size(), "finding", "findings") + ", " +
         counted(missing.size(), "missing picture", "missing pictures");
}

std::string PictureReport::text(const std::string& pictureName) const {
  std::string out = "picture check of " + pictureName + ": " + summary() + "\n";
  for (const engine::FitFinding& f : findings)
    out += std::string(engine::LayoutFit::kindName(f.kind)) + ": " + f.nodePath + ": " + f.text + "\n";
  if (!missing.empty()) out += "missing pictures (no art ships, so these are no fault):\n";
  for (const engine::MissingPicture& m : missing)
    out += "  " + m.nodePath + ": " + (m.name.empty() ? std::string("(nothing names it)") : m.name) + "\n";
  return out;
}

std::string PictureReport::pathFor(const std::string& picturePath) {
  const std::string png = ".png";
  std::size_t slash = picturePath.rfind('/');
  std::size_t dot = picturePath.rfind('.');
  // A dot counts as an extension only after the last slash: "shots.v2/hub" becomes
  // "shots.v2/hub.txt", not a file cut off at "shots".
  bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
  // Just ".png" is replaced, and the match is case-sensitive; other extensions stay, so "hub.jpg"
  // gives "hub.jpg.txt".
  if (hasExtension && picturePath.compare(dot, std::string::npos, png) == 0) return picturePath.substr(0, dot) + ".txt";
  return picturePath + ".txt";
}

}  // namespace desktop
