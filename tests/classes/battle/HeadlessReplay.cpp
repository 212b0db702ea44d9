/*
 * Drives a whole battle without a window: it makes sure of a manual clock and a base scene, hands
 * the script to BattleScene's static setters, pushes the scene and steps the stage until the
 * completion callback sets a flag. The setters run before the scene is created. Afterwards the
 * callback is cleared and the scene popped, so a further run can follow on the same stage.
 */
#include "tests/classes/battle/HeadlessReplay.h"

#include <chrono>
#include <memory>

#include "battle/BattleScene.h"
#include "battle/BattleScript.h"
#include "engine/base/Clock.h"
#include "engine/base/RefCounted.h"
#include "engine/scene/Stage.h"
#include "runtime/PvEDialogLayer.h"

bool HeadlessReplay::run(const Json::Value& script, int maxFrames, std::vector<double>* frameMicros) {
  constexpr float kFrame = 1.0f / 60;
  engine::Stage& stage = engine::Stage::shared();
  if (!engine::Clock::isManual()) engine::Clock::useManual(0);
  if (stage.depth() == 0) {
    stage.runFirst(engine::Scene::create());
    stage.step(kFrame);
  }
  // The callback shares ownership of the flag, so the flag stays valid for as long as any copy of
  // the callback lives.
  auto done = std::make_shared<bool>(false);
  BattleScene::setCompletedCallBack(CallbackHelper::create([done] { *done = true; }));
  BattleScene::setReason(battle_script::intOf(script, "reason"));
  BattleScene::setBattleRuntimeData(script);
  stage.push(BattleScene::scene());
  for (int frame = 0; frame < maxFrames && !*done; ++frame) {
    // The clock moves in whole milliseconds and runs slightly behind the stage: 60 frames give 960
    // ms against one second of steps.
    engine::Clock::advance(16);
    auto start = std::chrono::steady_clock::now();
    stage.step(kFrame);
    auto end = std::chrono::steady_clock::now();
    if (frameMicros) frameMicros->push_back(std::chrono::duration<double, std::micro>(end - start).count());
    // Story lines wait for a tap: end them, newest first.
    engine::Scene* top = stage.running();
    if (!top) continue;
    for (auto it = top->children().rbegin(); it != top->children().rend(); ++it)
      if (auto* dialog = dynamic_cast<PvEDialogLayer*>(*it)) {
        // The hold keeps the dialog alive through end(), and the break leaves the loop because the
        // child list may have changed by then.
        engine::Retained<PvEDialogLayer> hold = dialog;
        hold->end();
        break;
      }
  }
  BattleScene::setCompletedCallBack(nullptr);
  stage.pop();
  stage.step(kFrame);
  stage.step(kFrame);
  return *done;
}
