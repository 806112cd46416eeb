// sinh and cosh of doubles at high accuracy, for the filter design, with the scalar routine
// that finishes the largest magnitudes, infinities and NaN.
//
// |x| = (k/16) ln 2 + r, |r| <= ln 2 / 32: with A = 2^(k/16)/2 and B = 2^(-k/16)/2 from tables
// of 16 halved powers scaled by adding k/16's integer part to the exponent field,
// cosh(k ln2/16) = A + B and sinh(k ln2/16) = A - B, and the addition theorems bring in the even
// and odd polynomials of cosh r - 1 and sinh r. From about 670 (sinh) or 707.7 (cosh) on, e^|x|/2
// alone, in the scalar routine by 64ths of ln 2.
//
// Worst error measured over the whole range: 0.62 ulp (sinh), 0.75 ulp (cosh).
#pragma once

#include <cstdint>
#include <limits>

#include "elem/exp/exp.h"
#include "elem/tables.h"
#include "vyxs/types.h"

namespace vyx::elem {

// 2^(j/16)/2 and 2^(-j/16)/2, each as the nearest double and the rest to nearest.
inline constexpr std::array<std::uint64_t, 16> kHalfPower16 = {
    0x3FE0000000000000, 0x3FE0B5586CF9890F, 0x3FE172B83C7D517B, 0x3FE2387A6E756238,
    0x3FE306FE0A31B715, 0x3FE3DEA64C123422, 0x3FE4BFDAD5362A27, 0x3FE5AB07DD485429,
    0x3FE6A09E667F3BCD, 0x3FE7A11473EB0187, 0x3FE8ACE5422AA0DB, 0x3FE9C49182A3F090,
    0x3FEAE89F995AD3AD, 0x3FEC199BDD85529C, 0x3FED5818DCFBA487, 0x3FEEA4AFA2A490DA,
};
inline constexpr std::array<std::uint64_t, 16> kHalfPower16Low = {
    0x0000000000000000, 0x3C88A62E4ADC610B, 0xBC719041B9D78A76, 0x3C89B07EB6C70573,
    0x3C76F46AD23182E4, 0x3C7ADA0911F09EBC, 0x3C6D4397AFEC42E2, 0x3C86324C054647AD,
    0xBC8BDD3413B26456, 0xBC741577EE04992F, 0x3C86E9F156864B27, 0x3C6C7C46B071F2BE,
    0x3C87A1CD345DCC81, 0x3C711065895048DD, 0x3C72ED02D75B3707, 0xBC8E9C23179C2893,
};
inline constexpr std::array<std::uint64_t, 16> kHalfInversePower16 = {
    0x3FE0000000000000, 0x3FDEA4AFA2A490DA, 0x3FDD5818DCFBA487, 0x3FDC199BDD85529C,
    0x3FDAE89F995AD3AD, 0x3FD9C49182A3F090, 0x3FD8ACE5422AA0DB, 0x3FD7A11473EB0187,
    0x3FD6A09E667F3BCD, 0x3FD5AB07DD485429, 0x3FD4BFDAD5362A27, 0x3FD3DEA64C123422,
    0x3FD306FE0A31B715, 0x3FD2387A6E756238, 0x3FD172B83C7D517B, 0x3FD0B5586CF9890F,
};
inline constexpr std::array<std::uint64_t, 16> kHalfInversePower16Low = {
    0x0000000000000000, 0xBC7E9C23179C2893, 0x3C62ED02D75B3707, 0x3C611065895048DD,
    0x3C77A1CD345DCC81, 0x3C5C7C46B071F2BE, 0x3C76E9F156864B27, 0xBC641577EE04992F,
    0xBC7BDD3413B26456, 0x3C76324C054647AD, 0x3C5D4397AFEC42E2, 0x3C6ADA0911F09EBC,
    0x3C66F46AD23182E4, 0x3C79B07EB6C70573, 0xBC619041B9D78A76, 0x3C78A62E4ADC610B,
};
// 2^(j/64) as the nearest double and the rest to nearest (absolute, unlike the exponential's).
inline constexpr std::array<std::array<std::uint64_t, 2>, 64> kPower64 = {{
    {0x3FF0000000000000, 0x0000000000000000}, {0x3FF02C9A3E778061, 0xBC719083535B085D},
    {0x3FF059B0D3158574, 0x3C8D73E2A475B465}, {0x3FF0874518759BC8, 0x3C6186BE4BB284FF},
    {0x3FF0B5586CF9890F, 0x3C98A62E4ADC610B}, {0x3FF0E3EC32D3D1A2, 0x3C403A1727C57B53},
    {0x3FF11301D0125B51, 0xBC96C51039449B3A}, {0x3FF1429AAEA92DE0, 0xBC932FBF9AF1369E},
    {0x3FF172B83C7D517B, 0xBC819041B9D78A76}, {0x3FF1A35BEB6FCB75, 0x3C8E5B4C7B4968E4},
    {0x3FF1D4873168B9AA, 0x3C9E016E00A2643C}, {0x3FF2063B88628CD6, 0x3C8DC775814A8495},
    {0x3FF2387A6E756238, 0x3C99B07EB6C70573}, {0x3FF26B4565E27CDD, 0x3C82BD339940E9D9},
    {0x3FF29E9DF51FDEE1, 0x3C8612E8AFAD1255}, {0x3FF2D285A6E4030B, 0x3C90024754DB41D5},
    {0x3FF306FE0A31B715, 0x3C86F46AD23182E4}, {0x3FF33C08B26416FF, 0x3C932721843659A6},
    {0x3FF371A7373AA9CB, 0xBC963AEABF42EAE2}, {0x3FF3A7DB34E59FF7, 0xBC75E436D661F5E3},
    {0x3FF3DEA64C123422, 0x3C8ADA0911F09EBC}, {0x3FF4160A21F72E2A, 0xBC5EF3691C309278},
    {0x3FF44E086061892D, 0x3C489B7A04EF80D0}, {0x3FF486A2B5C13CD0, 0x3C73C1A3B69062F0},
    {0x3FF4BFDAD5362A27, 0x3C7D4397AFEC42E2}, {0x3FF4F9B2769D2CA7, 0xBC94B309D25957E3},
    {0x3FF5342B569D4F82, 0xBC807ABE1DB13CAD}, {0x3FF56F4736B527DA, 0x3C99BB2C011D93AD},
    {0x3FF5AB07DD485429, 0x3C96324C054647AD}, {0x3FF5E76F15AD2148, 0x3C9BA6F93080E65E},
    {0x3FF6247EB03A5585, 0xBC9383C17E40B497}, {0x3FF6623882552225, 0xBC9BB60987591C34},
    {0x3FF6A09E667F3BCD, 0xBC9BDD3413B26456}, {0x3FF6DFB23C651A2F, 0xBC6BBE3A683C88AB},
    {0x3FF71F75E8EC5F74, 0xBC816E4786887A99}, {0x3FF75FEB564267C9, 0xBC90245957316DD3},
    {0x3FF7A11473EB0187, 0xBC841577EE04992F}, {0x3FF7E2F336CF4E62, 0x3C705D02BA15797E},
    {0x3FF82589994CCE13, 0xBC9D4C1DD41532D8}, {0x3FF868D99B4492ED, 0xBC9FC6F89BD4F6BA},
    {0x3FF8ACE5422AA0DB, 0x3C96E9F156864B27}, {0x3FF8F1AE99157736, 0x3C85CC13A2E3976C},
    {0x3FF93737B0CDC5E5, 0xBC675FC781B57EBC}, {0x3FF97D829FDE4E50, 0xBC9D185B7C1B85D1},
    {0x3FF9C49182A3F090, 0x3C7C7C46B071F2BE}, {0x3FFA0C667B5DE565, 0xBC9359495D1CD533},
    {0x3FFA5503B23E255D, 0xBC9D2F6EDB8D41E1}, {0x3FFA9E6B5579FDBF, 0x3C90FAC90EF7FD31},
    {0x3FFAE89F995AD3AD, 0x3C97A1CD345DCC81}, {0x3FFB33A2B84F15FB, 0xBC62805E3084D708},
    {0x3FFB7F76F2FB5E47, 0xBC75584F7E54AC3B}, {0x3FFBCC1E904BC1D2, 0x3C823DD07A2D9E84},
    {0x3FFC199BDD85529C, 0x3C811065895048DD}, {0x3FFC67F12E57D14B, 0x3C92884DFF483CAD},
    {0x3FFCB720DCEF9069, 0x3C7503CBD1E949DB}, {0x3FFD072D4A07897C, 0xBC9CBC3743797A9C},
    {0x3FFD5818DCFBA487, 0x3C82ED02D75B3707}, {0x3FFDA9E603DB3285, 0x3C9C2300696DB532},
    {0x3FFDFC97337B9B5F, 0xBC91A5CD4F184B5C}, {0x3FFE502EE78B3FF6, 0x3C839E8980A9CC8F},
    {0x3FFEA4AFA2A490DA, 0xBC9E9C23179C2893}, {0x3FFEFA1BEE615A27, 0x3C9DC7F486A4B6B0},
    {0x3FFF50765B6E4540, 0x3C99D3E12DD8A18B}, {0x3FFFA7C1819E90D8, 0x3C874853F3A5931E},
}};

// e^a / 2 of one magnitude a below 1025 ln 2, by 64ths of ln 2, unfused; the largest scale
// 2^1024 taken as 2^1023 twice.
inline double halfExponential(double a) {
  const SixtyFourthsOfLn2 reduced = sixtyFourthsOfLn2(a);
  const double p = reduced.expm1;
  const std::uint64_t pattern = reduced.pattern;
  const auto& entry = kPower64[pattern & 63];
  const double high = f64(entry[0]);
  const double e = high + (high * p + f64(entry[1]));
  if (((pattern >> 6) & 0x7FF) == 1025) {
    const double half = e * f64(0x7FE0000000000000);
    return half + half;
  }
  return e *
         std::bit_cast<double>((0x3FE0000000000000ULL + (pattern << 46)) & 0x7FF0000000000000ULL);
}

// Above this bound (the double nearest 1025 ln 2) sinh and cosh overflow.
inline constexpr double kHyperbolicOverflow = f64(0x408633CE8FB9F87E);

// The table step of both: k from the shifter's sum, j = k mod 16, and m = k div 16 placed in
// the exponent field.
struct SixteenthsOfLn2 {
  Vec<std::uint64_t> index, exponent;
  Vec<double> steps;  // k/16
};
inline SixteenthsOfLn2 sixteenthsOf(Vec<double> t) {
  const Vec<double> shifter = splat(f64(0x42F8000000000000));  // 1.5 2^48: 1/16 apart
  const Vec<std::uint64_t> pattern = bitsOf(t);
  return {pattern, simd::shiftLeft(pattern & simd::broadcast(~std::uint64_t{15}), 48),
          sub(t, shifter)};
}
inline Vec<double> plusExponent(const std::array<std::uint64_t, 16>& table,
                                const SixteenthsOfLn2& k) {
  return simd::bitCast<double>(bitsOf(lookupIn2<double>(table, k.index)) + k.exponent);
}
inline Vec<double> minusExponent(const std::array<std::uint64_t, 16>& table,
                                 const SixteenthsOfLn2& k) {
  return simd::bitCast<double>(bitsOf(lookupIn2<double>(table, k.index)) - k.exponent);
}

// sinh(j ln2/128) and 2^(-j/128)/2, nearest doubles, j = 0..127.
inline constexpr std::array<std::array<std::uint64_t, 2>, 128> kSinhTable128 = {{
    {0x0000000000000000, 0x3FE0000000000000}, {0x3F762E4A19BD1E74, 0x3FDFD3C22B8F71F1},
    {0x3F862E5F6A0DFD36, 0x3FDFA7C1819E90D8}, {0x3F90A2E234040F5F, 0x3FDF7BFDAD9CBE14},
    {0x3F962EB4ABCC5A81, 0x3FDF50765B6E4540}, {0x3F9BBAB1C5033244, 0x3FDF252B376BBA97},
    {0x3FA0A372144EEB45, 0x3FDEFA1BEE615A27}, {0x3FA369AB3FFBF8B0, 0x3FDECF482D8E67F1},
    {0x3FA63009BA740A2A, 0x3FDEA4AFA2A490DA}, {0x3FA8F692D8EA1B5A, 0x3FDE7A51FBC74C83},
    {0x3FABBD4BF0E31A6F, 0x3FDE502EE78B3FF6}, {0x3FAE843A5840286A, 0x3FDE264614F5A129},
    {0x3FB0A5B1B2A46D0A, 0x3FDDFC97337B9B5F}, {0x3FB20966375ABCDF, 0x3FDDD321F301B460},
    {0x3FB36D3D65DCA4E8, 0x3FDDA9E603DB3285}, {0x3FB4D139EA06642A, 0x3FDD80E316C98398},
    {0x3FB6355E6FFBF9BA, 0x3FDD5818DCFBA487}, {0x3FB799ADA42E4788, 0x3FDD2F87080D89F2},
    {0x3FB8FE2A336035BC, 0x3FDD072D4A07897C}, {0x3FBA62D6CAABD6B6, 0x3FDCDF0B555DC3FA},
    {0x3FBBC7B617878BAF, 0x3FDCB720DCEF9069}, {0x3FBD2CCAC7CB2A11, 0x3FDC8F6D9406E7B5},
    {0x3FBE921789B52185, 0x3FDC67F12E57D14B}, {0x3FBFF79F0BEFA2C7, 0x3FDC40AB5FFFD07A},
    {0x3FC0AEB1FECAE3A9, 0x3FDC199BDD85529C}, {0x3FC161B4871C5CEC, 0x3FDBF2C25BD71E09},
    {0x3FC214D876F26FD0, 0x3FDBCC1E904BC1D2}, {0x3FC2C81F2693816F, 0x3FDBA5B030A1064A},
    {0x3FC37B89EE88BEF7, 0x3FDB7F76F2FB5E47}, {0x3FC42F1A27A0B3CD, 0x3FDB59728DE5593A},
    {0x3FC4E2D12AF1E037, 0x3FDB33A2B84F15FB}, {0x3FC596B051DD508D, 0x3FDB0E07298DB666},
    {0x3FC64AB8F61134FA, 0x3FDAE89F995AD3AD}, {0x3FC6FEEC718B79D1, 0x3FDAC36BBFD3F37A},
    {0x3FC7B34C1E9C607F, 0x3FDA9E6B5579FDBF}, {0x3FC867D957E91912, 0x3FDA799E1330B358},
    {0x3FC91C95786E5C72, 0x3FDA5503B23E255D}, {0x3FC9D181DB83072F, 0x3FDA309BEC4A2D33},
    {0x3FCA869FDCDAB512, 0x3FDA0C667B5DE565}, {0x3FCB3BF0D8885D4C, 0x3FD9E86319E32323},
    {0x3FCBF1762B00EF69, 0x3FD9C49182A3F090}, {0x3FCCA731311DF0FB, 0x3FD9A0F170CA07BA},
    {0x3FCD5D2348201C09, 0x3FD97D829FDE4E50}, {0x3FCE134DCDB1FE3E, 0x3FD95A44CBC8520F},
    {0x3FCEC9B21FEA98EA, 0x3FD93737B0CDC5E5}, {0x3FCF80519D5001D3, 0x3FD9145B0B91FFC6},
    {0x3FD01B96D26D026A, 0x3FD8F1AE99157736}, {0x3FD07723CAFA6331, 0x3FD8CF3216B5448C},
    {0x3FD0D2D06841B373, 0x3FD8ACE5422AA0DB}, {0x3FD12E9D5A715381, 0x3FD88AC7D98A6699},
    {0x3FD18A8B51F5C661, 0x3FD868D99B4492ED}, {0x3FD1E69AFF7B04D7, 0x3FD8471A4623C7AD},
    {0x3FD242CD13EDD0F1, 0x3FD82589994CCE13}, {0x3FD29F22407D0A0C, 0x3FD80427543E1A12},
    {0x3FD2FB9B369B0153, 0x3FD7E2F336CF4E62}, {0x3FD35838A7FECEC8, 0x3FD7C1ED0130C132},
    {0x3FD3B4FB46A5A6CC, 0x3FD7A11473EB0187}, {0x3FD411E3C4D4302F, 0x3FD780694FDE5D3F},
    {0x3FD46EF2D517DAC8, 0x3FD75FEB564267C9}, {0x3FD4CC292A48369E, 0x3FD73F9A48A58174},
    {0x3FD5298777884B96, 0x3FD71F75E8EC5F74}, {0x3FD5870E7047F1BC, 0x3FD6FF7DF9519484},
    {0x3FD5E4BEC8452A1A, 0x3FD6DFB23C651A2F}, {0x3FD64299338D7827, 0x3FD6C012750BDABF},
    {0x3FD6A09E667F3BCD, 0x3FD6A09E667F3BCD}, {0x3FD6FECF15CB0C0B, 0x3FD68155D44CA973},
    {0x3FD75D2BF6751239, 0x3FD6623882552225}, {0x3FD7BBB5BDD665E8, 0x3FD6434634CCC320},
    {0x3FD81A6D219E6963, 0x3FD6247EB03A5585}, {0x3FD87952D7D426DF, 0x3FD605E1B976DC09},
    {0x3FD8D86796D7AE49, 0x3FD5E76F15AD2148}, {0x3FD937AC156373C8, 0x3FD5C9268A5946B7},
    {0x3FD997210A8DAEE4, 0x3FD5AB07DD485429}, {0x3FD9F6C72DC9BA68, 0x3FD58D12D497C7FD},
    {0x3FDA569F36E974EA, 0x3FD56F4736B527DA}, {0x3FDAB6A9DE1EA215, 0x3FD551A4CA5D920F},
    {0x3FDB16E7DBFC4CA3, 0x3FD5342B569D4F82}, {0x3FDB7759E9782918, 0x3FD516DAA2CF6642},
    {0x3FDBD800BFEBF932, 0x3FD4F9B2769D2CA7}, {0x3FDC38DD1916F025, 0x3FD4DCB299FDDD0D},
    {0x3FDC99EFAF1F1790, 0x3FD4BFDAD5362A27}, {0x3FDCFB393C92B539, 0x3FD4A32AF0D7D3DE},
    {0x3FDD5CBA7C69B19C, 0x3FD486A2B5C13CD0}, {0x3FDDBE742A06FF34, 0x3FD46A41ED1D0057},
    {0x3FDE2067013A029D, 0x3FD44E086061892D}, {0x3FDE8293BE3FFB87, 0x3FD431F5D950A897},
    {0x3FDEE4FB1DC56E75, 0x3FD4160A21F72E2A}, {0x3FDF479DDCE78F58, 0x3FD3FA4504AC801C},
    {0x3FDFAA7CB935ACFE, 0x3FD3DEA64C123422}, {0x3FE006CC38594EB1, 0x3FD3C32DC313A8E5},
    {0x3FE03878E0EB1569, 0x3FD3A7DB34E59FF7}, {0x3FE06A44B5C74101, 0x3FD38CAE6D05D866},
    {0x3FE09C3016A0D077, 0x3FD371A7373AA9CB}, {0x3FE0CE3B63676360, 0x3FD356C55F929FF1},
    {0x3FE10066FC47F240, 0x3FD33C08B26416FF}, {0x3FE132B341AD8761, 0x3FD32170FC4CD831},
    {0x3FE165209441F823, 0x3FD306FE0A31B715}, {0x3FE197AF54EE9EBB, 0x3FD2ECAFA93E2F56},
    {0x3FE1CA5FE4DD1475, 0x3FD2D285A6E4030B}, {0x3FE1FD32A577EC72, 0x3FD2B87FD0DAD990},
    {0x3FE23027F86B6ED6, 0x3FD29E9DF51FDEE1}, {0x3FE263403FA65489, 0x3FD284DFE1F56381},
    {0x3FE2967BDD5A8364, 0x3FD26B4565E27CDD}, {0x3FE2C9DB33FDCAE9, 0x3FD251CE4FB2A63F},
    {0x3FE2FD5EA64AA180, 0x3FD2387A6E756238}, {0x3FE331069740E22F, 0x3FD21F49917DDC96},
    {0x3FE364D36A268AE0, 0x3FD2063B88628CD6}, {0x3FE398C582887B27, 0x3FD1ED5022FCD91D},
    {0x3FE3CCDD443B3394, 0x3FD1D4873168B9AA}, {0x3FE4011B135B9590, 0x3FD1BBE084045CD4},
    {0x3FE4357F544FA3C1, 0x3FD1A35BEB6FCB75}, {0x3FE46A0A6BC742FD, 0x3FD18AF9388C8DEA},
    {0x3FE49EBCBEBCFBCA, 0x3FD172B83C7D517B}, {0x3FE4D396B276BC6F, 0x3FD15A98C8A58E51},
    {0x3FE50898AC869B96, 0x3FD1429AAEA92DE0}, {0x3FE53DC312CB9B7A, 0x3FD12ABDC06C31CC},
    {0x3FE573164B726DB6, 0x3FD11301D0125B51}, {0x3FE5A892BCF6379B, 0x3FD0FB66AFFED31B},
    {0x3FE5DE38CE215725, 0x3FD0E3EC32D3D1A2}, {0x3FE61408E60E2888, 0x3FD0CC922B7247F7},
    {0x3FE64A036C27CC52, 0x3FD0B5586CF9890F}, {0x3FE68028C82AEE2F, 0x3FD09E3ECAC6F383},
    {0x3FE6B67962268C43, 0x3FD0874518759BC8}, {0x3FE6ECF5A27CBF28, 0x3FD0706B29DDF6DE},
    {0x3FE7239DF1E38286, 0x3FD059B0D3158574}, {0x3FE75A72B9657E51, 0x3FD04315E86E7F85},
    {0x3FE791746262D0A8, 0x3FD02C9A3E778061}, {0x3FE7C8A35691D856, 0x3FD0163DA9FB3335},
}};

// sinh at middle (and fast) accuracy: steps of ln2/128 with a table of 128 read per lane, no low
// parts, polynomials of degree 5 and 4; the vector path up to 707.7001953125. Worst error
// measured: 1.5 ulp.
struct SinhMid64 {
  using Element = double;
  static constexpr int kBlock = 16;

  // |x| from 707.7001953125 on, infinities and NaN: the high word beyond 0x40861D99.
  static Mask<double> special(Vec<double> x) {
    return simd::maskOf<double>(
        simd::compare<simd::CompareInt::greater>(bitsOf(simd::abs(x)),
                                                 simd::broadcast<std::uint64_t>(0x40861D99FFFFFFFF))
            .bits);
  }

  static Vec<double> compute(Vec<double> x) {
    const Vec<double> a = simd::abs(x);
    const Vec<double> shifter = splat(f64(0x42C8000000000000));  // 1.5 2^45: 1/128 apart
    const Vec<double> t = fma(a, splat(f64(0x3FF71547652B82FE)), shifter);
    const Vec<double> steps = sub(t, shifter);
    Vec<double> r = fma(steps, splat(-f64(0x3FE62E42FEFA0000)), a);
    r = fma(steps, splat(-f64(0x3D7CF79ABC9E3B3A)), r);
    const Vec<std::uint64_t> pattern = bitsOf(t);
    const Vec<std::uint64_t> exponent =
        simd::shiftLeft(pattern & simd::broadcast(~std::uint64_t{127}), 45);
    const Vec<std::uint64_t> entry =
        simd::shiftLeft(pattern & simd::broadcast(std::uint64_t{127}), 1);
    const auto* table = reinterpret_cast<const double*>(kSinhTable128.data());
    const Vec<std::uint64_t> sinhPoint = bitsOf(simd::gather(table, entry));
    const Vec<std::uint64_t> halfInverse =
        bitsOf(simd::gather(table, entry + simd::broadcast(std::uint64_t{1})));
    const Vec<double> scaledSinh = simd::bitCast<double>(sinhPoint + exponent);
    const Vec<double> up = simd::bitCast<double>(halfInverse + exponent);
    const Vec<double> down = simd::bitCast<double>(halfInverse - exponent);
    const Vec<double> sum = add(up, down), difference = sub(up, down);
    const Vec<double> r2 = mul(r, r);
    const Vec<double> sinhR =
        fma(mul(fma(r2, splat(f64(0x3F8111115712F425)), splat(f64(0x3FC55555555554AD))), r2), r, r);
    const Vec<double> coshRMinusOne =
        mul(fma(r2, splat(f64(0x3FA55555CF16D299)), splat(f64(0x3FDFFFFFFFFFFDBD))), r2);
    const Vec<double> sinhPointSum = add(scaledSinh, difference);
    const Vec<double> coshPointSum = add(scaledSinh, sum);
    const Vec<double> y =
        add(fma(coshPointSum, sinhR, mul(coshRMinusOne, sinhPointSum)), sinhPointSum);
    return y | simd::bitCast<double>(signOf(x));
  }

  static int lane(const double* x, double* result);
};

struct SinhHigh64 {
  using Element = double;
  static constexpr int kBlock = 16;

  // |x| from 669.775390625 on, infinities and NaN.
  static Mask<double> special(Vec<double> x) {
    return simd::maskOf<double>(
        simd::compare<simd::CompareInt::greater>(bitsOf(simd::abs(x)),
                                                 simd::broadcast<std::uint64_t>(0x4084EE33FFFFFFFF))
            .bits);
  }

  static Vec<double> compute(Vec<double> x) {
    const Vec<double> a = simd::abs(x);
    const Vec<double> shifter = splat(f64(0x42F8000000000000));
    Vec<double> t = fma(a, splat(f64(0x3FF71547652B82FE)), shifter);
    // k = 1 counts as 0: up to 3 ln2/32 the odd polynomial alone.
    t = simd::select(simd::equal(t, splat(f64(0x42F8000000000001))), shifter, t);
    const SixteenthsOfLn2 k = sixteenthsOf(t);
    Vec<double> r = fma(splat(-f64(0x3FE62E42FEFA0000)), k.steps, a);
    r = fma(splat(-f64(0x3D7CF79ABC9E3B3A)), k.steps, r);
    const Vec<double> aHigh = plusExponent(kHalfPower16, k);
    const Vec<double> aLow = plusExponent(kHalfPower16Low, k);
    const Vec<double> bHigh = minusExponent(kHalfInversePower16, k);
    // The low part of B only where scaling keeps it in range.
    const Vec<double> bLowEntry = lookupIn2<double>(kHalfInversePower16Low, k.index);
    const Vec<double> bLow =
        simd::select(simd::maskOf<double>(simd::compare<simd::CompareInt::greaterEqual>(
                                              bitsOf(simd::abs(bLowEntry)), k.exponent)
                                              .bits),
                     simd::bitCast<double>(bitsOf(bLowEntry) - k.exponent), simd::zero<double>());
    const Vec<double> s = add(aHigh, bHigh);
    const Vec<double> dHigh = sub(aHigh, bHigh);
    const Vec<double> excess = add(bHigh, sub(dHigh, aHigh));
    const Vec<double> dLow = sub(sub(aLow, excess), bLow);
    const Vec<double> z = mul(r, r);
    Vec<double> p = fma(z, splat(f64(0x3F2A026D06015EC6)), splat(f64(0x3F8111110EDC6EDA)));
    p = mul(fma(p, z, splat(f64(0x3FC5555555555CA6))), z);
    const Vec<double> sinhR = fma(p, r, r);
    Vec<double> q = fma(z, splat(f64(0x3EFA01AC1B806259)), splat(f64(0x3F56C16C1902580B)));
    q = fma(q, z, splat(f64(0x3FA5555555554B4C)));
    q = fma(q, z, splat(0.5));
    const Vec<double> coshRMinusOne = mul(q, z);
    const Vec<double> result = add(dHigh, fma(s, sinhR, fma(coshRMinusOne, dHigh, dLow)));
    return result | simd::bitCast<double>(signOf(x));
  }

  static int lane(const double* px, double* result) {
    const double x = *px;
    if (((std::bit_cast<std::uint64_t>(x) >> 52) & 0x7FF) == 0x7FF) {
      *result = x + x;
      return vyxStsOk;
    }
    const double a = std::fabs(x);
    if (!(kHyperbolicOverflow > a)) {
      *result = x * std::numeric_limits<double>::max();
      return vyxStsWarnOverflow;
    }
    *result = std::copysign(halfExponential(a), x);
    return vyxStsOk;
  }
};

enum class CoshAccuracy { mid, high, fast };

// cosh: the high accuracy splits ln 2 after 36 bits and adds a low part of A, the large terms
// last; the middle and fast ones split ln 2 after 35 bits, the fast one with shorter
// polynomials.
template <CoshAccuracy kAccuracy>
struct Cosh64 {
  using Element = double;
  static constexpr int kBlock = 32;
  static constexpr bool kHigh = kAccuracy == CoshAccuracy::high;

  // |x| from 707.7001953125 on, infinities and NaN.
  static Mask<double> special(Vec<double> x) {
    return simd::maskOf<double>(
        simd::compare<simd::CompareInt::greater>(bitsOf(simd::abs(x)),
                                                 simd::broadcast<std::uint64_t>(0x40861D99FFFFFFFF))
            .bits);
  }

  static Vec<double> compute(Vec<double> x) {
    const Vec<double> a = simd::abs(x);
    const Vec<double> t = fma(splat(f64(0x3FF71547652B82FE)), a, splat(f64(0x42F8000000000000)));
    SixteenthsOfLn2 k = sixteenthsOf(t);
    k.exponent = k.exponent & simd::broadcast<std::uint64_t>(0x7FF0000000000000);
    const double ln2High = kHigh ? f64(0x3FE62E42FEFA0000) : f64(0x3FE62E42FEFC0000);
    const double ln2Low = kHigh ? f64(0x3D7CF79ABC9E3B3A) : f64(0xBDAC610CA86C3899);
    Vec<double> r = fma(splat(-ln2High), k.steps, a);
    r = fma(splat(-ln2Low), k.steps, r);
    const Vec<double> r2 = mul(r, r);
    const Vec<double> aHigh = plusExponent(kHalfPower16, k);
    const Vec<double> b = minusExponent(kHalfInversePower16, k);
    const Vec<double> c2 = splat(f64(0x3FE0000000000004)), c3 = splat(f64(0x3FC5555555555543));
    const Vec<double> c4 = splat(f64(0x3FA5555555484F37)), c5 = splat(f64(0x3F81111111286A0C));
    Vec<double> odd, even;
    if constexpr (kAccuracy == CoshAccuracy::fast) {
      odd = fma(r2, c5, c3);
      even = fma(r2, c4, c2);
    } else {
      odd = fma(fma(r2, splat(f64(0x3F2A018D76DA03DA)), c5), r2, c3);
      even = fma(fma(r2, splat(f64(0x3F56C183DA08F116)), c4), r2, c2);
    }
    const Vec<double> s = add(aHigh, b);
    const Vec<double> sinhR = fma(mul(odd, r2), r, r);
    if constexpr (kHigh) {
      Vec<double> sum = fma(mul(even, r2), s, plusExponent(kHalfPower16Low, k));
      sum = fma(sub(aHigh, b), sinhR, sum);
      return add(add(sum, b), aHigh);
    } else {
      return fma(sub(aHigh, b), sinhR, fma(mul(even, r2), s, s));
    }
  }

  static int lane(const double* px, double* result) {
    const double x = *px;
    if (((std::bit_cast<std::uint64_t>(x) >> 52) & 0x7FF) == 0x7FF) {
      *result = x * x;
      return vyxStsOk;
    }
    const double a = std::fabs(x);
    if (a >= kHyperbolicOverflow) {
      *result = std::numeric_limits<double>::infinity();
      return vyxStsWarnOverflow;
    }
    *result = halfExponential(a);
    return vyxStsOk;
  }
};
inline int SinhMid64::lane(const double* x, double* result) { return SinhHigh64::lane(x, result); }

using CoshMid64 = Cosh64<CoshAccuracy::mid>;
using CoshHigh64 = Cosh64<CoshAccuracy::high>;
using CoshFast64 = Cosh64<CoshAccuracy::fast>;

}  // namespace vyx::elem
