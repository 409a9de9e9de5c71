// Tests of FileType registration: once at the first conversion to text, withdrawn on any change.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_type.h"
#include "platform/runtime.h"

namespace {

using platform::FileType;

// Counts how often the type's address appears among the registered types, so true means exactly
// one entry; a type listed twice would also give false.
bool Listed(const FileType& type) {
  const auto types = FileType::RegisteredTypes();
  return std::count(types.begin(), types.end(), &type) == 1;
}

// Collects every trace event into trace_ for one test, and TearDown clears the observer so that no
// later event writes into a destroyed fixture.
class PlatformFileType : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::SetTraceObserver([this](std::string_view event) { trace_.emplace_back(event); });
  }
  void TearDown() override { platform::SetTraceObserver({}); }
  std::vector<std::string> trace_;
};

TEST_F(PlatformFileType, FirstConversionToTextRegistersOnceUnderItsName) {
  FileType type;
  type.SetName("text");
  type.SetMacType("TEXT");
  type.SetMacCreator("R*ur");
  type.SetImported(true);
  EXPECT_FALSE(type.IsRegistered());
  EXPECT_FALSE(Listed(type));

  // Taken before the two conversions, so the check below shows that they add only one registration
  // between them.
  const auto count = FileType::RegistrationCount();
  EXPECT_EQ(type.ToText(), "text");
  // The second conversion returns the same name but must not register again.
  EXPECT_EQ(type.ToText(), "text");
  EXPECT_TRUE(type.IsRegistered());
  EXPECT_TRUE(Listed(type));
  EXPECT_EQ(FileType::RegistrationCount(), count + 1);
  EXPECT_EQ(trace_, std::vector<std::string>{"filetype-registered text"});
  // Registering leaves the other fields as they were set.
  EXPECT_EQ(type.MacType(), "TEXT");
  EXPECT_EQ(type.MacCreator(), "R*ur");
  EXPECT_TRUE(type.Imported());
}

TEST_F(PlatformFileType, SettingAnyFieldWithdrawsTheRegistration) {
  // Each entry pairs a field name, printed on failure, with a setter for that field; the Name
  // setter gives back the name the type already has, so even an unchanged value withdraws the
  // registration.
  const std::vector<std::pair<const char*, std::function<void(FileType&)>>> setters = {
      {"Name", [](FileType& t) { t.SetName("text"); }},
      {"Extensions", [](FileType& t) { t.SetExtensions("txt"); }},
      {"MacType", [](FileType& t) { t.SetMacType("TEXT"); }},
      {"MacCreator", [](FileType& t) { t.SetMacCreator("R*ur"); }},
      {"MimeType", [](FileType& t) { t.SetMimeType("text/plain"); }},
      {"Imported", [](FileType& t) { t.SetImported(true); }},
      {"ConformsTo", [](FileType& t) { t.SetConformsTo("public.text"); }},
      {"UTI", [](FileType& t) { t.SetUTI("public.plain-text"); }},
  };
  for (const auto& [field, set] : setters) {
    FileType type;
    type.SetName("text");
    // Registers the type, so the setter below has a registration to withdraw.
    type.ToText();
    set(type);
    EXPECT_FALSE(type.IsRegistered()) << field;
    EXPECT_FALSE(Listed(type)) << field;
    // The next conversion registers it again, once.
    const auto count = FileType::RegistrationCount();
    // The conversion after the change registers the type again.
    type.ToText();
    EXPECT_TRUE(Listed(type)) << field;
    EXPECT_EQ(FileType::RegistrationCount(), count + 1) << field;
  }
}

TEST_F(PlatformFileType, ReRegistrationUsesTheNewName) {
  FileType type;
  type.SetName("text");
  type.ToText();
  // The rename withdraws the registration, so the next conversion registers again under the new
  // name and the trace holds both events.
  type.SetName("notes");
  EXPECT_EQ(type.ToText(), "notes");
  const std::vector<std::string> want = {"filetype-registered text", "filetype-registered notes"};
  EXPECT_EQ(trace_, want);
}

TEST_F(PlatformFileType, DestroyingARegisteredTypeWithdrawsIt) {
  auto type = std::make_unique<FileType>();
  type->SetName("text");
  type->ToText();
  // Kept only for comparison with the list after destruction; it is never dereferenced.
  const FileType* address = type.get();
  const auto before = FileType::RegisteredTypes().size();
  type.reset();
  const auto types = FileType::RegisteredTypes();
  // Destruction removes exactly one entry, and it is this type's.
  EXPECT_EQ(types.size(), before - 1);
  EXPECT_EQ(std::count(types.begin(), types.end(), address), 0);
}

}  // namespace
