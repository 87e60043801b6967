#pragma once
// The arithmetic of the level map: sections of 12 levels, 16 sections at most.
#include <vector>

namespace glassfire {

struct Level;

inline constexpr int kSectionSize = 12;      // levels per map section
inline constexpr int kMapSections = 16;      // path segments on the map
inline constexpr int kLastSectionIndex = 14; // highest section the labels show
inline constexpr int kTestCampanIndex = 15;  // "campanIndex" after the test lay-out

// Close value C(x): the end (exclusive) of the section holding record x + 1, that is
// 12 * (k + 1) for the largest k in 0..15 with 12k - 1 <= x <= 12k + 11; 0 when none.
int CloseValue(int x);

// The record index just before the first locked record; -1 when none is locked
// (or record 0 is).
int ActiveLevelNo(const std::vector<Level>& records);

// The end (exclusive) of the opened part of the map: C(h) for the highest unlocked record
// h while a later record is locked, the end of the last record's section once none is.
int OpenedEnd(const std::vector<Level>& records);

// How a level button looks after a lay-out, before the current level is marked.
enum class ButtonLook {
    Completed,     // unlocked: completed tint, shown, scale 0.9
    LockedOpened,  // locked inside the opened part: locked tint, shown, scale 0.8
    LockedHidden,  // locked beyond it: locked tint, keeps its scene state and scale
};
// activeLevel A and closeValue C as the lay-out computed them.
ButtonLook LookOfButton(bool locked, int recordIndex, int activeLevel, int closeValue);

// How path segment p looks with c opened sections.
enum class PathLook {
    Drawn,       // drawn, its child 0 hidden
    NextMarker,  // not drawn, its child 0 shown
    Hidden,      // not drawn, its child 0 hidden
};
PathLook LookOfPath(int segment, int openedSections);

// Section in view for camera x: x / sectionWidth truncated toward zero, clamped to 0..14.
// A sectionWidth of 0 or less gives section 0.
int SectionInView(float cameraX, float sectionWidth);

// Field of view of the map camera for a screen aspect (width / height), in degrees.
float MapFieldOfView(float aspect);

}  // namespace glassfire
