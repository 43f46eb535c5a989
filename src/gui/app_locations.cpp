#include "gui/app_locations.h"

#include <QFileInfo>
#include <QStandardPaths>

#include "gui/qt_text.h"
#include "util/paths.h"

namespace stratomat {
namespace {

// An installed copy: a root may write to /usr/bin, yet its settings belong to the user.
bool IsInstalled(const QFileInfo& executable) {
  return QFileInfo::exists(executable.absolutePath() + QStringLiteral("/../share/applications/stratomat.desktop"));
}

}  // namespace

AppLocations LocateAppFiles(const QString& executablePath) {
  const QFileInfo executable(executablePath);
  const QFileInfo folder(executable.absolutePath());
  if (folder.isDir() && folder.isWritable() && !IsInstalled(executable)) {
    const std::u16string exe = ToText(executable.absoluteFilePath());
    return {ReplaceFileExt(exe, u".dat"), ToText(executable.absolutePath() + QStringLiteral("/TEMP/"))};
  }
  const QString config = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
  const QString cache = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
  return {ToText(config + QStringLiteral("/stratomat.dat")), ToText(cache + QStringLiteral("/TEMP/"))};
}

}  // namespace stratomat
