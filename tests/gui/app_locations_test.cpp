/*
 * Checks where LocateAppFiles puts the settings file and the image work folder. When the
 * executable's folder exists, as a temporary folder does, both go beside it. When that folder is
 * missing, they go to Qt's standard config and cache locations.
 */
#include "gui/app_locations.h"

#include <gtest/gtest.h>

#include <QStandardPaths>

#include "gui/qt_text.h"
#include "support/test_support.h"

namespace stratomat {
namespace {

TEST(AppFilesTest, BesideAWritableExecutableElseInTheUsersFolders) {
  testing::TempDir dir;
  const QString folder = QString::fromStdString(dir.path().string());
  const AppFiles portable = LocateAppFiles(folder + "/stratomat");
  EXPECT_EQ(ToQString(portable.settingsFile), folder + "/stratomat.dat");
  EXPECT_EQ(ToQString(portable.imageWorkFolder), folder + "/TEMP/");

  const AppFiles installed = LocateAppFiles(folder + "/missing/stratomat");
  EXPECT_EQ(ToQString(installed.settingsFile),
            QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) + "/stratomat.dat");
  EXPECT_EQ(ToQString(installed.imageWorkFolder),
            QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + "/TEMP/");
}

}  // namespace
}  // namespace stratomat
