// FileTypes: the one "text" document type, its list, and its single registration.
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "app/file_types.h"
#include "app/startup.h"
#include "platform/file_type.h"
#include "platform/runtime.h"

namespace {

namespace FileTypes = nimbrel::FileTypes;

// Searches the platform's registered-type list by pointer, so the result says whether this exact
// object is registered, not whether some type with equal fields is.
bool IsRegistered(const platform::FileType* type) {
  const auto types = platform::FileType::RegisteredTypes();
  return std::find(types.begin(), types.end(), type) != types.end();
}

// Starts from the state the static initialisers give, and leaves it so for other tests.
class FileTypesTest : public ::testing::Test {
 protected:
  // SetUp and TearDown call the same two initialisers, so each test starts and ends in the same
  // state, whatever an earlier test's Initialize left behind.
  void SetUp() override {
    FileTypes::InitAllFileTypes();
    FileTypes::InitText();
  }
  void TearDown() override {
    // Clears the observer first, because a test's observer captures a local vector by reference
    // that no longer exists after the test body returns. The re-initialisation below would
    // otherwise report its events into that vector.
    platform::SetTraceObserver(nullptr);
    FileTypes::InitAllFileTypes();
    FileTypes::InitText();
  }
};

TEST_F(FileTypesTest, StaticInitialisersLeaveNoTypeAndAnEmptyList) {
  // Builds and registers the text type, then keeps its raw pointer. After the reset, that pointer
  // is only compared against the registered list and is never dereferenced.
  FileTypes::Initialize();
  const platform::FileType* built = FileTypes::pText.get();
  ASSERT_TRUE(IsRegistered(built));

  for (auto initialiser : nimbrel::StaticInitialisers()) initialiser();

  EXPECT_EQ(FileTypes::pText, nullptr);
  EXPECT_TRUE(FileTypes::pAllFileTypes.empty());
  EXPECT_FALSE(IsRegistered(built)) << "a type no longer held must not stay registered";
}

TEST_F(FileTypesTest, InitializeBuildsTheTextTypeWithEveryField) {
  FileTypes::Initialize();

  const auto& type = FileTypes::pText;
  ASSERT_NE(type, nullptr);
  EXPECT_EQ(type->Name(), "text");
  EXPECT_EQ(type->Extensions(), "");
  EXPECT_EQ(type->MacType(), "TEXT");
  EXPECT_EQ(type->MacCreator(), "R*ur");
  EXPECT_EQ(type->MimeType(), "");
  EXPECT_TRUE(type->Imported());
  EXPECT_EQ(type->ConformsTo(), "");
  EXPECT_EQ(type->UTI(), "");
  // The accessor must hand back the same object that the field holds, not an equal copy.
  EXPECT_EQ(FileTypes::Text(), type);
}

TEST_F(FileTypesTest, InitializeListsTheTypeOnceAsTheOnlyElement) {
  FileTypes::Initialize();

  ASSERT_EQ(FileTypes::pAllFileTypes.size(), 1u);
  EXPECT_EQ(FileTypes::pAllFileTypes[0], FileTypes::pText);
}

TEST_F(FileTypesTest, TypeIsRegisteredOnceAndOnlyWhenComplete) {
  std::vector<std::string> trace;
  platform::SetTraceObserver([&](std::string_view event) { trace.emplace_back(event); });
  // The count is taken as a baseline, because SetUp and earlier tests have already registered
  // types. Only the increase of exactly one is checked.
  const auto registrations = platform::FileType::RegistrationCount();

  FileTypes::Initialize();

  // One registration, under the final name: a registration made before the fields were set
  // would have been withdrawn and made again.
  EXPECT_EQ(platform::FileType::RegistrationCount(), registrations + 1);
  // A registration that was withdrawn and made again would add more events, so the trace must hold
  // exactly this one.
  EXPECT_EQ(trace, std::vector<std::string>{"filetype-registered text"});
  EXPECT_TRUE(FileTypes::pText->IsRegistered());
  const auto types = platform::FileType::RegisteredTypes();
  // A count of exactly one rules out a duplicate entry for the same object in the registered list.
  EXPECT_EQ(std::count(types.begin(), types.end(), FileTypes::pText.get()), 1);
}

}  // namespace
