#include "engine/render/TilePainter.h"

#include <gtest/gtest.h>

#include "engine/map/TileMap.h"
#include "engine/render/KindPainter.h"
#include "engine/render/Picture.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Sprite.h"
#include "tests/engine/render/PixelProbe.h"
#include "tests/support/TempDirs.h"

using namespace engine;
using render_test::PixelProbe;

namespace {

const Point kMapAt(100, 300);

bool black(const Rgba& p) { return p.r < 8 && p.g < 8 && p.b < 8; }

class TilePainterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    map = TileMap::load(testing_support::fixturePath("engine/render") + "PathOnly.tmx");
    ASSERT_TRUE(map);
    ASSERT_TRUE(map->layer("Path"));
    map->layer("Path")->setVisible(false);  // as the explore screen hides it
    map->setPosition(kMapAt);
    screen->addChild(map);
    scene->addChild(screen);
  }
  Rgba at(int column, int row) {
    Point c = TilePainter::tileCentre(map, column, row);
    return picture.pixelAt(Point(c.x + kMapAt.x, c.y + kMapAt.y));
  }
  // A piece the screen puts on the map (in the map's parent): a sized sprite its layout names no picture for,
  // standing over a tile.
  Node* piece(int column, int row, int z) {
    Node* holder = Node::create();
    Point c = TilePainter::tileCentre(map, column, row);
    holder->setPosition(Point(kMapAt.x + c.x + 16, kMapAt.y + c.y));
    Sprite* sprite = Sprite::create();
    sprite->setContentSize(Size(30, 40));
    sprite->setPosition(0, 20);
    holder->addChild(sprite);
    screen->addChild(holder, z);
    return holder;
  }
  Scene* scene = Scene::create();
  Node* screen = Node::create();
  TileMap* map = nullptr;
  Picture picture;
};

}  // namespace

TEST_F(TilePainterTest, AMapWithoutItsImagesDrawsItsHiddenPathAndItsObjects) {
  ASSERT_TRUE(Renderer().draw(scene, picture));
  EXPECT_FALSE(black(at(1, 0))) << "a path tile";
  EXPECT_FALSE(black(at(2, 0))) << "a path tile";
  Rgba other = at(2, 0);
  EXPECT_FALSE(PixelProbe::near(at(1, 0), Rgb{other.r, other.g, other.b}, 4)) << "tiles of other gids differ";
  EXPECT_TRUE(black(at(0, 1))) << "no tile there";
  EXPECT_TRUE(black(at(3, 3))) << "no tile there";
  EXPECT_TRUE(PixelProbe::near(at(2, 1), TilePainter::kMarkerColour, 3)) << "the monster's dot on its tile";
  EXPECT_TRUE(PixelProbe::near(at(0, 0), TilePainter::kMarkerColour, 3)) << "the start's dot on its tile";
  EXPECT_TRUE(PixelProbe::near(at(3, 2), TilePainter::kMarkerColour, 3)) << "the gate's dot, from another group";
  // The cells make the map's diamond: its corners lie on the picture's left and right of the path.
  Rect ink = PixelProbe(picture).inkBox();
  EXPECT_NEAR(ink.minX(), kMapAt.x + 96, 2) << "the left corner of tile (0, 0), the leftmost on the path";
}

TEST_F(TilePainterTest, TheTopmostPieceOnTheMapCarriesTheExplorersName) {
  piece(2, 0, 0);  // an object the screen placed
  Node* explorer = piece(1, 0, 10);
  ASSERT_TRUE(Renderer().draw(scene, picture));
  // The name's pixels: far lighter than the boxes' fill and frame; the map's own labels are yellow.
  Rect names = PixelProbe(picture).box([](const Rgba& p) { return p.r > 110 && p.g > 110 && p.b > 110; });
  const float x = explorer->position().x;  // its sprite spans x - 15 .. x + 15
  ASSERT_GT(names.size.width, 5) << "the explorer's box has a name";
  EXPECT_GE(names.minX(), x - 16);
  EXPECT_LE(names.maxX(), x + 16) << "on the topmost piece only";
}
