/*
 * Exercises the static picture cache from its text helpers up to sprites that wait for a download.
 * Most tests put encoded bytes into the SqliteEntity image table under a key without a scheme,
 * then ask for the full address, so no server is needed. An answer found in the table or in memory
 * has to arrive before the call returns. The cache is reached through static members, so its state
 * can outlast one test; the tests that load pictures therefore each use addresses of their own.
 */
#include "net/NetTextureCache.h"

#include <gtest/gtest.h>

#include "data/SqliteEntity.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Texture.h"
#include "libs/tolvask/common/support/HttpRequest.h"
#include "libs/tolvask/common/support/TaskThreadTimer.h"
#include "tests/classes/net/ImageBytes.h"
#include "tests/support/FrameStepper.h"
#include "tests/support/Ports.h"
#include "tests/support/TempDirs.h"

using testing_support::TempWritableDir;

TEST(NetTextureCache, KeyDropsTheSchemeAndTheQuery) {
  const std::pair<const char*, const char*> cases[] = {
      {"https://127.0.0.1:8080/img/a.png?v=3&sig=x", "127.0.0.1:8080/img/a.png"},
      {"http://127.0.0.1:8080/img/a.png", "127.0.0.1:8080/img/a.png"},
      {"127.0.0.1/img/b.png", "127.0.0.1/img/b.png"},
      {"ftp://h/c.png?x", "ftp://h/c.png"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(NetTextureCache::trimUrl(c.first), c.second) << c.first;
}

TEST(NetTextureCache, FormatComesFromTheFirstMatchingContentType) {
  const std::pair<const char*, int> cases[] = {
      {"HTTP/1.1 200 OK\r\nContent-Type: image/jpeg\r\n", 0},
      {"Content-Type: application/x-jpg\r\n", 0},
      {"Content-Type: image/png\r\n", 1},
      {"Content-Type: application/x-png\r\n", 1},
      {"Content-Type: image/tiff\r\n", 2},
      {"Content-Type: image/gif\r\n", 5},
      {"", 5},
      {"X-Alt: image/png\r\nContent-Type: image/jpeg\r\n", 0},
  };
  // The last row puts image/png under X-Alt ahead of a JPEG Content-Type and still expects 0, so
  // the type must be read from the Content-Type header and not from the first picture type in the
  // text.
  for (const auto& c : cases) {
    tolvask::HttpResponse r;
    r.headers = c.first;
    EXPECT_EQ(NetTextureCache::parseFormat(&r), c.second) << c.first;
  }
  EXPECT_EQ(NetTextureCache::parseFormat(nullptr), 5);
}

TEST(NetTextureCache, StoredPictureIsAnsweredInsideGetAndThenFromMemory) {
  TempWritableDir dir;
  std::string png = image_bytes::png(30, 20);
  // The row uses the key that trimUrl makes of the address below. Its last argument, 1, is the
  // number parseFormat gives for PNG; the JPEG in the next test is stored with 0.
  SqliteEntity::imageTable()->set("h/a.png", png.data(), static_cast<int>(png.size()), 1);
  std::vector<std::pair<std::string, engine::Texture*>> answers;
  auto record = [&](const std::string& address, engine::Texture* t) { answers.emplace_back(address, t); };

  NetTextureCache::get("https://h/a.png?x=1", record);
  ASSERT_EQ(answers.size(), 1u);
  // The callback gets the address exactly as it was asked for, scheme and query included, not the
  // trimmed key.
  EXPECT_EQ(answers[0].first, "https://h/a.png?x=1");
  ASSERT_NE(answers[0].second, nullptr);
  EXPECT_EQ(answers[0].second->pixelSize(), engine::Size(30, 20));

  // Memory now answers without the table.
  SqliteEntity::imageTable()->remove("h/a.png");
  // Another scheme and no query still trim to "h/a.png". With the row gone, the same texture
  // pointer can only have come from memory.
  NetTextureCache::get("http://h/a.png", record);
  ASSERT_EQ(answers.size(), 2u);
  EXPECT_EQ(answers[1].second, answers[0].second);
  NetTextureCache::get("http://h/a.png", nullptr);  // an empty callback is fine
}

TEST(NetTextureCache, SpritesOfACachedAddressGetTheirTextureAtOnce) {
  TempWritableDir dir;
  std::string jpeg = image_bytes::jpeg(8, 4);
  SqliteEntity::imageTable()->set("h/b.jpg", jpeg.data(), static_cast<int>(jpeg.size()), 0);
  engine::Retained<engine::Sprite> sprite = engine::Sprite::create();
  NetTextureCache::loadSprite(sprite.get(), "http://h/b.jpg");
  ASSERT_NE(sprite->texture(), nullptr);
  EXPECT_EQ(sprite->contentSize(), engine::Size(8, 4));
  // Waiting sprites are listed under the full address with its scheme, unlike the table key. An
  // answered sprite must not stay in the list.
  EXPECT_TRUE(NetTextureCache::m_sprites["http://h/b.jpg"].empty());
}

TEST(NetTextureCache, StoredBytesThatDoNotDecodeReadAsNothing) {
  TempWritableDir dir;
  // Bytes that don't decode, a row of length zero and a missing row all read as null, so a caller
  // needs one test for the three.
  SqliteEntity::imageTable()->set("h/bad.png", "garbage", 7, 1);
  SqliteEntity::imageTable()->set("h/empty.png", "", 0, 1);
  EXPECT_EQ(SqliteEntity::imageTable()->get("h/bad.png"), nullptr);
  EXPECT_EQ(SqliteEntity::imageTable()->get("h/empty.png"), nullptr);
  EXPECT_EQ(SqliteEntity::imageTable()->get("h/none.png"), nullptr);
}

TEST(NetTextureCache, SpriteReloadedElsewhereWhileWaitingGetsOnlyTheSecondPicture) {
  testing_support::FrameStepper frames;
  frames.step();
  TempWritableDir dir;
  tolvask::TaskThreadTimer::init();
  // Nothing listens on this port, so the download can't succeed, and no frame is stepped before
  // the checks that need the sprite still waiting.
  std::string first = "http://127.0.0.1:" + std::to_string(testing_support::closedLoopbackPort()) + "/first.png";
  std::string png = image_bytes::png(6, 6);
  SqliteEntity::imageTable()->set("h/second.png", png.data(), static_cast<int>(png.size()), 1);

  engine::Retained<engine::Sprite> sprite = engine::Sprite::create();
  NetTextureCache::loadSprite(sprite.get(), first);
  EXPECT_EQ(NetTextureCache::m_sprites[first].size(), 1u);
  // The second load must take the sprite off the first address's list, or the end of the first
  // download could still reach it.
  NetTextureCache::loadSprite(sprite.get(), "http://h/second.png");
  EXPECT_TRUE(NetTextureCache::m_sprites[first].empty());
  ASSERT_NE(sprite->texture(), nullptr);
  engine::Texture* second = sprite->texture();

  // The first download fails later; the sprite is no longer waiting for it.
  bool firstDone = false;
  // Asking for the first address again gives a signal for the end of that download; the callback
  // runs on failure too. Comparing textures earlier would prove nothing.
  NetTextureCache::get(first, [&](const std::string&, engine::Texture*) { firstDone = true; });
  ASSERT_TRUE(frames.stepUntilReal([&] { return firstDone; }));
  EXPECT_EQ(sprite->texture(), second);
}

TEST(NetTextureCache, UnloadedSpriteIsReleasedAndNeverServed) {
  TempWritableDir dir;
  engine::Retained<engine::Sprite> sprite = engine::Sprite::create();
  NetTextureCache::loadSprite(sprite.get(), "http://127.0.0.1:1/x.png");
  // Taken while the sprite waits, so it includes the reference held for the wait. The first unload
  // gives that one back; a second must not release again, since the remaining references belong to
  // others.
  int refs = sprite->refCount();
  NetTextureCache::unloadSprite(sprite.get());
  EXPECT_EQ(sprite->refCount(), refs - 1);
  EXPECT_TRUE(NetTextureCache::m_sprites["http://127.0.0.1:1/x.png"].empty());
  NetTextureCache::unloadSprite(sprite.get());  // not waiting: left alone
  EXPECT_EQ(sprite->refCount(), refs - 1);
}
