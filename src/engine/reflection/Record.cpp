/*
 * Finds a record's fields by exact name and remaps references in place through each field's type.
 */
#include "engine/reflection/Record.h"

namespace engine {

const RecordField* RecordInfo::Find(std::string_view field) const {
  for (const RecordField& f : fields)
    if (f.name == field) return &f;
  return nullptr;
}

void detail::RemapRecord(const RecordInfo& info, void* record, const ObjectRemap& map) {
  // Types without a remap function are skipped.
  for (const RecordField& f : info.fields)
    if (f.type->remap != nullptr) f.type->remap(f.At(record), map);
}

}  // namespace engine
