#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "ui/name_table.h"
#include "win/controls.h"
#include "win/layout.h"
#include "win/prompts.h"
#include "win/tooltips.h"

namespace stratomat::win {

// The rows of the name table, one line each, one selected at a time.
class NameRowList : public Control {
 public:
  bool Create(HWND parent);
  void ShowRows(const std::vector<NameRuleRow>& rows, int selected);
  void ShowRow(int row, const NameRuleRow& shown);
  int Selected() const;
  void Select(int row);
  int Count() const;
  std::u16string CellText(int row, NameColumn column) const;
  std::function<void()> onSelect;
  Extent MinSize() const override;
  bool OnNotify(const NMHDR* header, LRESULT* result) override;

 private:
  bool showing_ = false;
};

// The table of the fifth choice, レイヤ名で, in the settings dialog: draws a
// NameTableEditor's rows in a list and edits the selected one in the fields below it.
// Its controls are children of the dialog, which places them with Layout().
class NameTablePanel {
 public:
  explicit NameTablePanel(Prompts& prompts) : prompts_(prompts) {}
  void Create(HWND parent);
  void Show(const NameRuleTable& table);
  const NameTableEditor& Editor() const { return editor_; }
  // The list, the selected row's fields and the row buttons.
  std::unique_ptr<LayoutItem> Layout();

  // After each change the user makes.
  std::function<void()> onEdited;

  NameRowList& list() { return list_; }
  DropDownList& kindPicker() { return kind_; }
  TypableDropDown& targetPicker() { return target_; }
  TextField& field(NameColumn column);
  Button& addButton() { return add_; }
  Button& removeButton() { return remove_; }
  Button& upButton() { return up_; }
  Button& downButton() { return down_; }
  Button& importButton() { return import_; }
  Button& exportButton() { return export_; }

 private:
  void ShowRows(int selected);
  void ShowSelected();
  void Act(int (NameTableEditor::*action)(int));
  void Edited(int row);
  void ImportCsv();
  void ExportCsv();

  Prompts& prompts_;
  HWND parent_ = nullptr;
  NameTableEditor editor_;
  bool showing_ = false;

  NameRowList list_;
  std::array<Label, kNameColumnCount> labels_;
  DropDownList kind_;
  TypableDropDown target_;
  std::array<TextField, kNameColumnCount> fields_;  // the text columns only
  Button add_;
  Button remove_;
  Button up_;
  Button down_;
  Button import_;
  Button export_;
  Tooltips tips_;
};

}  // namespace stratomat::win
