#include "ui/name_table_controller.h"

namespace stratomat {

FileRequest NameTableController::CsvRequest(const char16_t* title) {
  return {title, texts::kNameExportFileName, texts::kNameCsvKind, u"csv", u"*"};
}

void NameTableController::Show(const NameRuleTable& table) {
  editor_.Show(table);
  view_.ShowRows(editor_.Rows(), editor_.Rows().empty() ? -1 : 0);
}

void NameTableController::Act(int (NameTableEditor::*action)(int), int selected) {
  const int next = (editor_.*action)(selected);
  view_.ShowRows(editor_.Rows(), next);
  edited_();
}

void NameTableController::Add(int selected) { Act(&NameTableEditor::Add, selected); }
void NameTableController::Remove(int selected) { Act(&NameTableEditor::Remove, selected); }
void NameTableController::MoveUp(int selected) { Act(&NameTableEditor::MoveUp, selected); }
void NameTableController::MoveDown(int selected) { Act(&NameTableEditor::MoveDown, selected); }

void NameTableController::EditedIn(int row) {
  view_.ShowRow(row, editor_.Rows()[static_cast<std::size_t>(row)]);
  edited_();
}

void NameTableController::SetKind(int row, NameRowKind kind) {
  if (row < 0 || row >= static_cast<int>(editor_.Rows().size())) return;
  editor_.SetKind(row, kind);
  // The kind decides which columns can be typed into and what the target picker lists.
  view_.ShowRows(editor_.Rows(), row);
  edited_();
}

void NameTableController::SetText(int row, NameColumn column, const std::u16string& text) {
  if (row < 0 || row >= static_cast<int>(editor_.Rows().size())) return;
  editor_.SetText(row, column, text);
  EditedIn(row);
}

void NameTableController::ChooseTarget(int row, int item) {
  if (row < 0 || row >= static_cast<int>(editor_.Rows().size())) return;
  editor_.ChooseTarget(row, item);
  EditedIn(row);
}

void NameTableController::TypeTarget(int row, const std::u16string& text) {
  if (row < 0 || row >= static_cast<int>(editor_.Rows().size())) return;
  editor_.TypeTarget(row, text);
  EditedIn(row);
}

void NameTableController::ImportCsv() {
  const std::optional<std::u16string> path = prompts_.ChooseFileToOpen(CsvRequest(texts::kNameImportTitle));
  if (!path) return;
  NameRuleTable table;
  std::u16string problem;
  if (!ReadNameTableFile(*path, table, &problem)) {
    prompts_.ShowError(problem);
    return;
  }
  Show(table);
  edited_();
}

void NameTableController::ExportCsv() {
  const std::vector<std::u16string> problems = editor_.Problems();
  if (!problems.empty()) {
    prompts_.ShowError(NameTableProblemsText(problems));
    return;
  }
  const std::optional<std::u16string> path = prompts_.ChooseFileToSave(CsvRequest(texts::kNameExportTitle));
  if (!path) return;
  if (!WriteNameTableFile(*path, editor_.Table())) prompts_.ShowError(NameTableNotSavedText(*path));
}

}  // namespace stratomat
