#pragma once

#include <string>

#include "engine/layout/NodeBuilder.h"
#include "engine/scene/Node.h"

// Reads a layout file (through the search paths) with the process-wide loader library, no owner. Returns the
// root, autoreleased, or null when the file cannot be read.
engine::Node* loadCCB(const std::string& path);
// Registers loader under the class name for good (replacing what the name had), then reads as above.
engine::Node* loadCCB(const std::string& path, const std::string& name, engine::NodeBuilder* loader);
