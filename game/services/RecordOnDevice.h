#pragma once
// What the device keeps beside the saved record and derives from it: after another copy
// of the record became the live one, these follow it.
//   "levelreached"        the highest won level that has a next level
//   "lastcompletedlevel"  the highest won level (removed when none is won)
//   "removeads"           1 when the record bought it; a purchase made here is never undone
//   the mixer's "MusicVol" and "SfxVol"
namespace glassfire {

struct AllLevelInfo;

void FollowRecordOnDevice(const AllLevelInfo& record);

}  // namespace glassfire
