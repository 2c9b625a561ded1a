#pragma once
// Two-dimensional gradient noise of our own (the classic improved-noise construction over a fixed
// permutation), scaled to about 0..1: 0.5 at every whole-number point, smooth in between, the
// same value for the same point in every run.
namespace PerlinNoise {
// About 0..1 (it may stray a little past either end; callers clamp).
float At(float x, float y);
}  // namespace PerlinNoise
