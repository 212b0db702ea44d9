/*
 * Checks the node that shows a placeholder until its network picture is there. One test finds the
 * picture already stored, one passes a null texture, and one lets the node go while its download
 * is open. Pictures are header bytes made in memory, so no image files are needed.
 */
#include "net/NetImageSprite.h"

#include <gtest/gtest.h>

#include "data/SqliteEntity.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Texture.h"
#include "engine/ui/Textures.h"
#include "libs/tolvask/common/support/TaskThreadTimer.h"
#include "net/NetTextureCache.h"
#include "tests/classes/net/ImageBytes.h"
#include "tests/support/FrameStepper.h"
#include "tests/support/Ports.h"
#include "tests/support/TempDirs.h"

using testing_support::TempWritableDir;

namespace {

// The name given here is what the texture later reports as its path, which lets a test recognise
// the placeholder. Its 10 x 10 size differs from the 40 x 30 picture.
engine::Texture* placeholder() {
  std::string png = image_bytes::png(10, 10);
  return engine::Textures::shared().addImageData("placeholder", std::vector<std::uint8_t>(png.begin(), png.end()),
                                                 engine::ImageFormat::Png);
}

}  // namespace

TEST(NetImageSprite, CachedPictureReplacesThePlaceholderAndSizesTheNode) {
  TempWritableDir dir;
  std::string png = image_bytes::png(40, 30);
  // The key is the address without its scheme. Storing the bytes beforehand lets create() find the
  // picture without a server.
  SqliteEntity::imageTable()->set("h/face.png", png.data(), static_cast<int>(png.size()), 1);
  engine::Retained<NetImageSprite> node = NetImageSprite::create("http://h/face.png", placeholder());
  ASSERT_TRUE(node);
  EXPECT_EQ(node->anchor(), engine::Point(0.5f, 0.5f));
  ASSERT_NE(node->innerSprite(), nullptr);
  EXPECT_EQ(node->innerSprite()->texture()->pixelSize(), engine::Size(40, 30));
  EXPECT_EQ(node->contentSize(), engine::Size(40, 30));
  // The inner sprite sits at half the node's size, (40 / 2, 30 / 2). The single child shows that
  // the placeholder was replaced and not covered by a second sprite.
  EXPECT_EQ(node->innerSprite()->position(), engine::Point(20, 15));
  EXPECT_EQ(node->childCount(), 1u);
}

TEST(NetImageSprite, NullTextureIsIgnoredAndThePlaceholderStays) {
  TempWritableDir dir;
  engine::Retained<NetImageSprite> node = NetImageSprite::create("http://127.0.0.1:1/never.png", placeholder());
  ASSERT_NE(node->innerSprite(), nullptr);
  node->setTexture(nullptr);
  EXPECT_EQ(node->innerSprite()->texture()->path(), "placeholder");
  EXPECT_EQ(node->contentSize(), engine::Size(10, 10));
}

TEST(NetImageSprite, ANodeGoneBeforeItsPictureArrivesIsLeftAlone) {
  testing_support::FrameStepper frames;
  frames.step();
  TempWritableDir dir;
  tolvask::TaskThreadTimer::init();
  std::string address = "http://127.0.0.1:" + std::to_string(testing_support::closedLoopbackPort()) + "/a.png";
  bool gone = false;
  {
    engine::Retained<NetImageSprite> node = NetImageSprite::create(address, placeholder());
    (void)node;
  }
  frames.step();  // the autorelease pool lets the node go
  // Asks for the same address again to have something to wait for: the frames stepped until this
  // request fails also give the node's own failed download time to answer.
  NetTextureCache::get(address, [&](const std::string&, engine::Texture* t) { gone = t == nullptr; });
  ASSERT_TRUE(frames.stepUntilReal([&] { return gone; }));
}
