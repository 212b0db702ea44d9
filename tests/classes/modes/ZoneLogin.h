#pragma once

#include <gtest/gtest.h>

#include <json/json.h>

#include <string>

#include "engine/net/HttpCall.h"
#include "engine/net/HttpResult.h"
#include "engine/net/HttpService.h"
#include "net/HttpHost.h"
#include "tests/support/FrameStepper.h"

// Logs in to the zone of HttpHost::Host() with a login form ("uid=...&token=...") and keeps the session; the
// reply, null when none came.
inline Json::Value zoneLogin(testing_support::FrameStepper& f, const std::string& form) {
  Json::Value reply;
  engine::HttpCall* call = engine::HttpCall::create();
  call->setUrl(HttpHost::Host()->make("PlatLoginServlet", false));
  call->setMethod(engine::HttpMethod::Post);
  call->setBody(form);
  bool done = false;
  call->setCallback(nullptr, [&](engine::HttpService*, const engine::HttpResult& r) {
    Json::Reader().parse(r.bodyText(), reply);
    done = true;
  });
  engine::HttpService::shared().send(call);
  EXPECT_TRUE(f.stepUntilReal([&] { return done; }, 20, 0.001f));
  EXPECT_TRUE(reply["gsessionId"].isString()) << reply.toStyledString();
  if (reply["gsessionId"].isString()) HttpHost::Host()->setSessionId(reply["gsessionId"].asString());
  return reply;
}
