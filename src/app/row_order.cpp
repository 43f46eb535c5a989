#include "app/row_order.h"

#include <algorithm>

#include "app/settings.h"

namespace stratomat {

std::u16string FilterMask(int index) {
  static const char16_t* const masks[kFilterCount] = {
      u"*", u"*.jw?", u"*.jww", u"*.jws", u"*.jwc", u"*.jwk", u"*.jww;*.jws;*.jwc;*.jwk"};
  if (index < 0 || index >= kFilterCount) return u"*";
  return masks[index];
}

void SortState::ColumnClick(int clicked) {
  descending = clicked == column ? !descending : false;
  column = clicked;
}

namespace {

// The value of a digit, ASCII or full-width; -1 for any other code unit.
int DigitValue(char16_t c) {
  if (c >= u'0' && c <= u'9') return c - u'0';
  if (c >= u'\uFF10' && c <= u'\uFF19') return c - u'\uFF10';
  return -1;
}

// Full-width digits sort among the ASCII digits, and letters ignore ASCII case.
char16_t SortKey(char16_t c) {
  const int digit = DigitValue(c);
  if (digit >= 0) return static_cast<char16_t>(u'0' + digit);
  return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - 0x20) : c;
}

// The digit run of text from *i, by value: leading zeros skipped, then its
// significant digits. Advances *i past the run.
std::u16string SignificantDigits(const std::u16string& text, std::size_t* i) {
  while (*i < text.size() && DigitValue(text[*i]) == 0) ++*i;
  std::u16string digits;
  for (; *i < text.size() && DigitValue(text[*i]) >= 0; ++*i) digits += SortKey(text[*i]);
  return digits;
}

}  // namespace

int NaturalCompare(const std::u16string& a, const std::u16string& b) {
  std::size_t i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    if (DigitValue(a[i]) >= 0 && DigitValue(b[j]) >= 0) {
      const std::u16string x = SignificantDigits(a, &i);
      const std::u16string y = SignificantDigits(b, &j);
      if (x.size() != y.size()) return x.size() < y.size() ? -1 : 1;
      if (x != y) return x < y ? -1 : 1;
      continue;
    }
    const char16_t x = SortKey(a[i++]), y = SortKey(b[j++]);
    if (x != y) return x < y ? -1 : 1;
  }
  if (i < a.size()) return 1;
  if (j < b.size()) return -1;
  return 0;
}

int CompareRows(const ListRow& a, const ListRow& b, const SortState& sort) {
  if (sort.column < 0 || sort.column >= kColumnCount) return 0;
  const int order = NaturalCompare(a[sort.column], b[sort.column]);
  return sort.descending ? -order : order;
}

void SortRows(std::vector<ListRow>& rows, const SortState& sort) {
  if (sort.column < 0) return;
  std::stable_sort(rows.begin(), rows.end(),
                   [&](const ListRow& a, const ListRow& b) { return CompareRows(a, b, sort) < 0; });
}

}  // namespace stratomat
