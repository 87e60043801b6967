#pragma once
// The achievement id table: each entry's games-service id. Our games-service
// configuration uses the entry names themselves as ids.
#include <string_view>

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

// What the games service shows of each achievement.
struct Entry {
    const char* id;
    const char* title;
    const char* howTo;
};
inline constexpr Entry kTable[] = {
    {achievement_young_fighter, "Young Fighter", "Win level 12"},
    {achievement_high_rise, "High Rise", "Win level 24"},
    {achievement_hatsman, "Hatsman", "Win level 36"},
    {achievement_westman, "Westman", "Win level 48"},
    {achievement_sharp_shooter, "Sharp Shooter", "Win level 60"},
    {achievement_bulls_eye, "Bull's Eye", "Win level 72"},
    {achievement_quicker_than_hell, "Quicker Than Hell", "Win level 84"},
    {achievement_cowboys_lullaby, "Cowboy's Lullaby", "Win level 96"},
    {achievement_guns_man, "Guns Man", "Win a level with 200 stars or more"},
    {achievement_the_collector, "The Collector", "Own the Longhorn"},
};

// The entry of an id; nullptr for an id the table does not have.
inline const Entry* Find(std::string_view id) {
    for (const Entry& e : kTable)
        if (id == e.id) return &e;
    return nullptr;
}

}  // namespace glassfire::achievements
