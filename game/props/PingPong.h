#pragma once
// The triangle wave the rail and line movers ride on.
namespace glassfire {

// Rises linearly from 0 at t = 0 to length at t = length and falls back to 0 at
// t = 2 * length, then repeats. length must be greater than 0 (0 or less gives 0).
float PingPong(float t, float length);

}  // namespace glassfire
