// The angles of the generators, the windows, the filter design, the DCT and Goertzel: the doubles
// nearest to pi, pi/2 and 2pi (each the others times a power of two, exactly) and to 1/(2pi).
#pragma once

namespace vyx {

inline constexpr double kPi = 3.141592653589793;
inline constexpr double kHalfPi = 1.5707963267948966;
inline constexpr double kTwoPi = 6.283185307179586;
inline constexpr double kInverseTwoPi = 0.15915494309189535;

}  // namespace vyx
