/*
 * Checks the texture cache: how images are keyed and sized, what is refused, and when entries go.
 * Files are keyed by their resolved path and raw image data by the name given with it. A cached
 * texture survives a purge only while something else still holds it, which is why the purge test
 * steps a frame first.
 */
#include "engine/ui/Textures.h"

#include <gtest/gtest.h>

#include "engine/scene/Stage.h"
#include "engine/services/Files.h"
#include "tests/support/FixtureResources.h"
#include "tests/support/FrameStepper.h"
#include "tests/support/LogCapture.h"

using namespace engine;
using testing_support::FixtureResources;
using testing_support::FrameStepper;
using testing_support::LogCapture;

namespace {
std::vector<std::uint8_t> fileBytes(const std::string& name) {
  std::vector<std::uint8_t> bytes;
  Files::shared().readAll(name, bytes);
  return bytes;
}
}  // namespace

TEST(Textures, AddedImageKeepsItsResolvedPathAndHeaderSize) {
  FixtureResources res("engine/ui", {"UI"});
  struct Case {
    const char* name;
    Size pixels;
  };
  // A file that exists but cannot be read as an image still gives a texture, with size 0 x 0; null
  // is kept for files that are not found.
  for (const Case& c : {Case{"icon.png", Size(3, 2)}, Case{"photo.jpg", Size(5, 4)}, Case{"broken.png", Size(0, 0)},
                        Case{"not-an-image.png", Size(0, 0)}}) {
    Texture* t = Textures::shared().add(c.name);
    ASSERT_NE(t, nullptr) << c.name;
    EXPECT_EQ(t->path(), res.root() + "UI/" + c.name);
    EXPECT_EQ(t->pixelSize(), c.pixels) << c.name;
  }
}

TEST(Textures, MissingFileGivesNullAndALogLine) {
  FixtureResources res("engine/ui", {"UI"});
  LogCapture log;
  EXPECT_EQ(Textures::shared().add("UI/nowhere.png"), nullptr);
  EXPECT_EQ(Textures::shared().add(""), nullptr);
  EXPECT_TRUE(log.containsText("nowhere.png"));
  // Failed adds must leave no entry behind.
  EXPECT_EQ(Textures::shared().count(), 0u);
}

TEST(Textures, CachedByResolvedPathAndUnusedOnesGo) {
  FixtureResources res("engine/ui", {"UI"});
  FrameStepper f;
  // The counter runs on across tests, so only the difference from this value means anything.
  int calls = Textures::shared().addCalls();
  Texture* a = Textures::shared().add("icon.png");
  // The short name is found through the UI search path and the long one from the root; both
  // resolve to one file and so share one entry.
  EXPECT_EQ(Textures::shared().add("UI/icon.png"), a) << "same file, another name";
  EXPECT_EQ(Textures::shared().get("icon.png"), a);
  // Both adds count, including the one answered from the cache, but get does not.
  EXPECT_EQ(Textures::shared().addCalls(), calls + 2);
  Retained<Texture> held = Textures::shared().add("photo.jpg");
  EXPECT_EQ(Textures::shared().count(), 2u);
  // Until the pool drains, icon.png still has a holder and the purge would keep it; photo.jpg
  // stays because of held.
  f.step();  // the frame's pool lets go
  Stage::shared().purgeCaches();
  EXPECT_EQ(Textures::shared().count(), 1u);
  EXPECT_EQ(Textures::shared().get("photo.jpg"), held.get());
  // Removing takes the entry out even though held still owns the texture.
  Textures::shared().remove(held.get());
  EXPECT_EQ(Textures::shared().count(), 0u);
}

TEST(Textures, ImageDataNeedsItsSignature) {
  FixtureResources res("engine/ui", {"UI"});
  auto png = fileBytes("icon.png");
  auto jpg = fileBytes("photo.jpg");
  auto& cache = Textures::shared();
  EXPECT_EQ(cache.addImageData("empty", {}, ImageFormat::Png), nullptr);
  EXPECT_EQ(cache.addImageData("text", {'h', 'i'}, ImageFormat::Unknown), nullptr);
  // The bytes have to match the format named; with Unknown, as for net/b below, the format is
  // worked out from the bytes.
  EXPECT_EQ(cache.addImageData("mislabelled", jpg, ImageFormat::Png), nullptr);
  Texture* t = cache.addImageData("net/a", png, ImageFormat::Png);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->path(), "net/a");
  EXPECT_EQ(t->pixelSize(), Size(3, 2));
  EXPECT_EQ(cache.get("net/a"), t);
  Texture* j = cache.addImageData("net/b", jpg, ImageFormat::Unknown);
  ASSERT_NE(j, nullptr);
  EXPECT_EQ(j->pixelSize(), Size(5, 4));
  // These five bytes hold a signature and no complete image, yet they are accepted, so the check
  // goes no deeper than the signature here.
  EXPECT_NE(cache.addImageData("net/c", {'I', 'I', 0x2A, 0x00, 1}, ImageFormat::Tiff), nullptr);
}

TEST(Textures, RenderedTextIsSizedByTheMetricsAtTheContentScale) {
  View::shared().setContentScale(2);
  Texture* t = Textures::shared().renderText("abcd", "Font/Main.ttf", 10, 0);
  // At scale 1 the text measures 4 x 5 = 20 by 12.5; the content scale of 2 doubles both. Rendered
  // text is not entered in the cache, so the count stays 0.
  EXPECT_EQ(t->pixelSize(), Size(40, 25));
  EXPECT_EQ(Textures::shared().count(), 0u);
}
