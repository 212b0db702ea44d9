#pragma once

namespace engine {
class MarkupLabel;
class Node;
}  // namespace engine

// Puts a rich-text label in the place of a layout's text label: its text, font, size, anchor, position, scale,
// dimensions, colour, alignments, z-order, tag and layout names, under the same parent; the layout's label is removed.
// A label that already is a rich-text one is kept. Null for null or a node that is no font label.
engine::MarkupLabel* swapForMarkupLabel(engine::Node* label);
