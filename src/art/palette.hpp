// The game's colours: teal felt, honey wood, ivory pegs, warm gold accents.
#pragma once

#include "art/raster.hpp"

namespace pegleap::art::palette {

// The felt behind everything, lighter in the middle of the screen.
inline constexpr Colour kFeltLight = hex(0x1f6763);
inline constexpr Colour kFeltMid = hex(0x134a4a);
inline constexpr Colour kFeltDark = hex(0x0a2a2d);

// Honey-coloured wood with darker grain.
inline constexpr Colour kWoodLight = hex(0xe0a968);
inline constexpr Colour kWoodMid = hex(0xc88a4b);
inline constexpr Colour kWoodDark = hex(0x9c5f2b);
inline constexpr Colour kWoodEdge = hex(0x6e3c17);

// The recess of a hole.
inline constexpr Colour kHoleDeep = hex(0x1e1008);
inline constexpr Colour kHoleFloor = hex(0x4a2a13);

// Ivory pegs.
inline constexpr Colour kPegHighlight = hex(0xfffcf3);
inline constexpr Colour kPegLight = hex(0xf7ead0);
inline constexpr Colour kPegShade = hex(0xd6b88a);
inline constexpr Colour kPegRim = hex(0x9a744a);

// Marks of play: the selected peg's gold, the target's mint, the removal's red.
inline constexpr Colour kSelectGold = hex(0xffd34d);
inline constexpr Colour kSelectGoldDeep = hex(0xb8860b);
inline constexpr Colour kTargetMint = hex(0x7cf5d4);
inline constexpr Colour kTargetMintDeep = hex(0x1f8f7a);
inline constexpr Colour kRemoveRed = hex(0xe5484d);
inline constexpr Colour kRemoveRedDeep = hex(0x6d1216);

// Buttons: deep amber for going on, sapphire for information and the way home, brick for
// leaving, walnut for the board. Each is dark enough under its caption to carry the ivory text.
inline constexpr Colour kAmberTop = hex(0xd56f1c);
inline constexpr Colour kAmberBottom = hex(0x9c420b);
inline constexpr Colour kAmberBase = hex(0x6a2c06);
inline constexpr Colour kSapphireTop = hex(0x3474bd);
inline constexpr Colour kSapphireBottom = hex(0x1f4c8a);
inline constexpr Colour kSapphireBase = hex(0x112a52);
inline constexpr Colour kBrickTop = hex(0xc8574b);
inline constexpr Colour kBrickBottom = hex(0x9a3230);
inline constexpr Colour kBrickBase = hex(0x5a1817);
inline constexpr Colour kWalnutTop = hex(0xa86a35);
inline constexpr Colour kWalnutBottom = hex(0x7c461d);
inline constexpr Colour kWalnutBase = hex(0x47230b);

// Cards on the selection pages.
inline constexpr Colour kCardTop = hex(0xfbf4e4);
inline constexpr Colour kCardBottom = hex(0xeee0c2);
inline constexpr Colour kCardLabel = hex(0x5b3519);

// Medals for a best of one, two and three pegs.
inline constexpr Colour kGoldLight = hex(0xffe27a);
inline constexpr Colour kGoldDark = hex(0xc98a12);
inline constexpr Colour kSilverLight = hex(0xf4f6f8);
inline constexpr Colour kSilverDark = hex(0x8e9aa6);
inline constexpr Colour kBronzeLight = hex(0xf0b27a);
inline constexpr Colour kBronzeDark = hex(0x9a5a2a);

inline constexpr Colour kIvory = hex(0xfff4e0);
inline constexpr Colour kInk = hex(0x2a1a0c);
inline constexpr Colour kShadow = hex(0x000000, 0.45f);

}  // namespace pegleap::art::palette
