#pragma once
// The mobile device the game runs on. This platform has no device generations: the generation is
// unknown unless a setting (a test, the command line) names one by its code.

namespace engine {

enum class DeviceGeneration : int { Unknown = 0 };

class Device {
 public:
  static DeviceGeneration generation() { return generation_; }
  static void SetGeneration(DeviceGeneration generation) { generation_ = generation; }
  static void SetGeneration(int code) { generation_ = static_cast<DeviceGeneration>(code); }
  static void Reset() { generation_ = DeviceGeneration::Unknown; }

 private:
  static inline DeviceGeneration generation_ = DeviceGeneration::Unknown;
};

}  // namespace engine
