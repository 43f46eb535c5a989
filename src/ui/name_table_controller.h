#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ui/dialog_prompts.h"
#include "ui/name_table.h"

namespace stratomat {

// What the table of the fifth choice, レイヤ名で, shows; the Qt and Win32 panels draw it.
class NameTableView {
 public:
  virtual ~NameTableView() = default;
  // Every row anew, the one at selected selected (-1: none).
  virtual void ShowRows(const std::vector<NameRuleRow>& rows, int selected) = 0;
  // One row after an edit the user made in it; its pickers and fields stay as they are.
  virtual void ShowRow(int row, const NameRuleRow& shown) = 0;
};

// The panel's decisions: each edit goes to a NameTableEditor, the view shows the result,
// and every change the user makes is reported through edited.
class NameTableController {
 public:
  NameTableController(NameTableView& view, DialogPrompts& prompts, std::function<void()> edited)
      : view_(view), prompts_(prompts), edited_(std::move(edited)) {}

  // A table to show, the first row selected; not an edit.
  void Show(const NameRuleTable& table);
  const NameTableEditor& Editor() const { return editor_; }

  // The row buttons, with the row selected (-1: none).
  void Add(int selected);
  void Remove(int selected);
  void MoveUp(int selected);
  void MoveDown(int selected);

  void SetKind(int row, NameRowKind kind);
  void SetText(int row, NameColumn column, const std::u16string& text);
  void ChooseTarget(int row, int item);
  void TypeTarget(int row, const std::u16string& text);

  // CSV読込: a table read from a file replaces the rows, or its problem is told.
  void ImportCsv();
  // CSV保存: only a table without problems is written.
  void ExportCsv();

  // Where the CSV buttons' choosers open, and what they list.
  static FileRequest CsvRequest(const char16_t* title);

 private:
  void Act(int (NameTableEditor::*action)(int), int selected);
  void EditedIn(int row);

  NameTableView& view_;
  DialogPrompts& prompts_;
  std::function<void()> edited_;
  NameTableEditor editor_;
};

}  // namespace stratomat
