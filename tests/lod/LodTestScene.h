#pragma once
// Small scenes for the LOD tests: a main camera at the origin looking along +z, and objects that
// draw a mesh in front of it.

#include "support/EngineTest.h"

#include "lod/switcher/ScreenSizeLodSwitcher.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/BuiltinMeshes.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

#include <memory>
#include <string>
#include <vector>

namespace lod_test {

class LodTest : public lantern_test::EngineTest {
 protected:
  engine::Camera* MainCamera() {
    auto* eye = engine::GameObject::Create("Eye");
    eye->SetTag(engine::Camera::kMainCameraTag);
    return eye->AddComponent<engine::Camera>();
  }

  // A mesh filter and renderer of the mesh (the built-in sphere by default).
  engine::GameObject* Drawn(const std::string& name, const engine::Vector3& position = engine::Vector3::zero(),
                            engine::Mesh* mesh = nullptr) {
    auto* object = engine::GameObject::Create(name);
    object->transform()->SetPosition(position);
    object->AddComponent<engine::MeshFilter>()->SetSharedMesh(
        mesh != nullptr ? mesh : engine::BuiltinMeshes::Get(engine::PrimitiveType::Sphere));
    object->AddComponent<engine::MeshRenderer>();
    return object;
  }

  static lod::ThresholdList Thresholds(std::vector<float> values) {
    return std::make_shared<std::vector<float>>(std::move(values));
  }
};

}  // namespace lod_test
