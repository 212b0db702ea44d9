#pragma once

#include "engine/scene/Scene.h"

// An empty scene tagged with a scene id: what a screen's factory returns until the screen is built.
engine::Scene* makePlaceholderScene(int sceneId);
