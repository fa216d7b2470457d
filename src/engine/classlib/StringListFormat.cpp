/*
 * Turns a list of optional texts into a binary object stream and reads such a stream back. Write
 * is one pass that puts a header, a list record and one text array into an Output buffer. Read
 * hands the bytes to a ListReader for a single use: it takes the header and the list record first,
 * because these name the item array, then collects the remaining records up to the message end,
 * and only then resolves the array's slots into texts. The waiting matters because a reference may
 * point to a record that comes later. Damaged input ends in an exception, not a partial list.
 */
#include "engine/classlib/StringListFormat.h"

#include "engine/classlib/SerializationException.h"

#include <algorithm>
#include <limits>
#include <unordered_map>

// Record layouts follow the published MS-NRBF description: every record starts with a one-byte
// record type; integers are little-endian; texts are UTF-8 with a 7-bit variable-length prefix.

namespace engine {
namespace {

// The plain enum with a byte-sized base lets a value be written through Output::Byte and compared
// with a raw byte from Input without casts. A raw byte can hold a number outside this list, so
// each switch on it needs a default branch.
enum RecordType : uint8_t {
  kSerializedStreamHeader = 0,
  kClassWithId = 1,
  kSystemClassWithMembers = 2,
  kClassWithMembers = 3,
  kSystemClassWithMembersAndTypes = 4,
  kClassWithMembersAndTypes = 5,
  kBinaryObjectString = 6,
  kBinaryArray = 7,
  kMemberPrimitiveTyped = 8,
  kMemberReference = 9,
  kObjectNull = 10,
  kMessageEnd = 11,
  kBinaryLibrary = 12,
  kObjectNullMultiple256 = 13,
  kObjectNullMultiple = 14,
  kArraySinglePrimitive = 15,
  kArraySingleObject = 16,
  kArraySingleString = 17,
};

enum BinaryType : uint8_t { kPrimitive = 0, kString = 1, kStringArray = 6 };
enum BinaryArrayType : uint8_t { kSingle = 0, kSingleOffset = 3 };
constexpr uint8_t kPrimitiveInt32 = 8;

// Ids that Write gives out: the list is 1 and its array 2, so texts start at 3. The reader does
// not rely on these numbers beyond the header's root id having to match the list's own id.
constexpr int32_t kRootId = 1;
constexpr int32_t kHeaderId = -1;
constexpr int32_t kItemsId = 2;

// Write emits the members in this order. The reader accepts them in whatever order the stream
// lists them, see order_.
constexpr std::string_view kItems = "_items";
constexpr std::string_view kSize = "_size";
constexpr std::string_view kVersion = "_version";

// A hostile stream can describe far more than it holds: a long run of nulls costs five bytes, a
// long text named again costs five bytes a time. Items handed back, and the bytes of their texts,
// may each number at most this many times the stream's length.
constexpr size_t kExpansionLimit = 64;

// The platform's list starts with no storage, takes 4 slots on the first Add and doubles when
// full, up to its largest array length.
int64_t CapacityAfterAdds(int64_t count) {
  constexpr int64_t kMaxArrayLength = 0x7FEFFFFF;
  // 64-bit, so doubling cannot overflow before the cap is applied. A count of 0 gives 0, 3 gives
  // 4, and 5 goes 0, 4, 8 and gives 8.
  int64_t capacity = 0;
  while (capacity < count) capacity = std::min(capacity == 0 ? 4 : capacity * 2, kMaxArrayLength);
  return capacity;
}

class Output {
 public:
  void Byte(uint8_t b) { bytes_.push_back(b); }
  void Int32(int32_t v) {
    // Shifting the unsigned form gives the two's complement bytes low byte first, so -1 is written
    // as four 0xFF bytes.
    auto u = static_cast<uint32_t>(v);
    for (int i = 0; i < 4; ++i) bytes_.push_back(static_cast<uint8_t>(u >> (8 * i)));
  }
  void String(std::string_view s) {
    auto length = static_cast<uint32_t>(s.size());
    // Seven bits per byte, lowest first, with the top bit meaning that more follow: length 300
    // becomes 0xAC 0x02. The test comes last so that an empty text still writes its single 0 byte.
    do {
      uint8_t b = length & 0x7F;
      length >>= 7;
      bytes_.push_back(length != 0 ? (b | 0x80) : b);
    } while (length != 0);
    bytes_.insert(bytes_.end(), s.begin(), s.end());
  }
  // Picks the shortest record for the run: one byte for a single null, two up to 255, five beyond
  // that. The count must be positive; callers check for 0 first, and the reader refuses an empty
  // run.
  void NullRun(int32_t count) {
    if (count == 1) {
      Byte(kObjectNull);
    } else if (count < 256) {
      Byte(kObjectNullMultiple256);
      Byte(static_cast<uint8_t>(count));
    } else {
      Byte(kObjectNullMultiple);
      Int32(count);
    }
  }
  std::vector<uint8_t> Take() { return std::move(bytes_); }

 private:
  std::vector<uint8_t> bytes_;
};

// Being noreturn lets functions such as MemberIndex end in a call to it without returning a value,
// and lets switch branches end in it without a break.
[[noreturn]] void Fail(const std::string& what) {
  throw SerializationException("Cannot read the list of texts: " + what);
}

// Bounds-checked reading; every failure names the byte offset.
class Input {
 public:
  // Keeps a view, not a copy, so the caller's bytes must outlive the reader.
  explicit Input(std::span<const uint8_t> bytes) : bytes_(bytes) {}

  size_t position() const { return pos_; }
  // Cannot wrap below zero, because each advance of pos_ is preceded by a Need check for the same
  // number of bytes.
  size_t remaining() const { return bytes_.size() - pos_; }

  uint8_t Byte(const char* what) {
    Need(1, what);
    return bytes_[pos_++];
  }
  int32_t Int32(const char* what) {
    Need(4, what);
    uint32_t u = 0;
    for (int i = 0; i < 4; ++i) u |= uint32_t{bytes_[pos_ + i]} << (8 * i);
    pos_ += 4;
    return static_cast<int32_t>(u);
  }
  // An object id or a reference to one: the formatter numbers objects from 1 upward.
  int32_t Id(const char* what) {
    // Remembered before reading, so that the message points to the start of the id and not past
    // it.
    size_t at = pos_;
    int32_t id = Int32(what);
    if (id <= 0) {
      Fail(std::string(what) + " " + std::to_string(id) + " at byte " + std::to_string(at) +
           " is out of range");
    }
    return id;
  }
  std::string String(const char* what) {
    size_t at = pos_;
    uint32_t length = 0;
    for (int shift = 0;; shift += 7) {
      // Shifts run 0, 7, 14, 21, 28. A fifth byte that still has its top bit set brings the shift
      // to 35 and is refused here, which also keeps the shift below the width of the 32-bit
      // length.
      if (shift > 28) {
        Fail(std::string("length prefix of ") + what + " at byte " + std::to_string(at) +
             " is longer than 5 bytes");
      }
      uint8_t b = Byte(what);
      length |= uint32_t{b & 0x7Fu} << shift;
      if ((b & 0x80) == 0) {
        // At shift 28 only bits 28 to 30 are free in a non-negative 32-bit length, so the last
        // byte may be at most 7; 8 would set the sign bit.
        if (shift == 28 && b > 0x07) {
          Fail(std::string("length of ") + what + " at byte " + std::to_string(at) +
               " is negative");
        }
        break;
      }
    }
    // Checked before the string is built, so a false length of two billion fails without
    // allocating anything.
    Need(length, what);
    std::string s(reinterpret_cast<const char*>(bytes_.data() + pos_), length);
    pos_ += length;
    return s;
  }

 private:
  void Need(size_t n, const char* what) const {
    if (n > remaining()) {
      Fail(std::string("stream ends inside ") + what + " at byte " + std::to_string(pos_) + " (" +
           std::to_string(n) + " bytes needed, " + std::to_string(remaining()) + " left)");
    }
  }

  std::span<const uint8_t> bytes_;
  size_t pos_ = 0;
};

[[noreturn]] void WrongRoot(const std::string& what) {
  throw WrongRootTypeException("The stream's root object is " + what + ", not a list of texts");
}

// "System.Collections.Generic.List`1[[System.String, mscorlib]]", optionally with version,
// culture and key text after the library name, whatever their values.
bool IsStringListTypeName(std::string_view name) {
  constexpr std::string_view kPrefix = "System.Collections.Generic.List`1[[System.String, mscorlib";
  constexpr std::string_view kSuffix = "]]";
  if (!name.starts_with(kPrefix) || !name.ends_with(kSuffix)) return false;
  // The subtraction cannot wrap: the prefix ends in a letter and the suffix is two brackets, so a
  // name that passes both tests holds them without overlap.
  std::string_view rest =
      name.substr(kPrefix.size(), name.size() - kPrefix.size() - kSuffix.size());
  if (rest.empty()) return true;
  // The comma stops a longer library name such as "mscorlibX" from matching. Refusing brackets
  // keeps a second type argument or a nested type from hiding in the remainder.
  return rest.starts_with(", ") && rest.find_first_of("[]") == std::string_view::npos;
}

// One entry of an item array: a run of nulls, or the id of a text (inline or referenced).
struct Slot {
  // Exactly one of the two is non-zero: a run has a count of at least 1, and a text id comes from
  // Input::Id, which refuses 0 and below.
  int32_t nulls = 0;
  int32_t text_id = 0;
};

enum class ObjectKind { List, Text, Array };

class ListReader {
 public:
  explicit ListReader(std::span<const uint8_t> bytes) : in_(bytes), total_(bytes.size()) {}

  std::vector<std::optional<std::string>> Read() {
    // The order is fixed: ReadObjects needs items_id_ from the list record to know which array to
    // keep, and Resolve needs all texts to be collected.
    ReadHeader();
    ReadListRecord();
    ReadObjects();
    return Resolve();
  }

 private:
  void ReadHeader() {
    uint8_t type = in_.Byte("the stream header");
    if (type != kSerializedStreamHeader) {
      Fail("the stream does not start with a stream header (record type " + std::to_string(type) +
           ")");
    }
    root_id_ = in_.Int32("the root id");
    in_.Int32("the header id");
    int32_t major = in_.Int32("the major version");
    int32_t minor = in_.Int32("the minor version");
    if (major != 1 || minor != 0) {
      Fail("unsupported stream version " + std::to_string(major) + "." + std::to_string(minor));
    }
  }

  void ReadListRecord() {
    size_t at = in_.position();
    uint8_t type = in_.Byte("the root record");
    // Library records may stand before the root. The offset is taken again after each one so that
    // an error names the root record itself.
    while (type == kBinaryLibrary) {
      SkipLibrary();
      at = in_.position();
      type = in_.Byte("the root record");
    }
    switch (type) {
      case kSystemClassWithMembersAndTypes:
        break;
      case kSystemClassWithMembers:
      case kClassWithMembers:
      case kClassWithMembersAndTypes: {
        // These three layouts begin with an object id and a class name, which is all the message
        // needs. The id still has to be read to reach the name.
        in_.Id("the root object id");
        WrongRoot("an object of class " + in_.String("the root class name"));
      }
      case kBinaryObjectString:
        WrongRoot("a text");
      case kMemberPrimitiveTyped:
        WrongRoot("a primitive value");
      case kBinaryArray:
      case kArraySinglePrimitive:
      case kArraySingleObject:
      case kArraySingleString:
        WrongRoot("an array");
      default:
        Fail("unexpected record type " + std::to_string(type) + " at byte " + std::to_string(at) +
             " where the root object should start");
    }

    int32_t list_id = in_.Id("the list's object id");
    std::string name = in_.String("the list's class name");
    // Tested before the root id and the members, so a different class is reported as a wrong root
    // type and not as damaged bytes.
    if (!IsStringListTypeName(name)) WrongRoot("an object of class " + name);
    if (list_id != root_id_) {
      Fail("the header's root id " + std::to_string(root_id_) + " is not the list's id " +
           std::to_string(list_id));
    }
    Define(list_id, ObjectKind::List);

    int32_t member_count = in_.Int32("the list's member count");
    if (member_count != 3) {
      Fail("the list record has " + std::to_string(member_count) + " members, expected 3");
    }
    std::string names[3];
    for (auto& member : names) member = in_.String("a member name");
    uint8_t types[3];
    for (auto& t : types) t = in_.Byte("a member type");
    // With three members, each one of the three known names and none twice, every member is
    // present exactly once, so order_ is a permutation of 0, 1, 2.
    bool seen[3] = {false, false, false};
    for (int i = 0; i < 3; ++i) {
      int which = MemberIndex(names[i]);
      if (seen[which]) Fail("the list record names member " + names[i] + " twice");
      seen[which] = true;
      order_[i] = which;
      uint8_t expected = which == 0 ? kStringArray : kPrimitive;
      if (types[i] != expected) {
        Fail("member " + names[i] + " has binary type " + std::to_string(types[i]) + ", expected " +
             std::to_string(expected));
      }
    }
    // Extra type information follows for the primitive members only, in member order.
    for (int i = 0; i < 3; ++i) {
      if (types[i] != kPrimitive) continue;
      uint8_t primitive = in_.Byte("a member's primitive type");
      if (primitive != kPrimitiveInt32) {
        Fail("member " + names[i] + " has primitive type " + std::to_string(primitive) +
             ", expected Int32");
      }
    }

    // The values carry no names; they follow in the order in which the members were declared,
    // hence the walk through order_.
    for (int which : order_) {
      if (which == 0) {
        size_t ref_at = in_.position();
        uint8_t ref_type = in_.Byte("the _items value");
        if (ref_type == kObjectNull) Fail("the list has no item array");
        if (ref_type != kMemberReference) {
          Fail("unexpected record type " + std::to_string(ref_type) + " for _items at byte " +
               std::to_string(ref_at));
        }
        // Only the id is kept here. Whether it names an array, and whether that array exists, is
        // settled in Resolve, since the array's record comes later.
        items_id_ = in_.Id("the _items reference");
      } else if (which == 1) {
        size_ = in_.Int32("the _size value");
      } else {
        in_.Int32("the _version value");
      }
    }
    if (size_ < 0) Fail("the list's size " + std::to_string(size_) + " is negative");
    // Refused before anything is sized by it.
    if (static_cast<size_t>(size_) > total_ * kExpansionLimit) {
      Fail("the list's size " + std::to_string(size_) + " is larger than a stream of " +
           std::to_string(total_) + " bytes justifies");
    }
  }

  // The result is the member's slot in seen and the value stored in order_: 0 for the item array,
  // 1 for the size, 2 for the version.
  static int MemberIndex(const std::string& name) {
    if (name == kItems) return 0;
    if (name == kSize) return 1;
    if (name == kVersion) return 2;
    Fail("the list record has an unexpected member " + name);
  }

  // Library ids are not passed to Define, so they never clash with object ids.
  void SkipLibrary() {
    in_.Id("a library id");
    in_.String("a library name");
  }

  void ReadObjects() {
    for (;;) {
      size_t at = in_.position();
      uint8_t type = in_.Byte("the next record (no message end)");
      switch (type) {
        case kMessageEnd:
          // Reading stops here; bytes after the message end are left unread. A stream that runs
          // out first fails in the Byte call above, whose text mentions the missing end.
          return;
        case kBinaryLibrary:
          SkipLibrary();
          break;
        case kBinaryObjectString:
          ReadText();
          break;
        case kArraySingleString: {
          int32_t id = in_.Id("an array's object id");
          int32_t length = in_.Int32("an array's length");
          ReadArrayElements(id, length);
          break;
        }
        case kBinaryArray:
          ReadBinaryArray();
          break;
        default:
          Fail("unexpected record type " + std::to_string(type) + " at byte " + std::to_string(at));
      }
    }
  }

  int32_t ReadText() {
    int32_t id = in_.Id("a text's object id");
    std::string value = in_.String("a text");
    // Comes before the emplace: a repeated id throws here, so the insertion below cannot silently
    // keep an older text.
    Define(id, ObjectKind::Text);
    texts_.emplace(id, std::move(value));
    return id;
  }

  void ReadBinaryArray() {
    int32_t id = in_.Id("an array's object id");
    uint8_t shape = in_.Byte("an array's shape");
    if (shape != kSingle && shape != kSingleOffset) {
      Fail("array " + std::to_string(id) + " has shape " + std::to_string(shape) +
           "; only single-dimension arrays hold texts here");
    }
    int32_t rank = in_.Int32("an array's rank");
    if (rank != 1) {
      Fail("array " + std::to_string(id) + " has rank " + std::to_string(rank) + ", expected 1");
    }
    int32_t length = in_.Int32("an array's length");
    // Read only to move past it. Elements are taken by position from the first one, whatever the
    // lower bound.
    if (shape == kSingleOffset) in_.Int32("an array's lower bound");
    uint8_t element_type = in_.Byte("an array's element type");
    if (element_type != kString) {
      Fail("array " + std::to_string(id) + " has element type " + std::to_string(element_type) +
           ", expected texts");
    }
    ReadArrayElements(id, length);
  }

  void ReadArrayElements(int32_t id, int32_t length) {
    if (length < 0) {
      Fail("array " + std::to_string(id) + " has negative length " + std::to_string(length));
    }
    Define(id, ObjectKind::Array);
    // Slots are kept as runs, so a long run of nulls costs what its record costs.
    std::vector<Slot> slots;
    int64_t filled = 0;
    // Counts slots, not records: a single null run may fill many. Inside the switch, continue goes
    // on to the next element, while break leads to the run check below.
    while (filled < length) {
      size_t at = in_.position();
      uint8_t type = in_.Byte("an array element");
      int32_t nulls = 0;
      switch (type) {
        case kBinaryObjectString:
          slots.push_back({0, ReadText()});
          ++filled;
          continue;
        case kMemberReference:
          slots.push_back({0, in_.Id("an element reference")});
          ++filled;
          continue;
        case kObjectNull:
          nulls = 1;
          break;
        case kObjectNullMultiple256:
          nulls = in_.Byte("a null count");
          break;
        case kObjectNullMultiple:
          nulls = in_.Int32("a null count");
          break;
        default:
          Fail("unexpected record type " + std::to_string(type) + " at byte " + std::to_string(at) +
               " inside text array " + std::to_string(id));
      }
      // With length 4 and one slot filled, a run may be 1 to 3. The upper limit keeps filled from
      // passing length, so the slots add up to exactly the array's length.
      if (nulls <= 0 || nulls > length - filled) {
        Fail("a run of " + std::to_string(nulls) + " nulls at byte " + std::to_string(at) +
             " does not fit text array " + std::to_string(id) + " of length " +
             std::to_string(length));
      }
      slots.push_back({nulls, 0});
      filled += nulls;
    }
    // Other arrays are parsed too, since the next record can only be found by reading through
    // them, and texts defined inside them may be referenced from the item array. Their slots are
    // then dropped.
    if (id == items_id_) {
      items_length_ = length;
      items_ = std::move(slots);
    }
  }

  // Lists, texts and arrays share one id space, so a clash between different kinds is refused as
  // well.
  void Define(int32_t id, ObjectKind kind) {
    if (!kinds_.emplace(id, kind).second) {
      Fail("object id " + std::to_string(id) + " is used twice");
    }
  }

  std::vector<std::optional<std::string>> Resolve() {
    auto kind = kinds_.find(items_id_);
    if (kind == kinds_.end()) {
      Fail("the item array (object " + std::to_string(items_id_) + ") is missing");
    }
    if (kind->second != ObjectKind::Array) {
      Fail("_items refers to object " + std::to_string(items_id_) + ", which is not an array");
    }
    // A longer array is normal: the slots past the size are spare capacity and are not returned.
    if (size_ > items_length_) {
      Fail("the list's size " + std::to_string(size_) + " is larger than its item array (" +
           std::to_string(items_length_) + ")");
    }

    std::vector<std::optional<std::string>> result;
    result.reserve(static_cast<size_t>(size_));
    const size_t text_budget = total_ * kExpansionLimit;
    size_t text_bytes = 0;
    for (const Slot& slot : items_) {
      // Cuts a null run at the list's size. With size 5 and slots of four texts followed by a run
      // of 4, only one null is taken.
      auto wanted = static_cast<size_t>(size_) - result.size();
      if (wanted == 0) break;
      if (slot.nulls > 0) {
        result.insert(result.end(), std::min(wanted, static_cast<size_t>(slot.nulls)),
                      std::nullopt);
        continue;
      }
      auto text = texts_.find(slot.text_id);
      if (text == texts_.end()) {
        bool defined = kinds_.contains(slot.text_id);
        Fail("item " + std::to_string(result.size()) + " refers to object " +
             std::to_string(slot.text_id) +
             (defined ? ", which is not a text" : ", which the stream does not hold"));
      }
      // Counted at each use, not once per text, because every reference produces another copy in
      // the result.
      text_bytes += text->second.size();
      if (text_bytes > text_budget) {
        Fail("the texts repeated by reference are larger than the stream justifies");
      }
      // Copied, not moved, as a later slot may refer to the same text.
      result.emplace_back(text->second);
    }
    return result;
  }

  Input in_;
  // Length of the whole input, the base for the limits on the item count and on the copied text
  // bytes.
  size_t total_;
  int32_t root_id_ = 0;
  int order_[3] = {0, 1, 2};
  int32_t items_id_ = 0;
  int32_t size_ = 0;
  int32_t items_length_ = 0;
  std::vector<Slot> items_;
  // Kind of every object defined so far. It finds repeated ids and lets Resolve tell a reference
  // to the wrong kind from one to an undefined object.
  std::unordered_map<int32_t, ObjectKind> kinds_;
  std::unordered_map<int32_t, std::string> texts_;
};

}  // namespace

std::vector<uint8_t> StringListFormat::Write(const std::vector<std::optional<std::string>>& items) {
  // Sizes and lengths are signed 32-bit fields in the stream, so this must come before the
  // narrowing below.
  if (items.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max())) {
    throw SerializationException("A list of " + std::to_string(items.size()) +
                                 " texts is too long to serialise");
  }
  const auto count = static_cast<int32_t>(items.size());
  const auto capacity = static_cast<int32_t>(CapacityAfterAdds(count));

  Output out;
  out.Byte(kSerializedStreamHeader);
  out.Int32(kRootId);
  out.Int32(kHeaderId);
  out.Int32(1);  // major version
  out.Int32(0);  // minor version

  out.Byte(kSystemClassWithMembersAndTypes);
  out.Int32(kRootId);
  out.String(kListTypeName);
  out.Int32(3);
  out.String(kItems);
  out.String(kSize);
  out.String(kVersion);
  out.Byte(kStringArray);
  out.Byte(kPrimitive);
  out.Byte(kPrimitive);
  // One primitive type for each of the two primitive members; the item array has none. The reader
  // expects the same pairing.
  out.Byte(kPrimitiveInt32);
  out.Byte(kPrimitiveInt32);
  out.Byte(kMemberReference);
  out.Int32(kItemsId);
  out.Int32(count);  // _size
  out.Int32(count);  // _version: one Add per item

  out.Byte(kArraySingleString);
  out.Int32(kItemsId);
  // The array is as long as the list's storage, not its item count: 5 items give length 8, and the
  // three spare slots must be accounted for by the null run at the end.
  out.Int32(capacity);
  int32_t next_id = kItemsId + 1;
  int32_t nulls = 0;
  for (const auto& item : items) {
    if (!item) {
      // Nulls are only counted here and written as one run before the next text, or after the
      // loop.
      ++nulls;
      continue;
    }
    if (nulls > 0) out.NullRun(nulls);
    nulls = 0;
    out.Byte(kBinaryObjectString);
    // Each text gets an id of its own, even when an equal one was already written; no element
    // references are emitted.
    out.Int32(next_id++);
    out.String(*item);
  }
  // Nulls at the end of the list join the spare slots in one run: a text followed by a null has
  // capacity 4, so 1 + 2 gives a run of 3. An empty list has capacity 0 and writes no run.
  nulls += capacity - count;
  if (nulls > 0) out.NullRun(nulls);

  out.Byte(kMessageEnd);
  return out.Take();
}

std::vector<uint8_t> StringListFormat::Write(const std::vector<std::string>& items) {
  // Wraps each text as a present entry, so an empty string stays an empty text and does not become
  // a null.
  return Write(std::vector<std::optional<std::string>>(items.begin(), items.end()));
}

std::vector<std::optional<std::string>> StringListFormat::Read(std::span<const uint8_t> bytes) {
  // A fresh reader for each call, since its collected objects and position are never reset. Null
  // entries come back as nullopt.
  return ListReader(bytes).Read();
}

}  // namespace engine
