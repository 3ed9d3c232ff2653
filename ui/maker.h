// SPDX-License-Identifier: MIT
#pragma once

// The maker's addresses, in one place: the main window's status bar and the About window's links
// open these.
inline constexpr char kMakerSiteUrl[] = "https://volmerick.example/";
inline constexpr char kMakerSupportAddress[] = "support@volmerick.example";
