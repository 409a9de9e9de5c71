// Pictures on Qt: "<name>.png" decoded from the first resource folder that holds it.
#include "platform/picture.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>

#include <utility>

#include "platform/qt_impl.h"

namespace platform {

namespace {

struct PictureSettings {
  std::vector<std::string> folders;  // empty: the defaults beside the executable
  std::function<void(const String&)> observer;
};

PictureSettings& Settings() {
  static PictureSettings settings;
  return settings;
}

// A resource name is a plain file name: nothing that could lead out of the resource folders.
bool IsPlainName(const String& name) {
  return !name.empty() && name.find_first_of(std::string("/\\\0", 3)) == String::npos &&
         name != "." && name != "..";
}

}  // namespace

Picture::Picture(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {
  if (!impl_) impl_ = std::make_unique<Impl>();
}

Picture::~Picture() = default;

Integer Picture::Width() const { return impl_->image.width(); }
Integer Picture::Height() const { return impl_->image.height(); }

PicturePtr Picture::FromResource(const String& name) {
  if (const auto observer = Settings().observer) observer(name);
  if (!IsPlainName(name)) return nullptr;
  for (const auto& folder : ResourceFolders()) {
    const QString path =
        qt::ToQString(folder) + QLatin1Char('/') + qt::ToQString(name) + QLatin1String(".png");
    if (!QFileInfo(path).isFile()) continue;
    // The first folder that has the file decides: a file that does not decode gives nothing.
    // Qt's reader is told that the file is a PNG and not to look for another format, which would
    // load every image plug-in installed (a millisecond).
    QImageReader reader(path, "png");
    reader.setAutoDetectImageFormat(false);
    QImage image;
    if (!reader.read(&image) || image.isNull()) return nullptr;
    // A palette picture stays at a byte a pixel: the painter draws it through a rendering at
    // the size shown (Graphics), so its decoded form is only read when that is made. Any other
    // is converted once to the format the painter draws fastest.
    if (image.format() != QImage::Format_Indexed8)
      image = image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                            : QImage::Format_RGB32);
    image.setDevicePixelRatio(1.0);  // drawn in logical points
    auto impl = std::make_unique<Impl>();
    impl->image = std::move(image);
    return std::make_shared<Picture>(std::move(impl));
  }
  return nullptr;
}

void SetResourceFolders(std::vector<std::string> folders) {
  Settings().folders = std::move(folders);
}

std::vector<std::string> ResourceFolders() {
  if (!Settings().folders.empty()) return Settings().folders;
  const std::string dir = QCoreApplication::instance()
                              ? qt::FromQString(QCoreApplication::applicationDirPath())
                              : std::string(".");
  return {dir + "/resources", dir + "/../share/nimbrel/resources"};
}

void SetPictureLoadObserver(std::function<void(const String& name)> observer) {
  Settings().observer = std::move(observer);
}

}  // namespace platform
