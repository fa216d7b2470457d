/*
 * Runs a set of numbered screens in immediate-mode GUI and supplies the widgets that fill them. A
 * request for another screen sets targetScreen and fadeState; CrossFadeStep then lowers
 * screenAlpha to zero, changes the screen there and raises it again. guiAlpha is the opacity of
 * the GUI as a whole, screenAlpha that of the current screen's contents, and the two are
 * multiplied. OnGUI has to run before a script draws, because it settles both and creates the
 * styles. The list and toggle widgets return the new choice, which the caller passes back in on
 * its next call.
 */
#include "touch_hud/DemoPresenter.h"

#include "engine/core/Statics.h"
#include "engine/core/Time.h"
#include "engine/gui/GUI.h"
#include "engine/gui/GUILayout.h"
#include "engine/gui/GUISkin.h"
#include "engine/input/Input.h"
#include "engine/math/Color.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneManager.h"
#include "framework/FrameworkUtility.h"
#include "framework/TimeScaleControl.h"
#include "framework/TimerScheduler.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace touch_hud {

using engine::Color;
using engine::GUI;
using engine::GUIContent;
using engine::Rect;
using engine::Screen;
using engine::Time;

namespace {

void SetAlpha(float alpha) { GUI::SetColor(Color(1, 1, 1, alpha)); }

std::string UpperCase(std::string text) {
  // The cast is needed because toupper is undefined for negative char values other than EOF. Text
  // is converted byte by byte, so multi-byte letters are not handled as letters.
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

Rect FullScreen() { return Rect(0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())); }

}  // namespace

namespace {

// Tinted black by the GUI colour for the scene fades. One serves every presenter, so that each
// scene load does not leave another texture behind.
engine::Ref<engine::Texture2D>& SharedBlackTexture() {
  static engine::Ref<engine::Texture2D> black;
  return black;
}

}  // namespace

LANTERN_STATIC_RESET(DemoPresenter) { SharedBlackTexture() = nullptr; }

DemoPresenter::DemoPresenter() : startResolution(Screen::currentResolution()), screenStartTime(Time::time()) {
  engine::Ref<engine::Texture2D>& black = SharedBlackTexture();
  // One pixel is enough: DrawBlack stretches it over the screen, and the black tint cancels
  // whatever colour it holds.
  if (!black) black = new engine::Texture2D(1, 1, engine::TextureFormat::RGB24, false);
  blackTexture = black;
}

void DemoPresenter::Update() {
  if (engine::Camera* main = engine::Camera::main(); main && std::isnan(main->fieldOfView()))
    main->SetFieldOfView(kRepairedFieldOfView);
  if (engine::Input::GetKeyDown(engine::KeyCode::U)) Screen::SetFullScreen(!Screen::fullScreen());
  // In full screen the resolution from construction is put back; a change is noticed by the width
  // alone.
  if (Screen::fullScreen() && Screen::currentResolution().width != startResolution.width)
    Screen::SetResolution(startResolution.width, startResolution.height, true);
}

void DemoPresenter::OnScreenEntered() {
  selection = 0;
  screenJustEntered = true;
  screenStartTime = Time::time();
}

void DemoPresenter::OnGUI() {
  if (!stylesReady) InitStyles();
  CrossFadeStep();
  if (framework::FrameworkUtility::CursorLockState() && dimWhenCursorLocked)
    guiAlpha = 0.35f;
  else if (!loadingLevel)
    guiAlpha = 1.0f;

  const float now = Time::time();
  if (now - levelFadeTime < levelFadeInTime) {
    // During the fade-in guiAlpha is the elapsed time in seconds, while the black cover uses a
    // fraction. With a levelFadeInTime of 2, after 0.5 s guiAlpha is 0.5 and the cover (2 - 0.5) /
    // 2 = 0.75.
    guiAlpha = now - levelFadeTime;
    DrawBlack(blackTexture.get(), (levelFadeInTime - (now - levelFadeTime)) / levelFadeInTime);
  }
  if (levelFadeTime > now) {
    const float d = levelFadeTime - now;
    guiAlpha = d;
    DrawBlack(blackTexture.get(), (levelFadeOutTime - d) / levelFadeOutTime);
  }
}

void DemoPresenter::DrawBlack(engine::Texture* black, float alpha) {
  GUI::SetColor(Color(0, 0, 0, alpha));
  GUI::DrawTexture(FullScreen(), black);
  GUI::SetColor(Color::white());
}

// fadeState is 0 at rest, 1 while fading out and 2 while fading in. The step is taken per call and
// not per second: with a fadeStep of 0.25 a full fade-out takes four calls. During a level load
// state 2 waits, so the contents stay hidden.
void DemoPresenter::CrossFadeStep() {
  if (fadeState == 1) {
    screenAlpha -= fadeStep;
    if (screenAlpha <= 0) {
      screenAlpha = 0;
      // Runs while currentScreen still holds the old number, so overrides cannot read the new
      // screen from it.
      OnScreenEntered();
      currentScreen = targetScreen;
      fadeState = 2;
    }
  } else if (fadeState == 2 && !loadingLevel) {
    screenAlpha += fadeStep;
    if (screenAlpha >= 1) {
      screenAlpha = 1;
      fadeState = 0;
    }
  }
}

// A call during a fade redirects it from the opacity reached so far. Asking for the current screen
// enters it again.
void DemoPresenter::GoToScreen(int screen) {
  targetScreen = screen;
  fadeState = 1;
}

void DemoPresenter::LoadLevel(int sceneIndex) {
  loadingLevel = true;
  // Must come before Schedule, or it would cancel the load itself. It also drops an earlier
  // pending load, so a repeated call starts the wait again.
  framework::TimerScheduler::CancelAll();
  framework::TimeScaleControl::SetTimeScale(1);
  // targetScreen is left alone, so when the contents have faded out OnScreenEntered runs once more
  // without a new screen being requested.
  fadeState = 1;
  levelFadeTime = Time::time() + levelFadeOutTime;
  framework::TimerScheduler::Schedule(
      levelFadeOutTime,
      framework::TimerCallback::Lambda([sceneIndex] { engine::SceneManager::LoadScene(sceneIndex); }, "LoadLevel"));
}

void DemoPresenter::InitStyles() {
  engine::GUISkin* skin = GUI::skin();
  const engine::GUIStyle text = skin->GetStyle(kTextStyleName);
  const engine::GUIStyle button = skin->GetStyle(kButtonStyleName);
  headerTextStyle = text;
  headerTextStyle.SetAlignment(engine::TextAnchor::LowerCenter);
  buttonStyle = button;
  selectedButtonStyle = button;
  // The selected entry looks permanently pressed. The styles are copies, so the skin's own ones
  // stay unchanged.
  selectedButtonStyle.normal() = button.active();
  labelStyle = text;
  labelStyle.SetAlignment(engine::TextAnchor::MiddleCenter);
  stylesReady = true;
}

// Positions are relative to the 800-wide area, and a null image leaves out that arrow and its box.
// A callback replaces the default step to the neighbouring screen. The GUI colour is left at
// screenAlpha * guiAlpha, so that what the screen draws next fades with it.
void DemoPresenter::DrawHeader(const std::string& title, const std::string& text, engine::Texture* previousImage,
                               engine::Texture* nextImage, const DemoPresenterCallback& next,
                               const DemoPresenterCallback& previous, bool drawBox) {
  SetAlpha(guiAlpha);
  engine::GUILayout::BeginArea(Rect(static_cast<float>(HalfWidth() - 400), 30, 800, 100));
  if (previousImage) GUI::Box(Rect(30, 10, 80, 80), GUIContent());
  if (drawBox) GUI::Box(Rect(120, 0, 560, 100), GUIContent());
  SetAlpha(screenAlpha * guiAlpha);
  // Drawn three times over: translucent text reads denser.
  const std::string header = kHeaderOpening + UpperCase(title) + kHeaderSeparator + text;
  // At alpha 0.5 three layers cover 1 - 0.5 * 0.5 * 0.5 = 0.875.
  for (int i = 0; i < 3; ++i) {
    engine::GUILayout::BeginArea(Rect(130, 10, 540, 80));
    engine::GUILayout::Label(GUIContent(header), headerTextStyle);
    engine::GUILayout::EndArea();
  }
  SetAlpha(guiAlpha);
  if (nextImage) GUI::Box(Rect(690, 10, 80, 80), GUIContent());
  const engine::GUIStyle& arrowStyle = GUI::skin()->label();
  if (previousImage && GUI::Button(Rect(35, 15, 80, 80), GUIContent(previousImage), arrowStyle)) {
    if (previous) {
      previous();
    } else {
      targetScreen = std::max(currentScreen - 1, 1);
      fadeState = 1;
    }
  }
  const float now = Time::time();
  // Steady for the first 30 seconds on a screen, then a pulse of about one second (2 pi / 6). The
  // value runs from -0.5 to 1.5, so the arrow spends part of each cycle at full strength and part
  // at nothing.
  blinkAlpha = now < screenStartTime + 30 ? 1.0f : std::sin((now - 0.5f) * -6) + 0.5f;
  SetAlpha(blinkAlpha * guiAlpha);
  if (nextImage && GUI::Button(Rect(700, 15, 80, 80), GUIContent(nextImage), arrowStyle)) {
    if (next) {
      next();
    } else {
      // There is no upper limit, so the last screen has to pass a callback or no image.
      targetScreen = currentScreen + 1;
      fadeState = 1;
    }
  }
  SetAlpha(guiAlpha);
  engine::GUILayout::EndArea();
  SetAlpha(screenAlpha * guiAlpha);
}

int DemoPresenter::DrawButtonList(int width, int y, int selected, const std::vector<std::string>& texts, bool centred,
                                  bool showArrow, engine::Texture* centredArrow, engine::Texture* sideArrow) {
  const int n = static_cast<int>(texts.size());
  const int cx = HalfWidth(), cy = HalfHeight();
  // y counts for a centred list alone. A side list starts 15 units per entry above the middle:
  // eight entries begin 120 above it.
  float top = static_cast<float>(centred ? y : cy - n * 15);
  int result = selected;
  for (int i = 0; i < n; ++i) {
    Rect rect(static_cast<float>(centred ? cx - width / 2 : 10), top, static_cast<float>(width), 30);
    const engine::GUIStyle* style = &buttonStyle;
    if (i == selected) {
      // The arrow is drawn at guiAlpha so that it does not fade with the screen; the button below
      // gets the caller's colour back.
      const Color remembered = GUI::color();
      SetAlpha(guiAlpha);
      style = &selectedButtonStyle;
      rect = Rect(static_cast<float>(centred ? cx - width / 2 + 10 : 20), top, static_cast<float>(width - 20), 30);
      if (showArrow && !loadingLevel) {
        if (centred)
          GUI::DrawTexture(Rect(rect.x - 27, top, 32, 32), centredArrow);
        else
          GUI::DrawTexture(Rect(rect.x + rect.width + 5, top, 32, 32), sideArrow);
      }
      GUI::SetColor(remembered);
    }
    // The highlight follows on the next call, once the caller passes the result back as selected.
    if (GUI::Button(rect, GUIContent(texts[i]), *style)) result = i;
    top += 35;
  }
  return result;
}

int DemoPresenter::DrawActionButtons(int y, int selected, const std::vector<std::string>& texts,
                                     engine::Texture* arrow) {
  const float x = static_cast<float>(HalfWidth() - 100);
  const float now = Time::time();
  int result = selected;
  float top = static_cast<float>(y);
  for (int i = 0; i < static_cast<int>(texts.size()); ++i) {
    if (GUI::Button(Rect(x, top, 200, 30), GUIContent(texts[i]))) {
      lastPressTime = now;
      arrowY = top;
      result = i;
    }
    top += 35;
  }
  if (now < arrowHoldUntil) lastPressTime = now;
  // The arrow fades from the last press: at guiAlpha 1 it is at 0.75 after 0.25 s and gone after
  // one second. Until arrowHoldUntil the press time is renewed above, which keeps it at full
  // opacity.
  SetAlpha(std::max(0.0f, 1 - (now - lastPressTime) * guiAlpha));
  GUI::DrawTexture(Rect(x - 27, arrowY, 32, 32), arrow);
  SetAlpha(guiAlpha);
  return result;
}

bool DemoPresenter::DrawToggle(const Rect& r, const std::string& caption, bool value, bool showArrow,
                               engine::Texture* arrow) {
  GUI::Label(Rect(r.x, r.y - 30, r.width, r.height), GUIContent(caption), labelStyle);
  const bool leftPressed = GUI::Button(Rect(r.x, r.y, r.width * 0.5f - 2, r.height), GUIContent(kOffText),
                                       value ? buttonStyle : selectedButtonStyle);
  const bool rightPressed = GUI::Button(Rect(r.x + r.width * 0.5f + 2, r.y, r.width * 0.5f, r.height),
                                        GUIContent(kOnText), value ? selectedButtonStyle : buttonStyle);
  // Both buttons are already drawn by now, since a short-circuit around the calls would skip one.
  // With no press the value stays; the left half gives false, the right half true.
  const bool result = (value && !leftPressed) || rightPressed;
  if (showArrow) {
    const float shift = value ? r.width * 0.5f + 2 : 0;
    GUI::DrawTexture(Rect(r.x + r.width * 0.25f - 14 + shift, r.y + r.height, 32, 32), arrow);
  }
  return result;
}

void DemoPresenter::DrawImage(engine::Texture* picture, float dx, float dy) {
  // The width check also prevents a division by zero in the aspect ratio. A 2000 x 1000 picture on
  // a 1000-wide screen is drawn at 1000 x 500.
  if (!picture || picture->width() <= 0) return;
  const float w = static_cast<float>(std::min(picture->width(), Screen::width()));
  GUI::DrawTexture(Rect(HalfWidth() - w * 0.5f + dx, dy + 140, w,
                        w * static_cast<float>(picture->height()) / static_cast<float>(picture->width())),
                   picture);
}

void DemoPresenter::DrawSlidePanel(engine::Texture* panel, engine::Texture* tab, engine::Texture* hint) {
  if (!panel) return;
  const Color remembered = GUI::color();
  const float screenHeight = static_cast<float>(Screen::height());
  const engine::Vector3 mouse = engine::Input::mousePosition();
  // The mouse counts y from the bottom, the GUI from the top.
  const float mx = mouse.x, my = screenHeight - mouse.y;
  const float panelWidth = static_cast<float>(panel->width()), panelHeight = static_cast<float>(panel->height());
  // Without a tab picture the panel is drawn alone and its tab takes no room.
  const float tabWidth = tab ? static_cast<float>(tab->width()) : 0, tabHeight = tab ? static_cast<float>(tab->height()) : 0;
  if (panelOpen) {
    const float tabTop = screenHeight - panelHeight - tabHeight;
    if (tab) GUI::DrawTexture(Rect(0, tabTop, tabWidth, tabHeight), tab);
    GUI::DrawTexture(Rect(0, screenHeight - panelHeight, panelWidth, panelHeight), panel);
    // The strip of tab height at the bottom is left out because a release there opens the closed
    // panel; otherwise one click could close it on press and reopen it on release.
    if (mx > 0 && mx < panelWidth && my > tabTop && my < screenHeight - tabHeight) {
      // The hint appears over 100 calls and disappears over about 34.
      panelHoverAlpha = std::min(1.0f, panelHoverAlpha + 0.01f);
      if (engine::Input::GetMouseButtonDown(0)) panelOpen = false;
    } else {
      panelHoverAlpha = std::max(0.0f, panelHoverAlpha - 0.03f);
    }
    if (hint) {
      GUI::SetColor(Color(1, 1, 1, remembered.a * 0.5f * panelHoverAlpha * guiAlpha));
      const float hintHeight = static_cast<float>(hint->height());
      GUI::DrawTexture(Rect(48, screenHeight - panelHeight * 0.5f - hintHeight * 0.5f,
                            static_cast<float>(hint->width()), hintHeight),
                       hint);
    }
  } else {
    if (tab) GUI::DrawTexture(Rect(0, screenHeight - tabHeight, tabWidth, tabHeight), tab);
    if (engine::Input::GetMouseButtonUp(0) && mx > 0 && mx < panelWidth && my > screenHeight - tabHeight)
      panelOpen = true;
  }
  GUI::SetColor(remembered);
}

void DemoPresenter::DrawSplash(engine::Texture* picture) {
  if (Time::realtimeSinceStartup() > 5) return;
  // The clock counts from program start, so a scene entered after five seconds shows no splash.
  // With a fadeStep of 0.05 and a 0.02 s frame each call takes off 0.015.
  if (Time::realtimeSinceStartup() > 3) splashAlpha -= fadeStep * Time::deltaTime() * 15;
  SetAlpha(splashAlpha * guiAlpha);
  if (picture)
    GUI::DrawTexture(Rect(static_cast<float>(HalfWidth() - 120), static_cast<float>(HalfHeight() - 16), 240, 32),
                     picture);
  SetAlpha(guiAlpha);
}

}  // namespace touch_hud
