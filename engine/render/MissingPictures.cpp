#include "engine/render/MissingPictures.h"

#include "engine/layout/LayoutNames.h"
#include "engine/render/ImageCache.h"
#include "engine/scene/Node.h"
#include "engine/ui/ImageTapItem.h"
#include "engine/ui/NinePatch.h"
#include "engine/ui/ProgressFill.h"
#include "engine/ui/PushButton.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/SpriteFrame.h"
#include "engine/ui/Texture.h"

namespace engine {
namespace {

struct Image {
  const Texture* texture = nullptr;
  const SpriteFrame* frame = nullptr;
  bool any() const { return texture || frame; }
};

// The image of the two kinds that show one; false for other nodes.
bool imageOf(const Node* node, Image& out) {
  if (auto* sprite = dynamic_cast<const Sprite*>(node)) {
    out = {sprite->texture(), sprite->frame()};
    return true;
  }
  if (auto* patch = dynamic_cast<const NinePatch*>(node)) {
    out = {patch->texture(), patch->frame()};
    return true;
  }
  return false;
}

bool hasArea(const Node* node) { return node->contentSize().width > 0 && node->contentSize().height > 0; }

// An image node on its own: its image without pixels, or a size and no image.
MissingPictures::Missing ofImageNode(const Node* node, const Image& image) {
  if (image.any()) {
    if (MissingPictures::showsPixels(image.texture, image.frame)) return {};
    return {true, MissingPictures::imageName(image.texture, image.frame)};
  }
  if (!hasArea(node)) return {};  // nowhere to show it
  return {true, MissingPictures::emptyName(node)};
}

// The picture an image node asked for that is not there; empty for none.
std::string askedFor(const Node* node) {
  if (auto* sprite = dynamic_cast<const Sprite*>(node)) return sprite->missingImage();
  if (auto* patch = dynamic_cast<const NinePatch*>(node)) return patch->missingImage();
  return {};
}

// The picture an owner's image child asked for, else the owner's layout name.
std::string askedElse(const Node* image, const Node* owner) {
  std::string asked = askedFor(image);
  return asked.empty() ? MissingPictures::layoutName(owner) : asked;
}

const Node* shownImage(const ImageTapItem* item) {
  for (const Node* image : {item->normalImage(), item->selectedImage(), item->disabledImage()})
    if (image && image->isVisible()) return image;
  return nullptr;
}

}  // namespace

std::string MissingPictures::imageName(const Texture* texture, const SpriteFrame* frame) {
  if (frame) return frame->name();
  if (!texture) return {};
  const std::string& path = texture->path();
  return path.substr(path.rfind('/') + 1);
}

std::string MissingPictures::layoutName(const Node* node) {
  const LayoutNames* names = LayoutNames::of(node);
  if (!names) return {};
  if (!names->member().empty()) return names->member();
  return names->selectors().empty() ? std::string() : names->selectors().front();
}

std::string MissingPictures::emptyName(const Node* node) { return askedElse(node, node); }

bool MissingPictures::showsPixels(const Texture* texture, const SpriteFrame* frame) {
  if (!texture && frame) texture = frame->texture();
  if (texture && texture->textImage()) return true;  // drawn as its text
  return ImageCache::shared().part(texture, frame).result == ImagePart::Shown;
}

MissingPictures::Missing MissingPictures::of(const Node* node) {
  if (auto* button = dynamic_cast<const PushButton*>(node)) {
    const Node* background = button->background(button->state());
    Image image;
    if (imageOf(background, image) && image.any()) {
      if (showsPixels(image.texture, image.frame)) return {};
      return {true, imageName(image.texture, image.frame)};
    }
    return {true, askedElse(background, node)};
  }
  if (auto* item = dynamic_cast<const ImageTapItem*>(node)) {
    const Node* shown = shownImage(item);
    // An image with a size draws itself: its pixels, or its own box.
    if (shown && hasArea(shown)) return {};
    Image image;
    if (shown && imageOf(shown, image) && image.any()) return {true, imageName(image.texture, image.frame)};
    return {true, askedElse(shown, node)};
  }
  if (auto* fill = dynamic_cast<const ProgressFill*>(node)) {
    Image image;
    if (!fill->sprite() || !imageOf(fill->sprite(), image)) return {};
    if (image.any() || !hasArea(node)) return ofImageNode(node, image);
    std::string name = askedElse(fill->sprite(), node);
    return {true, name.empty() ? layoutName(fill->sprite()) : name};
  }
  Image image;
  if (imageOf(node, image)) return ofImageNode(node, image);
  return {};
}

}  // namespace engine
