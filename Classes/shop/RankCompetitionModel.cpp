#include "shop/RankCompetitionModel.h"

#include "base/GameNames.h"
#include "data/ReadJsonValue.h"
#include "engine/base/Log.h"
#include "engine/services/Notifier.h"

std::shared_ptr<RankCompetitionModel> RankCompetitionModel::make() {
  auto model = std::make_shared<RankCompetitionModel>();
  model->_http = GameHttpObject::create(model);
  return model;
}

void RankCompetitionModel::queryBushRanks() { _http->send(servlet::kPublicServlet, kBushTag, "data={\"type\":1}"); }

void RankCompetitionModel::onRecv(int code, std::string desc, std::string tag, const Json::Value& reply) {
  if (tag != kBushTag) {
    engine::Log::logf(engine::LogLevel::Warn, "game", "RankCompetitionModel: answer of an unknown request %s",
                      tag.c_str());
    return;
  }
  if (code != 0) {
    engine::Notifier::shared().post(notification::kQueryBushRanksFailed, engine::BoxedString::create(desc));
    return;
  }
  _bushRanking.clear();
  const Json::Value& rows = reply.isObject() ? reply["rank_info"] : Json::Value::nullSingleton();
  if (rows.isArray())
    for (const Json::Value& row : rows) _bushRanking.push_back(RankedPlayer::fromJson(row));
  _bushRank = readJsonValue("selfRank", reply, 0);
  _bushWin = readJsonValue("selfWin", reply, 0);
  engine::Notifier::shared().post(notification::kQueryBushRanks);
}
