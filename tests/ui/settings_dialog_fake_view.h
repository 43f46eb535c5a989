/*
 * Stands in for the settings dialog's views and prompts at once: each call is appended to calls as
 * one line of text, and Take hands that log over. Yes/no questions and file choosers answer from
 * the answers and files queues, which the test fills before acting. The rules, pair group and rows
 * last shown are copied into public fields for the test to inspect.
 */
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "support/test_support.h"
#include "ui/name_table_controller.h"
#include "ui/settings_dialog_controller.h"

namespace stratomat::testing {

// The settings dialog's views and prompts at once, as a log of what was shown and asked:
// "choice 2", "selectors", "carry 1", "ask …", "error …", "open …", "save …", "close 1",
// "rows 3 at 0", "row 1". Questions take the queued answers; choosers the queued files.
class FakeSettingsView : public SettingsDialogView, public NameTableView, public DialogPrompts {
 public:
  void ShowChoice(int choice) override { Log("choice " + std::to_string(choice)); }
  void ShowSelectors(const RuleEditor& editor) override {
    shownRules = editor.Rules();
    shownPairGroup = editor.PairGroup();
    Log("selectors");
  }
  // std::to_string on a bool logs "0" or "1".
  void ShowCarry(bool carry) override { Log("carry " + std::to_string(carry)); }
  bool AskYesNo(const std::u16string& question) override {
    Log("ask " + Utf8(question));
    // With no queued answer the question is answered No, and only an answer that was there is used
    // up.
    const bool yes = !answers.empty() && answers.front();
    if (!answers.empty()) answers.pop_front();
    return yes;
  }
  void ShowError(const std::u16string& text) override { Log("error " + Utf8(text)); }
  std::optional<std::u16string> ChooseFileToOpen(const FileRequest& request) override {
    Log("open " + Utf8(request.title));
    return NextFile();
  }
  std::optional<std::u16string> ChooseFileToSave(const FileRequest& request) override {
    Log("save " + Utf8(request.title));
    return NextFile();
  }
  void Close(bool stored) override { Log("close " + std::to_string(stored)); }
  void ShowRows(const std::vector<NameRuleRow>& rows, int selected) override {
    shownRows = rows;
    Log("rows " + std::to_string(rows.size()) + " at " + std::to_string(selected));
  }
  void ShowRow(int row, const NameRuleRow& shown) override {
    // Throws if the row was never shown by ShowRows, so an update to a row the view never held
    // fails the test.
    shownRows.at(static_cast<std::size_t>(row)) = shown;
    Log("row " + std::to_string(row));
  }

  // The log since the last call.
  std::vector<std::string> Take() {
    std::vector<std::string> taken;
    // Swapping leaves the log empty, so each Take returns only what came after the one before.
    taken.swap(calls);
    return taken;
  }

  std::deque<bool> answers;
  // A nullopt entry answers a chooser as cancelled; an empty queue does the same.
  std::deque<std::optional<std::u16string>> files;
  ConversionRules shownRules;
  // Stays -1 until ShowSelectors is called.
  int shownPairGroup = -1;
  std::vector<NameRuleRow> shownRows;

 private:
  void Log(std::string call) { calls.push_back(std::move(call)); }
  std::optional<std::u16string> NextFile() {
    if (files.empty()) return std::nullopt;
    std::optional<std::u16string> file = files.front();
    files.pop_front();
    return file;
  }
  std::vector<std::string> calls;
};

}  // namespace stratomat::testing
