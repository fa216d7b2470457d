/*
 * Checks what the registered type descriptors make possible: finding components by class, listing
 * and setting fields, calling methods by name, and cloning object trees. The small behaviours
 * below each stand for one shape of class: a base with a private field, a registered subclass, an
 * unregistered one, one that implements a plain interface, and one with a plain data base. The
 * tests build objects from them and compare descriptor answers with the live C++ objects.
 * Registration order matters, since the field lists are compared element by element.
 */
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflection/Type.h"
#include "support/EngineTest.h"

#include <string>
#include <vector>

namespace reflection_test {

using engine::GameObject;
using engine::Ref;

class Lamp : public engine::Behaviour {
  LANTERN_OBJECT(Lamp, engine::Behaviour)
 public:
  float brightness = 1;
  std::string label = "lamp";
  Ref<GameObject> bulb;          // inside the copied tree: rewired
  Ref<GameObject> switchboard;   // outside: kept
  std::vector<Ref<Lamp>> peers;
  // Adds the private field, 7 by default, so a call through reflection shows that it reached a
  // real object: 3 gives 10 and 1 gives 8.
  int Toggle(int times) { return times + secret_; }
  void Awake() override { awake_brightness = brightness; }
  // Not registered, so it tells what Awake saw on this very object; -1 means that Awake has not
  // run.
  float awake_brightness = -1;

 private:
  int secret_ = 7;
};
LANTERN_REGISTER(Lamp) {
  LANTERN_FIELD(brightness);
  LANTERN_FIELD(label);
  LANTERN_FIELD(bulb);
  LANTERN_FIELD(switchboard);
  LANTERN_FIELD(peers);
  // Registered by hand rather than by the macro, because the field's public name is "secret",
  // without the underscore, and its access is marked private.
  t.Field("secret", &Lamp::secret_, engine::Access::Private);
  LANTERN_CALLABLE(Toggle);
}

class BrightLamp : public Lamp {
  LANTERN_OBJECT(BrightLamp, Lamp)
  float boost = 2;
};
LANTERN_REGISTER(BrightLamp) { LANTERN_FIELD(boost); }

// A lamp class that does not register itself: it answers to Lamp's descriptor.
class PlainLamp : public Lamp {};

// An interface that no descriptor knows.
class Dimmable {
 public:
  virtual ~Dimmable() = default;
  virtual void Dim() = 0;
};
class DimmerSwitch : public engine::Behaviour, public Dimmable {
  LANTERN_OBJECT(DimmerSwitch, engine::Behaviour)
  void Dim() override {}
};
LANTERN_REGISTER(DimmerSwitch) {}

// A part that registered classes are made of without a descriptor of its own: its fields
// register as each class's, wherever the class's block puts them.
struct Wick {
  float length = 1;
  int strands = 3;
};
// Wick is the second base, so its fields do not lie at the start of a Candle. Access through the
// descriptor must allow for that offset, or setting strands would write into the Behaviour part.
class Candle : public engine::Behaviour, public Wick {
  LANTERN_OBJECT(Candle, engine::Behaviour)
  std::string scent = "none";
};
LANTERN_REGISTER(Candle) {
  LANTERN_FIELD(length);
  LANTERN_FIELD(scent);
  LANTERN_FIELD(strands);
}

using ReflectionTest = lantern_test::EngineTest;

TEST_F(ReflectionTest, ComponentSearchesFindTheClassAndItsSubclassesOnly) {
  auto* go = GameObject::Create("room");
  auto* lamp = go->AddComponent<Lamp>();
  auto* bright = go->AddComponent<BrightLamp>();
  auto* plain = go->AddComponent<PlainLamp>();
  auto* dimmer = go->AddComponent<DimmerSwitch>();
  EXPECT_EQ(go->GetComponent<Lamp>(), lamp);
  // The list follows the order in which the components were added; the dimmer is a Behaviour but
  // no Lamp, so it is left out.
  EXPECT_EQ(go->GetComponents<Lamp>(), (std::vector<Lamp*>{lamp, bright, plain}));
  EXPECT_EQ(go->GetComponent<BrightLamp>(), bright);
  EXPECT_EQ(go->GetComponent<PlainLamp>(), plain) << "not the first lamp, whose descriptor it shares";
  EXPECT_EQ(go->GetComponent<Dimmable>(), dimmer);
  // Three lamps and the dimmer. The transform is a component too but not a Behaviour, as the last
  // check of this test confirms.
  EXPECT_EQ(go->GetComponents<engine::Behaviour>().size(), 4u);
  EXPECT_EQ(go->GetComponent<engine::Transform>(), go->transform());
  auto* child = GameObject::Create("shade");
  child->transform()->SetParent(go->transform());
  // The shade has no lamp of its own, so the search must climb to the room; plain GetComponent,
  // checked next, stays on the object itself.
  EXPECT_EQ(child->GetComponentInParent<BrightLamp>(), bright);
  EXPECT_EQ(child->GetComponent<Lamp>(), nullptr);
  engine::Object::DestroyImmediate(lamp);
  EXPECT_EQ(go->GetComponent<Lamp>(), bright) << "a destroyed component is not found";
  EXPECT_TRUE(BrightLamp::StaticType().Is(engine::Object::StaticType()));
  EXPECT_FALSE(Lamp::StaticType().Is(BrightLamp::StaticType()));
  EXPECT_FALSE(engine::Transform::StaticType().Is(engine::Behaviour::StaticType()));
}

TEST_F(ReflectionTest, FieldsInDeclarationOrderDerivedFirstAndMethodsWithTheirTypes) {
  const engine::Type* type = engine::Type::Find("BrightLamp");
  ASSERT_NE(type, nullptr);
  EXPECT_TRUE(type->IsSubclassOf(Lamp::StaticType()));
  EXPECT_TRUE(type->IsSubclassOf(engine::Behaviour::StaticType()));
  // The relation is strict: a type is not a subclass of itself.
  EXPECT_FALSE(type->IsSubclassOf(*type));
  std::vector<std::string> names;
  for (auto* f : type->Fields()) names.push_back(f->name);
  // The class's own field comes first, then Lamp's six in the order of its block, then enabled,
  // which none of the blocks here registers and which comes from further up the bases.
  EXPECT_EQ(names, (std::vector<std::string>{"boost", "brightness", "label", "bulb", "switchboard", "peers",
                                             "secret", "enabled"}));
  // Toggle is registered by Lamp only, so finding it here shows that the lookup covers base
  // classes.
  const engine::MethodInfo* toggle = type->FindMethod("Toggle");
  ASSERT_NE(toggle, nullptr);
  EXPECT_EQ(toggle->result->id, typeid(int));
  ASSERT_EQ(toggle->parameters.size(), 1u);
  auto* lamp = GameObject::Create("l")->AddComponent<BrightLamp>();
  engine::Value arg(3);
  // Arguments are passed as a pointer and a count, here one value.
  EXPECT_EQ(toggle->Invoke(lamp, {&arg, 1}).As<int>(), 10);
  auto d = toggle->CreateDelegate<int(int)>(lamp);
  EXPECT_EQ(d(1), 8);
  EXPECT_EQ(d.MethodName(), "Toggle");
  // Only the result type differs, int against void; the parameter matches, and that is still a
  // mismatch.
  EXPECT_TRUE(toggle->CreateDelegate<void(int)>(lamp).IsEmpty()) << "a signature mismatch gives nothing";
  engine::Value wrong(std::string("x"));
  EXPECT_THROW(type->FindField("brightness")->Set(lamp, wrong), engine::InvalidCastException);
}

TEST_F(ReflectionTest, FieldsOfAPlainBaseRegisterAsTheClassOwnInTheBlocksOrder) {
  std::vector<std::string> names;
  // DeclaredFields holds just what the class's own block registers, so enabled is absent here,
  // unlike in Fields above.
  for (const engine::FieldInfo& f : Candle::StaticType().DeclaredFields()) names.push_back(f.name);
  EXPECT_EQ(names, (std::vector<std::string>{"length", "scent", "strands"}));
  auto* candle = GameObject::Create("candle")->AddComponent<Candle>();
  engine::Value strands(5);
  Candle::StaticType().FindField("strands")->Set(candle, strands);
  EXPECT_EQ(candle->strands, 5) << "the base's storage, past the behaviour it stands behind";
  candle->length = 0.5f;
  candle->scent = "pine";
  // Given a component, Instantiate clones its whole object and returns the matching component of
  // the clone.
  auto* copy = engine::Object::Instantiate(candle);
  EXPECT_FLOAT_EQ(copy->length, 0.5f);
  EXPECT_EQ(copy->strands, 5);
  EXPECT_EQ(copy->scent, "pine");
}

TEST_F(ReflectionTest, InstantiateCopiesFieldsAndRewiresReferencesInsideTheCopy) {
  // The board gets no parent, so it stays outside the tree under root that is cloned below.
  auto* board = GameObject::Create("board");
  auto* root = GameObject::Create("fixture");
  auto* bulb = GameObject::Create("bulb");
  bulb->transform()->SetParent(root->transform());
  bulb->transform()->SetLocalPosition({0, 2, 0});
  auto* lamp = root->AddComponent<Lamp>();
  auto* other = bulb->AddComponent<Lamp>();
  lamp->brightness = 0.25f;
  lamp->label = "hall";
  lamp->bulb = bulb;
  lamp->switchboard = board;
  // One peer sits on the child and one is the lamp itself, so rewiring must work for list
  // elements, for other objects of the tree and for a reference to its own holder.
  lamp->peers = {other, lamp};

  auto* copy = engine::Object::Instantiate(lamp, engine::Vector3(5, 0, 0), engine::Quaternion::identity());
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, lamp);
  EXPECT_EQ(copy->gameObject()->name(), "fixture (Clone)");
  EXPECT_EQ(copy->brightness, 0.25f);
  EXPECT_EQ(copy->awake_brightness, 0.25f) << "fields are in place before Awake";
  EXPECT_EQ(copy->label, "hall");
  ASSERT_TRUE(copy->bulb);
  EXPECT_EQ(copy->bulb->transform()->parent(), copy->transform()) << "points into the copy";
  // The given position goes to the root, and the bulb keeps its local offset: (5, 0, 0) plus (0,
  // 2, 0), with no rotation.
  EXPECT_EQ(copy->bulb->transform()->position(), engine::Vector3(5, 2, 0));
  EXPECT_EQ(copy->switchboard.get(), board) << "outside the copy: unchanged";
  ASSERT_EQ(copy->peers.size(), 2u);
  EXPECT_EQ(copy->peers[0].get(), copy->bulb->GetComponent<Lamp>());
  EXPECT_EQ(copy->peers[1].get(), copy);
  EXPECT_EQ(copy->Toggle(0), 7) << "private registered fields are copied too";
}

TEST_F(ReflectionTest, InstantiatingNothingThrows) {
  // The cast gives the null a type, which the template needs to deduce what it would copy.
  EXPECT_THROW(engine::Object::Instantiate(static_cast<Lamp*>(nullptr)), engine::ArgumentException);
}

}  // namespace reflection_test
