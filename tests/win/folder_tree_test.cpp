#include <gtest/gtest.h>

#include <algorithm>

#include "win/main_window_fixture.h"

namespace stratomat::win::testing {
namespace {

// Opens or closes the selected branch from the keyboard, as the user does (the control
// tells of a user's opening every time).
void PressInTree(FolderTree& tree, WPARAM key) {
  SendMessageW(tree.hwnd(), WM_KEYDOWN, key, 0);
  SendMessageW(tree.hwnd(), WM_KEYUP, key, 0);
}

void OpenAgain(FolderTree& tree, HTREEITEM item) {
  TreeView_SelectItem(tree.hwnd(), item);
  if (TreeView_GetItemState(tree.hwnd(), item, TVIS_EXPANDED) & TVIS_EXPANDED) PressInTree(tree, VK_LEFT);
  PressInTree(tree, VK_RIGHT);
  EXPECT_TRUE(PumpUntil([&] { return !tree.Listing(); }));
}

// The tree lists each branch off the window's thread as it opens, and again each time it
// opens: folders made or removed meanwhile show, and an opened branch among them stays
// open with what it shows.
TEST_F(MainWindowTest, AFolderMadeWhileTheWindowIsOpenAppearsWhenItsBranchOpensAgain) {
  const fs::path top = src_ / "tree";
  fs::create_directories(top / "a" / "inner");
  fs::create_directories(top / "gone");
  WriteBytes(top / "plan.jww", B("x"));
  auto window = Start();
  FolderTree& tree = window->folderTree();

  ASSERT_TRUE(tree.SelectFolder(Text(top)));
  EXPECT_TRUE(tree.Selecting()) << "the branches on the way are listed first";
  ASSERT_TRUE(PumpUntil([&] { return !tree.Selecting() && !tree.Listing(); }));
  EXPECT_EQ(tree.SelectedFolder(), Text(top));
  EXPECT_EQ(window->SourceFolder(), Text(top));
  const HTREEITEM item = tree.ItemOf(Text(top));
  ASSERT_NE(item, nullptr);

  OpenAgain(tree, item);
  EXPECT_EQ(tree.ChildNames(item), (std::vector<std::u16string>{u"a", u"gone"}));
  const HTREEITEM a = tree.ItemOf(Text(top / "a"));
  ASSERT_NE(a, nullptr);
  OpenAgain(tree, a);
  EXPECT_EQ(tree.ChildNames(a), std::vector<std::u16string>{u"inner"});

  fs::create_directories(top / u"図10");
  fs::create_directories(top / u"図9");
  fs::create_directories(top / "b");
  fs::remove(top / "gone");
  OpenAgain(tree, item);
  EXPECT_EQ(tree.ChildNames(item), (std::vector<std::u16string>{u"a", u"b", u"図9", u"図10"}));
  EXPECT_EQ(tree.ItemOf(Text(top / "a")), a) << "a branch still there is kept";
  EXPECT_EQ(tree.ChildNames(a), std::vector<std::u16string>{u"inner"});
}

TEST_F(MainWindowTest, SelectingAFolderThatIsNotThereEndsTheWalkWhereItStands) {
  auto window = Start();
  FolderTree& tree = window->folderTree();
  const std::u16string before = window->SourceFolder();
  ASSERT_TRUE(tree.SelectFolder(Text(src_ / "missing" / "deeper")));
  ASSERT_TRUE(PumpUntil([&] { return !tree.Selecting() && !tree.Listing(); }));
  EXPECT_EQ(window->SourceFolder(), before);
  EXPECT_FALSE(tree.SelectFolder(u"no drive"));
}

}  // namespace
}  // namespace stratomat::win::testing
