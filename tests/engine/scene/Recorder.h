/*
 * Stage tests compare exact call sequences, and these scenes produce them: each lifecycle override
 * runs the engine's own handler first and then appends its event through the journal pointer.
 * Scenes given the same journal also show their order relative to one another.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/scene/Scene.h"

// A scene that records its lifecycle calls as "<name>:<event>" into a shared journal.
class RecordingScene : public engine::Scene {
 public:
  static RecordingScene* make(std::vector<std::string>* journal, const std::string& name) {
    auto* s = new RecordingScene();
    s->init();
    s->_journal = journal;
    s->_name = name;
    s->autorelease();
    return s;
  }
  void onEnter() override {
    Scene::onEnter();
    note("enter");
  }
  void onEnterTransitionFinished() override {
    Scene::onEnterTransitionFinished();
    note("entered");
  }
  void onExitTransitionStarting() override {
    Scene::onExitTransitionStarting();
    note("exitStart");
  }
  void onExit() override {
    Scene::onExit();
    note("exit");
  }
  void cleanup() override {
    Scene::cleanup();
    note("cleanup");
  }

 private:
  // The journal is borrowed: it must outlive the scene, whose last events may come as late as the
  // stage's end.
  void note(const char* what) { _journal->push_back(_name + ":" + what); }
  std::vector<std::string>* _journal = nullptr;
  std::string _name;
};
