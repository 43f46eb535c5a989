/*
 * Fixed texts of the main window: its title, field captions, button labels, the title of the
 * destination folder dialog and the message shown when no file is picked. In the button labels, &
 * marks the letter underlined for keyboard access.
 */
#pragma once

// Texts the shared window layer will own; here only until it lands.
namespace stratomat::win::pending {

inline constexpr char16_t kWindowTitle[] = u"Stratomat Ver.1.10";
inline constexpr char16_t kFolderCaption[] = u"参照フォルダ：";
inline constexpr char16_t kFilterLabel[] = u"ファイルの種類：";
inline constexpr char16_t kDestinationButton[] = u"保存先フォルダ";
inline constexpr char16_t kNote[] = u"※変換対象は";
inline constexpr char16_t kKinds[] = u"JWW/JWS/JWC/JWK";
inline constexpr char16_t kSettingsButton[] = u"変換設定(&S)";
inline constexpr char16_t kPreviewButton[] = u"プレビュー (&P)";
inline constexpr char16_t kConvertButton[] = u"変換 (&T)";
inline constexpr char16_t kExitButton[] = u"終了 (&X)";
inline constexpr char16_t kDestinationTitle[] = u"変換後のファイルを保存するフォルダを指定して下さい";
inline constexpr char16_t kNoFileSelected[] = u"ファイルを指示して下さい。";
inline constexpr char16_t kCancel[] = u"キャンセル";
inline constexpr char16_t kDetails[] = u"詳細";

}  // namespace stratomat::win::pending
