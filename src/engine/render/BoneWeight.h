#pragma once
// How one vertex of a skinned mesh follows the bones: up to four bones of the renderer's bone list
// by index, each with its weight.

namespace engine {

struct BoneWeight {
  int boneIndex0 = 0;
  int boneIndex1 = 0;
  int boneIndex2 = 0;
  int boneIndex3 = 0;
  float weight0 = 0;
  float weight1 = 0;
  float weight2 = 0;
  float weight3 = 0;

  friend bool operator==(const BoneWeight&, const BoneWeight&) = default;
};

}  // namespace engine
