#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "app/settings.h"
#include "support/test_support.h"
#include "util/paths.h"
#include "win/main_window.h"
#include "win/win_test_support.h"

namespace stratomat::win::testing {

namespace fs = std::filesystem;
using stratomat::testing::B;
using stratomat::testing::ReadBytes;
using stratomat::testing::TempDir;
using stratomat::testing::WriteBytes;

// A main window over a temporary program folder, with a source and a destination folder.
class MainWindowTest : public ::testing::Test {
 protected:
  MainWindowTest() {
    fs::create_directories(app_);
    fs::create_directories(src_);
    fs::create_directories(dst_);
  }

  AppFiles Files() const { return {Text(app_ / "stratomat.dat"), Text(app_ / "TEMP") + u"\\", false}; }

  // A settings file naming both folders, with every entity moved to target.
  void StoreFoldersAndRule(LayerTarget target) {
    Settings stored;
    stored.sourceFolder = Text(src_);
    stored.destinationFolder = Text(dst_);
    stored.rules.allRule = target;
    ASSERT_TRUE(SaveSettings(Files().settingsFile, stored));
  }

  std::unique_ptr<MainWindow> Start(MainWindow::ConverterFactory converters = nullptr) {
    auto window = std::make_unique<MainWindow>(Files(), prompts_);
    window->SetWorkerCount(2);
    if (converters) window->SetConverterFactory(std::move(converters));
    EXPECT_TRUE(window->Open(SW_SHOWNOACTIVATE));
    Pump();
    WaitForList(*window);
    // The tree walks to the stored folder listing each branch on the way.
    EXPECT_TRUE(PumpUntil([&] { return !window->folderTree().Selecting(); }));
    return window;
  }

  // The folder is listed on a thread of its own; its rows arrive through the message loop.
  static void WaitForList(const MainWindow& window) {
    EXPECT_TRUE(PumpUntil([&] { return !window.Listing(); }));
  }

  // Presses 変換 and waits for the run's summary.
  void ConvertAndWait(MainWindow& window) {
    const std::size_t before = prompts_.summaries.size();
    Click(window.convertButton());
    ASSERT_TRUE(PumpUntil([&] { return !window.RunInProgress() && prompts_.summaries.size() > before; }));
  }

  TempDir temp_;
  fs::path app_ = temp_.path() / "app";
  fs::path src_ = temp_.path() / "src";
  fs::path dst_ = temp_.path() / "dst";
  RecordingPrompts prompts_;
};

}  // namespace stratomat::win::testing
