#pragma once
// A readable account of a run: after every frame it compares what the game keeps (class-wide
// state of the flashlight, inventory, play flags and faders, saved keys, the active scene, the
// player hub's activities, whether the player's input is on, what the interaction raycaster aims
// at, the dialogue's line and answers, the player's place and view and the objects a dialogue moves
// or turns, whether the touch controls are on and which of them moved the player, what the HUD
// shows, the levels of detail shown) with the frame before, and writes one line per change that
// matters to a player, stamped with the time since the start (pauses included). Projectile hits it
// hears from the effects' collision events, and the effects themselves from the engine's notices of
// new objects; it searches the scene only when a scene starts. The hall's weapon, creatures and
// barrels are told by HallAccount. It only reads and listens: the game runs the same with or
// without it.

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "effects/config/ProjectileEffectConfig.h"
#include "engine/math/Vector3.h"
#include "framework/FirstPersonEventHub.h"
#include "interaction/dialogue/DialogueNode.h"
#include "interaction/doors/ScriptedEventB.h"
#include "interaction/puzzles/KeypadNavigator.h"
#include "interaction/raycaster/InteractionRaycaster.h"
#include "lantern/HallAccount.h"
#include "lantern/NoticedObjects.h"
#include "lod/switcher/ScreenSizeLodSwitcher.h"
#include "player/FirstPersonInput.h"
#include "player/SurfaceDetector.h"
#include "progress/flashlight/FlashlightBatteryPickup.h"
#include "progress/levels/ScreenFader.h"
#include "touch_hud/HudOverlay.h"
#include "touch_hud/TouchLookPad.h"
#include "touch_hud/TouchStick.h"

#include <array>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace lantern_app {

class RunAccount {
 public:
  using Sink = std::function<void(std::string_view line)>;

  // Each line goes to `sink` (when set) as it is written, and is kept.
  explicit RunAccount(Sink sink = nullptr);
  // Stops listening to the effects that outlive it.
  ~RunAccount();
  RunAccount(const RunAccount&) = delete;
  RunAccount& operator=(const RunAccount&) = delete;

  // After the first scene has been loaded, before the first frame.
  void Begin();
  // After every frame.
  void AfterFrame();

  const std::vector<std::string>& lines() const { return lines_; }

  // How a scene's load is told: "level 2 loaded" for the level scenes, else by the scene's name.
  static std::string SceneLoadedText(std::string_view sceneName);

 private:
  struct State {
    int charge = 0;
    int spareBatteries = 0;
    bool lit = false;
    bool inventoryOpen = false;
    bool inspectOpen = false;
    std::vector<std::string> items;
    std::array<bool, 6> collectibles{};
    bool hasCheckpoint = false;
    std::string checkpointScene;
    engine::Vector3 checkpoint;
    bool deviceKnown = false;
    bool deviceRunning = false;
    int deviceCharges = 0;
    bool gameplayActive = false;
    bool paused = false;
    int fadeDirection = 0;
    bool sceneClear = false;
    bool screenClear = false;
    bool screenFadingOut = false;
    bool jumping = false;
    bool crouching = false;
    bool running = false;
    bool frozen = false;
    // The object the interaction raycaster aims at and the prompt line beside it.
    std::string lookingAt;
    std::string prompt;
    std::string chosenItem;
    // By door, in the order of doors_.
    std::vector<bool> doorsOpen;
    // The keypad's display and whether its completion is recorded.
    std::string keypadDisplay;
    bool keypadSolved = false;
    // The dialogue's line as "speaker: text" once it is fully typed, and the answer just picked.
    std::string dialogueLine;
    std::string answer;
    bool touchActive = false;
    // What the HUD shows: the health number, and the message with its strength (it fades out).
    bool hudShown = false;
    int hudHealth = 0;
    std::string hudMessage;
    float hudMessageAlpha = 0;
  };

  // A place or a view that counts as changed once it has moved and then kept still a while.
  struct Settling {
    engine::Vector3 settled;
    engine::Vector3 last;
    int stillFrames = 0;
    bool moving = false;
  };

  // An object that a dialogue node moves or turns, told once it has come to rest.
  struct Tweened {
    engine::Ref<engine::Transform> transform;
    bool turned = false;
    Settling settling;
  };

  // A level-of-detail switcher and the level last told of it (-2: none yet).
  struct Switcher {
    engine::Ref<lod::ScreenSizeLodSwitcher> switcher;
    int told = -2;
  };

  // A projectile effect listened to.
  struct Effect {
    engine::Ref<effects::ProjectileEffectConfig> config;
    effects::EffectCollisionHandler handler;
  };

  State Read();
  void Report(const State& now);
  void SceneStarted();
  void TrackPlayer();
  void TrackTweened();
  // Takes the new reading; true in the frame in which it has kept still a while after moving.
  static bool CameToRest(Settling& settling, engine::Vector3 now, float change, float still);
  static const interaction::DialogueNode* CurrentDialogueNode();
  // Tells what the HUD shows, the levels of detail and the projectile hits heard since last frame.
  void ReportShown(const State& now);
  // Listens to the projectile effects that show and are not listened to yet.
  void ListenToEffects();
  void StopListening();
  // Counts the footsteps the player's surface detector starts, by surface name.
  void CountFootsteps();
  std::string FootstepsText() const;
  void Write(std::string text);

  Sink sink_;
  std::vector<std::string> lines_;
  State last_;
  int scene_ = -2;
  bool baselinePending_ = true;
  bool quitTold_ = false;
  bool everActive_ = false;
  std::map<int, std::string> collectibleNames_;
  // The scene's batteries still lying about: a battery is taken when its object is hidden.
  std::vector<engine::Ref<progress::FlashlightBatteryPickup>> batteries_;
  engine::Ref<framework::FirstPersonEventHub> hub_;
  engine::Ref<engine::GameObject> player_;
  // The freezer takes control by switching the player's input off.
  engine::Ref<player::FirstPersonInput> input_;
  engine::Ref<engine::Transform> view_;
  engine::Ref<player::SurfaceDetector> footsteps_;
  engine::Ref<progress::ScreenFader> screenFader_;
  engine::Ref<interaction::InteractionRaycaster> raycaster_;
  std::vector<engine::Ref<interaction::ScriptedEventB>> doors_;
  engine::Ref<interaction::KeypadNavigator> keypad_;
  // The last item chosen in the inventory, which a door may have just taken.
  std::string lastChosen_;
  bool stepPlaying_ = false;
  float stepTime_ = 0;
  // Since the last walk was told, in the order the surfaces were first walked on.
  std::vector<std::pair<std::string, int>> steps_;
  Settling place_;
  Settling look_;
  std::vector<Tweened> tweened_;
  // Found once the touch controls come on: whether the stick or the look pad held a finger while
  // the player last moved or turned.
  engine::Ref<touch_hud::TouchStick> stick_;
  engine::Ref<touch_hud::TouchLookPad> lookPad_;
  bool walkedWithStick_ = false;
  bool lookedWithPad_ = false;
  engine::Ref<touch_hud::HudOverlay> hud_;
  // The health number last told; -1 before the HUD first showed it.
  int hudToldHealth_ = -1;
  std::vector<Switcher> switchers_;
  std::vector<Effect> effects_;
  // The effects not listened to: hidden ones, those not yet shown, impacts and beams.
  NoticedObjects<effects::ProjectileEffectConfig> unheard_;
  // What the effects hit since the last report, by name.
  std::vector<std::string> hits_;
  // The hall's weapon, creatures and barrels.
  HallAccount hall_;
};

}  // namespace lantern_app
