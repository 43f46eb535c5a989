#pragma once

#include <cstddef>

namespace stratomat {

// What every drawing starts with, before its version.
inline constexpr char kJwwMagic[] = "JwwData.";
inline constexpr std::size_t kJwwMagicBytes = 8;

// Format versions at which the layout of Jw_cad files changes.
inline constexpr int kJwwMinVersion = 220;
inline constexpr int kJwwMaxVersion = 700;
inline constexpr int kEyePointVersion = 223;         // header: drawing time and eye point
inline constexpr int kDimensionSetVersion = 225;     // header: dimension settings
inline constexpr int kSolidColorVersion = 230;       // header: solid colour pair
inline constexpr int kZoomGroupVersion = 231;        // header: eight zoom registrations
inline constexpr int kSkyMapVersion = 300;           // header: sky-map level and radius
inline constexpr int kPenWidthVersion = 351;         // 15-byte attribute with nPenWidth
inline constexpr int kSxfVersion = 420;              // extended tables, SXF dimensions
inline constexpr int kMaxDrawWidLimitVersion = 420;  // nMaxDrawWid limited up to here
inline constexpr int kPrintDpiVersion = 600;         // nPrtDpi stored with the print flag
inline constexpr int kBindImageVersion = 700;        // image section

}  // namespace stratomat
