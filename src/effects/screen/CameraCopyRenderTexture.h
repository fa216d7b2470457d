#pragma once
// A second camera that follows the main one and renders the view into a texture published to all
// shaders, so materials in the scene can sample what the player sees. To save work it renders
// only on request: by default 40 times a second while the view moves, 20 once it has stood still.

#include "engine/core/Behaviour.h"
#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture.h"

namespace effects {

class CameraCopyRenderTexture : public engine::Behaviour {
  LANTERN_OBJECT(CameraCopyRenderTexture, engine::Behaviour)

 public:
  static constexpr const char* kCopyName = "Camera Copy";
  static constexpr const char* kGlobalTexture = "_CameraCopyTexture";
  static constexpr const char* kNoMainCamera = "Camera copy finds no main camera at start; it stays idle";
  static constexpr int kDepthBits = 16;
  // Updates without movement after which the view counts as still.
  static constexpr int kStillUpdates = 50;
  static constexpr float kMovedSqr = 1e-5f;

  float resolutionScale = 1.0f;
  engine::RenderTextureFormat textureFormat = engine::RenderTextureFormat::ARGB32;
  engine::FilterMode filterMode = engine::FilterMode::Point;
  engine::LayerMask cullingMask = -17;  // every layer but layer 4
  engine::RenderingPath renderingPath = engine::RenderingPath::VertexLit;
  // Renders a second while moving; 0 or less: the copy renders every frame.
  int movingRate = 40;
  // Renders a second while still; 0 or less: none while still.
  int stillRate = 20;
  bool alwaysRender = false;

  void Start() override;
  void Update() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  engine::RenderTexture* renderTexture() const { return renderTexture_.get(); }
  engine::Camera* copyCamera() const { return copyCamera_.get(); }
  engine::GameObject* copyObject() const { return copyObject_.get(); }
  bool renderRequested() const { return renderRequested_; }
  bool still() const { return still_; }
  int stillFrames() const { return stillFrames_; }

 private:
  void CreateCopyCamera(engine::Camera* main);
  engine::Coroutine RequestWhileMoving();
  engine::Coroutine RequestWhileStill();

  engine::Ref<engine::RenderTexture> renderTexture_;
  engine::Ref<engine::Camera> copyCamera_;
  engine::Ref<engine::GameObject> copyObject_;
  engine::Vector3 lastPosition_;
  engine::Quaternion lastRotation_ = engine::Quaternion(0, 0, 0, 0);
  engine::Ref<engine::Transform> copyTransform_;
  bool renderRequested_ = false;
  bool still_ = false;
  float movingWait_ = 0;
  float stillWait_ = 0;
  int stillFrames_ = 0;
};

}  // namespace effects
