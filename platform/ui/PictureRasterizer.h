#pragma once
// Paints a parsed picture into an RGBA8 image, shape by shape in order, with "over" blending onto
// a transparent background. Rows are stored top row first (the picture's y down); the renderer
// flips them if its textures start at the bottom.
//
// Closed shapes are filled, then their stroke is drawn centred on the edge; text draws its
// stroke first, as an outline around the letters. Lines and arcs are their stroke alone.
#include "platform/core/Result.h"
#include "platform/ui/Bitmap.h"
#include "platform/ui/Font.h"
#include "platform/ui/PictureDesc.h"

#include <string>

namespace sq {

// `scale` multiplies the picture's size and every coordinate (0.5 paints a 1080-reference picture
// for a 540-pixel-wide screen). Text shapes need `font`; a picture with text and no font is a
// programmer error (loadPicture reports it as a status instead).
Bitmap rasterizePicture(const PictureDesc& picture, const Font* font, float scale = 1.0f);
// The size rasterizePicture paints the picture at, without painting it.
void paintedSize(const PictureDesc& picture, float scale, int& width, int& height);

// Reads, parses and paints a picture file.
Status loadPicture(const std::string& path, const Font* font, float scale, Bitmap& out);

} // namespace sq
