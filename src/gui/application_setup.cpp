#include "gui/application_setup.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>

namespace stratomat {

void SetUpApplication() {
  QApplication::setApplicationName(QStringLiteral("Stratomat"));
  QFont font = QApplication::font();
  const QString japanese = QStringLiteral("Noto Sans CJK JP");
  if (QFontDatabase::families().contains(japanese)) font.setFamily(japanese);
  font.setPixelSize(13);
  QApplication::setFont(font);
}

}  // namespace stratomat
