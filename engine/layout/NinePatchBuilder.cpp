/*
 * Makes nine-patch nodes and registers their image and inset properties in the table inherited
 * from NodeBuilder. `texture` and `frame` share one path through LayoutImages::show() and differ
 * only in the flag.
 */
#include "engine/layout/NinePatchBuilder.h"

#include "engine/layout/LayoutImages.h"
#include "engine/ui/NinePatch.h"

namespace engine {

NinePatchBuilder::NinePatchBuilder() {
  addPropertyOf<NinePatch>("texture", {ValueKind::String, {}}, [](NinePatch* p, const Json::Value& v) {
    LayoutImages::show(p, {false, v.asString()});
  });
  addPropertyOf<NinePatch>("frame", {ValueKind::String, {}}, [](NinePatch* p, const Json::Value& v) {
    LayoutImages::show(p, {true, v.asString()});
  });
  addPropertyOf<NinePatch>("insets", {ValueKind::Insets, {}},
                           [](NinePatch* p, const Json::Value& v) { p->setInsets(LayoutValues::toInsets(v)); });
}

Node* NinePatchBuilder::createNode() { return NinePatch::create(); }

void NinePatchBuilder::applyFields(Node* node, const NodeFields& fields) {
  // The base sets the content size first; a node that isn't a NinePatch gets only that.
  NodeBuilder::applyFields(node, fields);
  // A size fixed in the file survives the image set afterwards.
  if (auto* patch = dynamic_cast<NinePatch*>(node); patch && fields.size) patch->setPreferredSize(*fields.size);
}

}  // namespace engine
