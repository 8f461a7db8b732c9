#pragma once
// Paints filled paths into a Bitmap with anti-aliased edges and straight-alpha "over" blending.
//
// Coverage: each pixel row is sampled on kSubScanlines horizontal lines; on each, the spans inside
// the path (non-zero winding) add their exact horizontal overlap with every pixel. Coverage is
// therefore exact across x and has kSubScanlines + 1 levels across y, which is plenty for flat
// cartoon shapes. Paths are in pixels with y down; pixel (x, y) covers [x, x+1) x [y, y+1).
#include "platform/core/Math.h"
#include "platform/ui/Bitmap.h"
#include "platform/ui/Path.h"

#include <vector>

namespace sq {

class PicturePainter {
public:
    static constexpr int kSubScanlines = 8;

    // The painter paints into `target`, which must outlive it.
    explicit PicturePainter(Bitmap& target) : target_(target) {}

    void fill(const Path& path, Color color);

private:
    struct Edge {
        float x0, y0, x1, y1;
        int winding; // +1 when the edge runs down the picture, -1 when it runs up
    };
    struct Crossing {
        float x;
        int winding;
    };

    void addSpan(float left, float right, float weight);
    void blendRow(int y, int left, int right, Color color);

    Bitmap& target_;
    std::vector<Edge> edges_;
    std::vector<size_t> active_;
    std::vector<Crossing> crossings_;
    std::vector<float> coverage_; // partial pixels of the row being sampled
    std::vector<float> runs_;     // full pixels of the row, as start / end steps
};

} // namespace sq
