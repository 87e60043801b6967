/*
 * Turns a level number from 25 to 96 into scene objects, a time limit and a cartridge count. The
 * number is split into a section and a place within that section, which together pick one row of
 * the constant table. Build translates each part of the row into a call to a mover builder, and
 * SectionLevelObjects collects the results and closes the view with a backdrop. The time and the
 * cartridges come from the same section entry, so they tighten with the place in the section, but
 * the caller has to supply the number of bottles. No state is kept between calls.
 */
#include "Sections.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "Levels.h"
#include "Movers.h"

namespace levelgen {
namespace {

// Which of a part's numbers count depends on its piece: the notes below name the ones that Build
// reads besides the position. Numbers that a piece does not read are ignored, so changing them in
// the table has no effect. A new value here needs its own case in Build, or it yields an empty
// object.
enum class Piece {
    Slide,      // count, speed, size = travel
    Cart,       // count, speed, size = rail length
    Bobbers,    // count, size = amplitude
    Floats,     // count
    Drum,       //
    SeeSaw,     // count, size = degrees
    Turntable,  // count, speed = degrees per tick
    Rope,       // y = anchor height, size = sway
    Curve,      // speed, size = half width
    Thrower,    // count
    Carousel,   // count, speed = degrees per tick, size = arm length
    Pendulum,   // y = pivot height, speed, size = degrees
    Board,      // count, standing still
    Glass,      // speed, size = width: a glass pane sliding its own width (to the left when negative)
    Shutter,    // speed, size = width: crate boards sliding their own width (to the left when negative)
    Rows,       // count per row, size = rows
    Pillars,    // count, size = spacing
    Lamp,       // speed = seconds per pulse
    Belt,       // size = length
    Water,      //
};

// Table rows fill these fields by position, so reordering them would silently change the meaning
// of the whole table. A row may stop early and leave the rest at the defaults, but it cannot skip
// a field. The lamp {-3.5f, 0, -1, 1, 2.4f} spells out a count of 1, which lamps do not read, only
// to reach its speed of 2.4.
struct Part {
    Piece piece;
    float x, y, dz;  // dz: metres beyond the level's base distance
    int count = 1;
    float speed = 0.0f;
    float size = 0.0f;
    float ride = 0.0f;  // above 0: the piece rides a carrier sliding this far along x
};

using P = Piece;
using Level = std::vector<Part>;

// One section's difficulty figures and its levels in playing order. `levels` must hold twelve
// entries, because the place in the section, 0 to 11, is used as an index without a check.
struct Section {
    float secondsPerBottle;  // for the section's first level; its last has 3 s less per bottle
    int spare;               // spare cartridges of the first level; the last has 3 fewer (at least 1)
    const char* backdrop;    // material of the wall behind the targets
    std::vector<Level> levels;
};

const Section kSections[] = {
    // Canyon: faster movers, and movers riding on movers.
    {7.5f, 5, "MatCanyon",
     {{{P::Slide, -1.5f, 1.2f, 0, 3, 1.4f, 3.0f}, {P::Slide, 1.5f, 2.2f, 1, 3, 1.1f, -3.0f}, {P::Bobbers, 0, 0.8f, -1, 2, 0, 0.3f}},
      {{P::Turntable, -1.2f, 1.0f, 0, 4, 0.8f, 0, 2.0f}, {P::Slide, 1.0f, 2.4f, 1, 3, 1.2f, 2.0f}},
      {{P::Cart, -2.0f, 0, 0, 4, 1.5f, 4.0f}, {P::Bobbers, 0, 2.0f, 1, 3, 0, 0.3f, 2.5f}},
      {{P::SeeSaw, -1.0f, 1.8f, 0, 4, 0, 14.0f, 2.0f}, {P::Drum, -1.5f, 0.8f, 1}, {P::Drum, 1.5f, 0.8f, -0.5f}},
      {{P::Curve, -1.0f, 2.0f, 0, 1, 0.7f, 0.9f, 2.0f}, {P::Floats, 0, 1.0f, -1, 5}},
      {{P::Turntable, 1.8f, 1.0f, 0.5f, 4, 1.4f}, {P::Turntable, -1.8f, 1.6f, 0, 3, 0.9f, 0, 1.5f}, {P::Slide, 0, 2.6f, 1, 3, 1.3f, 2.0f}},
      {{P::Rope, -2.0f, 8.0f, 0, 1, 0, 0.8f}, {P::Rope, 2.0f, 8.0f, 0.5f, 1, 0, 0.8f}, {P::Bobbers, 0, 1.8f, 1, 3, 0, 0.3f, 2.0f},
       {P::Cart, -1.5f, 0, -1, 3, 1.4f, 3.0f}},
      {{P::Thrower, 0, 0, 1.5f, 3}, {P::SeeSaw, -1.0f, 2.0f, 0, 3, 0, 12.0f, 2.0f}},
      {{P::Curve, -1.5f, 2.2f, 0, 1, 0.8f, 0.8f, 1.5f}, {P::Curve, 1.5f, 1.4f, 0.5f, 1, 0.6f, 0.7f, -1.5f}, {P::Drum, 0, 0.8f, -1},
       {P::Board, 0.5f, 2.9f, 1.5f, 3}},
      {{P::Cart, -2.0f, 0, -1, 3, 1.8f, 4.0f}, {P::Cart, -2.0f, 1.0f, 1, 3, 1.6f, 4.0f}, {P::Turntable, 0, 2.4f, 0, 3, 1.0f, 0, 2.0f},
       {P::Floats, 0, 3.3f, 2, 3}},
      {{P::Rope, 2.5f, 8.0f, 0, 1, 0, 0.6f}, {P::Turntable, -2.0f, 1.2f, 0, 3, 1.2f, 0, 1.5f}, {P::Bobbers, 0, 2.4f, 1, 3, 0, 0.3f, 2.0f},
       {P::Slide, -1.0f, 0.9f, -1, 3, 1.6f, 2.5f}},
      {{P::Thrower, 0, 0, 2, 4}, {P::Curve, 2.0f, 2.4f, 0.5f, 1, 0.8f, 0.8f, -1.5f}, {P::SeeSaw, -2.0f, 1.6f, 0, 3, 0, 14.0f, 1.5f},
       {P::Cart, -1.5f, 0, -1, 3, 1.5f, 3.0f}, {P::Bobbers, 0.5f, 3.0f, 1.5f, 3, 0, 0.25f}}}},
    // Ghost Town: ropes on rotators and stiff swinging bottles.
    {7.0f, 5, "MatWoodDark",
     {{{P::Pendulum, -2.0f, 4.2f, 0, 1, 1.0f, 25.0f}, {P::Pendulum, 0, 4.4f, 0.5f, 1, 1.2f, 20.0f}, {P::Pendulum, 2.0f, 4.2f, 0, 1, 0.9f, 25.0f},
       {P::Board, 0, 0.9f, -1, 2}},
      {{P::Carousel, 0, 8.5f, 0, 3, 0.4f, 1.5f}, {P::Slide, -1.0f, 0.9f, -1, 3, 0.8f, 2.0f}},
      {{P::Pendulum, -2.2f, 4.4f, 0, 1, 1.1f, 22.0f}, {P::Pendulum, 2.2f, 4.4f, 0.5f, 1, 1.3f, 22.0f}, {P::Turntable, 0, 1.0f, 0.5f, 4, 0.8f}},
      {{P::Carousel, 0, 8.5f, 0.5f, 4, 0.5f, 1.8f}, {P::Bobbers, 0, 0.8f, -1, 3, 0, 0.3f}},
      {{P::Pendulum, -2.0f, 4.4f, 0, 1, 1.2f, 25.0f}, {P::Pendulum, 2.0f, 4.4f, 0, 1, 1.0f, 25.0f}, {P::Rope, 0, 8.5f, 0.5f, 1, 0, 0.7f},
       {P::Floats, 0, 0.9f, -1, 4}},
      {{P::Carousel, 0, 8.5f, 0.5f, 3, 0.8f, 1.6f}, {P::Cart, -2.0f, 0, -1, 3, 1.2f, 4.0f}},
      {{P::Pendulum, -2.0f, 4.4f, 0, 1, 1.6f, 28.0f}, {P::Pendulum, 2.0f, 4.4f, 0.5f, 1, 1.5f, 28.0f},
       {P::Turntable, 0, 1.2f, 0, 3, 1.0f, 0, 1.5f}},
      {{P::Carousel, -1.5f, 8.5f, 0.5f, 2, 0.7f, 1.2f}, {P::Pendulum, 2.0f, 4.4f, 0, 1, 1.3f, 24.0f}, {P::Pendulum, 0.5f, 4.6f, 1, 1, 1.1f, 24.0f},
       {P::Drum, -1.0f, 0.8f, -1}},
      {{P::Thrower, 0, 0, 1.5f, 3}, {P::Pendulum, -2.0f, 4.4f, 0, 1, 1.4f, 26.0f}, {P::Pendulum, 2.0f, 4.4f, 0, 1, 1.2f, 26.0f}},
      {{P::Carousel, 0, 8.5f, 0.5f, 4, 0.8f, 1.8f}, {P::Curve, -2.0f, 1.2f, -1, 1, 0.7f, 0.8f}},
      {{P::Pendulum, -2.4f, 4.4f, 0, 1, 1.5f, 26.0f}, {P::Pendulum, 0, 4.6f, 0.5f, 1, 1.7f, 22.0f}, {P::Pendulum, 2.4f, 4.4f, 0, 1, 1.4f, 26.0f},
       {P::SeeSaw, 1.5f, 1.2f, -1, 3, 0, 12.0f}, {P::Bobbers, -1.5f, 1.0f, -1, 2, 0, 0.3f, 1.5f}},
      {{P::Carousel, 0, 8.5f, 1, 3, 0.9f, 1.6f}, {P::Pendulum, -2.5f, 4.4f, 0, 1, 1.5f, 24.0f}, {P::Pendulum, 2.5f, 4.4f, 0, 1, 1.6f, 24.0f},
       {P::Thrower, 0, 0, 2, 3}, {P::Slide, -1.0f, 0.9f, -1, 3, 1.2f, 2.0f}}}},
    // Rail Yard: thrown bottles among moving shelves and carts.
    {6.8f, 5, "MatWood",
     {{{P::Thrower, 0, 0, 1, 4}, {P::Slide, -1.0f, 1.6f, 0, 3, 0.8f, 2.0f}},
      {{P::Thrower, 0, 0, 1.5f, 3}, {P::Cart, -2.0f, 0, -0.5f, 3, 1.0f, 4.0f}, {P::Cart, -2.0f, 1.2f, 1, 2, 1.3f, 4.0f}},
      {{P::Thrower, 0, 0, 1.5f, 5}, {P::Belt, 0, 0.02f, -0.5f, 1, 0, 6.0f}, {P::Cart, -2.0f, 0, -0.5f, 3, 1.1f, 4.0f}},
      {{P::Thrower, 0, 0, 1.5f, 3}, {P::Turntable, -1.0f, 1.4f, 0, 4, 1.0f, 0, 2.0f}},
      {{P::Thrower, 0, 0, 1.5f, 4}, {P::Bobbers, 0, 2.4f, 1, 3, 0, 0.3f}, {P::Slide, -1.0f, 1.0f, -0.5f, 3, 1.2f, 2.0f}},
      {{P::Thrower, 0, 0, 1.5f, 4}, {P::Cart, -2.0f, 0, -0.5f, 3, 1.7f, 4.0f}, {P::SeeSaw, 0, 2.2f, 0.5f, 3, 0, 12.0f}},
      {{P::Thrower, 0, 0, 1.5f, 5}, {P::Floats, 0, 1.6f, 0, 5}},
      {{P::Thrower, 0, 0, 1.5f, 3}, {P::Bobbers, -1.0f, 1.6f, 0, 3, 0, 0.3f, 2.0f}, {P::Pendulum, 2.5f, 4.4f, 0.5f, 1, 1.2f, 24.0f}},
      {{P::Thrower, 0, 0, 1.5f, 4}, {P::Cart, -2.0f, 0, -0.5f, 3, 1.9f, 4.0f}, {P::Cart, -2.0f, 1.3f, 1, 3, 1.6f, 4.0f}},
      {{P::Thrower, 0, 0, 1.5f, 5}, {P::SeeSaw, -1.0f, 1.8f, 0, 3, 0, 14.0f, 2.0f}, {P::Slide, 1.0f, 2.8f, 1, 2, 1.4f, -2.0f}},
      {{P::Thrower, 0, 0, 2, 4}, {P::Carousel, 0, 8.5f, 0.5f, 2, 0.7f, 1.4f}, {P::Cart, -2.0f, 0, -0.5f, 3, 1.5f, 4.0f}},
      {{P::Thrower, 0, 0, 2, 6}, {P::Cart, -2.0f, 0, -0.5f, 3, 1.8f, 4.0f}, {P::Slide, 1.0f, 2.6f, 1, 3, 1.4f, -2.0f},
       {P::Turntable, -1.5f, 1.6f, 0.5f, 3, 1.1f, 0, 2.0f}}}},
    // Saloon at night: bottles behind sliding glass, lamps pulsing in the dark.
    {6.5f, 5, "MatWoodDark",
     {{{P::Board, -1.0f, 1.4f, 0, 4}, {P::Glass, -1.0f, 1.2f, -0.5f, 1, 0.5f, 1.6f}, {P::Board, 1.5f, 2.2f, 1, 3}, {P::Lamp, -3.5f, 0, -1, 1, 2.4f}},
      {{P::Board, -1.5f, 1.2f, 0, 3}, {P::Glass, -1.5f, 1.0f, -0.5f, 1, 0.6f, 1.3f}, {P::Board, 1.5f, 2.0f, 0.5f, 3},
       {P::Glass, 1.5f, 1.8f, 0, 1, 0.45f, -1.3f}},
      {{P::Bobbers, 0, 1.4f, 0, 5, 0, 0.3f}, {P::Glass, -1.0f, 1.0f, -0.6f, 1, 0.5f, 2.0f}, {P::Lamp, 3.5f, 0, 0, 1, 1.8f}},
      {{P::Turntable, 0, 1.2f, 0.5f, 5, 0.8f}, {P::Glass, -0.8f, 0.9f, -0.6f, 1, 0.4f, 1.6f}},
      {{P::Cart, -2.0f, 0, 0, 4, 1.2f, 4.0f}, {P::Pendulum, 2.0f, 4.4f, 0.5f, 1, 1.2f, 24.0f}, {P::Pendulum, -2.0f, 4.4f, 0.5f, 1, 1.0f, 24.0f}},
      {{P::Rows, 0, 1.2f, 0, 3, 0, 2.0f}, {P::Slide, -1.0f, 2.4f, 1, 3, 1.0f, 2.0f}, {P::Lamp, -3.5f, 0, -1, 1, 2.0f}},
      {{P::Curve, -1.5f, 2.0f, 0, 1, 0.6f, 0.9f}, {P::Glass, -1.5f, 1.1f, -0.6f, 1, 0.35f, 2.0f}, {P::Bobbers, 1.5f, 1.2f, 0.5f, 4, 0, 0.3f}},
      {{P::Thrower, 0, 0, 2, 3}, {P::Board, -1.5f, 1.4f, 0, 3}, {P::Glass, -1.5f, 1.2f, -0.5f, 1, 0.6f, 1.3f}, {P::Board, 1.5f, 1.8f, 0.5f, 3},
       {P::Glass, 1.5f, 1.6f, 0, 1, 0.5f, -1.3f}},
      {{P::Rows, 0, 1.0f, 0, 3, 0, 3.0f}, {P::Carousel, 0, 8.5f, 1.5f, 2, 0.7f, 1.6f}},
      {{P::Floats, 0, 1.3f, 0, 5}, {P::Glass, -1.2f, 0.9f, -0.7f, 1, 0.5f, 2.2f}, {P::SeeSaw, 0, 2.6f, 1, 3, 0, 12.0f}},
      {{P::Turntable, -1.5f, 1.2f, 0, 4, 1.0f, 0, 1.5f}, {P::Glass, -1.5f, 0.9f, -0.8f, 1, 0.3f, -1.6f}, {P::Curve, 1.8f, 2.2f, 0.5f, 1, 0.7f, 0.8f}},
      {{P::Rows, -1.0f, 1.2f, 0, 2, 0, 2.0f}, {P::Glass, -1.0f, 1.0f, -0.5f, 1, 0.6f, 1.3f}, {P::Thrower, 0, 0, 2, 3},
       {P::Pendulum, 2.4f, 4.4f, 0.5f, 1, 1.3f, 24.0f}, {P::Lamp, 3.5f, 0, -1, 1, 1.6f}}}},
    // Mine: rows to be shot front to back, curves behind pillars, crate shutters.
    {6.5f, 4, "MatCave",
     {{{P::Rows, -1.0f, 1.2f, 0, 3, 0, 2.0f}, {P::Rows, 1.5f, 1.8f, 0.5f, 2, 0, 2.0f}},
      {{P::Curve, 0, 1.8f, 0.5f, 1, 0.6f, 1.4f}, {P::Pillars, 0, 0.9f, -0.6f, 3, 1.2f}, {P::Board, -2.0f, 1.0f, -0.5f, 4}},
      {{P::Rows, 0, 1.3f, 0, 3, 0, 3.0f}, {P::Shutter, -1.0f, 1.1f, -0.6f, 1, 0.5f, 1.6f}},
      {{P::Curve, -1.5f, 2.2f, 0.5f, 1, 0.7f, 1.0f}, {P::Curve, 1.5f, 1.4f, 0.5f, 1, 0.6f, 0.8f}, {P::Pillars, 0, 0.9f, -0.6f, 4, 1.2f},
       {P::Rows, 0, 0.7f, -1.2f, 2, 0, 2.0f}},
      {{P::Cart, -2.0f, 0, -0.5f, 4, 1.3f, 4.0f}, {P::Rows, 0, 2.0f, 0.5f, 3, 0, 2.0f}},
      {{P::Curve, 0, 2.0f, 0.5f, 1, 0.8f, 1.4f}, {P::Pillars, 0, 1.2f, -0.6f, 3, 1.3f}, {P::Drum, -2.2f, 0.8f, -0.5f}, {P::Drum, 2.2f, 0.8f, -0.5f},
       {P::Board, 0.65f, 3.1f, 1.5f, 3}},  // between the pillars as seen from the eye
      {{P::Shutter, -1.5f, 0.9f, -0.6f, 1, 0.6f, 1.6f}, {P::Turntable, -1.5f, 1.1f, 0.3f, 3, 0.9f}, {P::Rows, 1.5f, 1.6f, 0.5f, 2, 0, 2.0f}},
      {{P::Thrower, 0, 0, 2, 4}, {P::Curve, 0, 2.2f, 0.5f, 1, 0.8f, 1.2f}, {P::Pillars, 0, 1.4f, -0.6f, 3, 1.2f}},
      {{P::Rows, -1.5f, 1.2f, 0, 2, 0, 3.0f}, {P::Cart, -2.0f, 0, -0.5f, 3, 1.7f, 4.0f}, {P::Pendulum, 2.0f, 4.4f, 0.5f, 1, 1.3f, 24.0f}},
      {{P::Curve, -1.5f, 2.2f, 0.5f, 1, 0.8f, 0.9f}, {P::Curve, 1.5f, 2.2f, 0.5f, 1, 0.7f, 0.9f}, {P::Pillars, 0, 1.4f, -0.6f, 4, 1.2f},
       {P::Bobbers, 0, 0.8f, -1, 3, 0, 0.25f, 2.0f}},
      {{P::Board, -1.5f, 1.2f, 0, 3}, {P::Shutter, -1.5f, 1.0f, -0.5f, 1, 0.6f, 1.3f}, {P::Board, 1.5f, 1.8f, 0.5f, 3},
       {P::Shutter, 1.5f, 1.6f, 0, 1, 0.5f, -1.3f}, {P::Carousel, 0, 8.5f, 1.5f, 2, 0.8f, 1.6f}},
      {{P::Rows, -1.5f, 1.2f, 0, 2, 0, 2.0f}, {P::Curve, 1.5f, 2.2f, 0.5f, 1, 0.8f, 0.9f}, {P::Pillars, 1.5f, 1.4f, -0.6f, 2, 1.2f},
       {P::Thrower, 0, 0, 2, 3}, {P::Cart, -2.0f, 0, -1, 3, 1.5f, 4.0f}}}},
    // River Landing: floats on the water, and everything together.
    {6.2f, 4, "MatWood",
     {{{P::Floats, 0, 1.2f, 0, 6}, {P::Water, 0, 0.05f, -1.5f}},
      {{P::Floats, 0, 1.4f, 0, 5}, {P::Drum, -2.0f, 0.8f, -1}, {P::Drum, 2.0f, 0.8f, -0.5f}, {P::Water, 0, 0.05f, -1.5f}},
      {{P::Bobbers, 0, 1.0f, -0.5f, 4, 0, 0.35f}, {P::Curve, 0, 2.4f, 0.5f, 1, 0.7f, 1.2f}, {P::Water, 0, 0.05f, -1.5f}},
      {{P::Floats, -1.0f, 1.4f, 0, 4, 0, 0, 2.0f}, {P::Pendulum, 2.5f, 4.4f, 0.5f, 1, 1.3f, 24.0f}, {P::Pendulum, -2.5f, 4.4f, 0.5f, 1, 1.1f, 24.0f}},
      {{P::Thrower, 0, 0, 2, 4}, {P::Floats, 0, 1.6f, 0, 5}, {P::Water, 0, 0.05f, -1.5f}},
      {{P::Carousel, 0, 8.5f, 1, 3, 0.8f, 1.8f}, {P::Floats, 0, 1.0f, -1, 4}},
      {{P::Curve, 0, 2.2f, 0.5f, 1, 0.8f, 1.3f}, {P::Pillars, 0, 1.4f, -0.6f, 3, 1.3f}, {P::Floats, 0, 0.9f, -1.2f, 3},
       {P::Slide, -1.0f, 3.2f, 1, 3, 1.3f, 2.0f}},
      {{P::Rows, -1.0f, 1.2f, 0, 3, 0, 2.0f}, {P::Glass, -1.0f, 1.0f, -0.5f, 1, 0.6f, 1.8f}, {P::Cart, -2.0f, 0, -1, 3, 1.6f, 4.0f}},
      {{P::Turntable, -1.5f, 1.2f, 0, 3, 1.1f, 0, 1.5f}, {P::Curve, 1.5f, 2.4f, 0.5f, 1, 0.8f, 0.8f, -1.5f}, {P::Floats, 0, 0.9f, -1.2f, 4}},
      {{P::Thrower, 0, 0, 2, 4}, {P::Pendulum, -2.5f, 4.4f, 0.5f, 1, 1.4f, 26.0f}, {P::Pendulum, 2.5f, 4.4f, 0.5f, 1, 1.5f, 26.0f},
       {P::Cart, -2.0f, 0, -0.5f, 3, 1.8f, 4.0f}},
      {{P::Carousel, 0, 8.5f, 1.5f, 3, 0.9f, 1.8f}, {P::Rows, -1.5f, 1.2f, 0, 2, 0, 2.0f}, {P::Drum, 2.0f, 0.8f, -0.5f}, {P::Floats, 1.0f, 0.9f, -1.2f, 3}},
      {{P::Thrower, 0, 0, 2.5f, 4}, {P::Carousel, 0, 8.5f, 1.5f, 2, 0.9f, 1.6f}, {P::Curve, 2.0f, 2.6f, 0.5f, 1, 0.8f, 0.8f},
       {P::Pillars, 2.0f, 1.6f, -0.4f, 2, 1.2f}, {P::Turntable, -2.0f, 1.4f, 0, 3, 1.2f, 0, 1.5f}, {P::Floats, 0, 0.9f, -1.2f, 4},
       {P::SeeSaw, 0, 2.8f, 1, 3, 0, 12.0f}}}},
};

// Whole-number division gives twelve levels to each section: 36 is (36 - 25) / 12 = 0, still
// Canyon, and 37 gives 1, Ghost Town. The number must lie in 25 to 96, since the result indexes
// the table directly.
const Section& SectionOf(int number) { return kSections[(number - kFirstSectionLevel) / 12]; }
// Counts 0 to 11 and starts again with each section: level 36 gives 11 and level 37 gives 0.
int IndexInSection(int number) { return (number - kFirstSectionLevel) % 12; }
// Each level moves its targets a quarter of a metre further away, from 9.0 in a section's first
// level to 11.75 in its last. The next section starts at 9.0 again.
float BaseDistance(int number) { return 9.0f + 0.25f * float(IndexInSection(number)); }

// Takes `more` by value so that its elements can be moved out, which saves copying whole object
// trees.
void Add(std::vector<J>& out, std::vector<J> more) {
    for (J& m : more) out.push_back(std::move(m));
}

// The objects of one piece; `name` is unique in the level, `kind` picks the glass colours.
std::vector<J> Build(const Part& p, const std::string& name, int kind, float baseZ) {
    const glm::vec3 at(p.x, p.y, baseZ + p.dz);
    // A riding piece is built around the origin, because its position is given to the carrier at
    // the end instead.
    const glm::vec3 here = p.ride > 0.0f ? glm::vec3(0.0f) : at;
    J one;
    // The cases fall into two groups. Those that set `one` are built at `here` and go on to the
    // carrier step below. Those that return at once are built at `at` and leave before that step,
    // so a ride has no effect on lamps, belts, water, ropes, throwers, carousels and pendulums.
    // Moving a case from one group to the other means changing which of the two positions it uses.
    switch (p.piece) {
        case P::Slide: one = SlidingShelf(name, here, p.count, kind, p.speed, p.size); break;
        case P::Cart: one = RailCart(name, here, p.count, kind, p.speed, p.size); break;
        case P::Bobbers: one = BobbingRow(name, here, p.count, kind, p.size); break;
        case P::Floats: one = UpDownGroup(name, here, p.count, kind); break;
        case P::Drum: one = RollingDrum(name, here, kind); break;
        case P::SeeSaw: one = SwingingBoard(name, here, p.count, kind, p.size); break;
        case P::Turntable: one = Turntable(name, here, p.count, kind, p.speed); break;
        // The loop's second extent is always three quarters of the first: a size of 1.2 gives 1.2
        // by 0.9.
        case P::Curve: one = CurveLoop(name, here, p.size, p.size * 0.75f, kind, p.speed); break;
        case P::Board: one = Board(name, here, p.count, kind); break;
        // The size does two jobs. Its absolute value is the width of the pane, which must be
        // positive, while the signed value is the travel and so carries the direction. A size of
        // -1.3 makes a pane 1.3 wide with a travel of -1.3.
        case P::Glass: one = SlidingCover(name, here, {std::abs(p.size), 0.8f}, "MatGlass2", p.speed, p.size); break;
        case P::Shutter: one = SlidingCover(name, here, {std::abs(p.size), 0.8f}, "MatCrate", p.speed, p.size); break;
        // The number of rows is stored in the float field and cut to a whole number here, so 3.0
        // means three rows of `count` bottles. The player's position is passed along because the
        // front-to-back order is seen from there.
        case P::Rows: one = RowsInOrder(name, here, int(p.size), p.count, kind, kPlayerPosition); break;
        case P::Pillars: one = Pillars(name, here, p.count, p.size, 3.0f, "MatWoodDark"); break;
        case P::Lamp: return {PulsingLamp(at, p.speed)};
        case P::Belt: return {ScrollingBelt(at, p.size)};
        case P::Water: return {Water(at)};
        case P::Rope: return HangingBottle(name, at, kind, p.size);
        case P::Thrower: return Thrower(name, at, p.count, kind);
        case P::Carousel: return RopeCarousel(name, at, p.count, kind, p.speed, p.size);
        case P::Pendulum: return Pendulum(name, at, kind, p.size, p.speed);
    }
    // The carrier takes the piece's place in the level and has the piece's name with "Ride" added,
    // which keeps it unique too: Piece0 travels on Piece0Ride.
    if (p.ride > 0.0f) return {Riding(name + "Ride", at, 0.5f, p.ride, std::move(one))};
    return {std::move(one)};
}

}  // namespace

// The part's index gives each piece its unique name, Piece0, Piece1 and so on. The glass kind
// starts at the level number and rises by two per piece, so the pieces of level 25 get 25, 27, 29,
// and the next level starts one kind further on.
std::vector<J> SectionLevelObjects(int number) {
    const Section& section = SectionOf(number);
    const Level& level = section.levels[std::size_t(IndexInSection(number))];
    // Shared by the pieces and the backdrop, which stands 3.5 m beyond it. The largest dz in the
    // table is 2.5, so the backdrop stays behind the position of each piece. A part with a dz
    // above 3.5 would be placed behind the wall.
    const float z = BaseDistance(number);
    std::vector<J> out;
    for (std::size_t i = 0; i < level.size(); ++i)
        Add(out, Build(level[i], "Piece" + std::to_string(i), number + 2 * int(i), z));
    // Low enough that the setting shows above it.
    out.push_back(Backdrop(z + 3.5f, 12.0f, 3.5f, section.backdrop));
    return out;
}

// A fixed 15 seconds plus a share for each bottle that shrinks evenly over the section. The
// division is by 11, not 12, so that the last level, at index 11, gets the full cut of 3 seconds.
// With ten bottles, level 25 allows 7.5 * 10 + 15 = 90 seconds and level 36 allows 4.5 * 10 + 15 =
// 60.
int SectionLevelSeconds(int number, int bottles) {
    const float perBottle = SectionOf(number).secondsPerBottle - 3.0f * float(IndexInSection(number)) / 11.0f;
    return int(std::lround(perBottle * float(bottles) + 15.0f));
}

// One cartridge per bottle plus a spare that falls in steps through whole-number division: index /
// 4 takes one off from the fifth level and another from the ninth, and index / 11 takes one more
// off in the last level alone. A spare of 5 runs 5 for four levels, 4 for four, 3 for three and
// then 2. A spare of 4 ends at 1, the least that max allows, so a level always leaves room for at
// least one miss.
int SectionLevelCartridges(int number, int bottles) {
    return bottles + std::max(1, SectionOf(number).spare - IndexInSection(number) / 4 - IndexInSection(number) / 11);
}

}  // namespace levelgen
