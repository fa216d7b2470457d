/*
 * Checks how delegates compare, chain and call. Small counters append to a list owned by the test,
 * so the order of calls across several targets can be read back. The tests build delegates from
 * methods, a free function and lambdas, combine them with += and -=, and call the result. The last
 * one binds to an engine object and calls again after that object is destroyed.
 */
#include "engine/reflection/Delegate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Behaviour.h"
#include "support/EngineTest.h"

#include <string>
#include <vector>

namespace delegate_test {

using engine::Delegate;

struct Counter {
  void Up() { trace.push_back(name + ".Up"); }
  void Down() { trace.push_back(name + ".Down"); }
  int Twice(int v) { return v * 2; }
  int Thrice(int v) { return v * 3; }
  std::string name;
  // A reference, so all counters of a test write to the same list, which must outlive them.
  std::vector<std::string>& trace;
};

void Free() {}

class Listener : public engine::Behaviour {
  LANTERN_OBJECT(Listener, engine::Behaviour)
  void Hear() { ++heard; }
  int heard = 0;
};
LANTERN_REGISTER(Listener) {}

using DelegateTest = lantern_test::EngineTest;

TEST_F(DelegateTest, ComparesByTargetAndMethodAndNamesTheMethod) {
  std::vector<std::string> trace;
  Counter a{"a", trace}, b{"b", trace};
  auto up_a = LANTERN_METHOD(&a, &Counter::Up);
  EXPECT_EQ(up_a, LANTERN_METHOD(&a, &Counter::Up));
  EXPECT_FALSE(up_a == LANTERN_METHOD(&b, &Counter::Up)) << "another target";
  EXPECT_FALSE(up_a == LANTERN_METHOD(&a, &Counter::Down)) << "another method";
  EXPECT_EQ(up_a.MethodName(), "Up");
  EXPECT_EQ(up_a.Target(), &a);
  EXPECT_EQ(Delegate<void()>::Function(&Free, "Free"), Delegate<void()>::Function(&Free, "Free"));
  auto lambda = Delegate<void()>::Lambda([] {});
  // No C++ method name can begin with '<', so a lambda's name cannot be mistaken for one.
  EXPECT_EQ(lambda.MethodName().front(), '<');
  EXPECT_EQ(lambda, lambda);
  // Same text, but a separate lambda: each equals only itself and not another that looks alike.
  EXPECT_FALSE(lambda == Delegate<void()>::Lambda([] {}));
}

TEST_F(DelegateTest, AChainCallsInOrderYieldsTheLastResultAndRemovesTheLastOccurrence) {
  std::vector<std::string> trace;
  Counter a{"a", trace}, b{"b", trace};
  Delegate<void()> chain;
  chain += LANTERN_METHOD(&a, &Counter::Up);
  chain += LANTERN_METHOD(&b, &Counter::Up);
  chain += LANTERN_METHOD(&a, &Counter::Up);
  chain();
  EXPECT_EQ(trace, (std::vector<std::string>{"a.Up", "b.Up", "a.Up"}));
  trace.clear();
  // Taking out the last match leaves a.Up, b.Up. Taking out the first would leave b.Up, a.Up,
  // which is why a is in the chain twice.
  chain -= LANTERN_METHOD(&a, &Counter::Up);
  chain();
  EXPECT_EQ(trace, (std::vector<std::string>{"a.Up", "b.Up"}));

  Delegate<int(int)> value = LANTERN_METHOD(&a, &Counter::Twice);
  value += LANTERN_METHOD(&a, &Counter::Thrice);
  // Each handler gets the original 5: Twice gives 10, Thrice gives 15, and the last result is
  // returned. Feeding one into the other would give 30.
  EXPECT_EQ(value(5), 15);
  EXPECT_EQ(Delegate<int(int)>()(5), 0) << "an empty delegate does nothing";
}

TEST_F(DelegateTest, AHandlerMayChangeTheChainItRunsFrom) {
  std::vector<std::string> trace;
  Counter a{"a", trace};
  Delegate<void()> chain;
  // Captures the chain by reference and empties it while it is being called, so the handler after
  // it is reached only if the call does not read the live list.
  chain += Delegate<void()>::Lambda([&] { chain = nullptr; });
  chain += LANTERN_METHOD(&a, &Counter::Up);
  chain();
  EXPECT_EQ(trace, std::vector<std::string>{"a.Up"}) << "the call in progress runs its snapshot";
  EXPECT_TRUE(chain.IsEmpty());
}

TEST_F(DelegateTest, ADestroyedTargetIsSkipped) {
  auto* l = engine::GameObject::Create("l")->AddComponent<Listener>();
  auto hear = LANTERN_METHOD(l, &Listener::Hear);
  hear();
  EXPECT_EQ(l->heard, 1);
  // From here on l dangles, so the test asks only the delegate about its target and no longer
  // reads heard.
  engine::Object::DestroyImmediate(l->gameObject());
  hear();  // would touch a dead object
  EXPECT_FALSE(hear.TargetObject());
}

}  // namespace delegate_test
