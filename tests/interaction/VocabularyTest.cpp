/*
 * Checks the routing table against the reflection data: for each route, the receiver type must
 * expose both the entry method and the message method, declared by the same owner and with equal
 * signatures.
 */
#include "engine/reflection/Type.h"
#include "interaction/raycaster/InteractionVocabulary.h"

#include <gtest/gtest.h>

namespace vocabulary_test {

TEST(VocabularyTest, EveryRoutedMessageReachesItsEntry) {
  for (const interaction::MessageRoute& route : interaction::kMessageRoutes) {
    SCOPED_TRACE(std::string(route.receiver) + "." + route.entry + " <- " + route.message);
    const engine::Type* type = engine::Type::Find(route.receiver);
    ASSERT_NE(type, nullptr);
    const engine::MethodInfo* entry = type->FindMethod(route.entry);
    const engine::MethodInfo* message = type->FindMethod(route.message);
    // Both lookups are asserted, because the comparisons below dereference them.
    ASSERT_NE(entry, nullptr);
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->owner, entry->owner);
    EXPECT_EQ(message->signature, entry->signature);
  }
}

}  // namespace vocabulary_test
