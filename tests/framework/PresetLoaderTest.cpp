/*
 * Checks how component presets are read from text, applied to a component, captured from one and
 * saved. A preset text names its class in a header line and then gives one field and value per
 * line; reading turns these into typed entries, which Apply writes into a component of that class.
 * Saving goes the other way and refuses whatever would not read back or would replace a file. The
 * tests judge results by the entries, the component's fields and the exact log lines. The error
 * switch and the current line number belong to the loader class and are shared by all its objects.
 */
#include "framework/PresetLoader.h"

#include "engine/core/GameObject.h"
#include "engine/scene/TextAsset.h"
#include "engine/classlib/File.h"
#include "engine/classlib/NumberFormat.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "framework/StateComponent.h"
#include "support/EngineTest.h"

#include <gmock/gmock.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace preset_test {

using framework::PresetLoader;
using framework::StateComponent;
using ::testing::ElementsAre;

// Has a field of each type that presets support, and beside them the exceptions: an object
// reference, a non-public field and a static one. Several tests rely on the initial values to show
// that a field was left alone, such as speed at 1.5 and count at 3.
class PresetProbe : public StateComponent {
  LANTERN_OBJECT(PresetProbe, StateComponent)
  float speed = 1.5f;
  engine::Vector4 tint{1, 1, 1, 1};
  engine::Vector3 offset{0, 1, 0};
  engine::Vector2 size{2, 3};
  int32_t count = 3;
  bool flag = false;
  std::string label = "lamp";
  engine::Ref<engine::GameObject> target;
  int32_t hidden = 7;  // registered non-public: presets never see it
  static float shared;
};
// One value for the whole process, so a test that changed it would change it for later tests too.
float PresetProbe::shared = 0.25f;
// Capture lists the fields in this order, and CaptureTakesThePublicFieldsOfTheSevenTypes compares
// the names by position. A field added here with a supported type must be added there as well.
LANTERN_REGISTER(PresetProbe) {
  LANTERN_FIELD(speed);
  LANTERN_FIELD(tint);
  LANTERN_FIELD(offset);
  LANTERN_FIELD(size);
  LANTERN_FIELD(count);
  LANTERN_FIELD(flag);
  LANTERN_FIELD(label);
  LANTERN_FIELD(target);
  LANTERN_FIELD(hidden, Private);
  LANTERN_STATIC_FIELD(shared);
}

// Derives from PresetProbe to show that presets go by the exact class: one made for the base is
// refused here, although every field it names exists.
class PresetProbeChild : public PresetProbe {
  LANTERN_OBJECT(PresetProbeChild, PresetProbe)
  float extra = 0;
};
LANTERN_REGISTER(PresetProbeChild) { LANTERN_FIELD(extra); }

class PresetTest : public lantern_test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The process id and the test name keep the folders apart when several test processes run at
    // once.
    dir = std::filesystem::temp_directory_path() /
          ("lantern_presets_" + std::to_string(::getpid()) + "_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears what an earlier run with the same process id may have left, since Save refuses to
    // write over existing files. A missing folder is no error for remove_all.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
  }
  void TearDown() override {
    std::filesystem::remove_all(dir);
    EngineTest::TearDown();
  }

  // A preset read from a text asset named "probe".
  PresetLoader Read(const std::string& text) {
    // The asset is gone when this returns, so the tests rely on the entries holding values of
    // their own rather than pointing into the text. The name "probe" is what the expected messages
    // show in front of the line number.
    PresetLoader preset;
    engine::TextAsset asset(text, "probe");
    preset.LoadFromTextAsset(&asset);
    return preset;
  }
  // The default argument lets MakeProbe() stand for the plain PresetProbe; each call creates a new
  // object, so two probes never share instance fields.
  template <typename C = PresetProbe>
  C* MakeProbe() {
    return engine::GameObject::Create("Probe")->AddComponent<C>();
  }
  std::string Path(const std::string& name) const { return (dir / name).string(); }

  std::filesystem::path dir;
};

// The preset's value of a field as text, "-" when not entered.
std::string Stored(const PresetLoader& p, const std::string& field) {
  // There are three cases to keep apart: no entry at all gives "-", an entry without a value gives
  // "(none)", and otherwise the value is shown. The value check has to come before the type
  // checks.
  const engine::Value* v = p.GetStoredValue(field);
  if (v == nullptr) return "-";
  if (!v->HasValue()) return "(none)";
  auto num = [](float f) { return engine::FormatFloat(f); };
  if (v->Is<float>()) return num(v->As<float>());
  if (v->Is<engine::Vector3>()) {
    const auto& x = v->As<engine::Vector3>();
    return num(x.x) + " " + num(x.y) + " " + num(x.z);
  }
  // The quotes make an empty text visible as '' and show that no spaces are left at its ends.
  if (v->Is<std::string>()) return "'" + v->As<std::string>() + "'";
  return v->ToString();
}

// One text to read, one field to look up afterwards, and the complete log expected from the read.
// An empty list means that not a single line of that kind may appear.
struct ReadCase {
  const char* what;
  const char* text;
  const char* field;
  const char* value;                 // Stored() of the field after the read
  std::vector<std::string> errors;   // exact error lines
  std::vector<std::string> warnings;
};

// The rows show three grades of failure. A value that can't be read is still entered, as zero or
// false: "offset 1 x 3" gives "0 0 0", not "1 0 3". An unknown field is skipped and reading goes
// on, while a bad header or an unknown class stops the read and leaves no entries.
TEST_F(PresetTest, ReadingTable) {
  const ReadCase cases[] = {
      {"comments of every kind read as nothing", "// a preset\n\n  ComponentType PresetProbe // header\n"
       "/* a block\n   comment over\n   three lines */\n\n// count 9\nspeed 2.5 /* inline */\n",
       "speed", "2.5", {}, {}},
      {"a line ending in two slashes comments out only itself", "ComponentType PresetProbe\nspeed 2 //\ncount 4\n",
       "count", "4", {}, {}},
      {"a single slash at the end of a line is kept", "ComponentType PresetProbe\nlabel a/\n", "label", "'a/'", {}, {}},
      {"a float with two numbers is an error and reads 0", "ComponentType PresetProbe\nspeed 1 2\n", "speed", "0",
       {"PresetLoader: probe (line 2): wrong number of values for field 'speed'"}, {}},
      {"a float that is no number reads 0", "ComponentType PresetProbe\nspeed fast\n", "speed", "0",
       {"PresetLoader: probe (line 2): can't read 'fast' as a number"}, {}},
      {"NaN is no number", "ComponentType PresetProbe\nspeed NaN\n", "speed", "0",
       {"PresetLoader: probe (line 2): can't read 'NaN' as a number"}, {}},
      {"an infinity is no number", "ComponentType PresetProbe\nspeed -Infinity\n", "speed", "0",
       {"PresetLoader: probe (line 2): can't read '-Infinity' as a number"}, {}},
      {"a float beyond the float range is no number", "ComponentType PresetProbe\nspeed 1e39\n", "speed", "0",
       {"PresetLoader: probe (line 2): can't read '1e39' as a number"}, {}},
      {"a vector with an infinite component reads zero", "ComponentType PresetProbe\noffset 1 inf 3\n", "offset",
       "0 0 0", {"PresetLoader: probe (line 2): can't read '1, inf, 3' as numbers"}, {}},
      {"an unclosed block comment is an error at its first line",
       "ComponentType PresetProbe\nspeed 2\n/* never\nclosed\n", "speed", "2",
       {"PresetLoader: probe (line 3): this block comment is never closed"}, {}},
      {"thousands separators in floats", "ComponentType PresetProbe\nspeed 1,250.5\n", "speed", "1250.5", {}, {}},
      {"a vector with a bad component reads zero", "ComponentType PresetProbe\noffset 1 x 3\n", "offset", "0 0 0",
       {"PresetLoader: probe (line 2): can't read '1, x, 3' as numbers"}, {}},
      {"a vector", "ComponentType PresetProbe\noffset 1 -2.5 3e1\n", "offset", "1 -2.5 30", {}, {}},
      {"an int is plain decimal", "ComponentType PresetProbe\ncount 1.5\n", "count", "0",
       {"PresetLoader: probe (line 2): can't read '1.5' as a whole number"}, {}},
      {"TRUE is true", "ComponentType PresetProbe\nflag TRUE\n", "flag", "true", {}, {}},
      {"yes is an error and false", "ComponentType PresetProbe\nflag yes\n", "flag", "false",
       {"PresetLoader: probe (line 2): can't read 'yes' as true or false"}, {}},
      {"a text with only the name is empty", "ComponentType PresetProbe\nlabel\n", "label", "''", {}, {}},
      {"a text's spaces come back single", "ComponentType PresetProbe\nlabel  one   two\tthree  \r\n", "label",
       "'one two three'", {}, {}},
      {"a field of another type is entered without a value", "ComponentType PresetProbe\ntarget Lamp\n", "target",
       "(none)", {}, {}},
      {"a public static field is read", "ComponentType PresetProbe\nshared 4\n", "shared", "4", {}, {}},
      {"a non-public field is unknown", "ComponentType PresetProbe\nhidden 4\nspeed 3\n", "speed", "3",
       {"PresetLoader: probe (line 2): class PresetProbe has no public field 'hidden'"}, {}},
      {"a second header is ignored", "ComponentType PresetProbe\nComponentType PresetProbeChild\nspeed 3\n", "speed",
       "3", {}, {}},
      {"a first line that is no header stops the read", "speed 3\nComponentType PresetProbe\n", "speed", "-",
       {"PresetLoader: probe (line 1): the first line must be 'ComponentType <class name>'"}, {}},
      {"an unknown class stops the read", "ComponentType NoSuchProbe\nspeed 3\n", "speed", "-",
       {"PresetLoader: probe (line 1): there is no class named 'NoSuchProbe'"}, {}},
  };
  for (const ReadCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Without this the lines of earlier rows would still be in the log and the exact comparison
    // below would fail.
    log.Clear();
    PresetLoader p = Read(c.text);
    EXPECT_EQ(Stored(p, c.field), c.value);
    EXPECT_EQ(log.Texts(engine::LogType::Error), c.errors);
    EXPECT_EQ(log.Texts(engine::LogType::Warning), c.warnings);
  }
}

TEST_F(PresetTest, CommentsAndBlankLinesReadTheSameAsWithout) {
  PresetLoader plain = Read("ComponentType PresetProbe\nspeed 2\ncount 5\nlabel a b\n");
  // Here the header comes after a comment line, "speed 2" follows the end of a block comment on
  // the same line, and a block comment splits the label. The label still reads "a b", because runs
  // of spaces come back as one.
  PresetLoader noisy = Read(
      "\n// header next\nComponentType PresetProbe // the class\n\n/* speed 9\n   count 9\n*/ speed 2\n"
      "count 5 // five\n\nlabel a /* between */ b\n");
  ASSERT_EQ(plain.Entries().size(), noisy.Entries().size());
  for (size_t i = 0; i < plain.Entries().size(); ++i) {
    // Compares the registered field itself, so the order of entries has to match as well as their
    // number.
    EXPECT_EQ(plain.Entries()[i].Field, noisy.Entries()[i].Field);
    EXPECT_EQ(Stored(plain, plain.Entries()[i].Field->name), Stored(noisy, noisy.Entries()[i].Field->name));
  }
  EXPECT_EQ(plain.ComponentType(), &PresetProbe::StaticType());
  // The line number is shared by all loaders and is back at 0 once a read has ended.
  EXPECT_EQ(PresetLoader::LineNumber(), 0);
}

// Being inside a block comment must not outlast a read. If it did, the second text's header would
// be taken for comment text; the error count staying at 1 shows that the second read is clear of
// the first.
TEST_F(PresetTest, ATextEndingInsideABlockCommentDoesNotSwallowTheNextHeader) {
  Read("ComponentType PresetProbe\nspeed 2\n/* never closed\n");
  EXPECT_EQ(log.ErrorCount(), 1);
  PresetLoader next = Read("ComponentType PresetProbe\ncount 8\n");
  EXPECT_EQ(next.ComponentType(), &PresetProbe::StaticType());
  EXPECT_EQ(Stored(next, "count"), "8");
  EXPECT_EQ(log.ErrorCount(), 1);
}

TEST_F(PresetTest, RetiredFieldsWarnByWhereTheyWent) {
  struct Retired {
    const char* field;
    std::optional<std::string> cls;
    const char* newName;
    const char* warning;
  };
  // The message depends on two things. Another class means the field has moved, and a new name is
  // added only if it differs from the old one. With the same class, or none given, a different new
  // name means a rename; an empty or equal name means the field no longer exists.
  const Retired cases[] = {
      {"oldSpeed", std::string("PresetProbe"), "speed", "oldSpeed is now called speed"},
      {"unknownHome", std::nullopt, "speed", "unknownHome is now called speed"},
      {"moved", std::string("Lantern"), "", "moved has moved to class Lantern"},
      {"movedSame", std::string("Lantern"), "movedSame", "movedSame has moved to class Lantern"},
      {"movedRenamed", std::string("Lantern"), "wick", "movedRenamed has moved to class Lantern and is now called wick"},
      {"gone", std::string("PresetProbe"), "", "field gone of class PresetProbe no longer exists"},
      {"sameName", std::string("PresetProbe"), "sameName", "field sameName of class PresetProbe no longer exists"},
  };
  PresetLoader p;
  std::string text = "ComponentType PresetProbe\n";
  std::vector<std::string> expected;
  int line = 1;
  for (const Retired& r : cases) {
    // The key is the preset's class, a dot and the old field name, such as "PresetProbe.oldSpeed".
    p.RetiredFields()[std::string("PresetProbe.") + r.field] = {r.cls, r.newName};
    text += std::string(r.field) + " 1\n";
    expected.push_back("PresetLoader: probe (line " + std::to_string(++line) + "): " + r.warning);
  }
  text += "count 6\n";  // reading goes on
  engine::TextAsset asset(text, "probe");
  p.LoadFromTextAsset(&asset);
  EXPECT_EQ(log.Texts(engine::LogType::Warning), expected);
  EXPECT_EQ(log.ErrorCount(), 0);
  EXPECT_EQ(Stored(p, "count"), "6");
}

TEST_F(PresetTest, TheBuiltInRetiredTableNamesTheMotorsOldFields) {
  PresetLoader p;
  // The test above adds rows to the table of its own loader; a new loader has to start with just
  // the built-in ones.
  EXPECT_EQ(p.RetiredFields().size(), 6u);
  for (const auto& [key, where] : p.RetiredFields()) EXPECT_EQ(where.ClassName, std::optional<std::string>("FirstPersonMotor"));
}

TEST_F(PresetTest, ApplySetsEntriesInOrderAndEmptiesUnsupportedFields) {
  auto* probe = MakeProbe();
  // The reference is set first, so that finding it null afterwards shows that Apply emptied it.
  probe->target = probe->gameObject();
  // The preset gives speed twice and entries are applied in order, so the 5 replaces the 4. It has
  // no line for count, which therefore keeps its initial 3.
  PresetLoader p = Read("ComponentType PresetProbe\nspeed 4\nspeed 5\nsize 7 8\ntarget x\nshared 9\nlabel new text\n");
  EXPECT_TRUE(PresetLoader::Apply(probe, &p));
  EXPECT_EQ(probe->speed, 5.0f);
  EXPECT_EQ(probe->size.x, 7.0f);
  EXPECT_EQ(probe->label, "new text");
  EXPECT_EQ(probe->target, nullptr);
  EXPECT_EQ(PresetProbe::shared, 0.25f);  // static fields are captured and written, never applied
  EXPECT_EQ(probe->count, 3);
}

TEST_F(PresetTest, ApplyRefusesWhatDoesNotFit) {
  auto* child = MakeProbe<PresetProbeChild>();
  PresetLoader base = Read("ComponentType PresetProbe\nspeed 9\n");
  EXPECT_FALSE(PresetLoader::Apply(child, &base));
  EXPECT_EQ(child->speed, 1.5f);
  // The size is asserted before the first element is read, since an empty list would make the
  // index invalid.
  ASSERT_EQ(log.Texts(engine::LogType::Error).size(), 1u);
  // Only the beginning is compared, because what follows "called from" depends on the place of the
  // call.
  EXPECT_THAT(log.Texts(engine::LogType::Error)[0],
              ::testing::StartsWith("PresetLoader: a preset for PresetProbe can't be applied to PresetProbeChild - called from"));

  log.Clear();
  PresetLoader none;
  EXPECT_FALSE(PresetLoader::Apply(child, nullptr));
  EXPECT_FALSE(PresetLoader::Apply(child, &none));
  // The switch is shared by the whole class, so it has to be turned on again below or later tests
  // could miss their errors. The checks in between are EXPECT and not ASSERT, so a failure can't
  // skip that line.
  PresetLoader::SetLogErrors(false);
  EXPECT_FALSE(PresetLoader::Apply(nullptr, &base));
  EXPECT_FALSE(PresetLoader::Apply(child, nullptr));  // silenced
  PresetLoader::SetLogErrors(true);
  auto errors = log.Texts(engine::LogType::Error);
  // The two errors come from the null preset and from the one without a class; the calls made
  // while errors were off add none.
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_THAT(errors[0], ::testing::StartsWith("PresetLoader: there is no preset to apply - called from"));
  EXPECT_THAT(errors[1], ::testing::StartsWith("PresetLoader: the preset names no class - called from"));
  // A missing component is said even while the loader's errors are off.
  ASSERT_EQ(log.Texts(engine::LogType::Warning).size(), 1u);
  EXPECT_THAT(log.Texts(engine::LogType::Warning)[0],
              ::testing::StartsWith("PresetLoader: there is no component to apply the preset to - called from"));
}

TEST_F(PresetTest, CaptureTakesThePublicFieldsOfTheSevenTypes) {
  auto* probe = MakeProbe();
  PresetLoader p;
  p.InitFromComponent(probe);
  std::vector<std::string> names;
  for (const auto& e : p.Entries()) names.push_back(e.Field->name);
  // The object reference is left out for its type and hidden for not being public, while the
  // static field is captured like the others and comes last, as it was registered.
  EXPECT_THAT(names, ElementsAre("speed", "tint", "offset", "size", "count", "flag", "label", "shared"));
  EXPECT_EQ(p.GetFieldType("size"), &engine::ValueTypeOf<engine::Vector2>());
  EXPECT_EQ(p.GetStoredValue("hidden"), nullptr);
}

TEST_F(PresetTest, CaptureSaveAndReadComeBackTheSame) {
  auto* probe = MakeProbe();
  // Values such as 1.1f and 2.2f have no exact binary form and 1e-7f is very small, so the saved
  // text must carry enough digits to give the same float again. That is why the checks below ask
  // for equality and not for nearness.
  probe->speed = 0.1f + 0.2f;
  probe->tint = {0.5f, 0.25f, 1e-7f, -3};
  probe->offset = {1.1f, 2.2f, 3.3f};
  probe->count = -42;
  probe->flag = true;
  probe->label = "brass lantern";
  const std::string path = Path("probe.txt");
  // Save gives back nothing on success and the reason as a text when it refuses.
  EXPECT_EQ(PresetLoader::Save(probe, path), std::nullopt);

  PresetLoader back;
  ASSERT_TRUE(back.LoadTextFile(path));
  PresetLoader captured;
  captured.InitFromComponent(probe);
  // A field lost on the way to the file or back would show here, even if the checks below don't
  // look at it.
  ASSERT_EQ(back.Entries().size(), captured.Entries().size());
  auto* other = MakeProbe();
  PresetLoader::Apply(other, &back);
  EXPECT_EQ(other->speed, probe->speed);
  EXPECT_EQ(other->tint.z, 1e-7f);
  EXPECT_EQ(other->offset.y, probe->offset.y);
  EXPECT_EQ(other->count, -42);
  EXPECT_TRUE(other->flag);
  EXPECT_EQ(other->label, "brass lantern");

  auto lines = engine::File::ReadAllLines(path);
  ASSERT_GE(lines.size(), 5u);
  // Three lines come before the header in a saved file. They must be comments or blank, because
  // the reader takes the first other line for the header.
  EXPECT_EQ(lines[3], "ComponentType PresetProbe");
  EXPECT_THAT(lines, ::testing::Contains("flag True"));
  EXPECT_THAT(lines, ::testing::Contains("count -42"));
  EXPECT_EQ(log.lines().size(), 0u);
}

TEST_F(PresetTest, SaveNeverTouchesAnExistingFile) {
  auto* probe = MakeProbe();
  const std::string mine = Path("mine.txt");
  ASSERT_EQ(PresetLoader::Save(probe, mine), std::nullopt);
  const std::string before = engine::File::ReadAllText(mine);
  // Even a file for the same class is refused. The message shows the file's name without its
  // folder.
  EXPECT_EQ(PresetLoader::Save(probe, mine), "'mine.txt' already exists; save the preset under a new name");
  PresetLoader capture;
  capture.InitFromComponent(probe);
  // The last argument changes only the wording here: the text speaks of a difference instead of a
  // preset.
  EXPECT_EQ(PresetLoader::Save(capture, mine, true), "'mine.txt' already exists; save the difference under a new name");
  EXPECT_EQ(engine::File::ReadAllText(mine), before);

  const std::string theirs = Path("theirs.txt");
  engine::File::WriteAllText(theirs, "ComponentType PresetProbeChild\n");
  // Save reads the existing file to choose its message: a preset for another class is named as
  // such, and a text without a header is called no preset.
  EXPECT_EQ(PresetLoader::Save(probe, theirs), "'theirs.txt' is a preset for PresetProbeChild, not for PresetProbe");
  const std::string notes = Path("notes.txt");
  engine::File::WriteAllText(notes, "shopping list\n");
  EXPECT_EQ(PresetLoader::Save(probe, notes), "'notes.txt' already exists and is not a preset; nothing was written");
  EXPECT_EQ(engine::File::ReadAllText(notes), "shopping list\n");
  EXPECT_EQ(log.lines().size(), 0u);  // the probe reads are quiet
}

TEST_F(PresetTest, SaveRefusesATextThatWouldNotReadBack) {
  auto* probe = MakeProbe();
  for (const char* text : {"see http://x", "a /* b", "one\\ntwo", "line\nbreak"}) {
    SCOPED_TRACE(text);
    probe->label = text;
    const std::string path = Path("unsafe.txt");
    EXPECT_EQ(PresetLoader::Save(probe, path),
              "the text of field 'label' holds a comment or line-break marker and would not read back; nothing was "
              "written");
    // The path is the same for all the texts, so a file written by one round would also give the
    // next one a different message.
    EXPECT_FALSE(engine::File::Exists(path));
  }
}

TEST_F(PresetTest, ADifferenceHoldsTheChangedFieldsAndTheExtraOnes) {
  auto* probe = MakeProbe();
  PresetLoader initial;
  initial.InitFromComponent(probe);
  probe->speed = 8;
  probe->label = "changed";
  // Speed is in both the changes and the extra preset. The component's 8 wins over the 99 given
  // here, and count is added after the changed fields.
  PresetLoader extra = Read("ComponentType PresetProbe\ncount 11\nspeed 99\n");
  const std::string path = Path("diff.txt");
  ASSERT_EQ(PresetLoader::SaveDifference(initial, probe, path, extra), std::nullopt);
  PresetLoader back;
  back.LoadTextFile(path);
  std::vector<std::string> names;
  for (const auto& e : back.Entries()) names.push_back(e.Field->name + "=" + Stored(back, e.Field->name));
  EXPECT_THAT(names, ElementsAre("speed=8", "label='changed'", "count=11"));

  auto* child = MakeProbe<PresetProbeChild>();
  // For a component of another class the call returns no message either; the refusal shows in the
  // log and in the file not being there.
  EXPECT_EQ(PresetLoader::SaveDifference(initial, child, Path("child.txt"), extra), std::nullopt);
  EXPECT_FALSE(engine::File::Exists(Path("child.txt")));
  EXPECT_THAT(log.Texts(engine::LogType::Error),
              ElementsAre("PresetLoader: the initial preset is not for class PresetProbeChild"));
}

TEST_F(PresetTest, FilesAndTheirTypes) {
  const std::string path = Path("run.txt");
  engine::File::WriteAllText(path, "ComponentType PresetProbe\nspeed 6\n");
  EXPECT_EQ(PresetLoader::GetFileType(path), &PresetProbe::StaticType());
  // Asking for the type of a missing file gives null and logs nothing, while LoadTextFile on the
  // same path further down logs an error.
  EXPECT_EQ(PresetLoader::GetFileType(Path("missing.txt")), nullptr);
  engine::TextAsset asset("ComponentType PresetProbeChild", "child");
  EXPECT_EQ(PresetLoader::GetFileTypeFromAsset(&asset), &PresetProbeChild::StaticType());
  EXPECT_EQ(log.lines().size(), 0u);
  // Asking for types must leave the shared error switch on, or the failed load below would go
  // unreported.
  EXPECT_TRUE(PresetLoader::LogErrors());

  auto* probe = MakeProbe();
  EXPECT_TRUE(PresetLoader::Load(probe, path));
  EXPECT_EQ(probe->speed, 6.0f);
  PresetLoader missing;
  EXPECT_FALSE(missing.LoadTextFile(Path("missing.txt")));
  EXPECT_THAT(log.Texts(engine::LogType::Error), ElementsAre("PresetLoader: can't find the preset '" + Path("missing.txt") + "'"));
}

TEST_F(PresetTest, RemoveMissingFieldsKeepsOnlyFieldsOfTheClass) {
  auto* child = MakeProbe<PresetProbeChild>();
  PresetLoader p = Read("ComponentType PresetProbeChild\nextra 1\nspeed 2\n");
  auto* probe = MakeProbe();
  // The return value is the number of entries removed. Speed stays with its value because
  // PresetProbe has it, and the preset now belongs to the probe's class, which Apply requires.
  EXPECT_EQ(p.RemoveMissingFields(probe), 1);  // PresetProbe has no `extra`
  EXPECT_EQ(Stored(p, "speed"), "2");
  EXPECT_EQ(p.ComponentType(), &PresetProbe::StaticType());
  (void)child;
}

// Slash and backslash both end a folder name, and the last of either counts: "a\b/c" gives "c". A
// path that ends in a separator has an empty file name.
TEST_F(PresetTest, FileNames) {
  const std::pair<const char*, const char*> cases[] = {
      {"presets/run.txt", "run.txt"}, {"C:\\presets\\run.txt", "run.txt"}, {"run.txt", "run.txt"},
      {"presets/", ""},               {"a\\b/c", "c"},
  };
  for (const auto& [path, name] : cases) EXPECT_EQ(PresetLoader::GetFileName(path), name) << path;
}

}  // namespace preset_test
