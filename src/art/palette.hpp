// The game's colours: teal felt, honey wood, ivory pegs, warm gold accents.
#pragma once

#include "art/colour.hpp"

namespace pegleap::art::palette {

// Black and white, laid over the rest at each layer's own opacity: shadows, sheens and glints.
inline constexpr Colour kShadowBlack = hex(0x000000);
inline constexpr Colour kSheenWhite = hex(0xffffff);

// The felt behind everything, lighter in the middle of the screen, and the warm light that
// falls behind the menu's title.
inline constexpr Colour kFeltLight = hex(0x1f6763);
inline constexpr Colour kFeltMid = hex(0x134a4a);
inline constexpr Colour kFeltDark = hex(0x0a2a2d);
inline constexpr Colour kTitleGlow = hex(0xfff0c8);

// The see-through grounds for text (the info page's panel, the selection pages' title band)
// and the thin gold lines that edge them and the banner.
inline constexpr Colour kTextGroundTop = hex(0x06201f);
inline constexpr Colour kTextGround = hex(0x041516);
inline constexpr Colour kGoldLine = hex(0xe9c27a);

// Honey-coloured wood with darker grain.
inline constexpr Colour kWoodLight = hex(0xe0a968);
inline constexpr Colour kWoodMid = hex(0xc88a4b);
inline constexpr Colour kWoodDark = hex(0x9c5f2b);
inline constexpr Colour kWoodEdge = hex(0x6e3c17);
// The groove inlaid round a board, and the light lip below it.
inline constexpr Colour kWoodGroove = hex(0x5a2e0e);
inline constexpr Colour kWoodGrooveLip = hex(0xffe2b0);

// The recess of a hole, from its shaded top down to its floor, and the worn lip round it.
inline constexpr Colour kHoleDeep = hex(0x1e1008);
inline constexpr Colour kHoleMid = hex(0x2e1a0c);
inline constexpr Colour kHoleFloor = hex(0x4a2a13);
inline constexpr Colour kHoleFloorGlow = hex(0x5c3519);
inline constexpr Colour kHoleLipShade = hex(0x5a3214);
inline constexpr Colour kHoleLipLight = hex(0xffe7bf);

// Ivory pegs.
inline constexpr Colour kPegHighlight = hex(0xfffcf3);
inline constexpr Colour kPegLight = hex(0xf7ead0);
inline constexpr Colour kPegShade = hex(0xd6b88a);
inline constexpr Colour kPegRim = hex(0x9a744a);
// The doomed peg: greyed and darkened, so it differs from the others in lightness too.
inline constexpr Colour kDullPegHighlight = hex(0xb9ada0);
inline constexpr Colour kDullPegLight = hex(0x9a8d80);
inline constexpr Colour kDullPegShade = hex(0x75695e);
inline constexpr Colour kDullPegRim = hex(0x4a3f36);

// Marks of play: the selected peg's gold ring on its dark bed, the target's mint, the removal's
// red.
inline constexpr Colour kSelectGold = hex(0xffd34d);
inline constexpr Colour kSelectGoldLight = hex(0xfff3c4);
inline constexpr Colour kSelectGoldDeep = hex(0xb8860b);
inline constexpr Colour kSelectRingBed = hex(0x3d2400);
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

// The marks painted on buttons: the restart arrow and the page arrows.
inline constexpr Colour kIvory = hex(0xfff4e0);

// Cards on the selection pages, with a thin line round their edge.
inline constexpr Colour kCardTop = hex(0xfbf4e4);
inline constexpr Colour kCardBottom = hex(0xeee0c2);
inline constexpr Colour kCardLabel = hex(0x5b3519);
inline constexpr Colour kCardEdge = hex(0x8a6a44);

// Medals for a best of one, two and three pegs, each on its ribbon.
inline constexpr Colour kGoldLight = hex(0xffe27a);
inline constexpr Colour kGoldDark = hex(0xc98a12);
inline constexpr Colour kGoldRibbon = hex(0xc0392b);
inline constexpr Colour kSilverLight = hex(0xf4f6f8);
inline constexpr Colour kSilverDark = hex(0x8e9aa6);
inline constexpr Colour kSilverRibbon = hex(0x2e6fb5);
inline constexpr Colour kBronzeLight = hex(0xf0b27a);
inline constexpr Colour kBronzeDark = hex(0x9a5a2a);
inline constexpr Colour kBronzeRibbon = hex(0x2f8f5b);

// The banner that carries the game's tips: the felt's darkest teal.
inline constexpr Colour kBannerSlateTop = hex(0x16302f);
// Its top edge, which a taller screen's part above the picture carries on to the screen's edge.
inline constexpr Rgba8 kBannerEdgeColour = rgba8(kBannerSlateTop);
inline constexpr Colour kBannerSlateBottom = hex(0x0c1d1d);

// What a frontend draws itself, in 8-bit RGBA.
// All text written over the art (captions, titles, board names, the info page, the banner): one
// warm ivory, which every button, strip and panel is dark or saturated enough to carry. A soft
// shadow 2 px below it, in kTextShadowColour, helps further.
inline constexpr Rgba8 kTextColour{255, 244, 224, 255};
inline constexpr Rgba8 kTextShadowColour{0, 0, 0, 110};
// The few words on a card's pale face: the brown of its label strip, with no shadow.
inline constexpr Rgba8 kDarkTextColour{0x5b, 0x35, 0x19, 255};
// What stands where a backdrop could not be made (no memory for it): the felt's darkest shade.
inline constexpr Rgba8 kNoBackdropColour{14, 24, 24, 255};
// The dialog: the layer that dims the screen beneath it, a dark panel like the info page's with a
// gold edge, an orange button for the answer Enter chooses and a teal one for the other.
inline constexpr Rgba8 kDialogDim{6, 12, 12, 150};
inline constexpr Rgba8 kDialogPanelFill{30, 44, 44, 250};
inline constexpr Rgba8 kDialogPanelEdge{205, 170, 110, 255};
inline constexpr Rgba8 kDialogYesFill{226, 128, 36, 255};
inline constexpr Rgba8 kDialogYesEdge{120, 60, 20, 255};
inline constexpr Rgba8 kDialogNoFill{38, 138, 144, 255};
inline constexpr Rgba8 kDialogNoEdge{18, 74, 80, 255};

}  // namespace pegleap::art::palette
