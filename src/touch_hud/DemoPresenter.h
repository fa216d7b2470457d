#pragma once
// What every screen of the demonstration scenes shares: the current screen number and the
// cross-fade between screens, the fade from and to black around a scene load, the GUI styles, the
// header with its arrows, button lists, action buttons, toggles, pictures, the fold-out panel and
// the splash, and two keyboard conveniences (U for full screen, a field-of-view repair). A plain
// object that a demo scene script owns: it calls Update every frame and OnGUI first in its GUI
// pass, then draws its screen with the helpers. DemoPlayerPresenter adds the player.

#include "engine/core/Application.h"
#include "engine/core/Ref.h"
#include "engine/gui/GUIStyle.h"
#include "engine/math/Rect.h"
#include "engine/reflection/Delegate.h"
#include "engine/render/Texture2D.h"

#include <string>
#include <vector>

namespace touch_hud {

using DemoPresenterCallback = engine::Delegate<void()>;

class DemoPresenter {
 public:
  // The skin's styles the presenter's own are copied from.
  static constexpr const char* kTextStyleName = "label";
  static constexpr const char* kButtonStyleName = "button";
  static constexpr const char* kHeaderOpening = "<b>";
  static constexpr const char* kHeaderSeparator = "</b> - ";
  static constexpr const char* kOffText = "OFF";
  static constexpr const char* kOnText = "ON";
  static constexpr float kRepairedFieldOfView = 60;

  DemoPresenter();
  virtual ~DemoPresenter() = default;
  DemoPresenter(const DemoPresenter&) = delete;
  DemoPresenter& operator=(const DemoPresenter&) = delete;

  virtual void Update();
  virtual void OnScreenEntered();
  void OnGUI();
  void GoToScreen(int screen);
  void LoadLevel(int sceneIndex);
  void InitStyles();

  void DrawHeader(const std::string& title, const std::string& text, engine::Texture* previousImage,
                  engine::Texture* nextImage, const DemoPresenterCallback& next, const DemoPresenterCallback& previous,
                  bool drawBox);
  int DrawButtonList(int width, int y, int selected, const std::vector<std::string>& texts, bool centred,
                     bool showArrow, engine::Texture* centredArrow, engine::Texture* sideArrow);
  int DrawActionButtons(int y, int selected, const std::vector<std::string>& texts, engine::Texture* arrow);
  bool DrawToggle(const engine::Rect& rect, const std::string& caption, bool value, bool showArrow,
                  engine::Texture* arrow);
  void DrawImage(engine::Texture* picture, float dx = 0, float dy = 0);
  void DrawSlidePanel(engine::Texture* panel, engine::Texture* tab, engine::Texture* hint);
  void DrawSplash(engine::Texture* picture);

  static int HalfWidth() { return engine::Screen::width() / 2; }
  static int HalfHeight() { return engine::Screen::height() / 2; }

  engine::GUIStyle buttonStyle;
  engine::GUIStyle headerTextStyle;
  engine::GUIStyle selectedButtonStyle;
  engine::GUIStyle labelStyle;
  int currentScreen = 1;
  engine::Resolution startResolution;
  bool screenJustEntered = true;
  bool panelOpen = true;
  float lastPressTime = 0;
  float arrowY = -100;
  float arrowHoldUntil = 0;
  int selection = 0;
  float screenStartTime = 0;
  bool dimWhenCursorLocked = true;
  float fadeStep = 0.03f;
  int targetScreen = 0;
  bool stylesReady = false;
  int fadeState = 0;  // 0 idle, 1 fading the screen out, 2 fading the next one in
  engine::Ref<engine::Texture2D> blackTexture;
  float levelFadeOutTime = 0.5f;
  float levelFadeInTime = 0.75f;
  float levelFadeTime = 0;
  bool loadingLevel = false;
  float guiAlpha = 0.35f;
  float screenAlpha = 1.0f;
  float panelHoverAlpha = 0;
  float splashAlpha = 1.0f;
  float blinkAlpha = 1.0f;

 private:
  void CrossFadeStep();
  static void DrawBlack(engine::Texture* black, float alpha);
};

}  // namespace touch_hud
