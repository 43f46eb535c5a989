#include "win/controls.h"

#include <commctrl.h>

#include <algorithm>

#include "win/dpi.h"
#include "win/wide_text.h"

namespace stratomat::win {
namespace {

constexpr wchar_t kControlProperty[] = L"StratomatControl";

std::u16string WithoutMnemonics(const std::u16string& text) {
  std::u16string plain;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == u'&' && i + 1 < text.size()) ++i;
    plain += text[i];
  }
  return plain;
}

}  // namespace

Control* Control::From(HWND hwnd) { return static_cast<Control*>(GetPropW(hwnd, kControlProperty)); }

bool Control::CreateControl(HWND parent, const wchar_t* className, const std::u16string& text, DWORD style,
                            DWORD exStyle, int id) {
  hwnd_ = CreateWindowExW(exStyle, className, Wide(text).c_str(), WS_CHILD | WS_VISIBLE | style, 0, 0, 0, 0, parent,
                          reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr), nullptr);
  if (!hwnd_) return false;
  SetPropW(hwnd_, kControlProperty, this);
  SendMessageW(hwnd_, WM_SETFONT, SendMessageW(parent, WM_GETFONT, 0, 0), FALSE);
  return true;
}

UINT Control::Dpi() const { return DpiOf(hwnd_); }

void Control::SetText(const std::u16string& text) { SetWindowTextW(hwnd_, Wide(text).c_str()); }

std::u16string Control::Text() const {
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(hwnd_)) + 1, L'\0');
  text.resize(static_cast<std::size_t>(GetWindowTextW(hwnd_, text.data(), static_cast<int>(text.size()))));
  return FromWide(text);
}

Extent Control::TextExtent(const std::u16string& text) const {
  HDC dc = GetDC(hwnd_);
  HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(hwnd_, WM_GETFONT, 0, 0)));
  const std::wstring plain = Wide(WithoutMnemonics(text));
  SIZE size{};
  GetTextExtentPoint32W(dc, plain.c_str(), static_cast<int>(plain.size()), &size);
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  SelectObject(dc, old);
  ReleaseDC(hwnd_, dc);
  return {size.cx, std::max<int>(size.cy, metrics.tmHeight)};
}

Extent Control::MinSize() const { return {Scale(80, Dpi()), Scale(23, Dpi())}; }

bool Button::Create(HWND parent, const std::u16string& caption, bool isDefault, int id) {
  return CreateControl(parent, WC_BUTTONW, caption, WS_TABSTOP | (isDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON), 0, id);
}

Extent Button::MinSize() const {
  const Extent text = TextExtent(Text());
  return {std::max(text.width + Scale(24, Dpi()), Scale(75, Dpi())),
          std::max(text.height + Scale(10, Dpi()), Scale(25, Dpi()))};
}

void Button::OnCommand(WORD code) {
  if (code == BN_CLICKED && onClick) onClick();
}

bool CheckBox::Create(HWND parent, const std::u16string& caption) {
  return CreateControl(parent, WC_BUTTONW, caption, WS_TABSTOP | BS_AUTOCHECKBOX);
}

bool RadioButton::Create(HWND parent, const std::u16string& caption, bool firstOfGroup) {
  return CreateControl(parent, WC_BUTTONW, caption, BS_AUTORADIOBUTTON | (firstOfGroup ? WS_GROUP | WS_TABSTOP : 0));
}

bool CheckableButton::Checked() const { return SendMessageW(hwnd(), BM_GETCHECK, 0, 0) == BST_CHECKED; }

void CheckableButton::SetChecked(bool checked) {
  SendMessageW(hwnd(), BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

Extent CheckableButton::MinSize() const {
  const Extent text = TextExtent(Text());
  return {text.width + Scale(24, Dpi()), std::max(text.height + Scale(4, Dpi()), Scale(20, Dpi()))};
}

void CheckableButton::OnCommand(WORD code) {
  if (code == BN_CLICKED && onClick) onClick();
}

bool Label::Create(HWND parent, const std::u16string& text, bool whiteBackground) {
  white_ = whiteBackground;
  // Single lines, centred vertically in whatever height the layout gives; & is literal.
  return CreateControl(parent, WC_STATICW, text, SS_LEFT | SS_CENTERIMAGE | SS_NOPREFIX | SS_ENDELLIPSIS);
}

Extent Label::MinSize() const {
  const Extent text = TextExtent(Text());
  return {text.width + Scale(2, Dpi()), text.height + Scale(4, Dpi())};
}

bool ReadOnlyField::Create(HWND parent) {
  return CreateControl(parent, WC_EDITW, u"", ES_READONLY | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE);
}

Extent ReadOnlyField::MinSize() const { return {Scale(60, Dpi()), TextExtent(u"保").height + Scale(8, Dpi())}; }

bool TextField::Create(HWND parent) {
  return CreateControl(parent, WC_EDITW, u"", WS_TABSTOP | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE);
}

Extent TextField::MinSize() const { return {Scale(40, Dpi()), TextExtent(u"保").height + Scale(8, Dpi())}; }

void TextField::OnCommand(WORD code) {
  if (code == EN_CHANGE && onChange) onChange();
}

bool DropDownList::Create(HWND parent, const std::vector<std::u16string>& items, bool wheelAfterFocus) {
  if (!CreateControl(parent, WC_COMBOBOXW, u"", WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST)) return false;
  for (const std::u16string& item : items)
    SendMessageW(hwnd(), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Wide(item).c_str()));
  if (wheelAfterFocus) SetWindowSubclass(hwnd(), GuardWheel, 0, 0);
  return true;
}

LRESULT CALLBACK DropDownList::GuardWheel(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR) {
  // A list that can be typed into holds the focus in its field.
  if (message == WM_MOUSEWHEEL && GetFocus() != hwnd && !IsChild(hwnd, GetFocus())) {
    return SendMessageW(GetParent(hwnd), message, wParam, lParam);
  }
  if (message == WM_NCDESTROY) RemoveWindowSubclass(hwnd, GuardWheel, 0);
  return DefSubclassProc(hwnd, message, wParam, lParam);
}

int DropDownList::Selected() const { return static_cast<int>(SendMessageW(hwnd(), CB_GETCURSEL, 0, 0)); }

void DropDownList::Select(int index) { SendMessageW(hwnd(), CB_SETCURSEL, static_cast<WPARAM>(index), 0); }

void DropDownList::Choose(int index) {
  Select(index);
  if (onChoose) onChoose();
}

void DropDownList::SetItems(const std::vector<std::u16string>& items) {
  SendMessageW(hwnd(), CB_RESETCONTENT, 0, 0);
  for (const std::u16string& item : items)
    SendMessageW(hwnd(), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Wide(item).c_str()));
  measuredFont_ = nullptr;
}

int DropDownList::Count() const { return static_cast<int>(SendMessageW(hwnd(), CB_GETCOUNT, 0, 0)); }

std::u16string DropDownList::ItemText(int index) const {
  const LRESULT length = SendMessageW(hwnd(), CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0);
  if (length < 0) return {};
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  SendMessageW(hwnd(), CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
  text.resize(static_cast<std::size_t>(length));
  return FromWide(text);
}

Extent DropDownList::MinSize() const {
  const auto font = reinterpret_cast<HFONT>(SendMessageW(hwnd(), WM_GETFONT, 0, 0));
  if (font != measuredFont_) {
    measuredFont_ = font;
    widestItem_ = 0;
    for (int i = 0; i < Count(); ++i) widestItem_ = std::max(widestItem_, TextExtent(ItemText(i)).width);
  }
  const int widest = narrowest_ >= 0 ? Scale(narrowest_, Dpi()) : widestItem_;
  // The combo box sets its own field height from its font.
  const int height = static_cast<int>(SendMessageW(hwnd(), CB_GETITEMHEIGHT, static_cast<WPARAM>(-1), 0));
  return {widest + GetSystemMetricsForDpi(SM_CXVSCROLL, Dpi()) + Scale(12, Dpi()), height + Scale(8, Dpi())};
}

void DropDownList::OnCommand(WORD code) {
  if (code == CBN_SELCHANGE && onChoose) onChoose();
  if (code == CBN_SETFOCUS && onFocus) onFocus();
}

bool TypableDropDown::Create(HWND parent, const std::vector<std::u16string>& items) {
  if (!CreateControl(parent, WC_COMBOBOXW, u"", WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWN | CBS_AUTOHSCROLL)) return false;
  SetItems(items);
  SetWindowSubclass(hwnd(), GuardWheel, 0, 0);
  return true;
}

void TypableDropDown::OnCommand(WORD code) {
  DropDownList::OnCommand(code);
  if (code == CBN_EDITCHANGE && onType) onType();
}

bool StatusLine::Create(HWND parent) { return CreateControl(parent, STATUSCLASSNAMEW, u"", SBARS_SIZEGRIP); }

void StatusLine::SetStatus(const std::u16string& text) {
  text_ = text;
  SendMessageW(hwnd(), SB_SETTEXTW, SB_SIMPLEID, reinterpret_cast<LPARAM>(Wide(text).c_str()));
  SendMessageW(hwnd(), SB_SIMPLE, TRUE, 0);
}

Extent StatusLine::MinSize() const { return {0, TextExtent(u"保").height + Scale(8, Dpi())}; }

bool ProgressBar::Create(HWND parent) { return CreateControl(parent, PROGRESS_CLASSW, u"", PBS_SMOOTH); }

void ProgressBar::SetRange(int maximum) { SendMessageW(hwnd(), PBM_SETRANGE32, 0, std::max(maximum, 1)); }

void ProgressBar::SetValue(int value) { SendMessageW(hwnd(), PBM_SETPOS, static_cast<WPARAM>(value), 0); }

int ProgressBar::Value() const { return static_cast<int>(SendMessageW(hwnd(), PBM_GETPOS, 0, 0)); }

Extent ProgressBar::MinSize() const { return {Scale(300, Dpi()), Scale(18, Dpi())}; }

}  // namespace stratomat::win
