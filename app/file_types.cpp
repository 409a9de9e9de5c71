// FileTypes: builds, lists and registers the "text" document type.
#include "app/file_types.h"

namespace nimbrel::FileTypes {

// Both live until the process ends and are never destroyed: destroying pText would withdraw its
// registration from the platform's register, which may itself be gone by then.
std::shared_ptr<platform::FileType>& pText = *new std::shared_ptr<platform::FileType>();
std::vector<std::shared_ptr<platform::FileType>>& pAllFileTypes =
    *new std::vector<std::shared_ptr<platform::FileType>>();

void InitAllFileTypes() { pAllFileTypes.clear(); }

void InitText() { pText.reset(); }

void Initialize() {
  pText = std::make_shared<platform::FileType>();
  // Every field is set before the conversion below registers the type: setting a field of a
  // registered type would withdraw it.
  pText->SetName("text");
  pText->SetExtensions("");
  pText->SetMacType("TEXT");
  pText->SetMacCreator("R*ur");
  pText->SetMimeType("");
  pText->SetImported(true);
  pText->SetConformsTo("");
  pAllFileTypes.push_back(pText);
  // The conversion to text is what registers a type; the name it gives back is not needed.
  static_cast<void>(Text()->ToText());
}

std::shared_ptr<platform::FileType> Text() { return pText; }

}  // namespace nimbrel::FileTypes
