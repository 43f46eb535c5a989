#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

namespace stratomat::win {

// Width and height in pixels.
struct Extent {
  int width = 0;
  int height = 0;
};

// A thin wrapper around one Win32 control: it holds the HWND and turns the control's
// notifications into callbacks. The parent Window routes them here.
class Control {
 public:
  Control() = default;
  virtual ~Control() = default;
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  HWND hwnd() const { return hwnd_; }
  static Control* From(HWND hwnd);

  // The smallest size the control is whole in, at its current font and dpi.
  virtual Extent MinSize() const;
  virtual void OnCommand(WORD /*code*/) {}
  // True when handled; *result is what the parent answers.
  virtual bool OnNotify(const NMHDR* /*header*/, LRESULT* /*result*/) { return false; }

  void SetText(const std::u16string& text);
  std::u16string Text() const;
  void SetEnabled(bool enabled) { EnableWindow(hwnd_, enabled); }
  bool Enabled() const { return IsWindowEnabled(hwnd_); }
  void Focus() { SetFocus(hwnd_); }

 protected:
  bool CreateControl(HWND parent, const wchar_t* className, const std::u16string& text, DWORD style, DWORD exStyle = 0,
                     int id = 0);
  // The text's size in the control's font, mnemonic markers left out.
  Extent TextExtent(const std::u16string& text) const;
  UINT Dpi() const;

 private:
  HWND hwnd_ = nullptr;
};

class Button : public Control {
 public:
  // id: IDOK or IDCANCEL for the buttons Enter and Escape press.
  bool Create(HWND parent, const std::u16string& caption, bool isDefault = false, int id = 0);
  void Click() { SendMessageW(hwnd(), BM_CLICK, 0, 0); }
  std::function<void()> onClick;
  Extent MinSize() const override;
  void OnCommand(WORD code) override;
};

// A button that keeps a state: a check box or a radio button.
class CheckableButton : public Control {
 public:
  bool Checked() const;
  void SetChecked(bool checked);
  std::function<void()> onClick;
  Extent MinSize() const override;
  void OnCommand(WORD code) override;
};

class CheckBox : public CheckableButton {
 public:
  bool Create(HWND parent, const std::u16string& caption);
};

class RadioButton : public CheckableButton {
 public:
  // The first button of a group starts the group (and takes the tab stop).
  bool Create(HWND parent, const std::u16string& caption, bool firstOfGroup);
};

class Label : public Control {
 public:
  bool Create(HWND parent, const std::u16string& text, bool whiteBackground = false);
  bool WhiteBackground() const { return white_; }
  Extent MinSize() const override;

 private:
  bool white_ = false;
};

// A read-only one-line field, skipped by Tab.
class ReadOnlyField : public Control {
 public:
  bool Create(HWND parent);
  Extent MinSize() const override;
};

// A drop-down list (no free text). With wheelAfterFocus, the mouse wheel changes it
// only once it was clicked or tabbed to; before that the wheel goes to its parent.
class DropDownList : public Control {
 public:
  bool Create(HWND parent, const std::vector<std::u16string>& items, bool wheelAfterFocus = false);
  int Selected() const;
  void Select(int index);
  // Lets the layout make it narrower than its widest item (96 dpi).
  void SetNarrowest(int width) { narrowest_ = width; }
  // As a user's choice: selects and reports it.
  void Choose(int index);
  // Replaces the items; none selected.
  void SetItems(const std::vector<std::u16string>& items);
  int Count() const;
  std::u16string ItemText(int index) const;
  std::function<void()> onChoose;
  std::function<void()> onFocus;
  Extent MinSize() const override;
  void OnCommand(WORD code) override;

 protected:
  static LRESULT CALLBACK GuardWheel(HWND, UINT, WPARAM, LPARAM, UINT_PTR, DWORD_PTR);

 private:
  // The widest item, measured once per font: a dialog lays out 99 of these.
  mutable HFONT measuredFont_ = nullptr;
  mutable int widestItem_ = 0;
  int narrowest_ = -1;
};

// A drop-down list whose field also takes what is typed whole ("2-3" among 257 items,
// where a list would jump item by item on each letter): onChoose when an item is picked
// (Selected() is the item), onType after each change of the text typed (Text()). The
// wheel changes it only once it has the focus.
class TypableDropDown : public DropDownList {
 public:
  bool Create(HWND parent, const std::vector<std::u16string>& items);
  std::function<void()> onType;
  void OnCommand(WORD code) override;
};

// A one-line field the user types into; onChange after each change of its text.
class TextField : public Control {
 public:
  bool Create(HWND parent);
  // As the user types: sets the text and reports it.
  void Type(const std::u16string& text) {
    SetText(text);
    if (onChange) onChange();
  }
  std::function<void()> onChange;
  Extent MinSize() const override;
  void OnCommand(WORD code) override;
};

class StatusLine : public Control {
 public:
  bool Create(HWND parent);
  void SetStatus(const std::u16string& text);
  const std::u16string& Status() const { return text_; }
  Extent MinSize() const override;

 private:
  std::u16string text_;
};

class ProgressBar : public Control {
 public:
  bool Create(HWND parent);
  void SetRange(int maximum);
  void SetValue(int value);
  int Value() const;
  Extent MinSize() const override;
};

}  // namespace stratomat::win
