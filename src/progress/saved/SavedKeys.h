#pragma once
// The preferences keys of the flashlight, the charge list and the checkpoint. The inventory lists'
// keys stand with InventoryManager, the sensitivity with SensitivityOption and the quality setting
// with LevelFlowKeys; all of them are distinct texts.

namespace progress {

struct SavedKeys {
  // int: spare flashlight batteries carried.
  static constexpr const char* kSpareBatteriesKey = "SpareBatteries";
  // int: number of charge records.
  static constexpr const char* kChargeCountKey = "ChargeCount";
  // float: seconds left in the first charge record; written only while there is one.
  static constexpr const char* kChargeHeadValueKey = "ChargeHeadValue";
  // float: seconds the charged device has run, over all records.
  static constexpr const char* kChargeTotalTimeKey = "ChargeTotalTime";
  // floats: the checkpoint target's local position, y raised by CheckpointSaver::kLift.
  static constexpr const char* kCheckpointXKey = "CheckpointX";
  static constexpr const char* kCheckpointYKey = "CheckpointY";
  static constexpr const char* kCheckpointZKey = "CheckpointZ";
  // text: name of the scene the checkpoint was saved in.
  static constexpr const char* kCheckpointSceneKey = "CheckpointScene";
};

}  // namespace progress
