#include "gui/application_setup.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

// The icon is compiled into the window library, which the linker brings in only by name.
static void InitIconResource() { Q_INIT_RESOURCE(stratomat); }

namespace stratomat {

QTranslator* InstallQtTranslations(const QLocale& locale) {
  auto* translator = new QTranslator(QCoreApplication::instance());
  if (!translator->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    delete translator;
    return nullptr;
  }
  QCoreApplication::installTranslator(translator);
  return translator;
}

void SetUpApplication() {
  QApplication::setApplicationName(QStringLiteral("Stratomat"));
  QApplication::setDesktopFileName(QStringLiteral("stratomat"));
  InitIconResource();
  QApplication::setWindowIcon(QIcon(QStringLiteral(":/stratomat/stratomat.png")));
  QFont font = QApplication::font();
  const QString japanese = QStringLiteral("Noto Sans CJK JP");
  if (QFontDatabase::families().contains(japanese)) font.setFamily(japanese);
  font.setPixelSize(13);
  QApplication::setFont(font);
  InstallQtTranslations(QLocale::system());
}

}  // namespace stratomat
