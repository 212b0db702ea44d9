/*
 * Runs the picture cache against a local server, with its image table in a temporary folder. A
 * request looks for a loaded texture first, then downloads, stores the bytes with a format code
 * and decodes them. Tests compare three results: the texture handed to the callback, the format
 * code in the table and the number of downloads in the server's log. Answers to downloads arrive
 * while frames are stepped, so a test must keep stepping until its callback has run.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "data/SqliteEntity.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Texture.h"
#include "libs/tolvask/common/support/TaskThreadTimer.h"
#include "net/NetTextureCache.h"
#include "tests/classes/net/ImageBytes.h"
#include "tests/support/FrameStepper.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/TempDirs.h"
#include "tests/support/TransferFaults.h"

using devserver::Fault;
using devserver::LogQuery;
using devserver::Match;
using devserver::RawCall;
using devserver::Reply;

namespace {

// Pictures served by the local server; the cache's database in a temporary writable folder.
struct NetImages : ::testing::Test {
  testing_support::FrameStepper frames;
  // Members are destroyed in reverse order, so the server goes before the folder that holds the
  // database.
  testing_support::TempWritableDir dir;
  testing_support::LoopbackServer server;
  void SetUp() override {
    frames.step();
    tolvask::TaskThreadTimer::init();
  }
  void serve(const std::string& path, std::string body, std::string contentType, int status = 200) {
    // The body, type and status are captured by copy because the route is used after this function
    // has returned.
    server->onRoute("GET", path, [body, contentType, status](const RawCall&) {
      Reply r = Reply::bytes(body, contentType);
      r.status = status;
      return r;
    });
  }
  // Asks for the address and steps frames until the answer comes.
  engine::Texture* fetch(const std::string& address) {
    bool done = false;
    engine::Texture* texture = nullptr;
    // A picture in memory is answered inside this call; done is then already true when the wait
    // below begins.
    NetTextureCache::get(address, [&](const std::string& a, engine::Texture* t) {
      EXPECT_EQ(a, address);
      done = true;
      texture = t;
    });
    EXPECT_TRUE(frames.stepUntilReal([&] { return done; }));
    return texture;
  }
  std::size_t downloads(const std::string& path) { return server.log().count(LogQuery::forPath(path)); }
  // The format code stored for a key, or -1 when no bytes are stored.
  int storedFormat(const std::string& key) {
    int length = 0, format = -1;
    unsigned char* bytes = SqliteEntity::imageTable()->get(key, length, format);
    std::free(bytes);
    return bytes ? format : -1;
  }
  // Gives the key without scheme or query, the form under which the table and the loaded textures
  // are looked up.
  std::string key(const std::string& path) { return NetTextureCache::trimUrl(server.url(path)); }
};

}  // namespace

TEST_F(NetImages, EachContentTypeEndsAsATextureOrNothing) {
  struct Case {
    const char* path;
    std::string body;
    const char* contentType;
    int status;
    bool texture;
    int stored;  // format code kept in the image table, -1 none
  };
  // The content type decides the format code: JPEG types give 0, PNG types 1 and TIFF 2. The GIF
  // case is refused although its bytes are a PNG, and the 404 case although its body is a good
  // picture. The garbage case is stored as 1 but gives no texture, so bytes are stored without
  // first being decoded.
  const Case cases[] = {
      {"/img/a.jpg", image_bytes::jpeg(16, 8), "image/jpeg", 200, true, 0},
      {"/img/b.jpg", image_bytes::jpeg(16, 8), "application/x-jpg", 200, true, 0},
      {"/img/c.png", image_bytes::png(4, 2), "image/png", 200, true, 1},
      {"/img/d.png", image_bytes::png(4, 2), "application/x-png", 200, true, 1},
      {"/img/e.tif", image_bytes::tiff(), "image/tiff", 200, true, 2},
      {"/img/f.gif", image_bytes::png(4, 2), "image/gif", 200, false, -1},
      {"/img/g.png", "", "image/png", 200, false, -1},
      {"/img/h.png", "garbage, not a picture", "image/png", 200, false, 1},
      {"/img/i.png", image_bytes::png(4, 2), "image/png", 404, false, -1},
  };
  for (const auto& c : cases) {
    serve(c.path, c.body, c.contentType, c.status);
    engine::Texture* t = fetch(server.url(c.path));
    EXPECT_EQ(t != nullptr, c.texture) << c.path;
    EXPECT_EQ(storedFormat(key(c.path)), c.stored) << c.path;
  }
}

// Bytes that do not decode stay in the table, yet they must not block the address: the second
// request downloads again, which makes two downloads.
TEST_F(NetImages, UndecodableBytesAreFetchedAgainNextTime) {
  serve("/img/bad.png", "garbage", "image/png");
  EXPECT_EQ(fetch(server.url("/img/bad.png")), nullptr);
  EXPECT_EQ(fetch(server.url("/img/bad.png")), nullptr);
  EXPECT_EQ(downloads("/img/bad.png"), 2u);
}

TEST_F(NetImages, ALoadedPictureIsServedFromMemoryWhateverTheSchemeOrQuery) {
  serve("/img/face.png", image_bytes::png(12, 12), "image/png");
  engine::Texture* first = fetch(server.url("/img/face.png"));
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->pixelSize(), engine::Size(12, 12));
  // Has another scheme and a query but the same key, so it is answered from memory and the local
  // server sees no second request.
  std::string https = "https://" + key("/img/face.png") + "?v=2";
  bool answered = false;
  NetTextureCache::get(https, [&](const std::string&, engine::Texture* t) { answered = t == first; });
  EXPECT_TRUE(answered);  // inside the call
  EXPECT_EQ(downloads("/img/face.png"), 1u);
}

TEST_F(NetImages, SpritesWaitingForOneAddressShareOneDownload) {
  serve("/img/shared.png", image_bytes::png(9, 7), "image/png");
  // Holds the first download open long enough for the second sprite to ask for the same address
  // and join it.
  server->fault(Match::raw("/img/shared.png"), Fault::delay(300));
  engine::Retained<engine::Sprite> a = engine::Sprite::create();
  engine::Retained<engine::Sprite> b = engine::Sprite::create();
  NetTextureCache::loadSprite(a.get(), server.url("/img/shared.png"));
  NetTextureCache::loadSprite(b.get(), server.url("/img/shared.png"));
  ASSERT_TRUE(frames.stepUntilReal([&] { return a->texture() && b->texture(); }));
  EXPECT_EQ(a->texture(), b->texture());
  EXPECT_EQ(b->contentSize(), engine::Size(9, 7));
  EXPECT_EQ(downloads("/img/shared.png"), 1u);
  // The waiting list is kept under the full address, not the trimmed key, and must be empty once
  // the sprites have been served.
  EXPECT_TRUE(NetTextureCache::m_sprites[server.url("/img/shared.png")].empty());
}

TEST_F(NetImages, DirectRequestsDuringADownloadStartTheirOwn) {
  serve("/img/twice.png", image_bytes::png(3, 3), "image/png");
  // The delay keeps the first download unfinished when the second request is made. Unlike
  // loadSprite(), get() does not join it, so two downloads are logged.
  server->fault(Match::raw("/img/twice.png"), Fault::delay(200));
  int answers = 0;
  for (int i = 0; i < 2; ++i)
    NetTextureCache::get(server.url("/img/twice.png"), [&](const std::string&, engine::Texture* t) {
      if (t) ++answers;
    });
  ASSERT_TRUE(frames.stepUntilReal([&] { return answers == 2; }));
  EXPECT_EQ(downloads("/img/twice.png"), 2u);
}

// Every way the picture transfer can fail: the callback runs once without a texture, nothing is stored, and
// the next request fetches the picture whole. A slow picture arrives whole the first time.
TEST_F(NetImages, AFailedTransferAnswersOnceWithNothingAndStoresNothing) {
  int n = 0;
  for (const auto& c : testing_support::transferFaults()) {
    SCOPED_TRACE(c.name);
    // Each fault gets a path of its own; otherwise a texture loaded in an earlier pass would
    // answer from memory and the fault would not be met.
    const std::string path = "/img/fault" + std::to_string(++n) + ".png";
    serve(path, image_bytes::png(6, 5), "image/png");
    // Breaks one transfer only, so the repeat request further down reaches the same route without
    // the fault.
    server->fault(Match::raw(path).once(), c.fault);
    int answers = 0;
    engine::Texture* texture = nullptr;
    NetTextureCache::get(server.url(path), [&](const std::string&, engine::Texture* t) {
      ++answers;
      texture = t;
    });
    ASSERT_TRUE(frames.stepUntilReal([&] { return answers > 0; }, 30));
    // Leaves time for a wrong second callback to be counted before the answers are compared.
    frames.stepFrames(5);
    const bool whole = c.ends == testing_support::TransferFault::Ends::Whole;
    EXPECT_EQ(answers, 1);
    EXPECT_EQ(texture != nullptr, whole);
    // A whole picture is stored as PNG, code 1; after a failure there must be no row, or later
    // requests could find a broken picture.
    EXPECT_EQ(storedFormat(key(path)), whole ? 1 : -1);
    // A slow picture that arrived whole is already loaded, so there is nothing to fetch again.
    if (whole) continue;
    engine::Texture* again = fetch(server.url(path));
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->pixelSize(), engine::Size(6, 5));
    EXPECT_EQ(storedFormat(key(path)), 1);
  }
}
