/*
 * Checks the writer and reader of a saved list of texts against streams assembled by hand. A
 * stream is a header, a list record with object id 1, its member values, an item array with id 2,
 * the text records and an end byte; the helpers below build these parts and ListStream joins them.
 * The same examples test both directions, and further tables hold streams the reader must accept
 * although the writer would not produce them, and streams it must refuse with a given reason.
 * Several tests patch or inspect fixed byte offsets, so they depend on the record sizes.
 */
#include "engine/classlib/SerializationException.h"
#include "engine/classlib/StringListFormat.h"
#include "support/EngineTest.h"

#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

// Streams here are written out byte by byte from the published record layouts, so that the writer
// is checked against the format rather than against the reader.

namespace {

using engine::StringListFormat;
using Bytes = std::vector<uint8_t>;
using Items = std::vector<std::optional<std::string>>;

class StringListFormatTest : public lantern_test::EngineTest {};

// Joins the parts in the order given, which makes the nesting in the tables below read like the
// layout of the stream.
Bytes Cat(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}
Bytes Chars(std::string_view s) { return {s.begin(), s.end()}; }

// SerializationHeaderRecord: type 0, root id 1, header id -1, major version 1, minor version 0.
const Bytes kHeader = {0x00, 0x01, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF,
                       0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};

// SystemClassWithMembersAndTypes for the list, object id 1, with the given class name (its
// length prefix included), then the members and their types.
Bytes ListClass(const Bytes& prefixed_name) {
  // With the usual 127-byte class name the record takes 5 + 128 + 4 + 22 + 5 = 164 bytes: id,
  // name, member count, member names, types. The fixed offsets in later tests rest on this sum.
  return Cat({
      {0x04, 0x01, 0x00, 0x00, 0x00},  // record type 4, object id 1
      prefixed_name,
      {0x03, 0x00, 0x00, 0x00},          // 3 members
      Cat({{0x06}, Chars("_items")}),    // member names
      Cat({{0x05}, Chars("_size")}),     //
      Cat({{0x08}, Chars("_version")}),  //
      {0x06, 0x00, 0x00},                // StringArray, Primitive, Primitive
      {0x08, 0x08},                      // Int32, Int32
  });
}
const Bytes kListClass = ListClass(
    Cat({{0x7F},  // 127 bytes
         Chars("System.Collections.Generic.List`1[[System.String, mscorlib, Version=2.0.0.0, "
               "Culture=neutral, PublicKeyToken=b77a5c561934e089]]")}));

// The member values: MemberReference to object 2 (the item array), then _size and _version.
Bytes Members(uint8_t size, uint8_t version) {
  // Numbers are stored low byte first, so one byte followed by three zeros is enough for values up
  // to 255. Tests that need larger or negative values spell the thirteen bytes out instead.
  return {0x09, 0x02, 0x00, 0x00, 0x00, size, 0x00, 0x00, 0x00, version, 0x00, 0x00, 0x00};
}
// ArraySingleString: type 17, object id 2, length.
Bytes TextArray(uint8_t length) { return {0x11, 0x02, 0x00, 0x00, 0x00, length, 0x00, 0x00, 0x00}; }
// BinaryObjectString: type 6, object id, value with a one-byte length prefix.
Bytes Text(uint8_t id, std::string_view value) {
  // The length counts bytes, not characters, and a single byte can hold it up to 127. From 128 on
  // the prefix takes a second byte, so longer texts are written out by hand.
  return Cat({{0x06, id, 0x00, 0x00, 0x00, static_cast<uint8_t>(value.size())}, Chars(value)});
}
const Bytes kEnd = {0x0B};  // MessageEnd

// The size is passed for _version as well, because a list filled by adding alone has counted one
// change per item. The array length is separate, as it is the capacity and may exceed the size.
Bytes ListStream(uint8_t size, uint8_t length, const Bytes& elements) {
  return Cat({kHeader, kListClass, Members(size, size), TextArray(length), elements, kEnd});
}

// Each stream is what the platform writes for the list built by adding the items one by one.
struct Example {
  const char* name;
  Items items;
  Bytes stream;
};

std::vector<Example> Examples() {
  // Text ids start at 3 because the list is 1 and its array is 2; nulls take no id, so in the
  // nulls example y is object 4. Unused capacity is written as nulls: one slot as 0x0A, a longer
  // run as 0x0D and a count. The run of nulls inside the list is written the same way as the run
  // at its end.
  return {
      {"empty list", {}, ListStream(0, 0, {})},
      {"three texts",
       {"a", "b", "c"},
       ListStream(3, 4, Cat({Text(3, "a"), Text(4, "b"), Text(5, "c"), {0x0A}}))},  // ObjectNull
      {"full capacity",
       {"a", "b", "c", "d"},
       ListStream(4, 4, Cat({Text(3, "a"), Text(4, "b"), Text(5, "c"), Text(6, "d")}))},
      {"nulls",
       {"x", std::nullopt, std::nullopt, "y", "z"},
       ListStream(5, 8,
                  Cat({Text(3, "x"),
                       {0x0D, 0x02},  // ObjectNullMultiple256, 2
                       Text(4, "y"),
                       Text(5, "z"),
                       {0x0D, 0x03}}))},  // the 3 unused slots of capacity 8
      {"non-ASCII text",
       {"K\xC3\xA4se", "\xE9\x8D\xB5"},
       ListStream(2, 4,
                  Cat({{0x06, 0x03, 0x00, 0x00, 0x00, 0x05, 'K', 0xC3, 0xA4, 's', 'e'},  // 5 bytes
                       {0x06, 0x04, 0x00, 0x00, 0x00, 0x03, 0xE9, 0x8D, 0xB5},
                       {0x0D, 0x02}}))},
      {"128-byte text",
       {std::string(128, 'q')},
       ListStream(1, 4,
                  Cat({{0x06, 0x03, 0x00, 0x00, 0x00, 0x80, 0x01},  // length 128: 7 bits, then 1
                       Bytes(128, 'q'),
                       {0x0D, 0x03}}))},
  };
}

TEST_F(StringListFormatTest, WritesThePlatformsBytes) {
  for (const Example& e : Examples()) {
    // Comparing whole streams also fixes the choices a reader would not notice, such as the spare
    // capacity and the form of the null runs.
    EXPECT_EQ(StringListFormat::Write(e.items), e.stream) << e.name;
  }
}

TEST_F(StringListFormatTest, ReadsThePlatformsBytes) {
  for (const Example& e : Examples()) {
    // The nulls that fill spare capacity must not come back as items, so the size member decides
    // where the list ends.
    EXPECT_EQ(StringListFormat::Read(e.stream), e.items) << e.name;
  }
}

TEST_F(StringListFormatTest, TextsWithoutNullsWriteTheSame) {
  // Write takes plain texts as well as optional ones, and both forms must give the same bytes.
  EXPECT_EQ(StringListFormat::Write(std::vector<std::string>{"a", "b", "c"}),
            StringListFormat::Write(Items{"a", "b", "c"}));
}

TEST_F(StringListFormatTest, ItemArrayHasTheCapacityOfAListBuiltByAdds) {
  // The array record follows the header (17 bytes), the list record (164) and its values (13);
  // its length field is at byte 199.
  const std::pair<int, int> cases[] = {{0, 0}, {1, 4},  {4, 4},   {5, 8},
                                       {8, 8}, {9, 16}, {17, 32}, {40, 64}};
  // Capacity starts at 4 with the first item and doubles when full: five items need 8, nine need
  // 16 and forty need 64.
  for (auto [count, capacity] : cases) {
    Bytes stream = StringListFormat::Write(Items(static_cast<size_t>(count), std::string("k")));
    // Byte 194 is 17 + 164 + 13, the record type of the array. If it is wrong the layout has
    // shifted, and the offsets read next would mean nothing.
    ASSERT_EQ(stream[194], 0x11);
    // The low two bytes of the length are enough here, as the largest capacity is 64.
    EXPECT_EQ(stream[199] | (stream[200] << 8), capacity) << count;
    EXPECT_EQ(stream[190], count) << "_version is the number of Adds";
  }
}

TEST_F(StringListFormatTest, LongNullRunsUseTheWideNullRecord) {
  // A run of 300 does not fit the one-byte count of the short record, so the wide one with a
  // four-byte count is needed. The 211 unused slots at the end, 512 - 301, fit the short form
  // again.
  Items items(300, std::nullopt);
  items.push_back("a");  // 301 items, capacity 512
  Bytes expected =
      Cat({kHeader,
           kListClass,
           {0x09, 0x02, 0x00, 0x00, 0x00, 0x2D, 0x01, 0x00, 0x00, 0x2D, 0x01, 0x00, 0x00},
           {0x11, 0x02, 0x00, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00},  // length 512
           {0x0E, 0x2C, 0x01, 0x00, 0x00},                          // ObjectNullMultiple, 300
           Text(3, "a"),
           {0x0D, 0xD3},  // 211 unused slots
           kEnd});
  EXPECT_EQ(StringListFormat::Write(items), expected);
  EXPECT_EQ(StringListFormat::Read(expected), items);
}

TEST_F(StringListFormatTest, ReadsWhatElseTheFormatterWrites) {
  // The two names differ from the usual one in the library part alone: here another version, below
  // no version at all. Both still name a list of texts.
  const Bytes version4 =
      Cat({{0x7F},
           Chars("System.Collections.Generic.List`1[[System.String, mscorlib, Version=4.0.0.0, "
                 "Culture=neutral, PublicKeyToken=b77a5c561934e089]]")});
  const Bytes bare =
      Cat({{0x3C}, Chars("System.Collections.Generic.List`1[[System.String, mscorlib]]")});
  struct Case {
    const char* name;
    Bytes stream;
    Items items;
  };
  // These streams are valid but not in the writer's form, so they are read and never compared with
  // its output. The reader must take the order of items from the array slots, ignore a _version
  // that differs from the size, accept a capacity of 1, and count items from the first slot
  // whatever the lower bound. A reference may name a text that comes after the array, so it cannot
  // be resolved on sight.
  const Case cases[] = {
      {"repeated text by reference",
       ListStream(3, 4,
                  Cat({Text(3, "a"),
                       {0x09, 0x03, 0x00, 0x00, 0x00},  // MemberReference to object 3
                       Text(4, "b"),
                       {0x0A}})),
       {"a", "a", "b"}},
      {"two single null records",
       ListStream(4, 4, Cat({Text(3, "a"), {0x0A, 0x0A}, Text(4, "b")})),
       {"a", std::nullopt, std::nullopt, "b"}},
      {"a wide null run of one",
       ListStream(2, 4, Cat({{0x0E, 0x01, 0x00, 0x00, 0x00}, Text(3, "a"), {0x0D, 0x02}})),
       {std::nullopt, "a"}},
      {"slots past the size are ignored",
       ListStream(2, 4, Cat({Text(3, "a"), Text(4, "b"), Text(5, "c"), {0x0A}})),
       {"a", "b"}},
      {"another library version",
       Cat({kHeader,
            ListClass(version4),
            Members(1, 7),
            TextArray(4),
            Text(3, "v"),
            {0x0D, 0x03},
            kEnd}),
       {"v"}},
      {"library without version",
       Cat({kHeader, ListClass(bare), Members(1, 1), TextArray(1), Text(3, "v"), kEnd}),
       {"v"}},
      {"general array record",
       Cat({kHeader,
            kListClass,
            Members(2, 2),
            {0x07, 0x02, 0x00, 0x00, 0x00,  // BinaryArray, object id 2
             0x00,                          // single dimension
             0x01, 0x00, 0x00, 0x00,        // rank 1
             0x02, 0x00, 0x00, 0x00,        // length 2
             0x01},                         // element type String
            Text(3, "a"),
            Text(4, "b"),
            kEnd}),
       {"a", "b"}},
      {"array with a lower bound",
       Cat({kHeader,
            kListClass,
            Members(1, 1),
            {0x07, 0x02, 0x00, 0x00, 0x00, 0x03,  // BinaryArray, single dimension with offset
             0x01, 0x00, 0x00, 0x00,              // rank 1
             0x01, 0x00, 0x00, 0x00,              // length 1
             0x05, 0x00, 0x00, 0x00,              // lower bound 5
             0x01},
            Text(3, "a"),
            kEnd}),
       {"a"}},
      {"text written after the array that names it",
       Cat({kHeader,
            kListClass,
            Members(1, 1),
            TextArray(1),
            {0x09, 0x07, 0x00, 0x00, 0x00},
            Text(7, "late"),
            kEnd}),
       {"late"}},
      {"bytes after the message end", Cat({ListStream(0, 0, {}), {0xDE, 0xAD}}), {}},
  };
  for (const Case& c : cases) {
    // Catching here reports the failing case by name and lets the remaining cases run.
    try {
      EXPECT_EQ(StringListFormat::Read(c.stream), c.items) << c.name;
    } catch (const engine::SerializationException& e) {
      ADD_FAILURE() << c.name << ": " << e.what();
    }
  }
}

TEST_F(StringListFormatTest, OtherRootTypesAreNotAListOfTexts) {
  const Bytes int_list =
      Cat({{0x7E},
           Chars("System.Collections.Generic.List`1[[System.Int32, mscorlib, Version=2.0.0.0, "
                 "Culture=neutral, PublicKeyToken=b77a5c561934e089]]")});
  struct Case {
    const char* name;
    Bytes stream;
  };
  // Each stream has a proper header and a root with id 1, so the refusal must come from the type
  // of the root. The list of ints has the same members as a list of texts and differs in its class
  // name alone.
  const Case cases[] = {
      {"a text", Cat({kHeader, {0x06, 0x01, 0x00, 0x00, 0x00, 0x01, 'x'}, kEnd})},
      {"a text array",
       Cat({kHeader, {0x11, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}, kEnd})},
      {"a list of ints", Cat({kHeader, ListClass(int_list), Members(0, 0), kEnd})},
      {"a class of another library",
       Cat({kHeader,
            {0x0C, 0x02, 0x00, 0x00, 0x00, 0x04, 'G', 'a', 'm', 'e'},  // BinaryLibrary 2 "Game"
            {0x05, 0x01, 0x00, 0x00, 0x00, 0x04, 'S', 'a', 'v',
             'e'},                                             // ClassWithMembersAndTypes "Save"
            {0x00, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00},  // no members, library 2
            kEnd})},
  };
  for (const Case& c : cases) {
    try {
      // Reaching the next line means the stream was accepted. An exception of another kind is not
      // caught below and fails the test as well.
      StringListFormat::Read(c.stream);
      ADD_FAILURE() << "no exception for " << c.name;
    } catch (const engine::WrongRootTypeException& e) {
      EXPECT_NE(std::string(e.what()).find("not a list of texts"), std::string::npos)
          << c.name << ": " << e.what();
    }
  }
}

TEST_F(StringListFormatTest, EveryTruncationIsAnError) {
  for (const Example& e : Examples()) {
    // The lengths run from the empty stream to one byte short of the whole. The last cut drops
    // just the end byte, so a reader that stopped once it had all the items would fail here.
    for (size_t n = 0; n < e.stream.size(); ++n) {
      Bytes cut(e.stream.begin(), e.stream.begin() + static_cast<ptrdiff_t>(n));
      EXPECT_THROW(StringListFormat::Read(cut), engine::SerializationException)
          << e.name << " cut at " << n;
    }
  }
}

TEST_F(StringListFormatTest, DamagedStreamsThrowWithAReason) {
  // A sound array of two texts, for the cases whose damage lies elsewhere.
  const Bytes good_array = Cat({TextArray(2), Text(3, "a"), Text(4, "b")});
  // Wraps the damaged part in a sound header, list record and end byte, so that the part under
  // test is the one thing wrong.
  const auto list = [&](const Bytes& members, const Bytes& objects) {
    return Cat({kHeader, kListClass, members, objects, kEnd});
  };
  struct Case {
    const char* name;
    Bytes stream;
    // A piece of the message, enough to show that the stream was refused for the intended fault
    // and not for some other one.
    const char* reason;
  };
  // Lengths are stored low byte first, so FE FF FF FF is -2 and FF FF FF 7F is the largest 32-bit
  // count. Text lengths carry seven bits a byte: FF FF 03 is 127 + 127 * 128 + 3 * 16384 = 65535,
  // far more than the stream holds. The huge array length must end in an error at the missing
  // element. The list with a fourth member stops right after the count, so the count has to be
  // refused before any names are read.
  const Case cases[] = {
      {"not a stream", Chars("hello world, this is text"), "does not start with a stream header"},
      {"newer stream version",
       Cat({{0x00, 0x01, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0x02, 0, 0, 0, 0, 0, 0, 0}}),
       "unsupported stream version 2.0"},
      {"unknown root record", Cat({kHeader, {0x63}}), "unexpected record type 99"},
      {"root id names another object",
       Cat({{0x00, 0x05, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0x01, 0, 0, 0, 0, 0, 0, 0},
            kListClass,
            Members(2, 2),
            good_array,
            kEnd}),
       "root id 5"},
      {"size past the array", list(Members(3, 3), good_array),
       "size 3 is larger than its item array (2)"},
      {"negative size", list({0x09, 0x02, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0}, good_array),
       "negative"},
      {"huge size", list({0x09, 0x02, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0x7F, 0, 0, 0, 0}, good_array),
       "bytes justifies"},
      {"null item array", list({0x0A, 0x02, 0, 0, 0, 0, 0, 0, 0}, {}), "no item array"},
      {"item array missing", list(Members(0, 0), {}), "object 2) is missing"},
      {"item array is a text", list(Members(0, 0), Text(2, "x")), "not an array"},
      {"negative array length", list(Members(0, 0), {0x11, 0x02, 0, 0, 0, 0xFE, 0xFF, 0xFF, 0xFF}),
       "negative length -2"},
      {"huge array length",
       Cat({kHeader,
            kListClass,
            Members(0, 0),
            {0x11, 0x02, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0x7F, 0x0A}}),
       "stream ends inside an array element"},
      {"negative text length",
       list(Members(1, 1),
            Cat({TextArray(1), {0x06, 0x03, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0x0F}})),
       "is negative"},
      {"over-long length prefix",
       list(Members(1, 1),
            Cat({TextArray(1), {0x06, 0x03, 0, 0, 0, 0x80, 0x80, 0x80, 0x80, 0x80, 0x00}})),
       "longer than 5 bytes"},
      {"text longer than the stream",
       list(Members(1, 1), Cat({TextArray(1), {0x06, 0x03, 0, 0, 0, 0xFF, 0xFF, 0x03}})),
       "stream ends inside a text"},
      {"unknown record in the array",
       list(Members(1, 1), Cat({TextArray(1), {0x08, 0x08, 1, 0, 0, 0}})),
       "unexpected record type 8"},
      {"reference never resolved", list(Members(1, 1), Cat({TextArray(1), {0x09, 0x09, 0, 0, 0}})),
       "object 9, which the stream does not hold"},
      {"reference to the array itself",
       list(Members(1, 1), Cat({TextArray(1), {0x09, 0x02, 0, 0, 0}})),
       "object 2, which is not a text"},
      {"reference to id zero", list(Members(1, 1), Cat({TextArray(1), {0x09, 0x00, 0, 0, 0}})),
       "0 at byte"},
      {"negative object id",
       list(Members(1, 1), Cat({TextArray(1), {0x06, 0xFF, 0xFF, 0xFF, 0xFF, 0x00}})),
       "-1 at byte"},
      {"id used twice", list(Members(2, 2), Cat({TextArray(2), Text(3, "a"), Text(3, "b")})),
       "object id 3 is used twice"},
      {"null run past the array", list(Members(1, 1), Cat({TextArray(2), {0x0D, 0x03}})),
       "run of 3 nulls"},
      {"empty null run", list(Members(1, 1), Cat({TextArray(2), {0x0D, 0x00}})), "run of 0 nulls"},
      {"no message end", Cat({kHeader, kListClass, Members(2, 2), good_array}), "no message end"},
      {"list with a fourth member",
       Cat({kHeader,
            {0x04, 0x01, 0, 0, 0, 0x7F},
            Bytes(kListClass.begin() + 6, kListClass.begin() + 133),
            {0x04, 0, 0, 0}}),
       "4 members, expected 3"},
  };
  for (const Case& c : cases) {
    try {
      StringListFormat::Read(c.stream);
      ADD_FAILURE() << "no exception for " << c.name;
    } catch (const engine::WrongRootTypeException& e) {
      // These streams do start as a list of texts, so being told the root is another type is a
      // failure too. This handler stands first so that such an exception cannot be taken for an
      // ordinary one by the handler below.
      ADD_FAILURE() << c.name << " read as another type: " << e.what();
    } catch (const engine::SerializationException& e) {
      EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos)
          << c.name << ": " << e.what();
    }
  }
}

TEST_F(StringListFormatTest, MembersOfTheWrongTypeAreRefused) {
  Bytes stream = StringListFormat::Write(Items{"a"});
  Bytes items_as_object = stream;
  // The member types begin at byte 176, which is 17 for the header plus 159 for the id, class
  // name, count and member names of the list record.
  items_as_object[176] = 0x02;  // _items declared as Object
  EXPECT_THROW(StringListFormat::Read(items_as_object), engine::SerializationException);
  Bytes size_as_int64 = stream;
  // Past the three type bytes come the number types of _size and _version, at 179 and 180. The
  // value bytes are left alone, so the declaration itself must cause the refusal.
  size_as_int64[179] = 0x09;  // _size declared as Int64
  EXPECT_THROW(StringListFormat::Read(size_as_int64), engine::SerializationException);
}

TEST_F(StringListFormatTest, OneLongTextNamedManyTimesIsRefused) {
  // 20000 references to one 1000-byte text would hand back 20 MB from a 100 KB stream.
  Bytes elements = Cat({{0x11, 0x02, 0x00, 0x00, 0x00, 0x20, 0x4E, 0x00, 0x00},  // length 20000
                        {0x06, 0x03, 0x00, 0x00, 0x00, 0xE8, 0x07},  // text 3, 1000 bytes
                        Bytes(1000, 'w')});
  // Counting starts at 1 because the text record itself fills the first slot. The other 19999
  // slots take five bytes each, which gives the stream its 100 KB.
  for (int i = 1; i < 20000; ++i) elements.insert(elements.end(), {0x09, 0x03, 0x00, 0x00, 0x00});
  // The size, the array length and the references all agree, so no single record is wrong; what is
  // left to refuse is the total amount of text the result would hold.
  Bytes stream = Cat({kHeader,
                      kListClass,
                      {0x09, 0x02, 0, 0, 0, 0x20, 0x4E, 0, 0, 0x20, 0x4E, 0, 0},
                      elements,
                      kEnd});
  try {
    StringListFormat::Read(stream);
    ADD_FAILURE() << "no exception";
  } catch (const engine::SerializationException& e) {
    EXPECT_NE(std::string(e.what()).find("larger than the stream justifies"), std::string::npos)
        << e.what();
  }
}

}  // namespace
