/*
 * Checks the application setup. InstallQtTranslations returns a translator that turns Qt's own
 * button texts into Japanese, and nullptr for a locale with no translations. The test main's setup
 * gives the application its name and window icon.
 */
#include "gui/application_setup.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QIcon>
#include <QLocale>
#include <QPushButton>
#include <QTranslator>

namespace stratomat {
namespace {

TEST(ApplicationSetupTest, QtsOwnButtonsSpeakTheSystemsLanguage) {
  QTranslator* japanese = InstallQtTranslations(QLocale(QLocale::Japanese, QLocale::Japan));
  if (japanese == nullptr) GTEST_SKIP() << "Qt's Japanese translations are not installed";
  QDialogButtonBox buttons(QDialogButtonBox::Cancel | QDialogButtonBox::Open);
  EXPECT_EQ(buttons.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("キャンセル"));
  // The translator is removed before it is deleted, so that later tests see Qt's untranslated
  // texts and the application holds no pointer to a deleted object.
  QCoreApplication::removeTranslator(japanese);
  delete japanese;

  EXPECT_EQ(InstallQtTranslations(QLocale(QLocale::Swahili)), nullptr);
}

TEST(ApplicationSetupTest, WindowsCarryTheProgramsIcon) {
  EXPECT_FALSE(QApplication::windowIcon().isNull());
  EXPECT_EQ(QApplication::applicationName(), QStringLiteral("Stratomat"));
}

}  // namespace
}  // namespace stratomat
