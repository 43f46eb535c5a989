#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/settings.h"
#include "support/gated_converter.h"
#include "support/task_queue.h"
#include "support/test_support.h"
#include "ui/main_window_controller.h"
#include "ui/main_window_view.h"
#include "util/paths.h"
#include "util/text.h"

namespace stratomat::testing {

// A window without a toolkit: it records what the controller shows and asks, one line a
// call ("Tell message: …"), answers from what the test put in, and runs posted tasks
// when the test pumps them.
class FakeMainWindowView : public MainWindowView {
 public:
  std::vector<std::string> calls;
  TaskQueue tasks;
  MainWindowController* controller = nullptr;  // for Close, as the window's close box does

  WindowControls controls;
  std::u16string home;
  std::vector<std::u16string> selected;
  std::deque<bool> answers;          // AskYesNo in turn; none left: No
  std::function<void()> whileAsked;  // what happens while a question is open
  std::optional<std::u16string> chosenFolder;
  bool settingsStored = false;
  DialogPlace settingsPlace{30, 40, 500, 600};  // where the user leaves the dialog
  DialogPlace settingsOpenedAt;
  bool previewConverts = false;
  DialogPlace previewOpenedAt;
  std::vector<std::u16string> opened;
  bool closed = false;

  // As a window opened anew: nothing recorded, nothing chosen.
  void Forget() {
    calls.clear();
    controls = {};
    selected.clear();
    answers.clear();
    chosenFolder.reset();
    closed = false;
  }

  // The calls whose line starts with one of prefixes, in order.
  std::vector<std::string> Calls(std::initializer_list<const char*> prefixes) const {
    std::vector<std::string> kept;
    for (const std::string& call : calls) {
      for (const char* prefix : prefixes) {
        if (call.rfind(prefix, 0) == 0) {
          kept.push_back(call);
          break;
        }
      }
    }
    return kept;
  }

  void Post(std::function<void()> task) override { tasks.Post(std::move(task)); }
  void ShowControls(const WindowControls& shown) override {
    controls = shown;
    Log("Controls");
  }
  WindowControls ReadControls() const override { return controls; }
  void ShowDestination(const std::u16string& folder) override { Log("Destination: ", folder); }
  void ShowFolderCaption(const std::u16string& caption) override { Log("Caption: ", caption); }
  void SelectTreeFolder(const std::u16string& folder) override { Log("Tree select: ", folder); }
  void RevealTreeFolder(const std::u16string& folder) override { Log("Tree reveal: ", folder); }
  std::u16string HomeFolder() const override { return home; }
  void ClearList() override { Log("List cleared"); }
  void AddListRows(std::vector<ListRow> rows) override {
    for (const ListRow& row : rows) Log("Row: ", row[0]);
  }
  void FitListColumns() override { Log("Columns fit"); }
  std::vector<std::u16string> SelectedNames() const override { return selected; }
  void EnableRunButtons(bool enabled) override { Log(enabled ? "Run buttons on" : "Run buttons off"); }
  void EnableInventoryButton(bool enabled) override { Log(enabled ? "Inventory button on" : "Inventory button off"); }
  void ShowBusy(bool busy) override { Log(busy ? "Busy" : "Not busy"); }
  void Focus(Control control) override {
    Log(control == Control::FileList ? "Focus: list" : "Focus: destination button");
  }
  void ShowStatus(const std::u16string& text) override { Log("Status: ", text); }
  void Tell(Notice notice, const std::u16string& text) override {
    Log(notice == Notice::Message   ? "Tell message: "
        : notice == Notice::Warning ? "Tell warning: "
                                    : "Tell error: ",
        text);
  }
  void ErrorSound() override { Log("Error sound"); }
  bool AskYesNo(const std::u16string& question) override {
    Log("Ask: ", question);
    if (whileAsked) std::exchange(whileAsked, nullptr)();
    if (answers.empty()) return false;
    const bool answer = answers.front();
    answers.pop_front();
    return answer;
  }
  void ShowSummary(const RunSummary& summary) override { Log("Summary: ", summary.text); }
  void ResetProgress(int total, bool preview) override {
    Log("Progress reset: " + std::to_string(total) + (preview ? " preview" : ""));
  }
  void ShowProgress() override { Log("Progress shown"); }
  void ShowFileProgress(int index, int total, const std::u16string& name) override {
    Log("Progress file: " + std::to_string(index) + "/" + std::to_string(total) + " ", name);
  }
  void CancelProgress() override {
    Log("Progress cancel");
    controller->CancelRun();
  }
  void HideProgress() override { Log("Progress hidden"); }
  void StartProgressTimer(int ms) override { Log("Timer: " + std::to_string(ms)); }
  void StopProgressTimer() override { Log("Timer stopped"); }
  std::optional<std::u16string> ChooseFolder(const std::u16string& title, const std::u16string& start) override {
    Log("Choose folder: ", title + u" at " + start);
    return chosenFolder;
  }
  bool RunSettingsDialog(DialogPlace& place) override {
    Log("Settings dialog");
    settingsOpenedAt = place;
    place = settingsPlace;
    return settingsStored;
  }
  bool ShowPreview(const PreviewTable& table, DialogPlace& size) override {
    Log("Preview: " + std::to_string(table.rows.size()) + " rows");
    previewOpenedAt = size;
    size.width += 10;
    size.height += 20;
    return previewConverts;
  }
  void ShowInventory(const InventoryTable& table) override { Log("Inventory shown: ", table.summary); }
  bool OpenFile(const std::u16string& path) override {
    Log("Open: ", path);
    opened.push_back(path);
    return true;
  }
  bool Visible() const override { return !closed; }
  void Close() override {
    Log("Close");
    if (controller->CloseRequested()) closed = true;
  }

 private:
  void Log(const std::string& what, const std::u16string& text = {}) { calls.push_back(what + TextToUtf8(text)); }
};

// A controller driving a fake view over a temporary program folder (settings file and
// TEMP), with a source and a destination folder and a home folder.
class MainWindowControllerTest : public ::testing::Test {
 protected:
  MainWindowControllerTest() {
    for (const auto& folder : {app_, src_, dst_, home_}) std::filesystem::create_directories(folder);
    view_.home = FromFsPath(home_);
  }
  // No file waits for a gate that nobody opens while the controller goes.
  ~MainWindowControllerTest() override { gate_.Allow(1 << 20); }

  AppFiles Files() const { return {FromFsPath(app_ / "stratomat.dat"), FromFsPath(app_ / "TEMP") + u"/"}; }

  // A settings file naming the source and destination folders, listing every file.
  Settings StoredFolders() const {
    Settings stored;
    stored.sourceFolder = FromFsPath(src_);
    stored.destinationFolder = FromFsPath(dst_);
    stored.rules.allRule = {2, 5};
    stored.filterIndex = 0;
    return stored;
  }
  void Store(const Settings& settings) { ASSERT_TRUE(SaveSettings(Files().settingsFile, settings)); }

  // Starts the controller and waits for its first listing; drawings go through gated
  // converters unless set otherwise.
  void Start(bool gated = false) {
    controller_ = std::make_unique<MainWindowController>(Files(), view_);
    view_.controller = controller_.get();
    controller_->SetWorkerCount(1);
    if (gated) {
      controller_->SetConverterFactory([this] {
        ConverterSet set;
        set.Add(u".jww", std::make_unique<GatedConverter>(gate_));
        return set;
      });
    }
    controller_->Start();
    ASSERT_TRUE(view_.tasks.PumpUntil([&] { return !controller_->Listing(); }));
  }
  void WaitForRun() {
    ASSERT_TRUE(view_.tasks.PumpUntil([&] { return !controller_->RunInProgress(); }));
  }
  void WaitForStarted(int files) {
    ASSERT_TRUE(view_.tasks.PumpUntil([&] { return gate_.started == files; }));
  }
  void WriteFiles(std::initializer_list<const char*> names) {
    for (const char* name : names) WriteBytes(src_ / name, B("x"));
  }

  static std::string U8(const std::u16string& text) { return TextToUtf8(text); }

  TempDir dir_;
  std::filesystem::path app_ = dir_.path() / "app";
  std::filesystem::path src_ = dir_.path() / "src";
  std::filesystem::path dst_ = dir_.path() / "dst";
  std::filesystem::path home_ = dir_.path() / "home";
  GatedConverter::Gate gate_;
  FakeMainWindowView view_;
  std::unique_ptr<MainWindowController> controller_;  // after view_: goes first
};

}  // namespace stratomat::testing
