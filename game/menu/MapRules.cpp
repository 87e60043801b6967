/*
 * Pure functions that turn the level records and the camera's numbers into what the map shows.
 * OpenedEnd builds on CloseValue; the others depend only on their arguments.
 */
#include "game/menu/MapRules.h"

#include <algorithm>
#include <cmath>

#include "game/save/AllLevelInfo.h"

namespace glassfire {

// Neighbouring ranges share one value, and counting down lets the higher section win: 10 gives 12,
// but 11 fits both k = 0 and k = 1 and gives 24.
int CloseValue(int x) {
    for (int k = kMapSections - 1; k >= 0; --k)
        if (kSectionSize * k - 1 <= x && x <= kSectionSize * k + kSectionSize - 1) return kSectionSize * (k + 1);
    return 0;
}

int ActiveLevelNo(const std::vector<Level>& records) {
    for (std::size_t i = 0; i < records.size(); ++i)
        if (records[i].isLevelLocked) return int(i) - 1;
    return -1;
}

int OpenedEnd(const std::vector<Level>& records) {
    const int count = int(records.size());
    int highest = -1;
    for (int i = 0; i < count; ++i)
        if (!records[std::size_t(i)].isLevelLocked) highest = i;
    if (count == 0 || highest < count - 1) return CloseValue(highest);
    // With the last record unlocked the count decides, since CloseValue would run a section too
    // far on a full one: 24 records give 24, where CloseValue(23) is 36.
    const int sections = std::min((count + kSectionSize - 1) / kSectionSize, kMapSections);
    return kSectionSize * sections;
}

ButtonLook LookOfButton(bool locked, int recordIndex, int activeLevel, int closeValue) {
    if (!locked) return ButtonLook::Completed;
    if (activeLevel <= recordIndex && recordIndex < closeValue) return ButtonLook::LockedOpened;
    return ButtonLook::LockedHidden;
}

PathLook LookOfPath(int segment, int openedSections) {
    if (segment < openedSections) return PathLook::Drawn;
    if (segment == openedSections) return PathLook::NextMarker;
    return PathLook::Hidden;
}

int SectionInView(float cameraX, float sectionWidth) {
    if (!(sectionWidth > 0.0f)) return 0;
    const float sections = std::trunc(cameraX / sectionWidth);
    if (!(sections > 0.0f)) return 0;  // also NaN
    // Clamped while still a float, so a huge quotient never reaches the int conversion.
    return int(std::min(sections, float(kLastSectionIndex)));
}

float MapFieldOfView(float aspect) {
    constexpr float kReferenceAspect = 2.11f;  // the map was framed for this width / height
    constexpr float kBaseFov = 35.0f, kMaxFov = 40.0f;
    if (!(aspect > 0.0f)) return kBaseFov;
    // Narrower screens widen the view up to the cap: aspect 2.0 gives about 36.9, while 1.6 works
    // out at about 46 and is held at 40.
    return std::clamp(kReferenceAspect / aspect * kBaseFov, kBaseFov, kMaxFov);
}

}  // namespace glassfire
