#pragma once
// The achievement id table: each entry's games-service id. Our games-service
// configuration uses the entry names themselves as ids.
namespace glassfire::achievements {

inline constexpr const char* achievement_young_fighter = "achievement_young_fighter";
inline constexpr const char* achievement_high_rise = "achievement_high_rise";
inline constexpr const char* achievement_hatsman = "achievement_hatsman";
inline constexpr const char* achievement_westman = "achievement_westman";
inline constexpr const char* achievement_sharp_shooter = "achievement_sharp_shooter";
inline constexpr const char* achievement_bulls_eye = "achievement_bulls_eye";
inline constexpr const char* achievement_quicker_than_hell = "achievement_quicker_than_hell";
inline constexpr const char* achievement_cowboys_lullaby = "achievement_cowboys_lullaby";
inline constexpr const char* achievement_guns_man = "achievement_guns_man";
inline constexpr const char* achievement_the_collector = "achievement_the_collector";

// Won once per map section of 12 levels: level 12 * k gives row k (1 to 8).
inline constexpr const char* kSectionAchievements[] = {
    achievement_young_fighter, achievement_high_rise,        achievement_hatsman,
    achievement_westman,       achievement_sharp_shooter,    achievement_bulls_eye,
    achievement_quicker_than_hell, achievement_cowboys_lullaby,
};

}  // namespace glassfire::achievements
