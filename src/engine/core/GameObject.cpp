/*
 * Builds game objects with their components, switches them on and off, finds them by name or tag
 * and calls behaviour methods by name. A GameObject gets its Transform in the constructor, and
 * later additions and state changes are reported to World and ObjectRegistry. The three ways to
 * send a message share DeliverMessage, which picks the method, decides whether the value fits and
 * makes the call. Component mostly forwards to the object it is attached to, so it must be
 * attached before those calls are used.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Debug.h"
#include "engine/core/Behaviour.h"
#include "engine/core/World.h"

#include <fmt/format.h>

namespace engine {

LANTERN_REGISTER(GameObject) {}

namespace {
// The filter shared by the searches by name and by tag.
bool Findable(const GameObject* g) { return g->IsAlive() && g->activeInHierarchy() && !g->isAsset(); }
}  // namespace

// The transform is linked to its object before World hears of it, because component accessors
// follow game_object_ without a check. Activation comes last, when components_ already holds the
// transform, so that its walks are refreshed too.
GameObject::GameObject(std::string name) {
  SetNameDirect(std::move(name));
  ObjectRegistry::File(this);
  transform_ = new Transform();
  transform_->game_object_ = this;
  transform_->SetNameDirect(this->name());
  components_.push_back(transform_);
  ObjectRegistry::File(transform_);
  World::AddObject(this);
  World::ComponentAdded(transform_);
  SetActiveInHierarchy(true);
}

// The constructor first makes an ordinary active object, which is then switched off and moved.
// Only the hierarchy flag is cleared: activeSelf() still returns true for an asset.
GameObject* GameObject::CreateAsset(std::string name) {
  auto* go = new GameObject(std::move(name));
  go->is_asset_ = true;
  go->SetActiveInHierarchy(false);
  World::MoveToScene(go, World::kAssetScene);
  return go;
}

// An object and its components share one name. SetNameDirect is needed in the loop because
// Component::SetName calls back into this method and would recurse without end.
void GameObject::SetName(std::string name) {
  SetNameDirect(name);
  for (Component* c : components_) c->SetNameDirect(name);
}

// Changes this object alone: neither active_self_ nor the children are touched.
void GameObject::SetActiveInHierarchy(bool active) {
  active_in_hierarchy_ = active;
  // What the searches find, and what the frame's walks call, has changed for the object's classes.
  ObjectRegistry::Touch(this);
  for (Component* c : components_) {
    ObjectRegistry::Touch(c);
    World::RefreshWalks(c);
  }
}

void GameObject::SetLayer(int layer) {
  if (layer < 0 || layer > 31) {
    Debug::LogError("A game object can only be in one layer. The layer needs to be in the range [0...31]");
    return;
  }
  layer_ = layer;
}

// Only the root's scene_ is read, so moving a root changes the answer for its whole tree, and a
// child's own scene_ has no say.
int GameObject::scene() const { return transform_->root()->gameObject()->scene_; }

void GameObject::SetActive(bool value) {
  ThrowIfDestroyed();
  if (active_self_ == value) return;
  active_self_ = value;
  // Only the object's own flag is set above; the state that also depends on its parents is left to
  // World.
  World::RefreshHierarchy(this);
}

void GameObject::SetActiveRecursively(bool value) {
  ThrowIfDestroyed();
  // Switched off from the top down and on from the bottom up, each subtree wakes (or sleeps) in
  // one pass, in scene order, when the object above it changes.
  std::vector<GameObject*> order;
  // For A with child B and grandchild C, switching off gives the order A, B, C and switching on
  // gives C, B, A. The lambda receives itself as an argument because it cannot name itself.
  auto collect = [&](auto& self, GameObject* g) -> void {
    if (!value) order.push_back(g);
    for (Transform* child : g->transform_->children()) self(self, child->gameObject());
    if (value) order.push_back(g);
  };
  collect(collect, this);
  // The list is complete before any flag changes, so code run by a change cannot disturb the walk;
  // objects destroyed on the way are skipped.
  for (GameObject* g : order)
    if (g->IsAlive()) g->SetActive(value);
}

// Takes over the component: it is either attached or deleted, so callers must use the returned
// pointer and not the one they passed in.
Component* GameObject::AddComponent(Component* component) {
  if (!IsAlive()) delete component;  // its constructor destroyed the object it was made for
  ThrowIfDestroyed();
  if (ObjectCast<Transform>(component) != nullptr && transform_ != nullptr) {
    Debug::LogError(fmt::format("Can't add component 'Transform' to {} because such a component is already added to the game object!", name()));
    delete component;
    return nullptr;
  }
  // Owner and name are set before World is told, so that code run from there can already use them.
  component->game_object_ = this;
  component->SetNameDirect(name());
  components_.push_back(component);
  ++component_changes_;
  ObjectRegistry::File(component);
  World::ComponentAdded(component);
  // The component may have been destroyed while it was being added; callers then get nullptr
  // instead of a dead component.
  return component->IsAlive() ? component : nullptr;
}

// The class is checked before anything is made, so a refused type costs one error line and leaves
// no object behind.
Component* GameObject::AddComponent(const Type& type) {
  ThrowIfDestroyed();
  if (!type.Is(Component::StaticType()) || !type.CanCreate()) {
    Debug::LogError(fmt::format("AddComponent asking for invalid type '{}'", type.Name()));
    return nullptr;
  }
  Object* made = type.Create();
  auto* c = ObjectCast<Component>(made);
  if (c == nullptr) {
    Object::DestroyImmediate(made);
    return nullptr;
  }
  return AddComponent(c);
}

Component* GameObject::AddComponent(std::string_view class_name) {
  ThrowIfDestroyed();
  const Type* type = Type::Find(class_name);
  if (type == nullptr) {
    Debug::LogError(fmt::format("AddComponent asking for invalid type '{}'", class_name));
    return nullptr;
  }
  return AddComponent(*type);
}

// Derived classes match too, and the earliest match wins: asking for Component itself gives the
// transform, which the constructor puts in first. Destroyed components can still be in the list,
// hence the test.
Component* GameObject::GetComponent(const Type& type) const {
  ThrowIfDestroyed();
  for (Component* c : components_)
    if (c->IsAlive() && c->GetType().Is(type)) return c;
  return nullptr;
}

// An unknown class name gives nullptr without an error line, unlike AddComponent.
Component* GameObject::GetComponent(std::string_view class_name) const {
  ThrowIfDestroyed();
  const Type* type = Type::Find(class_name);
  return type ? GetComponent(*type) : nullptr;
}


GameObject* GameObject::Find(std::string_view name) {
  // "/a/b/c" splits into first "a" and rest "b/c", and "a" must then be a root. Without the
  // leading slash, "a" may sit at any depth.
  if (name.find('/') != std::string_view::npos) {
    bool from_root = name.front() == '/';
    std::string_view path = from_root ? name.substr(1) : name;
    std::string_view first = path.substr(0, path.find('/'));
    // For "/a" nothing follows the first part, and substr(2) on a text of length 1 would throw, so
    // rest is left empty and the object itself is the answer.
    std::string_view rest = path.size() > first.size() ? path.substr(first.size() + 1) : std::string_view{};
    for (GameObject* g : World::Objects()) {
      if (!Findable(g) || g->name() != first) continue;
      if (from_root && g->transform()->parent() != nullptr) continue;
      // When the rest of the path is missing or inactive under this object, the search goes on
      // with the next one of the same name.
      Transform* t = rest.empty() ? g->transform() : g->transform()->Find(rest);
      if (t != nullptr && Findable(t->gameObject())) return t->gameObject();
    }
    return nullptr;
  }
  for (GameObject* g : World::Objects())
    if (Findable(g) && g->name() == name) return g;
  return nullptr;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
  for (GameObject* g : World::Objects())
    if (Findable(g) && g->tag() == tag) return g;
  return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
  std::vector<GameObject*> out;
  for (GameObject* g : World::Objects())
    if (Findable(g) && g->tag() == tag) out.push_back(g);
  return out;
}

// Returns how many behaviours have the method, including those whose call was refused, so a wrong
// parameter is not also reported as a missing receiver.
int GameObject::DeliverMessage(std::string_view method, const Value& value) const {
  if (!active_in_hierarchy_ || !IsAlive()) return 0;
  int receivers = 0;
  // A called method may add or remove components, so the loop walks a copy: added ones miss this
  // message, and destroyed ones are skipped. The active flag is not tested again between
  // receivers.
  std::vector<Component*> comps = components_;
  for (Component* c : comps) {
    auto* mb = ObjectCast<Behaviour>(c);
    if (mb == nullptr || !mb->IsAlive()) continue;
    const MethodInfo* m = MessageMethod(*mb, method);
    if (m == nullptr) continue;
    ++receivers;
    CallMessageMethod(*mb, *m, HowToCall(*m, value), CallFrame{mb->GetType().Name(), method}, value);
  }
  return receivers;
}

const MethodInfo* GameObject::MessageMethod(const Behaviour& receiver, std::string_view method) {
  const MethodInfo* m = receiver.GetType().FindMethod(method);
  return m == nullptr || m->is_static ? nullptr : m;
}

// A method without parameters is called even when a value was sent, and the value is dropped. One
// parameter with no value sent is refused, as are two or more parameters whatever was sent.
GameObject::MessageCall GameObject::HowToCall(const MethodInfo& m, const Value& value) {
  if (m.parameters.empty()) return MessageCall::WithoutValue;
  if (m.parameters.size() == 1 && value.HasValue() && m.Accepts({&value, 1})) return MessageCall::WithValue;
  return MessageCall::Refused;
}

void GameObject::CallMessageMethod(Behaviour& receiver, const MethodInfo& m, MessageCall how, CallFrame frame,
                                   const Value& value) {
  Behaviour* mb = &receiver;
  const std::string_view method = frame.method;
  if (how == MessageCall::WithoutValue) {
    SafeCall(mb, frame, [&] { m.Invoke(mb, {}); });
  } else if (how == MessageCall::WithValue) {
    SafeCall(mb, frame, [&] { m.Invoke(mb, {&value, 1}); });
  } else {
    // A refused method has at least one parameter. With exactly one the line names its type,
    // otherwise it gives the number, such as "3 parameters"; the value's type is read only when
    // there is a value.
    Debug::LogError(fmt::format("Failed to call function {} of class {}. Calling function {} with {} but the function requires {}.",
                                method, frame.className, method,
                                value.HasValue() ? "a parameter of type " + value.type()->ShownName() : std::string("no parameters"),
                                m.parameters.size() == 1 ? "a parameter of type " + m.parameters[0]->ShownName()
                                                         : std::to_string(m.parameters.size()) + " parameters"));
  }
}

namespace {
void NoReceiver(std::string_view method, SendMessageOptions options) {
  if (options == SendMessageOptions::RequireReceiver)
    Debug::LogError(fmt::format("SendMessage {} has no receiver!", method));
}
}  // namespace

void GameObject::SendMessage(std::string_view method, const Value& value, SendMessageOptions options) const {
  ThrowIfDestroyed();
  if (DeliverMessage(method, value) == 0) NoReceiver(method, options);
}

void GameObject::SendMessageUpwards(std::string_view method, const Value& value, SendMessageOptions options) const {
  ThrowIfDestroyed();
  int receivers = 0;
  // An inactive parent adds no receivers but does not end the climb. The parent is read after
  // delivery, so a receiver that moves the object changes the rest of the route.
  for (Transform* t = transform_; t != nullptr; t = t->parent()) receivers += t->gameObject()->DeliverMessage(method, value);
  if (receivers == 0) NoReceiver(method, options);
}

void GameObject::BroadcastMessage(std::string_view method, const Value& value, SendMessageOptions options) const {
  ThrowIfDestroyed();
  int receivers = 0;
  // Inactive subtrees are left out, and returning true keeps the walk going after a receiver is
  // found.
  VisitTree(false, [&](const GameObject* g) {
    receivers += g->DeliverMessage(method, value);
    return true;
  });
  if (receivers == 0) NoReceiver(method, options);
}

void GameObject::DestroyNow() { World::DestroyGameObject(this); }

// Component

LANTERN_REGISTER(Component) {}

Transform* Component::transform() const { return game_object_->transform(); }
const std::string& Component::tag() const { return game_object_->tag(); }
bool Component::CompareTag(std::string_view tag) const { return game_object_->CompareTag(tag); }
void Component::SetName(std::string name) { game_object_->SetName(std::move(name)); }
void Component::SendMessage(std::string_view method, const Value& value, SendMessageOptions options) const {
  ThrowIfDestroyed();
  game_object_->SendMessage(method, value, options);
}
void Component::SendMessageUpwards(std::string_view method, const Value& value, SendMessageOptions options) const {
  ThrowIfDestroyed();
  game_object_->SendMessageUpwards(method, value, options);
}
void Component::BroadcastMessage(std::string_view method, const Value& value, SendMessageOptions options) const {
  ThrowIfDestroyed();
  game_object_->BroadcastMessage(method, value, options);
}
void Component::DestroyNow() { World::DestroyComponent(this); }

// SwitchableComponent

// Not public: on the platform `enabled` is a property, so presets that set public fields never touch it.
LANTERN_REGISTER(SwitchableComponent) { t.Field("enabled", &SwitchableComponent::enabled_, Access::Private); }

void SwitchableComponent::SetEnabled(bool enabled) {
  ThrowIfDestroyed();
  if (enabled_ == enabled) return;
  // Stored before World is told, so code run by the change reads the new state.
  enabled_ = enabled;
  World::SwitchableEnabledChanged(this, enabled);
}

bool SwitchableComponent::isActiveAndEnabled() const {
  return enabled_ && IsAlive() && gameObject()->activeInHierarchy();
}

}  // namespace engine

namespace engine {

// Accepts a game object or a component, which stands for its object. Null and other kinds of
// object are ignored, while a destroyed one throws.
void Object::DontDestroyOnLoad(Object* obj) {
  if (obj != nullptr) obj->ThrowIfDestroyed();
  GameObject* go = ObjectCast<GameObject>(obj);
  if (auto* c = ObjectCast<Component>(obj)) go = c->gameObject();
  if (go == nullptr) return;
  // A child's scene is its root's, so moving the child alone would not keep it.
  if (go->transform()->parent() != nullptr) {
    Debug::LogWarning("DontDestroyOnLoad only works for root GameObjects or components on root GameObjects.");
    return;
  }
  World::MoveToScene(go, World::kDontDestroyOnLoadScene);
}

}  // namespace engine
