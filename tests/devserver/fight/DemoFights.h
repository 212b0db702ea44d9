#pragma once

#include "devserver/PlayerState.h"
#include "devserver/src/fight/FightTables.h"

#include <json/value.h>

#include <string>
#include <vector>

namespace devserver_test {

// The demo world's tables and roles for battle-script tests, loaded once per test process.
class DemoFights {
 public:
  static const DemoFights& get();

  const devserver::fight::FightTables& tables() const { return _tables; }
  // The seeded role "demo": three heroes on the main sites, one in support.
  const devserver::PlayerState& demoRole() const { return _demo; }
  // Six heroes of the demo tables on sites 1-6, two of them with an active fate skill and one in a bought skin.
  const devserver::PlayerState& sixRole() const { return _six; }

  // Where a script's last HPs disagree with its "isWin": a winner keeps a hero standing, a loser none.
  static std::vector<std::string> outcomeProblems(const Json::Value& script);
  static Json::Value parse(const std::string& text);

 private:
  DemoFights();

  devserver::fight::FightTables _tables;
  devserver::PlayerState _demo;
  devserver::PlayerState _six;
};

}  // namespace devserver_test
