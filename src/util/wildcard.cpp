#include "util/wildcard.h"

namespace stratomat {

bool WildcardMatch(std::u16string_view pattern, std::u16string_view text) {
  // Iterative, backtracking only to the last '*': never recursive, however long the text.
  std::size_t i = 0, j = 0, star = std::u16string_view::npos, mark = 0;
  while (i < text.size()) {
    if (j < pattern.size() && (pattern[j] == u'?' || pattern[j] == text[i])) {
      ++i;
      ++j;
    } else if (j < pattern.size() && pattern[j] == u'*') {
      star = j++;
      mark = i;
    } else if (star != std::u16string_view::npos) {
      j = star + 1;
      i = ++mark;
    } else {
      return false;
    }
  }
  while (j < pattern.size() && pattern[j] == u'*') ++j;
  return j == pattern.size();
}

}  // namespace stratomat
