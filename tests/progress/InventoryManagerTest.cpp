/*
 * Checks the inventory's static data: adding, removing, using and clearing entries, and storing
 * three parallel lists in the preferences. Each list is stored as Base64 text of a binary object
 * stream, and the helpers build such streams by hand, so encoder and decoder are each measured
 * against independent bytes. Most tests call the static methods directly, while those about
 * start-up or held keys create a manager and step frames. Key, icon and description of one entry
 * share an index, so the three lists must keep equal lengths.
 */
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/classlib/Base64.h"
#include "progress/inventory/InventoryManager.h"
#include "progress/saved/KeyBindingsController.h"
#include "support/EngineTest.h"

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <vector>

namespace inventory_manager_test {

using engine::Application;
using engine::Base64;
using engine::GameObject;
using engine::LogType;
using engine::PlayerPrefs;
using progress::InventoryManager;
using progress::KeyBindingsController;
using List = InventoryManager::List;
using Bytes = std::vector<uint8_t>;

// Streams built byte by byte from the record layouts of the binary object format, as the class
// library's formatter writes them for a list of texts.
Bytes Cat(std::initializer_list<Bytes> parts) {
  // Joins the parts in the order given, which is also their order in the stream.
  Bytes out;
  for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}
Bytes Chars(std::string_view s) { return {s.begin(), s.end()}; }
Bytes Int(int32_t v) {
  // Writes the low byte first: Int(1) is 01 00 00 00. Going through the unsigned type makes the
  // shifts well defined for negative values too, so Int(-1) gives four FF bytes.
  auto u = static_cast<uint32_t>(v);
  return {static_cast<uint8_t>(u), static_cast<uint8_t>(u >> 8), static_cast<uint8_t>(u >> 16),
          static_cast<uint8_t>(u >> 24)};
}
// A length-prefixed text; every text here is shorter than 128 bytes, so one length byte.
Bytes Prefixed(std::string_view s) { return Cat({{static_cast<uint8_t>(s.size())}, Chars(s)}); }

// One record byte and four integers, 17 bytes in all. The first integer names object 1 as the
// root, so whichever record carries id 1 decides what the stream decodes to.
const Bytes kHeader = Cat({{0x00}, Int(1), Int(-1), Int(1), Int(0)});
const Bytes kEnd = {0x0B};

// The list's class record (object id 1) and its three member values; the item array is object 2.
Bytes ListRecord(std::string_view library_version, int32_t size, int32_t version) {
  std::string name = "System.Collections.Generic.List`1[[System.String, mscorlib, Version=" +
                     std::string(library_version) + ", Culture=neutral, PublicKeyToken=b77a5c561934e089]]";
  // Names come first, then the member types, then the values in the same order. The items are
  // given as a reference to object 2, whose record follows later, while size and version stand
  // inline.
  return Cat({{0x04}, Int(1), Prefixed(name), Int(3), Prefixed("_items"), Prefixed("_size"), Prefixed("_version"),
              {0x06, 0x00, 0x00, 0x08, 0x08},  // string array, two Int32 primitives
              {0x09}, Int(2), Int(size), Int(version)});
}
// Carries id 2 to match the reference in ListRecord. The length is the capacity of the array and
// may exceed the list's size; the array's slots follow as separate records.
Bytes TextArray(int32_t length) { return Cat({{0x11}, Int(2), Int(length)}); }
// The id lets a later reference record repeat the text without writing it again. The length prefix
// counts UTF-8 bytes, so "Schlüssel" with its two-byte letter is written with length 10, not 9.
Bytes Text(int32_t id, std::string_view value) { return Cat({{0x06}, Int(id), Prefixed(value)}); }

// What the formatter writes for a list made by adding "rusty key" and "Schlüssel".
const Bytes kWrittenStream = Cat({kHeader, ListRecord("2.0.0.0", 2, 2), TextArray(4),
                                  Text(3, "rusty key"), Text(4, "Schl\xC3\xBCssel"), {0x0D, 0x02}, kEnd});
// A list with a history: a newer library version, a text repeated by reference, a null item and
// a capacity of 8 with single null records.
const Bytes kVariantStream = Cat({kHeader, ListRecord("4.0.0.0", 4, 9), TextArray(8), Text(3, "coin"),
                                  {0x09}, Int(3),  // the same text object again
                                  {0x0A},          // a null item inside the count
                                  Text(4, "map"), {0x0A, 0x0A, 0x0A, 0x0A}, kEnd});

std::string B64(const Bytes& b) { return Base64::Encode(b); }

class InventoryManagerTest : public lantern_test::EngineTest {
 protected:
  // Fills memory only. A test that starts a manager or calls Load afterwards must save first, or
  // these entries are replaced by the stored ones.
  static void Fill(int n) {
    for (int i = 0; i < n; ++i)
      InventoryManager::Add("item" + std::to_string(i), "icon" + std::to_string(i), "text" + std::to_string(i));
  }
  static InventoryManager* StartManager() {
    auto* m = GameObject::Create("inventory")->AddComponent<InventoryManager>();
    // One frame runs the manager's start, which loads the lists and resets the selection and the
    // flags.
    Application::Step();
    return m;
  }
  // Compares the three lists together, so an operation that changes one of them and forgets
  // another is caught.
  static void ExpectEntries(const List& keys, const List& icons, const List& texts) {
    EXPECT_EQ(InventoryManager::itemKeys, keys);
    EXPECT_EQ(InventoryManager::iconNames, icons);
    EXPECT_EQ(InventoryManager::descriptions, texts);
  }
};

TEST_F(InventoryManagerTest, TheFortyFirstAddLogsAndChangesNothing) {
  // 39 entries plus "fortieth" reach the limit of 40 silently; the next Add is the one refused.
  Fill(39);
  InventoryManager::Add("fortieth", "icon", "text");
  EXPECT_EQ(InventoryManager::itemKeys.size(), 40u);
  EXPECT_EQ(InventoryManager::itemKeys.back(), "fortieth");
  EXPECT_EQ(log.lines().size(), 0u);
  InventoryManager::Add("one too many", "icon", "text");
  // A full inventory is reported as an ordinary log line, not as an error.
  EXPECT_EQ(log.Texts(LogType::Log), std::vector<std::string>{InventoryManager::kFullText});
  EXPECT_EQ(InventoryManager::itemKeys.size(), 40u);
  EXPECT_EQ(InventoryManager::iconNames.size(), 40u);
  EXPECT_EQ(InventoryManager::descriptions.size(), 40u);
  EXPECT_FALSE(InventoryManager::Contains("one too many"));
  EXPECT_FALSE(PlayerPrefs::HasKey(InventoryManager::kItemKeysKey)) << "Add leaves saving to its caller";
}

TEST_F(InventoryManagerTest, ContainsComparesExactly) {
  InventoryManager::Add("Brass Key", "key", "A key.");
  EXPECT_TRUE(InventoryManager::Contains("Brass Key"));
  EXPECT_FALSE(InventoryManager::Contains("brass key"));
  EXPECT_FALSE(InventoryManager::Contains("Brass Key "));
  EXPECT_FALSE(InventoryManager::Contains(""));
}

TEST_F(InventoryManagerTest, RemoveAtShiftsTheLaterEntriesAndSaves) {
  Fill(3);
  InventoryManager::RemoveAt(1);
  // The same index leaves all three lists, so "item2" moves to index 1 together with its icon and
  // text.
  ExpectEntries({"item0", "item2"}, {"icon0", "icon2"}, {"text0", "text2"});
  EXPECT_EQ(InventoryManager::DeserializeList(PlayerPrefs::GetString(InventoryManager::kIconNamesKey)),
            (List{"icon0", "icon2"}));
}

TEST_F(InventoryManagerTest, RemoveAtWithoutSuchAnEntryLogsOneErrorAndChangesNothing) {
  // With three entries, 3 is the first index past the end, 40 equals the capacity and -1 is the
  // value for no selection. Log and lists are reset for each index so that each case is counted
  // alone.
  for (int index : {-1, 3, 40, -2}) {
    log.Clear();
    InventoryManager::itemKeys = {"a", "b", "c"};
    InventoryManager::iconNames = {"a", "b", "c"};
    InventoryManager::descriptions = {"a", "b", "c"};
    InventoryManager::RemoveAt(index);
    EXPECT_EQ(log.ErrorCount(), 1) << index;
    EXPECT_EQ(InventoryManager::itemKeys.size(), 3u) << index;
    EXPECT_EQ(InventoryManager::descriptions.size(), 3u) << index;
    // The lists were assigned directly and nothing has been saved, so an existing key would mean
    // that the failed removal had written to the store.
    EXPECT_FALSE(PlayerPrefs::HasKey(InventoryManager::kItemKeysKey)) << index;
  }
}

TEST_F(InventoryManagerTest, SaveWritesTheFormattersStreamInBase64) {
  InventoryManager::Add("rusty key", "key_icon", "Old.");
  // The hexadecimal escape ends at the letter s, which is no hex digit. A following letter from a
  // to f would be read as part of the escape.
  InventoryManager::Add("Schl\xC3\xBCssel", "key_icon", "Alt.");
  InventoryManager::Save();
  // The match is byte for byte, including list internals: two additions give size 2 and version 2,
  // and a capacity of 4 leaves two empty slots, written as a single run of nulls (0D 02).
  EXPECT_EQ(PlayerPrefs::GetString(InventoryManager::kItemKeysKey), B64(kWrittenStream));
}

TEST_F(InventoryManagerTest, HandBuiltStreamsDecode) {
  EXPECT_EQ(InventoryManager::DeserializeList(B64(kWrittenStream)), (List{"rusty key", "Schl\xC3\xBCssel"}));
  // The null inside the count becomes an empty text, and the reference repeats "coin". The array
  // has 8 slots but the size is 4, so the four trailing nulls are dropped.
  EXPECT_EQ(InventoryManager::DeserializeList(B64(kVariantStream)), (List{"coin", "coin", "", "map"}));
  EXPECT_EQ(InventoryManager::DeserializeList(""), List{});
}

TEST_F(InventoryManagerTest, AStreamOfAnotherRootTypeIsNoList) {
  // Both streams are well formed, but object 1 is a plain text in one and a list of integers in
  // the other. That gives no value, whereas text that cannot be decoded raises an error.
  const Bytes text_root = Cat({kHeader, Text(1, "hello"), kEnd});
  Bytes int_list_root = Cat({kHeader, {0x04}, Int(1),
                             Prefixed("System.Collections.Generic.List`1[[System.Int32, mscorlib]]"), Int(0), kEnd});
  EXPECT_EQ(InventoryManager::DeserializeList(B64(text_root)), std::nullopt);
  EXPECT_EQ(InventoryManager::DeserializeList(B64(int_list_root)), std::nullopt);
}

TEST_F(InventoryManagerTest, UndecodableTextRaisesAGeneralErrorWithTheDecodersMessage) {
  // The 40 bytes end inside the class name: 17 for the header, 5 for the record byte and id, 1 for
  // the length, and 17 of the name. The Base64 text is therefore valid while the stream in it is
  // not.
  Bytes truncated(kWrittenStream.begin(), kWrittenStream.begin() + 40);
  // "QUJD" is already a complete group of four characters, so the extra "=" makes a length that is
  // no multiple of four.
  for (const std::string& text : {std::string("not base64!"), std::string("QUJD="), B64(truncated)}) {
    try {
      InventoryManager::DeserializeList(text);
      ADD_FAILURE() << "no error for " << text;
    } catch (const std::runtime_error& e) {
      EXPECT_STRNE(e.what(), "") << text;
    }
  }
}

TEST_F(InventoryManagerTest, EmptyAndNeverSavedInventoriesLoadAsEmptyLists) {
  // Nothing has been stored yet, and missing keys count as empty lists rather than as an error.
  InventoryManager::Load();
  ExpectEntries({}, {}, {});
  InventoryManager::Save();
  for (const char* key : {InventoryManager::kItemKeysKey, InventoryManager::kIconNamesKey,
                          InventoryManager::kDescriptionsKey}) {
    // An empty list is stored as a real stream, so the saved text is not empty even though it
    // decodes to no entries.
    EXPECT_FALSE(PlayerPrefs::GetString(key).empty()) << key;
    EXPECT_EQ(InventoryManager::DeserializeList(PlayerPrefs::GetString(key)), List{}) << key;
  }
  Fill(2);
  // Load replaces what is in memory and does not merge, so the two unsaved entries disappear.
  InventoryManager::Load();
  ExpectEntries({}, {}, {});
  EXPECT_EQ(log.ErrorCount(), 0);
}

TEST_F(InventoryManagerTest, StartReloadsTheListsAndClearsTheFlags) {
  Fill(2);
  InventoryManager::Save();
  // Added after saving, so it exists only in memory and shows that start takes the stored lists.
  InventoryManager::Add("unsaved", "icon", "text");
  InventoryManager::open = InventoryManager::inspect = true;
  InventoryManager::selectedSlot = 1;
  InventoryManager::usedItemKey = "item0";
  InventoryManager::usedIndex = 0;
  StartManager();
  ExpectEntries({"item0", "item1"}, {"icon0", "icon1"}, {"text0", "text1"});
  EXPECT_FALSE(InventoryManager::open);
  EXPECT_FALSE(InventoryManager::inspect);
  EXPECT_EQ(InventoryManager::selectedSlot, -1);
  EXPECT_EQ(InventoryManager::usedItemKey, "");
  EXPECT_EQ(InventoryManager::usedIndex, -1);
}

TEST_F(InventoryManagerTest, AnUnreadableSaveIsLoggedKeptAndTheManagerStartsEmpty) {
  Fill(2);
  InventoryManager::Save();
  // Only the middle list is damaged. The other two would still decode, yet all three end up empty,
  // because keys without their icons would break the shared index.
  PlayerPrefs::SetString(InventoryManager::kIconNamesKey, "%%% damaged %%%");
  InventoryManager::open = true;
  InventoryManager::selectedSlot = 1;
  StartManager();
  EXPECT_EQ(log.ErrorCount(), 1);
  ExpectEntries({}, {}, {});
  EXPECT_FALSE(InventoryManager::open) << "start-up goes on after the error";
  EXPECT_EQ(InventoryManager::selectedSlot, -1);
  EXPECT_EQ(InventoryManager::usedIndex, -1);
  // The damaged text is left in the store, so starting with empty lists does not overwrite the
  // save.
  EXPECT_EQ(PlayerPrefs::GetString(InventoryManager::kIconNamesKey), "%%% damaged %%%");
  Application::StepFrames(2);
  EXPECT_EQ(log.ErrorCount(), 1) << "later frames run on the empty lists";
}

TEST_F(InventoryManagerTest, LoadRaisesAfterTakingTheListsBeforeTheBadOne) {
  // Old values make it visible which lists Load had replaced before it raised: keys are read
  // first, and icons keep their content because decoding fails before the assignment. Emptying all
  // three after such an error is left to the manager's start.
  InventoryManager::itemKeys = {"old"};
  InventoryManager::iconNames = {"old"};
  PlayerPrefs::SetString(InventoryManager::kItemKeysKey, B64(kWrittenStream));
  PlayerPrefs::SetString(InventoryManager::kIconNamesKey, "@@@@");
  EXPECT_THROW(InventoryManager::Load(), std::runtime_error);
  EXPECT_EQ(InventoryManager::itemKeys, (List{"rusty key", "Schl\xC3\xBCssel"}));
  EXPECT_EQ(InventoryManager::iconNames, List{"old"});
}

TEST_F(InventoryManagerTest, ListsThatCannotDescribeEntriesLoadEmptyWithOneErrorAndStayStored) {
  const std::string text_root = B64(Cat({kHeader, Text(1, "hello"), kEnd}));
  const std::string two = B64(kWrittenStream);
  InventoryManager::Add("a", "b", "c");
  InventoryManager::Save();
  const std::string one = PlayerPrefs::GetString(InventoryManager::kItemKeysKey);
  struct Case {
    const char* name;
    std::string keys, icons, texts;
  };
  // The first case gives a well-formed stream that is no text list, the second gives 2, 1 and 2
  // entries. Neither raises: Load itself logs one error and empties the lists, unlike with
  // undecodable text.
  for (const Case& c : {Case{"another root type", two, text_root, two}, Case{"unequal lengths", two, one, two}}) {
    log.Clear();
    PlayerPrefs::SetString(InventoryManager::kItemKeysKey, c.keys);
    PlayerPrefs::SetString(InventoryManager::kIconNamesKey, c.icons);
    PlayerPrefs::SetString(InventoryManager::kDescriptionsKey, c.texts);
    InventoryManager::Load();
    EXPECT_EQ(log.Texts(LogType::Error), std::vector<std::string>{InventoryManager::kUnusableText}) << c.name;
    ExpectEntries({}, {}, {});
    // The rejected text stays stored, so the failed load destroys no saved data.
    EXPECT_EQ(PlayerPrefs::GetString(InventoryManager::kIconNamesKey), c.icons) << c.name;
  }
}

TEST_F(InventoryManagerTest, UseSelectedPublishesTheItemAndGivesPlayBack) {
  Fill(3);
  InventoryManager::open = InventoryManager::inspect = true;
  InventoryManager::selectedSlot = 2;
  InventoryManager::UseSelected();
  EXPECT_EQ(InventoryManager::usedItemKey, "item2");
  EXPECT_EQ(InventoryManager::usedIndex, 2);
  EXPECT_EQ(InventoryManager::selectedSlot, -1);
  EXPECT_FALSE(InventoryManager::open);
  EXPECT_FALSE(InventoryManager::inspect);
  EXPECT_TRUE(KeyBindingsController::cursorLocked);
  EXPECT_TRUE(KeyBindingsController::gameplayActive);

  // The first use reset the selection to -1, so this second call must return without closing the
  // grid, giving play back or replacing the used index 2.
  InventoryManager::open = true;
  KeyBindingsController::gameplayActive = false;
  InventoryManager::UseSelected();  // no selection
  EXPECT_TRUE(InventoryManager::open);
  EXPECT_FALSE(KeyBindingsController::gameplayActive);
  EXPECT_EQ(InventoryManager::usedIndex, 2);
}

TEST_F(InventoryManagerTest, UseSelectedOfAVanishedEntryRaisesAndPublishesNothing) {
  Fill(1);
  // Slot 4 is past the single entry. The entry is read before any state is published, so the error
  // leaves the used index and the selection as they were.
  InventoryManager::selectedSlot = 4;
  InventoryManager::usedIndex = -1;
  EXPECT_THROW(InventoryManager::UseSelected(), engine::ArgumentOutOfRangeException);
  EXPECT_EQ(InventoryManager::usedIndex, -1);
  EXPECT_EQ(InventoryManager::selectedSlot, 4);
}

TEST_F(InventoryManagerTest, HoldingTheClearKeyTakesEveryOtherEntryEachFrame) {
  StartManager();
  // Filled after the manager has started, because its start would replace unsaved entries with the
  // stored lists.
  Fill(5);
  engine::Input::source().PressKey(InventoryManager::kClearKey);
  Application::Step();
  // Removal runs with a rising index while the later entries shift down. From items 0 to 4, index
  // 0 removes item0, index 1 then removes item2 and index 2 removes item4, leaving item1 and
  // item3. The key stays held, so the next frames leave item3 and then nothing.
  EXPECT_EQ(InventoryManager::itemKeys, (List{"item1", "item3"}));
  EXPECT_EQ(InventoryManager::descriptions, (List{"text1", "text3"}));
  EXPECT_EQ(InventoryManager::DeserializeList(PlayerPrefs::GetString(InventoryManager::kItemKeysKey)),
            (List{"item1", "item3"}));
  Application::Step();
  EXPECT_EQ(InventoryManager::itemKeys, List{"item3"});
  Application::Step();
  EXPECT_TRUE(InventoryManager::itemKeys.empty());
  EXPECT_EQ(InventoryManager::DeserializeList(PlayerPrefs::GetString(InventoryManager::kItemKeysKey)), List{});
}

// The store is written by one process and read by the next, as between two runs of the game.
TEST_F(InventoryManagerTest, SavedInventorySurvivesANewProcess) {
  // The process id keeps parallel test runs from sharing the file, and a leftover from an earlier
  // run with the same id is deleted first.
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("lantern_inventory_" + std::to_string(::getpid()) + ".json");
  std::filesystem::remove(file);
  pid_t child = ::fork();
  ASSERT_NE(child, -1);
  // The child has its own copy of the memory, so the parent's lists stay empty and the file is the
  // one way the entries can reach it.
  if (child == 0) {
    PlayerPrefs::SetPath(file);
    InventoryManager::Add("Brass Key", "keys/brass", "Opens the cellar.");
    InventoryManager::Add("Fuse", "fuse", "A \"spare\" fuse, 10 A.");
    // An entry of three empty texts must come back as an entry and not vanish, which would shorten
    // the lists.
    InventoryManager::Add("", "", "");
    InventoryManager::Save();
    // InventoryManager::Save only sets the preference values; this call writes them to the file.
    // The child then leaves through _exit, which skips the exit handlers and static destructors
    // inherited from the test process.
    PlayerPrefs::Save();
    ::_exit(PlayerPrefs::HasKey(InventoryManager::kDescriptionsKey) ? 0 : 1);
  }
  int status = 0;
  // The parent waits for the child to end before it opens the file, so it cannot read a
  // half-written store.
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  PlayerPrefs::SetPath(file);
  StartManager();
  ExpectEntries({"Brass Key", "Fuse", ""}, {"keys/brass", "fuse", ""},
                {"Opens the cellar.", "A \"spare\" fuse, 10 A.", ""});
  EXPECT_EQ(log.ErrorCount(), 0);
  // The path is reset before the file is deleted, so that later use of the preferences does not
  // refer to this file.
  PlayerPrefs::SetPath({});
  std::filesystem::remove(file);
}

}  // namespace inventory_manager_test
