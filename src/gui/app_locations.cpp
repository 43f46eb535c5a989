#include "gui/app_locations.h"

#include <QFileInfo>
#include <QStandardPaths>

#include "gui/qt_text.h"
#include "util/paths.h"

namespace stratomat {

AppLocations LocateAppFiles(const QString& executablePath) {
  const QFileInfo executable(executablePath);
  const QFileInfo folder(executable.absolutePath());
  if (folder.isDir() && folder.isWritable()) {
    const std::u16string exe = ToText(executable.absoluteFilePath());
    return {ReplaceFileExt(exe, u".dat"), ToText(executable.absolutePath() + QStringLiteral("/TEMP/"))};
  }
  const QString config = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
  const QString cache = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
  return {ToText(config + QStringLiteral("/stratomat.dat")), ToText(cache + QStringLiteral("/TEMP/"))};
}

}  // namespace stratomat
