/*
 * Exercises lists of EventDelegate bound by method pointer, by method name or as lambdas, first on
 * their own and then through the two button types. Handlers append to the shared calls vector, so
 * a test compares what ran, and in which order, after an Execute or a Press. That vector outlives
 * each test, which is why SetUp empties it and the tests clear it between their steps.
 */
#include "engine/ui/Button.h"
#include "engine/ui/EventDelegate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Behaviour.h"
#include "engine/ui/UIButton.h"
#include "engine/scene/FileForm.h"
#include "support/EngineTest.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace event_delegate_test {

using engine::EventDelegate;

std::vector<std::string> calls;

class ClickTarget : public engine::Behaviour {
  LANTERN_OBJECT(ClickTarget, engine::Behaviour)
  void First() { calls.push_back(name() + ".First"); }
  void Second() { calls.push_back(name() + ".Second"); }
  void Fail() { throw std::runtime_error("broken handler"); }
};
// Fail is not listed here; the test that uses it binds it by pointer.
LANTERN_REGISTER(ClickTarget) {
  LANTERN_CALLABLE(First);
  LANTERN_CALLABLE(Second);
}

class EventDelegateTest : public lantern_test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    calls.clear();
  }
  static ClickTarget* Target(const char* name) { return engine::GameObject::Create(name)->AddComponent<ClickTarget>(); }
};

TEST_F(EventDelegateTest, AListRunsInOrderAndARemovedEntryNoLongerRuns) {
  ClickTarget* t = Target("t");
  std::vector<EventDelegate> list;
  EventDelegate::Add(list, LANTERN_METHOD(t, &ClickTarget::First));
  EventDelegate::Add(list, EventDelegate(t, "Second"));  // by name, as a scene binds it
  EventDelegate::Add(list, LANTERN_METHOD(t, &ClickTarget::First));  // equal: not added twice
  // The trailing true makes the entry one-shot: Execute runs it and then drops it, so the list
  // goes from 3 entries to 2.
  EventDelegate::Add(list, EventDelegate::Callback::Lambda([] { calls.push_back("lambda"); }), true);
  EXPECT_EQ(list.size(), 3u);
  EventDelegate::Execute(list);
  EXPECT_EQ(calls, (std::vector<std::string>{"t.First", "t.Second", "lambda"}));
  EXPECT_EQ(list.size(), 2u) << "the one-shot entry is gone";

  calls.clear();
  EXPECT_TRUE(EventDelegate::Remove(list, LANTERN_METHOD(t, &ClickTarget::First)));
  // The second removal finds nothing, because the equal entry was never stored twice.
  EXPECT_FALSE(EventDelegate::Remove(list, LANTERN_METHOD(t, &ClickTarget::First)));
  EventDelegate::Execute(list);
  EXPECT_EQ(calls, std::vector<std::string>{"t.Second"});

  calls.clear();
  // No frame is stepped in this test, so the target has to be gone at once, before the list is
  // used again.
  engine::Object::DestroyImmediate(t->gameObject());
  EXPECT_FALSE(EventDelegate::IsValid(list));
  EventDelegate::Execute(list);
  EXPECT_TRUE(calls.empty()) << "a destroyed target is skipped";
}

TEST_F(EventDelegateTest, ToolkitButtonRunsItsListOnlyWhileItCanBeClicked) {
  ClickTarget* t = Target("t");
  auto* button = engine::GameObject::Create("toggle")->AddComponent<engine::UIButton>();
  engine::UIButton* seen = nullptr;
  // The button has to be read during the call: current() is null again once Press has returned.
  EventDelegate::Add(button->onClick, EventDelegate::Callback::Lambda([&] { seen = engine::UIButton::current(); }));
  // Placed before "Second" so that the failed lookup has something after it to stop.
  EventDelegate::Add(button->onClick, EventDelegate(t, "Missing"));
  EventDelegate::Add(button->onClick, EventDelegate(t, "Second"));
  button->Press();
  EXPECT_EQ(seen, button);
  EXPECT_EQ(engine::UIButton::current(), nullptr);
  EXPECT_EQ(calls, std::vector<std::string>{"t.Second"}) << "an unknown method is an error line, the rest runs";
  EXPECT_EQ(log.ErrorCount(), 1);
  button->SetIsEnabled(false);
  button->Press();
  // Enabled again, so that the next press is refused for the inactive object alone.
  button->SetIsEnabled(true);
  button->gameObject()->SetActive(false);
  button->Press();
  EXPECT_EQ(calls.size(), 1u);
}

TEST_F(EventDelegateTest, CanvasButtonRunsPersistentCallsThenListeners) {
  ClickTarget* t = Target("t");
  auto* button = engine::GameObject::Create("slot")->AddComponent<engine::Button>();
  nlohmann::json file = nlohmann::json::array({{{"target", {{"ref", "t"}}}, {"method", "First"}}});
  std::string error;
  // No file is being read here, so the reference cannot be resolved: a clear error, no crash.
  EXPECT_FALSE(engine::ReadFileForm(file, button->onClick(), nullptr, error));
  EXPECT_FALSE(error.empty());

  // The failed read has bound nothing, so the persistent call is put in by hand.
  button->onClick().persistentCalls.push_back({t, "First"});
  // Kept in a variable because RemoveListener has to be given the same callback that was added.
  auto listener = EventDelegate::Callback::Lambda([] { calls.push_back("listener"); });
  button->onClick().AddListener(listener);
  button->Press();
  EXPECT_EQ(calls, (std::vector<std::string>{"t.First", "listener"}));
  calls.clear();
  button->onClick().RemoveListener(listener);
  button->SetInteractable(false);
  button->Press();
  EXPECT_TRUE(calls.empty());
  button->SetInteractable(true);
  button->onClick().AddListener(LANTERN_METHOD(t, &ClickTarget::Fail));
  button->Press();
  EXPECT_EQ(log.ErrorCount(), 1) << "the handler's exception is one error line";
}

}  // namespace event_delegate_test
