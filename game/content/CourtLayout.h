#pragma once
// Where everything on the court stands, in world units (y up, the hoop towards +z, the camera
// behind the start row at -z).
//
// The slot spacing follows from the court's rules: a slot counts as free only when no figure's
// collider lies within 3 units of it, so neighbouring figures (colliders 0.35 from their centre)
// must stand more than 3.35 apart. At 3.5 a figure's link finder, a box in front of it, reaches
// the slot straight ahead and the two diagonal ones ahead, never a slot beside it, behind it or
// two rows on.
namespace game::court {

inline constexpr int kColumns = 5;
inline constexpr int kRows = 6;  // one area per row: startArea nearest the camera ... area6
inline constexpr float kSlotSpacing = 3.5f;
inline constexpr float kFirstRowZ = 0.0f;
inline constexpr float kSlotY = 0.012f;  // the tiles lie just above the floor

constexpr float columnX(int column) { return (float(column) - float(kColumns - 1) * 0.5f) * kSlotSpacing; }
constexpr float rowZ(int row) { return kFirstRowZ + float(row) * kSlotSpacing; }

// The floor: x from -kHalfWidth to +kHalfWidth, z from kNear to kFar.
inline constexpr float kHalfWidth = 9.5f;
inline constexpr float kNear = -3.5f;
inline constexpr float kFar = 25.0f;
// The rim's centre, 4.5 beyond the last row.
inline constexpr float kHoopZ = 22.0f;
inline constexpr float kRimHeight = 3.6f;

}  // namespace game::court
