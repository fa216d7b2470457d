#pragma once
// One mesh reduction handed to a worker thread: the arrays and settings it reads, the results it
// writes back into the same fields, and a done flag. The caller fills the record, starts
// LodMeshSimplifier::SimplifyJob on a worker with a shared pointer to it and polls done() from the
// main thread; the worker writes the results (or its error) and sets the flag last, so a poller
// that has seen it may read them all. Collect, on the main thread, then raises the job's error or
// writes its summary line: the log is the main thread's.
//
// An entry left empty (std::nullopt) is absent; an empty array is present. Absent optional
// settings keep their defaults (extra 1, every weight 1); an absent required entry fails the job
// with a NullReferenceException naming it.

#include "engine/math/Bounds.h"
#include "engine/math/Color32.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/BoneWeight.h"

#include <array>
#include <atomic>
#include <exception>
#include <optional>
#include <string>
#include <vector>

namespace lod {

class SimplifyJobRecord {
 public:
  template <typename T>
  using Entry = std::optional<T>;

  // Required.
  Entry<float> compression;
  Entry<std::vector<engine::Vector3>> positions;
  Entry<std::vector<int>> triangles;
  Entry<std::vector<int>> subMeshOffsets;
  Entry<engine::Bounds> bounds;
  // uv channels 1 to 4 and the colours are required too, and may be empty.
  std::array<Entry<std::vector<engine::Vector2>>, 4> uv;
  Entry<std::vector<engine::Color32>> colours;

  // Optional.
  Entry<float> extra;
  Entry<float> normalWeight;
  Entry<float> uvWeight;
  Entry<float> shapeWeight;
  Entry<float> seamWeight;
  Entry<std::vector<engine::Vector3>> normals;
  Entry<std::vector<engine::Matrix4x4>> bindposes;
  Entry<std::vector<engine::BoneWeight>> boneWeights;

  // True once the worker has finished, with results or an error. Any thread.
  bool done() const { return done_.load(std::memory_order_acquire); }
  // Main thread, once done: throws the job's error, if it failed; otherwise writes its summary
  // line to the log (the first time only).
  void Collect();

 private:
  friend class LodMeshSimplifier;
  // Worker side: the error or the summary first, the flag last.
  void Finish(std::exception_ptr error, std::string summary);

  std::exception_ptr error_;
  std::string summary_;
  bool summary_written_ = false;
  std::atomic<bool> done_{false};
};

}  // namespace lod
