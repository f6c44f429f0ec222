#pragma once

#include "platform/pictures.h"
#include "protocol/bytes.h"

namespace quorvex {

/// The glyph block in force: the small bitmap font, chosen by the server, in which the digits of
/// a game or of a security code are drawn.
namespace cNI {

/// A block is its kind, one spare byte and the glyphs. An unknown kind is a fault; an empty block
/// throws std::out_of_range. The cache is left alone: see `cNI_Digits::Clear`.
void Load(ByteView block);
/// The kind of the last block, `TID::QX_NUMBER_IMAGE_FAKE` before the first.
int Get_TID();

/// The picture of a glyph of the block in force, at its size in design units. Null if the block
/// does not hold the glyph, which is written to the game-question log.
platform::PicturePointer Glyph(int code);

/// Whether the reply that brings a game's questions brings a block too.
void SetActive_GQ();
bool CheckActive_GQ();

/// Whether a game's hidden warm-up pass is running, during which no digit is drawn.
void SetFakeQuestions();
void ClearFakeQuestions();
bool CheckFakeQuestions();

}  // namespace cNI

/// The pictures made so far of the server's 48 x 70 glyphs, by code.
namespace cNI_Digits {

/// For whoever starts to show the glyphs of a new block.
void Clear();
void Add(int code, platform::PicturePointer picture);
/// The built-in digit or the cached glyph of that code, or null.
platform::PicturePointer Get(int code);

}  // namespace cNI_Digits

/// The game's own digits, which stand in for a 48 x 70 block's glyphs under the codes 100 to 109.
namespace cNI_Digits_Local {

inline constexpr int kFirstCode = 100;

/// Makes the digits available. Each is drawn when it is first needed, to keep start-up quick.
void Setup();
/// Null for any other code, and before `Setup`.
platform::PicturePointer Get(int code);

}  // namespace cNI_Digits_Local

}  // namespace quorvex
