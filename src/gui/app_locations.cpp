#include "gui/app_locations.h"

#include <QFileInfo>
#include <QStandardPaths>

#include "gui/qt_text.h"
#include "util/paths.h"

namespace stratomat {

AppFiles LocateAppFiles(const QString& executablePath) {
  const QFileInfo executable(executablePath);
  // An installed copy: a root may write to /usr/bin, yet its settings belong to the user.
  const bool installed =
      QFileInfo::exists(executable.absolutePath() + QStringLiteral("/../share/applications/stratomat.desktop"));
  const QString config = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
  const QString cache = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
  return ChooseAppFiles(ReplaceFileExt(ToText(executable.absoluteFilePath()), u".dat"),
                        ToText(executable.absolutePath() + QStringLiteral("/TEMP/")),
                        ToText(config + QStringLiteral("/stratomat.dat")), ToText(cache + QStringLiteral("/TEMP/")),
                        installed);
}

}  // namespace stratomat
