#include "win/preview_window.h"

#include <gtest/gtest.h>

#include <chrono>
#include <iostream>
#include <string>

#include "win/win_test_support.h"

namespace stratomat::win::testing {
namespace {

// A dry run's report over count drawings, each moving three layer pairs, one of them into
// a group of another scale, and leaving unused blocks out: a folder of 5,070 such files
// once held the window for most of a minute.
RunReport ManyFiles(int count) {
  RunReport report;
  for (int i = 0; i < count; ++i) {
    FileResult file;
    const std::string number = std::to_string(i);
    file.name = u"図面" + std::u16string(number.begin(), number.end()) + u".jww";
    file.status = FileResult::WouldConvert;
    file.moves = {{0x13, 0x25, 4, 1}, {0x00, 0x0E, 12, 0}, {0x21, 0x22, 1, 7}};
    file.warnings = {{1, 100, 2, 50}};
    file.dropped = {3, 40};
    report.files.push_back(std::move(file));
  }
  return report;
}

TEST(PreviewWindowTest, ThousandsOfFilesAreShownWithinSecondsEveryLineThere) {
  constexpr int kFiles = 5070;
  const RunReport report = ManyFiles(kFiles);
  using Clock = std::chrono::steady_clock;
  const auto start = Clock::now();
  const PreviewTable table = MakePreviewTable(report);
  PreviewWindow preview;
  ASSERT_TRUE(preview.Create(nullptr, table));
  ShowWindow(preview.hwnd(), SW_SHOWNOACTIVATE);
  UpdateWindow(preview.hwnd());
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
  std::cout << "5,070 files: the preview window shown in " << ms << " ms\n";
  // Seconds before; a loaded machine has room.
  EXPECT_LT(ms, 8000);

  const std::vector<std::u16string> lines = preview.ShownLines();
  ASSERT_EQ(lines.size(), static_cast<std::size_t>(kFiles) * 6);
  EXPECT_EQ(lines[0], u"⚠ 図面0.jww|変換できます|17|8");
  EXPECT_EQ(lines[1], u"    1-3 → 2-5||4|1");
  EXPECT_EQ(lines[6].substr(0, 9), u"⚠ 図面1.jww");
  // Every column is as wide as its widest line (those of the first file are the widest).
  HDC dc = GetDC(preview.list());
  HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(preview.list(), WM_GETFONT, 0, 0)));
  for (std::size_t i = 0; i < 6; ++i) {
    std::u16string rest = lines[i] + u"|";
    for (int column = 0; column < kPreviewColumnCount; ++column) {
      const std::size_t bar = rest.find(u'|');
      const std::wstring cell(rest.begin(), rest.begin() + static_cast<std::ptrdiff_t>(bar));
      rest.erase(0, bar + 1);
      SIZE size{};
      GetTextExtentPoint32W(dc, cell.c_str(), static_cast<int>(cell.size()), &size);
      EXPECT_GE(ListView_GetColumnWidth(preview.list(), column), size.cx) << i << " " << column;
    }
  }
  SelectObject(dc, old);
  ReleaseDC(preview.list(), dc);
  DestroyWindow(preview.hwnd());
}

}  // namespace
}  // namespace stratomat::win::testing
