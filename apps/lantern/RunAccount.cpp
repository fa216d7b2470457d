/*
 * Tells a run as timed text lines by comparing snapshots. In an ordinary frame AfterFrame takes a
 * State with Read, Report writes lines for what differs from last_, and the snapshot then becomes
 * last_. Movement is told differently: TrackPlayer and TrackTweened wait until a place or view has
 * come to rest. SceneStarted looks up the objects that Read and the trackers use, and runs one
 * frame after a scene change is seen. Begin has to come before the first AfterFrame. Projectile
 * hits arrive through handlers that queue names in hits_.
 */
#include "lantern/RunAccount.h"

#include "engine/core/Application.h"
#include "engine/render/Camera.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "effects/movers/EffectProjectileMover.h"
#include "engine/classlib/TextCase.h"
#include "engine/ui/TextMesh.h"
#include "interaction/puzzles/KeypadButton.h"
#include "player/FirstPersonInputVariant.h"
#include "progress/flashlight/ChargeListManager.h"
#include "progress/checkpoints/CheckpointSaver.h"
#include "progress/inventory/CollectiblePickup.h"
#include "progress/flashlight/FlashlightController.h"
#include "progress/levels/FlowScenes.h"
#include "progress/saved/GameTags.h"
#include "progress/inventory/InventoryManager.h"
#include "progress/saved/KeyBindingsController.h"
#include "progress/saved/LanguageSelector.h"
#include "progress/levels/LevelFlowKeys.h"
#include "progress/saved/SavedKeys.h"
#include "progress/levels/SceneTransitionFader.h"
#include "progress/levels/ScreenFader.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>
#include <utility>

namespace lantern_app {
namespace {

using engine::PlayerPrefs;
using progress::FlashlightController;
using progress::InventoryManager;
using progress::KeyBindingsController;
using progress::SavedKeys;

// A place or view that keeps within these per frame for kStillFrames frames has stopped moving.
constexpr float kStillDistance = 0.002f;  // metres
constexpr float kStillAngle = 0.05f;      // degrees
constexpr int kStillFrames = 8;
// Smaller walks and glances are not told.
constexpr float kLeastWalk = 0.5f;   // metres
constexpr float kLeastLook = 5.0f;   // degrees
constexpr float kLeastTurn = 2.0f;   // degrees of one direction worth naming
// Smaller moves and turns of the objects a dialogue tweens are not told.
constexpr float kLeastShift = 0.05f;  // metres
constexpr float kLeastSwing = 1.0f;   // degrees

bool Running(const framework::HubEvent<framework::ActivityEvent>& activity) {
  return activity.get() != nullptr && activity.get()->IsRunning();
}

// Drops the height, so that jumps, stairs and falls add nothing to the distance walked.
engine::Vector3 Flat(engine::Vector3 v) { return {v.x, 0.0f, v.z}; }

std::string Place(engine::Vector3 p) { return fmt::format("({:.1f}, {:.1f}, {:.1f})", p.x, p.y, p.z); }

std::string Count(int n, std::string_view one, std::string_view many) {
  return fmt::format("{} {}", n, n == 1 ? one : many);
}

// Yaw and pitch of a view in degrees, pitch positive downwards as the rotation gives it, within ±180.
engine::Vector3 ViewAngles(const engine::Transform& view) {
  engine::Vector3 e = view.eulerAngles();
  // DeltaAngle from zero turns 350 into -10, so that a view slightly up reads as a small negative
  // pitch.
  return {engine::Mathf::DeltaAngle(0.0f, e.x), engine::Mathf::DeltaAngle(0.0f, e.y), 0.0f};
}

// The largest change of the three Euler angles, in degrees.
float Swing(engine::Vector3 from, engine::Vector3 to) {
  using engine::Mathf;
  // Each axis is compared the short way round, so 359 to 1 counts as 2 degrees, not 358.
  return std::max({std::fabs(Mathf::DeltaAngle(from.x, to.x)), std::fabs(Mathf::DeltaAngle(from.y, to.y)),
                   std::fabs(Mathf::DeltaAngle(from.z, to.z))});
}

}  // namespace

RunAccount::RunAccount(Sink sink) : sink_(std::move(sink)) {}

// The handlers hold this account's address, so they have to come off effects that outlive it.
RunAccount::~RunAccount() { StopListening(); }

void RunAccount::ListenToEffects() {
  // An effect is hidden until it is fired, and a hidden one is not taken up: it waits until it
  // shows. A flight stands still in its first frame, so no hit is missed.
  unheard_.TakeFindable([this](effects::ProjectileEffectConfig* config) {
    // A projectile is an effect that a mover flies; impacts and beams have configs of their own.
    if (config->gameObject()->GetComponentInChildren<effects::EffectProjectileMover>(true) == nullptr) return false;
    // The handler is kept with the effect because StopListening needs the same delegate to take it
    // off again. It stores the hit object's name at once, so that ReportShown can tell the hit
    // even after the object has gone.
    Effect effect{config, effects::EffectCollisionHandler::Lambda(
                              [this](engine::Object*, const effects::EffectCollisionInfo& info) {
                                // An empty hit is a flight that ended in the air.
                                if (const engine::Collider* hit = info.hit.collider()) hits_.push_back(hit->gameObject()->name());
                              },
                              "<RunAccount hit>")};
    config->Collided += effect.handler;
    effects_.push_back(std::move(effect));
    return true;
  });
}

// Puts the effects that still exist back into unheard_, so that ListenToEffects can take them up
// again in the next scene. Hits not yet told are dropped with the old scene.
void RunAccount::StopListening() {
  for (Effect& effect : effects_)
    if (effects::ProjectileEffectConfig* config = effect.config.get()) {
      config->Collided -= effect.handler;
      unheard_.Put(config);
    }
  effects_.clear();
  hits_.clear();
}

std::string RunAccount::SceneLoadedText(std::string_view sceneName) {
  for (size_t i = 0; i < progress::FlowScenes::kLevels.size(); ++i)
    if (sceneName == progress::FlowScenes::kLevels[i]) return fmt::format("level {} loaded", i + 1);
  if (sceneName == progress::FlowScenes::kMainMenu) return "main menu loaded";
  return fmt::format("scene {} loaded", sceneName);
}

void RunAccount::Write(std::string text) {
  // Unscaled, so that a pause shows as the time it lasted.
  lines_.push_back(fmt::format("{:7.2f} s  {}", engine::Time::unscaledTime(), text));
  if (sink_) sink_(lines_.back());
}

// Collects what the account compares from static fields, saved preferences and the objects
// SceneStarted found. Where such an object is missing, its fields keep the values a new State has.
RunAccount::State RunAccount::Read() {
  State s;
  s.charge = FlashlightController::charge;
  s.spareBatteries = FlashlightController::spareBatteries;
  s.lit = FlashlightController::lit;
  s.inventoryOpen = InventoryManager::open;
  s.inspectOpen = InventoryManager::inspect;
  s.items = InventoryManager::itemKeys;
  for (int n = 1; n <= progress::LevelFlowKeys::kCollectibleCount; ++n)
    s.collectibles[static_cast<size_t>(n - 1)] = PlayerPrefs::GetInt(progress::LevelFlowKeys::CollectibleFlagKey(n)) == 1;
  s.hasCheckpoint = PlayerPrefs::HasKey(SavedKeys::kCheckpointXKey) && PlayerPrefs::HasKey(SavedKeys::kCheckpointYKey) &&
                    PlayerPrefs::HasKey(SavedKeys::kCheckpointZKey);
  s.checkpointScene = PlayerPrefs::GetString(SavedKeys::kCheckpointSceneKey);
  s.checkpoint = {PlayerPrefs::GetFloat(SavedKeys::kCheckpointXKey), PlayerPrefs::GetFloat(SavedKeys::kCheckpointYKey),
                  PlayerPrefs::GetFloat(SavedKeys::kCheckpointZKey)};
  if (const progress::ChargeListManager* device = progress::ChargeListManager::Instance.get()) {
    s.deviceKnown = true;
    s.deviceRunning = device->active;
    s.deviceCharges = device->Count();
  }
  s.gameplayActive = KeyBindingsController::gameplayActive;
  s.paused = KeyBindingsController::paused;
  s.fadeDirection = progress::SceneTransitionFader::fadeDirection;
  s.sceneClear = progress::SceneTransitionFader::alpha <= 0.0f;
  if (const progress::ScreenFader* screen = screenFader_.get()) {
    s.screenClear = screen->alpha <= 0.0f;
    s.screenFadingOut = screen->fadeDirection == progress::ScreenFader::kFadeOut;
  }
  if (const framework::FirstPersonEventHub* hub = hub_.get()) {
    s.jumping = Running(hub->Jump);
    s.crouching = Running(hub->Crouch);
    s.running = Running(hub->Run);
  }
  if (const player::FirstPersonInput* input = input_.get()) s.frozen = !input->enabled();
  if (const interaction::InteractionRaycaster* raycaster = raycaster_.get())
    if (const engine::GameObject* aimed = raycaster->targetObject.get()) s.lookingAt = aimed->name();
  if (const engine::Text* line = progress::LanguageSelector::messageText.get()) s.prompt = line->text();
  s.chosenItem = InventoryManager::usedItemKey;
  // A door that is gone still gets an entry, as closed, so that index i means the same door here
  // and in doors_.
  for (const auto& door : doors_) s.doorsOpen.push_back(door && door->isOpen);
  if (const interaction::KeypadNavigator* keypad = keypad_.get()) {
    s.keypadSolved = keypad->completion.IsRecorded();
    for (const auto& key : keypad->keys)
      if (key && key->display) {
        s.keypadDisplay = key->display->text();
        break;
      }
  }
  s.touchActive = player::FirstPersonInputVariant::TouchActive();
  if (touch_hud::HudOverlay* hud = hud_.get(); hud && hud->isActiveAndEnabled() && hud->showHud && hud->eventHub()) {
    // The number as the HUD's last GUI pass drew it.
    s.hudShown = true;
    s.hudHealth = static_cast<int>(hud->shownHealth());
    s.hudMessage = hud->messageText();
    s.hudMessageAlpha = hud->messageColor().a;
  }
  if (const interaction::DialogueNode* node = CurrentDialogueNode()) {
    using interaction::DialogueNode;
    // A line counts only once lineText holds all of it; while it shows a part, dialogueLine stays
    // empty and nothing is told. The speaker's name goes into the told line even where the screen
    // shows it in a text of its own.
    if (node->nodeMode == DialogueNode::kLineMode) {
      const std::string named = node->speakerName.empty()
                                    ? node->currentText
                                    : node->speakerName + DialogueNode::kNameSeparator + node->currentText;
      // With a name text of its own the line shows the text alone.
      const std::string& full = DialogueNode::nameText ? node->currentText : named;
      if (!node->currentText.empty() && DialogueNode::lineText && DialogueNode::lineText->text() == full)
        s.dialogueLine = named;
    } else {
      for (size_t k = 0; k < DialogueNode::answerRequested.size() && k < node->currentAnswers.size(); ++k)
        if (DialogueNode::answerRequested[k]) s.answer = node->currentAnswers[k];
    }
  }
  return s;
}

// The owner can carry several nodes, so the one that calls itself current is looked for. Null
// covers both no owner and no current node.
const interaction::DialogueNode* RunAccount::CurrentDialogueNode() {
  const engine::GameObject* owner = interaction::DialogueNode::dialogueOwner.get();
  if (owner == nullptr) return nullptr;
  for (const interaction::DialogueNode* node : owner->GetComponents<interaction::DialogueNode>())
    if (node->IsCurrent()) return node;
  return nullptr;
}

void RunAccount::Begin() {
  const engine::Scene scene = engine::SceneManager::GetActiveScene();
  scene_ = scene.buildIndex();
  Write(SceneLoadedText(scene.name()));
  baselinePending_ = true;
  last_ = Read();
}

void RunAccount::AfterFrame() {
  const engine::Scene scene = engine::SceneManager::GetActiveScene();
  // A change of scene ends the frame's work at once: comparing the new scene with a snapshot of
  // the old one would tell its set-up as events.
  if (scene.buildIndex() != scene_) {
    // The new scene is awake but has not started: its state settles in the next frame.
    scene_ = scene.buildIndex();
    Write(SceneLoadedText(scene.name()));
    baselinePending_ = true;
    last_ = Read();
    return;
  }
  if (baselinePending_) {
    // What a scene's start sets (the saved inventory and batteries, the device's charges) is where
    // it begins, not something that happened.
    baselinePending_ = false;
    // SceneStarted goes first because Read takes doors, HUD and player input from what it finds.
    SceneStarted();
    last_ = Read();
    return;
  }
  ListenToEffects();
  State now = Read();
  Report(now);
  hall_.Report([this](std::string text) { Write(std::move(text)); });
  // last_ may be replaced only now that Report and ReportShown have compared against it. The
  // trackers below keep their own history and do not use it.
  last_ = std::move(now);
  TrackPlayer();
  TrackTweened();
  if (engine::Application::quitRequested() && !quitTold_) {
    quitTold_ = true;
    Write("game quit");
  }
}

// Renews the references and counters that belong to one scene, then tells of a continued game.
// Objects that appear later are not in the lists made here; projectiles and the touch controls are
// taken up elsewhere for that reason.
void RunAccount::SceneStarted() {
  hub_ = engine::Object::FindObjectOfType<framework::FirstPersonEventHub>();
  // The event hub sits on the player's object. Without a hub the player is found by tag, and
  // jumping, crouching and running stay untold.
  player_ = hub_ ? hub_->gameObject() : engine::GameObject::FindWithTag(progress::GameTags::kPlayer);
  input_ = player_ ? player_->GetComponent<player::FirstPersonInput>() : nullptr;
  footsteps_ = player_ ? player_->GetComponent<player::SurfaceDetector>() : nullptr;
  screenFader_ = engine::Object::FindObjectOfType<progress::ScreenFader>();
  raycaster_ = engine::Object::FindObjectOfType<interaction::InteractionRaycaster>();
  keypad_ = engine::Object::FindObjectOfType<interaction::KeypadNavigator>();
  doors_.clear();
  for (interaction::ScriptedEventB* door : engine::Object::FindObjectsOfType<interaction::ScriptedEventB>())
    doors_.emplace_back(door);
  stepPlaying_ = false;
  steps_.clear();
  engine::Camera* camera = engine::Camera::main();
  view_ = camera ? camera->transform() : nullptr;
  place_ = {};
  look_ = {};
  // Settled and last both start at the present place, so the first walk is measured from here and
  // standing still tells nothing.
  if (player_) place_.settled = place_.last = player_->transform()->position();
  if (view_) look_.settled = look_.last = ViewAngles(*view_);
  stick_ = nullptr;
  lookPad_ = nullptr;
  walkedWithStick_ = lookedWithPad_ = false;
  hud_ = engine::Object::FindObjectOfType<touch_hud::HudOverlay>();
  // Forgets the last told health, so that the new scene's HUD reports its first number even when
  // it is unchanged.
  hudToldHealth_ = -1;
  switchers_.clear();
  // The starting value -2 equals no level that can be told, since levels below zero are skipped,
  // so the first valid level gets a line.
  for (lod::ScreenSizeLodSwitcher* switcher : engine::Object::FindObjectsOfType<lod::ScreenSizeLodSwitcher>())
    switchers_.push_back({switcher, -2});
  StopListening();
  batteries_.clear();
  for (progress::FlashlightBatteryPickup* battery : engine::Object::FindObjectsOfType<progress::FlashlightBatteryPickup>())
    batteries_.emplace_back(battery);
  tweened_.clear();
  // Several dialogue nodes may name the same object. It is tracked once for moving and once for
  // turning, as a second entry of the same kind would tell one movement twice.
  auto track = [this](const engine::Ref<engine::GameObject>& target, bool turned) {
    if (!target) return;
    engine::Transform* transform = target->transform();
    for (const Tweened& t : tweened_)
      if (t.transform.get() == transform && t.turned == turned) return;
    Tweened t{transform, turned, {}};
    t.settling.settled = t.settling.last = turned ? transform->eulerAngles() : transform->position();
    tweened_.push_back(t);
  };
  for (const interaction::DialogueNode* node : engine::Object::FindObjectsOfType<interaction::DialogueNode>()) {
    if (node->moveObjects)
      for (const auto& target : node->moveTargets) track(target, false);
    if (node->turnObjects)
      for (const auto& target : node->turnTargets) track(target, true);
  }
  hall_.SceneStarted();
  collectibleNames_.clear();
  // The names are noted now, so that Report can name a pickup from its saved flag alone. If two
  // share a flag, the later one found gives the name.
  for (const progress::CollectiblePickup* c : engine::Object::FindObjectsOfType<progress::CollectiblePickup>())
    collectibleNames_[c->flag] = c->gameObject()->name();

  // The scene's checkpoint saver has just put its target back, by the same rule.
  const State s = Read();
  const progress::CheckpointSaver* saver = engine::Object::FindObjectOfType<progress::CheckpointSaver>();
  // Told only when a saver with a target exists and the checkpoint was saved in this very scene; a
  // checkpoint of another scene is not continued here.
  if (saver && saver->target && s.hasCheckpoint && s.checkpointScene == engine::SceneManager::GetActiveScene().name()) {
    int found = 0;
    for (bool f : s.collectibles) found += f ? 1 : 0;
    std::string items = Count(static_cast<int>(s.items.size()), "item", "items");
    for (size_t i = 0; i < s.items.size(); ++i) items += fmt::format("{}{}", i == 0 ? " (" : ", ", s.items[i]);
    if (!s.items.empty()) items += ")";
    // What the saved flags have settled already: a door that stays unlocked, a keypad done with.
    std::string settled;
    for (const auto& door : doors_)
      if (door && door->lock.unlocked) settled += fmt::format(", {} unlocked", door->gameObject()->name());
    if (s.keypadSolved) settled += ", keypad solved";
    Write(fmt::format("continuing from checkpoint at {} with {}, {}, {} found{}", Place(s.checkpoint), items,
                      Count(s.spareBatteries, "spare battery", "spare batteries"),
                      Count(found, "collectible", "collectibles"), settled));
  }
}

void RunAccount::Report(const State& now) {
  const State& was = last_;

  // Opening the inventory or the inspect panel, or pausing, has a line of its own and may switch
  // gameplay as well; play is told only when none of them changed in the same frame.
  if (now.gameplayActive != was.gameplayActive && now.inventoryOpen == was.inventoryOpen &&
      now.inspectOpen == was.inspectOpen && now.paused == was.paused) {
    Write(now.gameplayActive ? (everActive_ ? "play resumed" : "play started") : "play stopped");
    everActive_ = everActive_ || now.gameplayActive;
  }
  if (now.paused != was.paused) Write(now.paused ? "paused" : "resumed");
  if (now.touchActive != was.touchActive) {
    Write(now.touchActive ? "touch controls on" : "touch controls off");
    // The controls come with the touch UI, which is hidden until then.
    if (now.touchActive) {
      stick_ = engine::Object::FindObjectOfType<touch_hud::TouchStick>();
      lookPad_ = engine::Object::FindObjectOfType<touch_hud::TouchLookPad>();
    }
  }

  // The swap is inferred from one spare less and more charge within one frame, such as 2 spares
  // and charge 10 turning into 1 spare and charge 100.
  if (now.spareBatteries < was.spareBatteries && now.charge > was.charge)
    Write(fmt::format("put in a spare battery (charge {}, {} left)", now.charge, now.spareBatteries));
  // A pickup counts as taken when its object goes inactive. Clearing the entry makes the line
  // appear once, and entries whose object was destroyed are dropped below without a line.
  for (auto& battery : batteries_) {
    if (!battery || battery->gameObject()->activeInHierarchy()) continue;
    Write(battery->isSpare ? fmt::format("picked up a spare battery ({})",
                                         Count(now.spareBatteries, "spare battery", "spare batteries"))
                           : fmt::format("picked up battery (charge {})", now.charge));
    battery = nullptr;
  }
  std::erase_if(batteries_, [](const auto& battery) { return !battery; });
  if (now.lit != was.lit) Write(now.lit ? "flashlight on" : "flashlight off");
  if (now.charge <= 0 && was.charge > 0) Write("flashlight battery empty");

  for (size_t i = 0; i < now.collectibles.size(); ++i) {
    if (!now.collectibles[i] || was.collectibles[i]) continue;
    const int flag = static_cast<int>(i) + 1;
    auto name = collectibleNames_.find(flag);
    Write(name != collectibleNames_.end() ? fmt::format("picked up {} (collectible {})", name->second, flag)
                                          : fmt::format("picked up collectible {}", flag));
  }
  if (now.items != was.items) {
    // Entries are added at the end and removed anywhere: tell the difference by counting.
    std::map<std::string, int> delta;
    // From key, key, fuse to key, fuse, lamp the counts are key -1, fuse 0 and lamp +1, giving one
    // line for the key that left and one for the lamp. A comparison by position would misread the
    // shift after a removal. The number in brackets is the size after the whole frame.
    for (const std::string& item : now.items) ++delta[item];
    for (const std::string& item : was.items) --delta[item];
    for (const auto& [item, n] : delta) {
      for (int k = 0; k < n; ++k)
        Write(fmt::format("picked up {} ({})", item, Count(static_cast<int>(now.items.size()), "item", "items")));
      for (int k = 0; k > n; --k) Write(fmt::format("{} left the inventory", item));
    }
  }
  if (now.inventoryOpen != was.inventoryOpen) Write(now.inventoryOpen ? "inventory opened" : "inventory closed");
  if (now.inspectOpen != was.inspectOpen) Write(now.inspectOpen ? "inspect panel opened" : "inspect panel closed");

  if (now.hasCheckpoint && (!was.hasCheckpoint || now.checkpoint != was.checkpoint ||
                            now.checkpointScene != was.checkpointScene))
    Write(fmt::format("checkpoint saved ({} at {})", now.checkpointScene, Place(now.checkpoint)));

  // A device that has just come or gone is not compared, since its fields would differ only for
  // want of a device.
  if (now.deviceKnown && was.deviceKnown) {
    // A count that changes together with the switch is left to the on or off line, which gives it
    // anyway.
    if (now.deviceCharges != was.deviceCharges && now.deviceRunning == was.deviceRunning)
      Write(fmt::format("device has {}", Count(now.deviceCharges, "charge", "charges")));
    if (now.deviceRunning != was.deviceRunning) {
      const progress::ChargeListManager* device = progress::ChargeListManager::Instance.get();
      const float percent = device && !device->records.empty() ? device->records.front().Percent() : 0.0f;
      Write(now.deviceRunning
                ? fmt::format("device switched on ({})", Count(now.deviceCharges, "charge", "charges"))
                : fmt::format("device switched off ({}, first at {:.0f}%)",
                              Count(now.deviceCharges, "charge", "charges"), percent));
    }
  }

  if (now.fadeDirection != was.fadeDirection && now.fadeDirection == progress::SceneTransitionFader::kFadeOut)
    Write("scene fading out");
  if (now.sceneClear && !was.sceneClear) Write("scene faded in");
  if (now.screenFadingOut && !was.screenFadingOut) Write("screen fading out");
  if (now.screenClear && !was.screenClear) Write("screen faded in");

  if (!now.chosenItem.empty() && now.chosenItem != was.chosenItem) {
    Write(fmt::format("chose {}", now.chosenItem));
    // Remembered beyond the snapshot, because the chosen item may already be empty in the frame in
    // which a door opens with it.
    lastChosen_ = now.chosenItem;
  }
  for (size_t i = 0; i < doors_.size() && i < now.doorsOpen.size() && i < was.doorsOpen.size(); ++i) {
    const interaction::ScriptedEventB* door = doors_[i].get();
    if (door == nullptr) continue;
    const std::string name = door->gameObject()->name();
    // A locked door tells the player so on the message line.
    const std::string* locked = door->lock.lockedTexts.ForCurrentLanguage();
    if (locked && !locked->empty() && now.prompt == *locked && was.prompt != *locked)
      Write(fmt::format("{} is locked", name));
    // The item is credited when it was chosen a frame ago and is empty now, in the same frame the
    // door opened. With "key" chosen and then cleared, the line is "opened Gate with key"; while
    // it is still chosen, the line is just "opened Gate".
    if (now.doorsOpen[i] && !was.doorsOpen[i])
      Write(!lastChosen_.empty() && was.chosenItem == lastChosen_ && now.chosenItem.empty()
                ? fmt::format("opened {} with {}", name, lastChosen_)
                : fmt::format("opened {}", name));
  }
  // A wrong code empties the display; the right one records the completion.
  if (now.keypadSolved && !was.keypadSolved) Write("keypad solved");
  else if (now.keypadDisplay.empty() && !was.keypadDisplay.empty() && !now.keypadSolved) Write("keypad: wrong code");

  if (!now.dialogueLine.empty() && now.dialogueLine != was.dialogueLine) Write(now.dialogueLine);
  if (!now.answer.empty() && now.answer != was.answer) Write(fmt::format("answered: {}", now.answer));

  // Looking away gives an empty name and no line, so looking back at the same object tells it
  // again.
  if (!now.lookingAt.empty() && now.lookingAt != was.lookingAt)
    Write(now.prompt.empty() ? fmt::format("looking at {}", now.lookingAt)
                             : fmt::format("looking at {} ({})", now.lookingAt, now.prompt));

  if (now.frozen != was.frozen) Write(now.frozen ? "player frozen" : "player released");
  if (now.jumping && !was.jumping) Write("jumped");
  if (now.crouching != was.crouching) Write(now.crouching ? "crouched" : "stood up");
  if (now.running != was.running) Write(now.running ? "started running" : "stopped running");
  ReportShown(now);
}

void RunAccount::ReportShown(const State& now) {
  const State& was = last_;
  // Compared with the number last told, not with the last frame, so a HUD that was hidden at 80
  // and comes back at 80 stays silent, while 65 is told.
  if (now.hudShown && now.hudHealth != hudToldHealth_) {
    Write(fmt::format("HUD shows health {}", now.hudHealth));
    hudToldHealth_ = now.hudHealth;
  }
  // A message shown again comes back at full strength. A HUD hidden a while (with its player)
  // shows its message on where it was.
  if (now.hudShown && was.hudShown && !now.hudMessage.empty() &&
      (now.hudMessage != was.hudMessage || now.hudMessageAlpha > was.hudMessageAlpha + 0.01f))
    Write(fmt::format("HUD shows \"{}\"", now.hudMessage));

  // Filled by the effect handlers since the last report; cleared here so that a hit is told once.
  for (const std::string& hit : hits_) Write(fmt::format("projectile hit {}", hit));
  hits_.clear();

  for (Switcher& s : switchers_) {
    const lod::ScreenSizeLodSwitcher* switcher = s.switcher.get();
    if (switcher == nullptr || !switcher->isActiveAndEnabled()) continue;
    const int level = switcher->CurrentLevel();
    // A negative level is passed over without touching told, so going from 1 to -1 and back to 1
    // gives no second line.
    if (level == s.told || level < 0) continue;
    s.told = level;
    const engine::Vector3 from = player_ ? player_->transform()->position() : engine::Vector3::zero();
    Write(fmt::format("{} at level {}, {:.1f} m away", engine::ToLowerInvariant(switcher->gameObject()->name()), level,
                      engine::Vector3::Distance(from, switcher->transform()->position())));
  }
}

// Detects steps by watching the audio source, at most one per frame. A step is a source that has
// just begun to play or whose time ran backwards: 0.40 s last frame and 0.02 s now is a new start.
// The saved state is updated before the early return, so the next frame compares with this one.
void RunAccount::CountFootsteps() {
  const player::SurfaceDetector* detector = footsteps_.get();
  const engine::AudioSource* audio = detector ? detector->Audio() : nullptr;
  if (audio == nullptr) return;
  const bool playing = audio->isPlaying();
  // A step starts the source again from the beginning of a clip.
  const bool started = playing && (!stepPlaying_ || audio->time() < stepTime_);
  stepPlaying_ = playing;
  stepTime_ = audio->time();
  if (!started) return;
  // The clip decides the surface. As the search below does not stop early, the last named type
  // holding the clip wins, and an unknown clip counts as "the ground".
  std::string surface = "the ground";
  for (const auto& type : detector->SurfaceTypes)
    for (const auto& clip : type.Clips)
      if (clip.get() == audio->clip() && !type.Name.empty()) surface = type.Name;
  auto counted = std::find_if(steps_.begin(), steps_.end(), [&](const auto& entry) { return entry.first == surface; });
  if (counted == steps_.end()) steps_.emplace_back(surface, 1);
  else ++counted->second;
}

// Gives a tail for the walk line, such as ", 3 footsteps on wood and 1 footstep on stone", or
// nothing when no step was counted.
std::string RunAccount::FootstepsText() const {
  std::string text;
  for (const auto& [surface, n] : steps_)
    text += fmt::format("{}{} on {}", text.empty() ? ", " : " and ", Count(n, "footstep", "footsteps"), surface);
  return text;
}

void RunAccount::TrackPlayer() {
  CountFootsteps();
  // A finger seen on the stick in one frame marks the whole walk, because it may have lifted long
  // before the player has come to rest.
  if (stick_ && stick_->FingerId() != touch_hud::UiControl::kNoFinger) walkedWithStick_ = true;
  if (lookPad_ && lookPad_->FingerId() != touch_hud::UiControl::kNoFinger) lookedWithPad_ = true;
  if (player_) {
    const engine::Vector3 p = player_->transform()->position();
    if (CameToRest(place_, p, engine::Vector3::Distance(Flat(p), Flat(place_.last)), kStillDistance)) {
      // The straight line between two resting places, not the length of the path. A walk too short
      // to tell leaves settled and the steps as they are, so short ones add up: three of 0.2 m in
      // one direction are told as 0.6 m at the third.
      const float walked = engine::Vector3::Distance(Flat(p), Flat(place_.settled));
      if (walked >= kLeastWalk) {
        Write(fmt::format("walked {:.1f} m{} to {}{}", walked, walkedWithStick_ ? " with the on-screen stick" : "", Place(p),
                          FootstepsText()));
        place_.settled = p;
        steps_.clear();
        walkedWithStick_ = false;
      }
    }
  }
  if (view_) {
    const engine::Vector3 v = ViewAngles(*view_);
    if (CameToRest(look_, v, Swing(look_.last, v), kStillAngle)) {
      const float yaw = engine::Mathf::DeltaAngle(look_.settled.y, v.y);
      const float pitch = engine::Mathf::DeltaAngle(look_.settled.x, v.x);
      // As kLeastLook exceeds kLeastTurn, at least one direction is named. A yaw of -12 and a
      // pitch of 4 read "looked left 12° and down 4°"; smaller glances leave settled alone and add
      // up.
      if (std::max(std::fabs(yaw), std::fabs(pitch)) >= kLeastLook) {
        std::string text = "looked";
        if (std::fabs(yaw) >= kLeastTurn) text += fmt::format(" {} {:.0f}°", yaw > 0 ? "right" : "left", std::fabs(yaw));
        if (std::fabs(pitch) >= kLeastTurn)
          text += fmt::format("{} {} {:.0f}°", std::fabs(yaw) >= kLeastTurn ? " and" : "", pitch > 0 ? "down" : "up",
                              std::fabs(pitch));
        if (lookedWithPad_) text += " with the look pad";
        Write(text);
        look_.settled = v;
        lookedWithPad_ = false;
      }
    }
  }
}

// Answers true once per movement, in the eighth still frame in a row after it; something that has
// not moved gives false however long it stands. The change is measured from frame to frame, so one
// frame at or above the limit restarts the count, while a slow drift below it does not count as
// movement. The callers work out change from settling.last, which is overwritten here.
bool RunAccount::CameToRest(Settling& settling, engine::Vector3 now, float change, float still) {
  settling.last = now;
  settling.stillFrames = change < still ? settling.stillFrames + 1 : 0;
  if (change >= still) settling.moving = true;
  if (!settling.moving || settling.stillFrames < kStillFrames) return false;
  settling.moving = false;
  return true;
}

void RunAccount::TrackTweened() {
  for (Tweened& t : tweened_) {
    const engine::Transform* transform = t.transform.get();
    if (transform == nullptr) continue;
    const std::string name = engine::ToLowerInvariant(transform->gameObject()->name());
    if (t.turned) {
      const engine::Vector3 angles = transform->eulerAngles();
      if (!CameToRest(t.settling, angles, Swing(t.settling.last, angles), kStillAngle)) continue;
      // An object that comes back to where it last settled is not told. Settled moves only
      // together with a line, so small turns add up until they are worth one; the shifts below
      // work the same way.
      if (Swing(t.settling.settled, angles) < kLeastSwing) continue;
      Write(fmt::format("the {} swung open", name));
      t.settling.settled = angles;
    } else {
      const engine::Vector3 p = transform->position();
      if (!CameToRest(t.settling, p, engine::Vector3::Distance(p, t.settling.last), kStillDistance)) continue;
      if (engine::Vector3::Distance(p, t.settling.settled) < kLeastShift) continue;
      Write(fmt::format("the {} {} to {}", name, p.y > t.settling.settled.y ? "rose" : "moved", Place(p)));
      t.settling.settled = p;
    }
  }
}

}  // namespace lantern_app
