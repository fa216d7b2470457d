/*
 * Tests how types and exceptions are named in messages meant for people who do not read C++.
 * Tables pair a type, or an action that throws, with the text expected for it, for short names,
 * full names and exception names. The last test then checks that the short names reach the message
 * of a failed Value cast.
 */
#include "engine/classlib/Hashtable.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/BoxCollider.h"
#include "engine/reflection/ShownTypeName.h"
#include "engine/reflection/Value.h"
#include "engine/render/ParticleSystem.h"
#include "support/EngineTest.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace shown_type_name_test {

using engine::ShownTypeName;

// Every kind of type a field, an argument or a table value can have, as an error line names it.
TEST(ShownTypeNameTest, ValueTypesReadAsADesignerWritesThem) {
  struct Case {
    // type_info cannot be copied, and what typeid yields lives until the program ends, so holding
    // a reference is enough.
    const std::type_info& type;
    const char* shown;
  };
  // Several C++ types share one shown name: pointers, Ref and unique_ptr read as the class they
  // lead to, and the three text types as "string". Array suffixes are added from the inside out,
  // so a vector of three-colour arrays is "Color[3][]".
  const Case cases[] = {
      {typeid(std::string), "string"},
      {typeid(const char*), "string"},
      {typeid(std::string_view), "string"},
      {typeid(bool), "bool"},
      {typeid(int), "int"},
      {typeid(unsigned int), "uint"},
      {typeid(long long), "long"},
      {typeid(unsigned char), "byte"},
      {typeid(float), "float"},
      {typeid(double), "double"},
      {typeid(engine::Vector3), "Vector3"},
      {typeid(engine::Quaternion), "Quaternion"},
      {typeid(engine::GameObject*), "GameObject"},
      {typeid(engine::Ref<engine::GameObject>), "GameObject"},
      {typeid(engine::Ref<engine::BoxCollider>), "BoxCollider"},
      {typeid(engine::ParticleSystem::EmissionModule), "ParticleSystem::EmissionModule"},
      {typeid(std::vector<float>), "float[]"},
      {typeid(std::vector<std::string>), "string[]"},
      {typeid(std::vector<std::vector<int>>), "int[][]"},
      {typeid(std::vector<engine::Ref<engine::GameObject>>), "GameObject[]"},
      {typeid(std::array<engine::Color, 3>), "Color[3]"},
      {typeid(std::vector<std::array<engine::Color, 3>>), "Color[3][]"},
      {typeid(std::map<std::string, int>), "map<string, int>"},
      {typeid(std::unique_ptr<engine::Hashtable>), "Hashtable"},
      {typeid(std::function<void(std::string, float)>), "function<void (string, float)>"},
  };
  // The demangled name tells apart cases that share a shown name, such as the three that give
  // "string".
  for (const Case& c : cases) EXPECT_EQ(ShownTypeName(c.type), c.shown) << engine::detail::DemangledName(c.type);

  // A full name keeps the game's namespaces, never the standard library's.
  const auto full = [](const std::type_info& type) { return engine::ShownFullTypeName(engine::detail::DemangledName(type)); };
  EXPECT_EQ(full(typeid(engine::Quaternion)), "engine::Quaternion");
  // The Ref wrapper disappears in the full form too; the namespace stays on the element type.
  EXPECT_EQ(full(typeid(std::vector<engine::Ref<engine::GameObject>>)), "engine::GameObject[]");
  EXPECT_EQ(full(typeid(std::map<std::string, engine::Vector3>)), "map<string, engine::Vector3>");
}

TEST(ShownTypeNameTest, FailuresReadAsThePlatformNamesThem) {
  struct Case {
    // Stored as a function so that the failure happens inside the try block and not while the
    // table is built.
    std::function<void()> fail;
    const char* shown;
  };
  // at() throws std::out_of_range, stoi throws std::invalid_argument and calling an empty
  // std::function throws std::bad_function_call. filesystem_error derives from runtime_error, so
  // its own name must win over the plain "Exception" that runtime_error gets.
  const Case cases[] = {
      {[] { (void)std::vector<int>().at(3); }, "IndexOutOfRangeException"},
      {[] { (void)std::stoi("seven"); }, "ArgumentException"},
      {[] { std::function<void()>()(); }, "NullReferenceException"},
      {[] { throw std::filesystem::filesystem_error("gone", std::error_code()); }, "IOException"},
      {[] { throw std::runtime_error("plain"); }, "Exception"},
      {[] { throw engine::MissingReferenceException("missing"); }, "MissingReferenceException"},
      {[] { throw engine::InvalidCastException("cast"); }, "InvalidCastException"},
  };
  for (const Case& c : cases) {
    try {
      c.fail();
      // Records a failure without leaving the loop, so the remaining cases still run.
      ADD_FAILURE() << c.shown << " was not thrown";
    } catch (const std::exception& e) {
      // The reference keeps the thrown object's real type; a catch by value would slice it down to
      // std::exception.
      EXPECT_EQ(engine::ShownExceptionName(e), c.shown);
    }
  }
}

// The line a designer meets: a table value of the wrong type read by a message.
using ShownTypeNameLogTest = lantern_test::EngineTest;
TEST_F(ShownTypeNameLogTest, AWrongValueNamesBothTypesPlainly) {
  const engine::Value text(std::string("loud"));
  try {
    (void)text.As<bool>();
    ADD_FAILURE() << "no cast failure";
  } catch (const engine::InvalidCastException& e) {
    // what() returns a C string, so the text has to be compared and not the pointers.
    EXPECT_STREQ(e.what(), "Specified cast is not valid: string is not bool");
  }
  // The reference is null, yet the message must still say GameObject: the name comes from the
  // stored type, not from an object.
  const engine::Value target(engine::Ref<engine::GameObject>(nullptr));
  try {
    (void)target.As<engine::Vector3>();
    ADD_FAILURE() << "no cast failure";
  } catch (const engine::InvalidCastException& e) {
    EXPECT_STREQ(e.what(), "Specified cast is not valid: GameObject is not Vector3");
  }
}

}  // namespace shown_type_name_test
