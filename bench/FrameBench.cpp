// One director step of a busy screen: 2,000 nodes in the running scene, 200 timers (half every frame, half on an
// interval) and 200 running motions.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/scene/Motion.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Stage.h"
#include "engine/scene/Timers.h"

namespace {

constexpr int kNodes = 2000;
constexpr int kTimers = 200;
constexpr int kMotions = 200;
constexpr int kPerBranch = 50;
constexpr float kFrame = 1.0f / 60;

using namespace engine;

// kNodes nodes under the scene (the scene itself not counted), in branches of kPerBranch.
std::vector<Node*> fill(Scene* scene) {
  std::vector<Node*> nodes;
  Node* branch = nullptr;
  while (static_cast<int>(nodes.size()) < kNodes) {
    Node* n = Node::create();
    // Indexes 0, 50, up to 1950 start a branch, giving 40 branch nodes under the scene with 49
    // children each; index 0 qualifies, so branch is set before its first use.
    if (nodes.size() % kPerBranch == 0) {
      scene->addChild(n);
      branch = n;
    } else {
      branch->addChild(n, static_cast<int>(nodes.size() % 7));
    }
    nodes.push_back(n);
  }
  return nodes;
}

// Each motion repeats forever and the moves, scales and fades return to a fixed value, so nodes
// don't drift however many steps run: case 0 goes 10 right, then 10 back.
Motion* motionFor(int i) {
  switch (i % 4) {
    case 0:
      return motion::forever(motion::sequence({motion::moveBy(1, Point(10, 0)), motion::moveBy(1, Point(-10, 0))}));
    case 1:
      return motion::forever(motion::rotateBy(2, 360));
    case 2:
      return motion::forever(motion::sequence(
          {motion::easeInOut(motion::scaleTo(0.5f, 1.2f), 2), motion::easeInOut(motion::scaleTo(0.5f, 1.0f), 2)}));
    default:
      return motion::forever(motion::sequence({motion::fadeTo(0.4f, 80), motion::fadeTo(0.4f, 255)}));
  }
}

void DirectorStep(benchmark::State& state) {
  Scene* scene = Scene::create();
  Stage::shared().runFirst(scene);
  Stage::shared().step(kFrame);
  std::vector<Node*> nodes = fill(scene);
  int fired = 0;
  for (int i = 0; i < kTimers; ++i) {
    // The stride is 10, so timers sit on nodes 0, 10, up to 1990.
    Node* n = nodes[static_cast<std::size_t>(i * (kNodes / kTimers))];
    if (i % 2 == 0) {
      n->everyFrame("tick", [n, &fired](float dt) {
        n->setRotation(n->rotation() + dt);
        ++fired;
      });
    } else {
      // At 60 steps a second, 0.25 s comes round about every 15th step.
      n->every("pulse", 0.25f, [&fired](float) { ++fired; });
    }
  }
  // The extra 1 puts motions on nodes 1, 11, up to 1991, never on a timer's node; a stride of 1
  // would index past the end.
  for (int i = 0; i < kMotions; ++i)
    nodes[static_cast<std::size_t>(i * (kNodes / kMotions) + 1)]->runMotion(motionFor(i));
  // Steps once with everything attached, keeping the first such step out of the timing.
  Stage::shared().step(kFrame);
  for (auto _ : state) Stage::shared().step(kFrame);
  if (fired == 0 || Motions::shared().count() != static_cast<std::size_t>(kMotions))
    state.SkipWithError("the timers or motions stopped");
  Stage::shared().replace(Scene::create());
  Stage::shared().step(kFrame);
}

}  // namespace

BENCHMARK(DirectorStep)->Name("Frame/DirectorStep")->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
