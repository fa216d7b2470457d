// The texture helpers: formats, copies, resampling, pasting, averages, probes and swizzles.

#include "LodTestScene.h"

#include "lod/tools/LodToolExtensions.h"

#include "engine/render/Texture2D.h"

namespace lod_test {
namespace {

using engine::Color;
using engine::Texture2D;
using engine::TextureFormat;
using lod::LodToolExtensions;

// Builds small textures in memory, runs a helper on them and compares pixels with colours worked
// out by hand. Helpers that return a texture are checked on the result, those that change their
// argument on the argument afterwards. A uniform texture shows where foreign pixels arrived, a
// numbered one which source pixel they came from. Where appliedPixels is compared, the helper has
// to have applied its own change.
class LodTextureToolsTest : public LodTest {
 protected:
  static Texture2D* Filled(int w, int h, const Color& c, TextureFormat format = TextureFormat::RGBA32) {
    auto* t = new Texture2D(w, h, format, false);
    t->SetPixels(std::vector<Color>(static_cast<size_t>(w) * h, c));
    t->Apply(false);
    return t;
  }
  // Pixel (x, y) of a w x h texture holds (x, y, 0, 1) / 10.
  static Texture2D* Numbered(int w, int h) {
    // x / 10.0f must be a float division, as integers below 10 would give 0. Apply is not called
    // here, so the tests read this texture with GetPixel or GetPixels.
    auto* t = new Texture2D(w, h, TextureFormat::RGBA32, false);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) t->SetPixel(x, y, Color(x / 10.0f, y / 10.0f, 0, 1));
    return t;
  }
};

TEST_F(LodTextureToolsTest, EditableFormats) {
  struct Case {
    int format, expected;
  };
  for (const Case& c : {Case{2, 4}, Case{10, 3}, Case{12, 4}, Case{1, 1}, Case{5, 5}, Case{53, 3}})
    EXPECT_EQ(LodToolExtensions::UncompressedFormat(c.format), c.expected) << c.format;
  auto* compressed = Filled(2, 2, Color::red(), static_cast<TextureFormat>(10));
  LodToolExtensions::EnsureUncompressed(*compressed);
  EXPECT_EQ(compressed->format(), TextureFormat::RGB24);
  EXPECT_EQ(compressed->GetPixel(1, 1), Color::red());
}

TEST_F(LodTextureToolsTest, ResamplingHalvesExactlyAndDarkensTheEnlargedEdge) {
  Texture2D* source = Numbered(4, 4);
  Texture2D* half = LodToolExtensions::ResizedCopy(*source, 2, 2, false);
  ASSERT_NE(half, nullptr);
  // Each result pixel is the source pixel at twice its position, not an average: (1, 1) takes (2,
  // 2), which holds 0.2, where a 2 x 2 mean would be 0.25.
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 2; ++x) EXPECT_EQ(half->GetPixel(x, y), source->GetPixel(2 * x, 2 * y)) << x << ", " << y;

  // The expected values fit sampling at x * 2 / 4: pixel 2 falls on source pixel 1, while pixel 3
  // falls at 1.5, half on the last white pixel and half past the edge, which counts as zero in
  // alpha too.
  Texture2D* doubled = LodToolExtensions::ResizedCopy(*Filled(2, 1, Color::white()), 4, 1, false);
  for (int x = 0; x < 3; ++x) EXPECT_EQ(doubled->GetPixel(x, 0), Color::white()) << x;
  EXPECT_EQ(doubled->GetPixel(3, 0), Color(0.5f, 0.5f, 0.5f, 0.5f));

  EXPECT_EQ(LodToolExtensions::ResizedCopy(*source, 0, 2, false), nullptr);
  Texture2D* same = LodToolExtensions::ResizedCopy(*source, 4, 4, false);
  EXPECT_EQ(same->GetPixels(), source->GetPixels());
  LodToolExtensions::ResizeInPlace(*source, 4, 4);
  EXPECT_EQ(source->width(), 4);
  LodToolExtensions::ResizeInPlace(*source, 2, 2);
  EXPECT_EQ(source->width(), 2);
  EXPECT_EQ(source->GetPixels(), half->GetPixels());
  EXPECT_EQ(LodToolExtensions::CopyRegion(*Numbered(4, 4), 1, 2, 2, 1)->GetPixels(),
            (std::vector<Color>{Color(0.1f, 0.2f, 0, 1), Color(0.2f, 0.2f, 0, 1)}));
}

TEST_F(LodTextureToolsTest, PastedBlocksAreClippedToBothTextures) {
  const Color black(0, 0, 0, 1);
  Texture2D* target = Filled(4, 4, black);
  Texture2D* source = Filled(3, 3, Color::red());
  // Past the right edge and the top: only the 2 x 2 that fits, nothing wrapped into the next row.
  LodToolExtensions::PasteRegion(*target, *source, 2, 2, 0, 0, 3, 3);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x)
      EXPECT_EQ(target->GetPixel(x, y), x >= 2 && y >= 2 ? Color::red() : black) << x << ", " << y;
  EXPECT_EQ(target->appliedPixels(), target->GetPixels()) << "applied";

  // Left of the target and past the source's own edge.
  Texture2D* other = Filled(4, 4, black);
  // Target x 0 takes source x 1 + 1 = 2, since the column at -1 is cut off, and target y 0 takes
  // source y 1. Source column 3 and row 3 do not exist, so target (1, 0) and (0, 2) stay black.
  LodToolExtensions::PasteRegion(*other, *Numbered(3, 3), -1, 0, 1, 1, 3, 5);
  EXPECT_EQ(other->GetPixel(0, 0), Color(0.2f, 0.1f, 0, 1));
  EXPECT_EQ(other->GetPixel(0, 1), Color(0.2f, 0.2f, 0, 1));
  EXPECT_EQ(other->GetPixel(0, 2), black) << "the source has no third row there";
  EXPECT_EQ(other->GetPixel(1, 0), black);
  Texture2D* untouched = Filled(2, 2, black);
  LodToolExtensions::PasteRegion(*untouched, *source, 5, 5, 0, 0, 2, 2);
  EXPECT_EQ(untouched->GetPixels(), std::vector<Color>(4, black));
}

TEST_F(LodTextureToolsTest, AveragesProbesSwizzlesAndFills) {
  auto* pair = new Texture2D(2, 1, TextureFormat::RGBA32, false);
  pair->SetPixel(0, 0, Color::red());
  pair->SetPixel(1, 0, Color(0, 1, 0, 0));
  // The clear green pixel adds nothing and does not halve the red either, yet a lone white pixel
  // of alpha 0.5 gives 0.5. The result is opaque in both cases.
  EXPECT_EQ(LodToolExtensions::AverageColor(*pair), Color::red());
  EXPECT_EQ(LodToolExtensions::AverageColor(*Filled(1, 1, Color(1, 1, 1, 0.5f))), Color(0.5f, 0.5f, 0.5f, 1));
  EXPECT_EQ(LodToolExtensions::AverageColorOver(*pair, Color::blue()), Color(0.5f, 0, 0.5f, 1));
  EXPECT_TRUE(LodToolExtensions::HasTransparency(*pair));
  EXPECT_FALSE(LodToolExtensions::HasTransparency(*Filled(2, 2, Color::red())));

  Texture2D* swizzled = LodToolExtensions::SwizzleGreenRed(*Filled(1, 1, Color(0.25f, 0.5f, 0, 1)));
  EXPECT_EQ(swizzled->format(), TextureFormat::ARGB32);
  EXPECT_EQ(swizzled->GetPixel(0, 0), Color(0.5f, 0.5f, 0.5f, 0.25f));
  // Alpha moves to red, red to green, and blue becomes 1; the swizzle above spreads green over RGB
  // and puts red in alpha.
  Texture2D* alpha = LodToolExtensions::SwizzleAlphaRed(*Filled(1, 1, Color(0.25f, 0.5f, 0, 0.75f)));
  EXPECT_EQ(alpha->format(), TextureFormat::RGB24);
  EXPECT_EQ(alpha->GetPixel(0, 0), Color(0.75f, 0.25f, 1, 1));

  Texture2D* filled = Filled(2, 2, Color::red());
  LodToolExtensions::FillColor(*filled, Color::green());
  EXPECT_EQ(filled->appliedPixels(), std::vector<Color>(4, Color::green()));

  Texture2D* sealed = Filled(2, 2, Color::red());
  // The second argument makes the pixels unreadable. An opaque red texture would answer false in
  // any case, so the single error in the log marks the difference.
  sealed->Apply(false, true);
  EXPECT_TRUE(LodToolExtensions::IsReadable(*filled));
  EXPECT_FALSE(LodToolExtensions::IsReadable(*sealed));
  EXPECT_FALSE(LodToolExtensions::HasTransparency(*sealed));
  EXPECT_EQ(log.ErrorCount(), 1);
}

}  // namespace
}  // namespace lod_test
