// The outside pages the main menu opens through the platform's web-address
// service (a phone's store app, the desktop's browser). One table, so moving a
// page means changing one line.
#pragma once

namespace game::outside_pages {

inline constexpr const char* kMoreGames = "https://skystrike.example/games";
inline constexpr const char* kPrivacyPolicy = "https://skystrike.example/privacy";
inline constexpr const char* kPromoA = "https://skystrike.example/games/skystrike";  // also where Rate() goes
inline constexpr const char* kPromoB = "https://skystrike.example/games/harbour-patrol";
inline constexpr const char* kPromoC = "https://skystrike.example/games/canyon-run";
inline constexpr const char* kRate = kPromoA;

}  // namespace game::outside_pages
