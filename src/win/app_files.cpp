#include "win/app_files.h"

#include <windows.h>
#include <shlobj.h>

#include "util/paths.h"
#include "win/wide_text.h"

namespace stratomat::win {
namespace {

// Writable when a file can be made there (an installed copy under Program Files cannot).
bool FolderIsWritable(const std::u16string& folder) {
  wchar_t probe[MAX_PATH + 1] = {};
  if (GetTempFileNameW(Wide(folder).c_str(), L"stm", 0, probe) == 0) return false;
  DeleteFileW(probe);
  return true;
}

std::u16string KnownFolder(REFKNOWNFOLDERID id) {
  wchar_t* path = nullptr;
  std::u16string folder;
  if (SUCCEEDED(SHGetKnownFolderPath(id, KF_FLAG_CREATE, nullptr, &path))) folder = FromWide(path);
  CoTaskMemFree(path);
  return folder;
}

std::u16string ProgramFolder() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length < path.size()) {
      path.resize(length);
      break;
    }
    path.resize(path.size() * 2);
  }
  return FromWide(path.substr(0, path.find_last_of(L'\\') + 1));
}

}  // namespace

AppFiles LocateAppFiles(const std::u16string& programFolder, const std::u16string& roamingFolder,
                        const std::u16string& localFolder) {
  if (FolderIsWritable(programFolder)) {
    return {JoinPath(programFolder, u"stratomat.dat"), JoinPath(programFolder, u"stratomat.ini"),
            JoinPath(programFolder, u"TEMP\\")};
  }
  const std::u16string settings = JoinPath(roamingFolder, u"Stratomat");
  return {JoinPath(settings, u"stratomat.dat"), JoinPath(settings, u"stratomat.ini"),
          JoinPath(JoinPath(localFolder, u"Stratomat"), u"TEMP\\")};
}

AppFiles LocateAppFiles() {
  return LocateAppFiles(ProgramFolder(), KnownFolder(FOLDERID_RoamingAppData), KnownFolder(FOLDERID_LocalAppData));
}

}  // namespace stratomat::win
