/*
 * Registers one handler as a POST and a GET route and decodes each request into a ServletCall
 * before the handler sees it. The session is compared last, and a mismatch is answered without
 * calling the handler.
 */
#include "tests/support/ServletRoute.h"

#include <json/json.h>

#include "devserver/src/net/FormCodec.h"

namespace testing_support {

void addServlet(devserver::Server& server, const std::string& zonePath, const std::string& servlet,
                const std::string& session, ServletHandler handler) {
  // Captures copies, since the route outlives this call.
  auto route = [session, handler](const devserver::RawCall& raw) {
    ServletCall call;
    call.method = raw.method();
    call.session = raw.query("gsessionId").value_or("");
    call.body = raw.body();
    call.acceptEncoding = raw.header("Accept-Encoding").value_or("");
    // A repeated field keeps its last value.
    for (auto& field : devserver::net::parseForm(raw.body())) call.form[field.first] = field.second;
    auto data = call.form.find("data");
    if (data != call.form.end()) {
      Json::CharReaderBuilder builder;
      std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
      std::string errors;
      const std::string& text = data->second;
      // A failed parse may leave a partial value behind, so it is reset to null.
      if (!reader->parse(text.data(), text.data() + text.size(), &call.data, &errors)) call.data = Json::Value();
    }
    if (call.session != session) return devserver::Reply::errorCode(5, "会话已失效");
    return handler(call);
  };
  server.onRoute("POST", zonePath + "/" + servlet, route);
  server.onRoute("GET", zonePath + "/" + servlet, route);
}

}  // namespace testing_support
