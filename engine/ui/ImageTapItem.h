#pragma once

#include "engine/ui/TapItem.h"

namespace engine {

// A tap item showing a normal, a selected and a disabled image (children) as its state changes; its size
// is the normal image's, or its own while the normal image has none (a missing picture).
class ImageTapItem : public TapItem {
 public:
  static ImageTapItem* create();
  static ImageTapItem* create(Node* normal, Node* selected = nullptr, Node* disabled = nullptr,
                              RefCounted* target = nullptr, Handler fn = {});
  void setNormalImage(Node* image);
  void setSelectedImage(Node* image);
  void setDisabledImage(Node* image);
  Node* normalImage() const { return _normal; }
  Node* selectedImage() const { return _selectedImage; }
  Node* disabledImage() const { return _disabled; }

  void setEnabled(bool enabled) override;
  void selected() override;
  void unselected() override;

 private:
  void replace(Node*& slot, Node* image);
  void showState();
  Node* _normal = nullptr;  // children: retained by the tree
  Node* _selectedImage = nullptr;
  Node* _disabled = nullptr;
};

}  // namespace engine
