/*
 * Sends HTTP calls to a local peer that answers with prepared bytes, and checks when a compressed
 * body is decoded. If the call asked for compression, the body must decode right to the end of its
 * stream or the whole call fails. If it did not ask, the bytes are delivered untouched, even when
 * they are a broken stream.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/net/HttpService.h"
#include "engine/services/Codec.h"
#include "tests/support/FrameStepper.h"
#include "tests/support/LoopbackPeer.h"

using namespace engine;
using testing_support::FrameStepper;
using testing_support::LoopbackPeer;

namespace {

// Copies what the callback was given; done tells a failed call from one whose callback has not
// run.
struct Outcome {
  bool done = false;
  bool succeeded = false;
  int code = 0;
  std::string errorText;
  std::string body;
};

std::string gzipped(const std::string& text) {
  codec::Bytes bytes = codec::deflate(text, codec::Format::Gzip);
  return std::string(bytes.begin(), bytes.end());
}

// A peer that answers one request with a 200 carrying `body` in `encoding`, its Content-Length the bytes sent.
std::string replyWith(const std::string& encoding, const std::string& body) {
  return "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Encoding: " + encoding +
         "\r\nContent-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
}

Outcome fetch(FrameStepper& frames, const std::string& reply, std::vector<std::string> headers) {
  LoopbackPeer peer([reply](LoopbackPeer::Connection& c) {
    // Reads the request up to the blank line that ends its headers before replying.
    if (!c.readUntil("\r\n\r\n").empty()) c.write(reply);
  });
  Outcome out;
  HttpCall* call = HttpCall::create();
  call->setUrl(peer.url("/body"));
  call->setHeaders(std::move(headers));
  call->setCallback(nullptr, [&out](HttpService*, const HttpResult& r) {
    out.done = true;
    out.succeeded = r.succeeded();
    out.code = r.code();
    out.errorText = r.errorText();
    out.body = r.bodyText();
  });
  HttpService::shared().send(call);
  // The callback runs as frames are stepped, so waiting without stepping would not finish.
  frames.stepUntilReal([&out] { return out.done; }, 30);
  return out;
}

// The distinct ending shows that the text was decoded through to its last byte.
const std::string kText = "a body the server compressed, " + std::string(4000, 'q') + " and its end";

}  // namespace

TEST(HttpDecodingTest, AskedForGzipBodiesDecodeOnlyWhenTheirStreamEnds) {
  FrameStepper frames;
  const std::string whole = gzipped(kText);
  struct Case {
    const char* name;
    std::string reply;
    bool succeeds;
  };
  // In the cut cases Content-Length matches the bytes sent, so the transfer itself is complete and
  // only the stream shows the loss. A gzip trailer is its last 8 bytes, and the corrupt case keeps
  // the 10-byte header so that decoding starts before it fails.
  const Case cases[] = {
      {"whole", replyWith("gzip", whole), true},
      {"cut short, length of the cut bytes", replyWith("gzip", whole.substr(0, whole.size() / 2)), false},
      {"trailer missing", replyWith("gzip", whole.substr(0, whole.size() - 8)), false},
      {"corrupt", replyWith("gzip", whole.substr(0, 10) + std::string(200, '\x7f')), false},
      {"zlib stream as deflate",
       replyWith("deflate",
                 [] {
                   codec::Bytes b = codec::deflate(kText);
                   return std::string(b.begin(), b.end());
                 }()),
       true},
      {"an encoding that cannot be decoded", replyWith("compress", "\x1f\x9d\x90 not decodable"), false},
  };
  for (const Case& c : cases) {
    // Every case asks for gzip only, yet the deflate reply is decoded too: the reply's
    // Content-Encoding picks the decoder.
    Outcome out = fetch(frames, c.reply, {"Accept-Encoding: gzip"});
    ASSERT_TRUE(out.done) << c.name;
    if (c.succeeds) {
      EXPECT_TRUE(out.succeeded) << c.name;
      EXPECT_EQ(out.code, 200) << c.name;
      EXPECT_EQ(out.body, kText) << c.name;
    } else {
      EXPECT_FALSE(out.succeeded) << c.name;
      // The server did send 200, but a body that cannot be decoded replaces it with -1 and no
      // partial text is handed out.
      EXPECT_EQ(out.code, -1) << c.name;
      EXPECT_FALSE(out.errorText.empty()) << c.name;
      EXPECT_TRUE(out.body.empty()) << c.name;
    }
  }
}

TEST(HttpDecodingTest, UnaskedGzipBodiesArriveAsSent) {
  FrameStepper frames;
  const std::string whole = gzipped(kText);
  // The half stream succeeds here because nothing tries to decode it.
  for (const std::string& sent : {whole, whole.substr(0, whole.size() / 2)}) {
    Outcome out = fetch(frames, replyWith("gzip", sent), {});
    ASSERT_TRUE(out.done);
    EXPECT_TRUE(out.succeeded);
    EXPECT_EQ(out.code, 200);
    EXPECT_EQ(out.body, sent);
  }
}
