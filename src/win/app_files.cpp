#include "win/app_files.h"

#include <windows.h>
#include <shlobj.h>

#include "util/paths.h"
#include "win/wide_text.h"

namespace stratomat::win {
namespace {

std::u16string ProgramPath() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length < path.size()) {
      path.resize(length);
      return FromWide(path);
    }
    path.resize(path.size() * 2);
  }
}

std::u16string WithoutTrailingSeparator(std::u16string folder) {
  while (folder.size() > 3 && (folder.back() == u'\\' || folder.back() == u'/')) folder.pop_back();
  return folder;
}

}  // namespace

std::u16string KnownFolderPath(REFKNOWNFOLDERID id) {
  wchar_t* path = nullptr;
  std::u16string folder;
  if (SUCCEEDED(SHGetKnownFolderPath(id, 0, nullptr, &path))) folder = FromWide(path);
  CoTaskMemFree(path);
  return folder;
}

std::u16string InstalledFolder() {
  // Asked for its size first: a folder may be longer than MAX_PATH, and the value may
  // change between the two calls.
  for (int attempt = 0; attempt < 4; ++attempt) {
    DWORD size = 0;
    if (RegGetValueW(HKEY_CURRENT_USER, L"Software\\Stratomat", L"InstallDir", RRF_RT_REG_SZ, nullptr, nullptr,
                     &size) != ERROR_SUCCESS) {
      return {};
    }
    std::wstring folder(size / sizeof(wchar_t) + 1, L'\0');
    size = static_cast<DWORD>(folder.size() * sizeof(wchar_t));
    const LSTATUS status = RegGetValueW(HKEY_CURRENT_USER, L"Software\\Stratomat", L"InstallDir", RRF_RT_REG_SZ,
                                        nullptr, folder.data(), &size);
    if (status == ERROR_MORE_DATA) continue;
    if (status != ERROR_SUCCESS) return {};
    folder.resize(wcsnlen(folder.c_str(), folder.size()));
    return FromWide(folder);
  }
  return {};
}

AppFiles LocateAppFiles() {
  const std::u16string program = ProgramPath();
  const std::u16string folder = program.substr(0, program.size() - FileNameOf(program).size());
  const std::u16string installed = InstalledFolder();
  const bool isInstalled =
      !installed.empty() && lstrcmpiW(Wide(WithoutTrailingSeparator(installed)).c_str(),
                                      Wide(WithoutTrailingSeparator(folder)).c_str()) == 0;
  const std::u16string roaming = JoinPath(KnownFolderPath(FOLDERID_RoamingAppData), u"Stratomat");
  const std::u16string local = JoinPath(KnownFolderPath(FOLDERID_LocalAppData), u"Stratomat");
  return ChooseAppFiles(JoinPath(folder, u"stratomat.dat"), JoinPath(folder, u"TEMP\\"),
                        JoinPath(roaming, u"stratomat.dat"), JoinPath(local, u"TEMP\\"), isInstalled);
}

}  // namespace stratomat::win
