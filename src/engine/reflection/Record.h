#pragma once
// Records: plain structs of settings that a component keeps as one field and that scene and
// prefab files write field by field, {"walkSpeed": 2.5, "roamClips": [...]}. A record names its
// fields once, in a table beside it, and that table is all the file forms, Instantiate (which
// rewires the references inside) and log lines need:
//
//   struct Gait {
//     float speed = 2;
//     std::vector<Ref<AnimationClip>> clips;
//     LANTERN_RECORD_FIELDS();
//   };
//   LANTERN_RECORD(Gait) {              // in the source file
//     LANTERN_RECORD_FIELD(speed);
//     LANTERN_RECORD_FIELD(clips);
//   }
//
// A file that leaves a field out keeps its default; one with an unknown or badly written field
// leaves the whole record as it was, and the loader names the field in its warning.

#include "engine/reflection/Type.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct RecordField {
  std::string name;
  const ValueType* type = nullptr;
  // The field's storage inside a record.
  std::function<void*(void*)> address;

  void* At(void* record) const { return address(record); }
  const void* At(const void* record) const { return address(const_cast<void*>(record)); }
};

struct RecordInfo {
  std::string name;
  std::vector<RecordField> fields;  // in declaration order
  // A heap copy of a record, its disposal and assignment, for reading into a copy.
  void* (*clone)(const void* record) = nullptr;
  void (*dispose)(void* record) = nullptr;
  void (*assign)(void* to, const void* from) = nullptr;

  const RecordField* Find(std::string_view field) const;
};

template <typename R>
class RecordBuilder {
 public:
  using Record = R;

  template <typename M>
  RecordBuilder& Field(std::string name, M R::*member) {
    info_.fields.push_back(RecordField{std::move(name), &ValueTypeOf<M>(),
                                       [member](void* record) -> void* { return &(static_cast<R*>(record)->*member); }});
    return *this;
  }

  // A field of a base the record is made of (a run of fields that several records share).
  template <typename M, typename B>
    requires(std::is_base_of_v<B, R> && !std::is_same_v<B, R>)
  RecordBuilder& Field(std::string name, M B::*member) {
    return Field(std::move(name), static_cast<M R::*>(member));
  }

  static RecordInfo Build(std::string_view name, void (*fields)(RecordBuilder&)) {
    RecordBuilder b;
    b.info_.name = std::string(detail::ShortMethodName(name));
    b.info_.clone = [](const void* r) -> void* { return new R(*static_cast<const R*>(r)); };
    b.info_.dispose = [](void* r) { delete static_cast<R*>(r); };
    b.info_.assign = [](void* to, const void* from) { *static_cast<R*>(to) = *static_cast<const R*>(from); };
    fields(b);
    return std::move(b.info_);
  }

 private:
  RecordInfo info_;
};

}  // namespace engine

// Inside the record's definition.
#define LANTERN_RECORD_FIELDS() static const ::engine::RecordInfo& RecordFields()

// At namespace scope in the record's source file: its table of fields.
#define LANTERN_RECORD(R)                                                                          \
  static void LANTERN_REGISTER_CAT(lantern_record_fields_, __LINE__)(::engine::RecordBuilder<R>&); \
  const ::engine::RecordInfo& R::RecordFields() {                                                  \
    static const ::engine::RecordInfo info =                                                       \
        ::engine::RecordBuilder<R>::Build(#R, &LANTERN_REGISTER_CAT(lantern_record_fields_, __LINE__)); \
    return info;                                                                                   \
  }                                                                                                \
  static void LANTERN_REGISTER_CAT(lantern_record_fields_, __LINE__)([[maybe_unused]] ::engine::RecordBuilder<R>& r)

// Inside a LANTERN_RECORD block: a field under its member's name.
#define LANTERN_RECORD_FIELD(member) \
  r.Field(#member, &std::remove_reference_t<decltype(r)>::Record::member)
