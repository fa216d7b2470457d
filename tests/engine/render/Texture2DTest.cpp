/*
 * Checks how a texture stores pixels by writing colours and reading them back one at a time, by
 * block and as a whole image. Each test builds its own small textures and then looks at one rule:
 * what a format keeps, where a block lands, which blocks throw, what Apply does to read access,
 * when Resize refuses, and whether a copy shares pixels. Calls that only log are counted through
 * the fixture's log.
 */
#include "engine/core/Exceptions.h"
#include "engine/render/Texture2D.h"
#include "support/EngineTest.h"

#include <gmock/gmock.h>

#include <functional>
#include <vector>

namespace texture2d_test {

using engine::Color;
using engine::Texture2D;
using engine::TextureFormat;

using Texture2DTest = lantern_test::EngineTest;

TEST_F(Texture2DTest, EachPlainFormatKeepsItsOwnChannels) {
  const Color paint(0.2f, 0.4f, 0.6f, 0.5f);
  struct Case {
    TextureFormat format;
    Color read;
  };
  const Case cases[] = {
      {TextureFormat::RGBA32, paint},
      {TextureFormat::ARGB32, paint},
      {TextureFormat::RGB24, Color(0.2f, 0.4f, 0.6f, 1)},
      {TextureFormat::Alpha8, Color(1, 1, 1, 0.5f)},
      {static_cast<TextureFormat>(10), paint},  // kept as the number it is
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.format));
    Texture2D texture(2, 2, c.format, false);
    EXPECT_EQ(static_cast<int>(texture.format()), static_cast<int>(c.format));
    // One pixel goes in singly and one as a 1 x 1 block, so both write paths must drop the same
    // channels.
    texture.SetPixel(1, 0, paint);
    texture.SetPixels(1, 1, 1, 1, {paint});
    EXPECT_EQ(texture.GetPixel(1, 0), c.read);
    EXPECT_EQ(texture.GetPixel(1, 1), c.read);
  }
  EXPECT_EQ(Texture2D(1, 1, TextureFormat::RGB24).GetPixel(0, 0), Color::black()) << "a new RGB24 texture is opaque";
}

TEST_F(Texture2DTest, AFourByFourBlockRoundTripsAndLeavesTheRestAlone) {
  Texture2D texture(8, 8);
  std::vector<Color> block;
  // Red rises while blue falls, so the 16 colours all differ (i = 4 gives 0.25 and 0.75), and
  // alpha 1 keeps them apart from the clear background.
  for (int i = 0; i < 16; ++i) block.emplace_back(i / 16.0f, 0, 1 - i / 16.0f, 1);
  texture.SetPixels(2, 3, 4, 4, block);
  EXPECT_EQ(texture.GetPixels(2, 3, 4, 4), block);
  // Row by row from the block's bottom-left corner.
  EXPECT_EQ(texture.GetPixel(2, 3), block[0]);
  // The block index is (x - 2) + (y - 3) * 4, so (5, 6) gives 3 + 12 = 15.
  EXPECT_EQ(texture.GetPixel(5, 3), block[3]);
  EXPECT_EQ(texture.GetPixel(2, 4), block[4]);
  EXPECT_EQ(texture.GetPixel(5, 6), block[15]);
  std::vector<Color> all = texture.GetPixels();
  // In the whole image the row length is 8, so the same corner sits at index 26.
  EXPECT_EQ(all[2 + 3 * 8], block[0]);
  int painted = 0;
  for (const Color& c : all) painted += c != Color::clear();
  EXPECT_EQ(painted, 16);
  EXPECT_EQ(texture.GetPixels(0, 0, 8, 8), all);

  // A wrong colour count is logged and nothing is written, unlike a block out of bounds, which
  // throws.
  texture.SetPixels(0, 0, 2, 2, std::vector<Color>(3));
  EXPECT_EQ(log.ErrorCount(), 1) << "three colours for a 2 x 2 block";
  EXPECT_EQ(texture.GetPixel(0, 0), Color::clear());
}

TEST_F(Texture2DTest, ABlockReachingOutsideTheImageThrows) {
  Texture2D texture(4, 4);
  // The last block has a width that overflows int when added to x = 2, so a bounds test by plain
  // addition would let it through.
  const int blocks[][4] = {{-1, 0, 2, 2}, {0, -1, 2, 2}, {3, 0, 2, 1}, {0, 3, 1, 2}, {0, 0, 5, 1}, {0, 0, 1, -1},
                           {2, 2, 2147483647, 1}};
  for (const auto& b : blocks) {
    SCOPED_TRACE(testing::Message() << b[0] << ", " << b[1] << ", " << b[2] << ", " << b[3]);
    EXPECT_THROW(texture.GetPixels(b[0], b[1], b[2], b[3]), engine::ArgumentException);
    // The empty list has the wrong length too; the exception shows that bounds are tested before
    // the colour count.
    EXPECT_THROW(texture.SetPixels(b[0], b[1], b[2], b[3], {}), engine::ArgumentException);
  }
  EXPECT_EQ(texture.GetPixels(2, 2, 2, 2).size(), 4u) << "up to the edges is inside";
}

TEST_F(Texture2DTest, AnUnreadableTextureThrowsOnPixelReads) {
  Texture2D texture(4, 4);
  texture.SetPixel(0, 0, Color::red());
  texture.Apply(true, false);
  EXPECT_TRUE(texture.isReadable());
  EXPECT_EQ(texture.GetPixel(0, 0), Color::red());
  // The second argument gives up read access; with false above, the pixels stayed readable.
  texture.Apply(false, true);
  EXPECT_FALSE(texture.isReadable());
  const std::function<void()> reads[] = {
      [&] { texture.GetPixel(0, 0); }, [&] { texture.GetPixels(); }, [&] { texture.GetPixels(0, 0, 1, 1); }};
  for (const auto& read : reads) EXPECT_THROW(read(), engine::InvalidOperationException);
  EXPECT_EQ(texture.appliedPixels()[0], Color::red()) << "what the renderer holds stays";
}

TEST_F(Texture2DTest, MipMapsAndResizing) {
  // Halving the longer side from 256 down to 1 passes through nine sizes.
  EXPECT_EQ(Texture2D(256, 64).mipmapCount(), 9);
  EXPECT_EQ(Texture2D(1, 1).mipmapCount(), 1);
  EXPECT_EQ(Texture2D(256, 64, TextureFormat::RGBA32, false).mipmapCount(), 1);

  Texture2D compressed(4, 4, static_cast<TextureFormat>(12), true);
  // A refused Resize returns false and leaves the old size in place.
  EXPECT_FALSE(compressed.Resize(8, 8));
  EXPECT_EQ(compressed.width(), 4);
  Texture2D plain(4, 4);
  EXPECT_FALSE(plain.Resize(8, 8, static_cast<TextureFormat>(10), false)) << "not into a compressed format either";
  EXPECT_FALSE(plain.Resize(0, 8));
  EXPECT_EQ(plain.width(), 4);
  EXPECT_TRUE(plain.Resize(8, 2, TextureFormat::RGB24, false));
  EXPECT_EQ(plain.width(), 8);
  EXPECT_EQ(plain.GetPixels().size(), 16u);
  EXPECT_EQ(plain.mipmapCount(), 1);
  EXPECT_TRUE(Texture2D::IsCompressed(static_cast<TextureFormat>(48)));
  EXPECT_FALSE(Texture2D::IsCompressed(TextureFormat::ARGB32));
}

TEST_F(Texture2DTest, AnInstantiatedTextureIsAnIndependentCopy) {
  // Unequal sides would reveal a swapped width and height.
  Texture2D original(3, 2, TextureFormat::RGB24, false);
  original.SetName("ramp");
  original.SetPixel(2, 1, Color::red());
  Texture2D* copy = engine::Object::Instantiate(&original);
  EXPECT_EQ(copy->width(), 3);
  EXPECT_EQ(copy->height(), 2);
  EXPECT_EQ(copy->format(), TextureFormat::RGB24);
  EXPECT_EQ(copy->mipmapCount(), 1);
  EXPECT_EQ(copy->GetPixel(2, 1), Color::red());
  copy->SetPixel(2, 1, Color::blue());
  EXPECT_EQ(original.GetPixel(2, 1), Color::red());
}

}  // namespace texture2d_test
