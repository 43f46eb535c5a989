#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "ui/name_table.h"
#include "ui/name_table_controller.h"
#include "win/controls.h"
#include "win/layout.h"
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

// The table of the fifth choice, レイヤ名で, in the settings dialog: draws the rows its
// NameTableController holds in a list, edits the selected one in the fields below it and
// passes each edit on. Its controls are children of the dialog, which places them with
// Layout().
class NameTablePanel : public NameTableView {
 public:
  // Before Create; controller must outlive the panel.
  void SetController(NameTableController& controller) { controller_ = &controller; }
  void Create(HWND parent);
  const NameTableEditor& Editor() const { return controller_->Editor(); }
  // The list, the selected row's fields and the row buttons.
  std::unique_ptr<LayoutItem> Layout();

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
  void ShowRows(const std::vector<NameRuleRow>& rows, int selected) override;
  void ShowRow(int row, const NameRuleRow& shown) override;
  void ShowSelected();

  NameTableController* controller_ = nullptr;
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
