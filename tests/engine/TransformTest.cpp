#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "support/EngineTest.h"

#include <cstring>

namespace transform_test {

using engine::Quaternion;

class TransformTest : public lantern_test::EngineTest {};

// Bit for bit: a unit rotation must come back exactly as it was set.
bool SameBits(const Quaternion& a, const Quaternion& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

TEST_F(TransformTest, RotationsThatAreNotOfUnitLengthAreNormalisedWhenSet) {
  engine::Transform* t = engine::GameObject::Create("Turned")->transform();
  Quaternion pitched = Quaternion::Euler(30, 40, 0);
  // A rotation levelled by dropping its pitch and roll is short of unit length.
  Quaternion levelled(0, pitched.y, 0, pitched.w);
  struct Case {
    Quaternion set;
    Quaternion stored;
  };
  const Case cases[] = {
      {levelled, levelled.normalized()},
      {Quaternion(0, 0, 0, 0), Quaternion::identity()},
      {Quaternion(0, 0, 0, 2), Quaternion::identity()},
  };
  t->SetRotation(levelled);
  EXPECT_NEAR(t->rotation().eulerAngles().y, 40, 1e-3f) << "levelling keeps the heading";
  EXPECT_NEAR(t->rotation().eulerAngles().x, 0, 1e-3f);
  for (const Case& c : cases) {
    t->SetRotation(c.set);
    EXPECT_TRUE(SameBits(t->rotation(), c.stored));
    t->SetLocalRotation(c.set);
    EXPECT_TRUE(SameBits(t->localRotation(), c.stored));
  }

  // A computed unit rotation drifts by a few float steps from length 1; it is kept untouched.
  Quaternion drifted = Quaternion::Euler(13, 71, 5) * Quaternion::Euler(-40, 3, 22) * Quaternion::Euler(7, -90, 1);
  t->SetRotation(drifted);
  EXPECT_TRUE(SameBits(t->rotation(), drifted));
}

}  // namespace transform_test
