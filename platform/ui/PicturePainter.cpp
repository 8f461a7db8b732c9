/*
 * Fills a path on the target image by scanlines with the non-zero winding rule and smooth edges.
 * fill turns contours into edges sorted by their top, walks down the rows with a list of active
 * edges, and cuts each row into sub-scanlines. addSpan gathers the covered stretches of a row in
 * coverage_ and runs_, and blendRow turns them into pixels and zeroes both for the next row. These
 * buffers are members shared between the steps, so one painter can run one fill at a time.
 */
#include "platform/ui/PicturePainter.h"

#include <algorithm>
#include <cmath>

namespace sq {

void PicturePainter::fill(const Path& path, Color color) {
    if (target_.empty() || color.a <= 0.0f)
        return;
    const int width = target_.width;
    const int height = target_.height;

    // Edges sorted by their top, horizontal ones dropped
    edges_.clear();
    float top = static_cast<float>(height);
    float bottom = 0.0f;
    for (const Path::Contour& contour : path.contours()) {
        for (size_t i = 0, j = contour.size() - 1; i < contour.size(); j = i++) {
            const Vec2 a = contour[j];
            const Vec2 b = contour[i];
            // Horizontal edges would divide by zero when the crossing is computed, and a NaN would
            // break the ordering that sort needs.
            if (a.y == b.y || !std::isfinite(a.x) || !std::isfinite(a.y) || !std::isfinite(b.x) ||
                !std::isfinite(b.y))
                continue;
            if (a.y < b.y)
                edges_.push_back({a.x, a.y, b.x, b.y, 1});
            else
                edges_.push_back({b.x, b.y, a.x, a.y, -1});
            top = std::min(top, std::min(a.y, b.y));
            bottom = std::max(bottom, std::max(a.y, b.y));
        }
    }
    if (edges_.empty())
        return;
    std::sort(edges_.begin(), edges_.end(), [](const Edge& a, const Edge& b) { return a.y0 < b.y0; });

    // One slot more than the width, because a span ending at the right edge writes at index width.
    coverage_.assign(static_cast<size_t>(width) + 1, 0.0f);
    runs_.assign(static_cast<size_t>(width) + 1, 0.0f);
    active_.clear();
    size_t nextEdge = 0;
    const int firstRow = static_cast<int>(std::floor(std::clamp(top, 0.0f, static_cast<float>(height))));
    const int lastRow = static_cast<int>(std::ceil(std::clamp(bottom, 0.0f, static_cast<float>(height - 1))));
    const float weight = 1.0f / kSubScanlines;

    for (int row = firstRow; row <= lastRow; ++row) {
        // Edges that reach into this row
        const float rowTop = static_cast<float>(row);
        const float rowBottom = rowTop + 1.0f;
        while (nextEdge < edges_.size() && edges_[nextEdge].y0 < rowBottom)
            active_.push_back(nextEdge++);
        std::erase_if(active_, [&](size_t e) { return edges_[e].y1 <= rowTop; });
        if (active_.empty())
            continue;

        // Spans on each sub-scanline
        float rowLeft = static_cast<float>(width);
        float rowRight = 0.0f;
        for (int sub = 0; sub < kSubScanlines; ++sub) {
            const float y = rowTop + (static_cast<float>(sub) + 0.5f) * weight;
            crossings_.clear();
            for (const size_t e : active_) {
                const Edge& edge = edges_[e];
                // The top end counts and the bottom end does not, so a corner where one edge stops
                // and the next begins is crossed once.
                if (y < edge.y0 || y >= edge.y1)
                    continue;
                const float t = (y - edge.y0) / (edge.y1 - edge.y0);
                crossings_.push_back({edge.x0 + (edge.x1 - edge.x0) * t, edge.winding});
            }
            std::sort(crossings_.begin(), crossings_.end(),
                      [](const Crossing& a, const Crossing& b) { return a.x < b.x; });
            int winding = 0;
            float spanStart = 0.0f;
            for (const Crossing& crossing : crossings_) {
                const int before = winding;
                winding += crossing.winding;
                // A span opens when the sum leaves 0 and closes when it returns. A ring gives -1,
                // 0, -1, 0, so two spans with a hole; two overlapping pieces give -1, -2, -1, 0,
                // so one span.
                if (before == 0 && winding != 0) {
                    spanStart = crossing.x;
                } else if (before != 0 && winding == 0) {
                    const float left = std::max(spanStart, 0.0f);
                    const float right = std::min(crossing.x, static_cast<float>(width));
                    if (left < right) {
                        addSpan(left, right, weight);
                        rowLeft = std::min(rowLeft, left);
                        rowRight = std::max(rowRight, right);
                    }
                }
            }
        }
        if (rowLeft < rowRight)
            blendRow(row, static_cast<int>(std::floor(rowLeft)),
                     std::min(width - 1, static_cast<int>(std::ceil(rowRight))), color);
    }
}

// Adds the horizontal overlap of [left, right) with each pixel, scaled by the sub-scanline weight
void PicturePainter::addSpan(float left, float right, float weight) {
    const int first = static_cast<int>(left);
    const int last = static_cast<int>(right);
    if (first == last) {
        coverage_[first] += (right - left) * weight;
        return;
    }
    // The end pixels get their partial share, and the whole pixels between are marked only where
    // they start and stop. A span from 2.25 to 5.5 adds 0.75 of the weight to pixel 2 and 0.5 to
    // pixel 5; the running sum in blendRow gives 3 and 4 the full weight.
    coverage_[first] += (static_cast<float>(first + 1) - left) * weight;
    runs_[first + 1] += weight;
    runs_[last] -= weight;
    coverage_[last] += (right - static_cast<float>(last)) * weight;
}

// Straight-alpha "over" of the colour at the row's coverage; clears the row's buffers
void PicturePainter::blendRow(int y, int left, int right, Color color) {
    float run = 0.0f;
    for (int x = left; x <= right; ++x) {
        run += runs_[x];
        const float cover = std::min(1.0f, coverage_[x] + run);
        coverage_[x] = 0.0f;
        runs_[x] = 0.0f;
        if (cover <= 0.0f)
            continue;
        uint8_t* pixel = target_.pixel(x, y);
        const float source = cover * color.a;
        // What remains of the old pixel. Half-covered opaque white over opaque black has source
        // 0.5 and destination 0.5, giving 128. Over an empty pixel this is 0, so the colour stays
        // undimmed. Alpha is above 0 here, since fill refuses transparent colours and zero cover
        // was skipped.
        const float destination = static_cast<float>(pixel[3]) / 255.0f * (1.0f - source);
        const float alpha = source + destination;
        const auto mix = [&](float s, uint8_t d) {
            const float value = (s * source + static_cast<float>(d) / 255.0f * destination) / alpha;
            return static_cast<uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
        };
        pixel[0] = mix(color.r, pixel[0]);
        pixel[1] = mix(color.g, pixel[1]);
        pixel[2] = mix(color.b, pixel[2]);
        pixel[3] = static_cast<uint8_t>(std::lround(std::clamp(alpha, 0.0f, 1.0f) * 255.0f));
    }
    // The loop stops at the last pixel, so this clears the extra slot that a span reaching the
    // right edge writes to.
    const int past = std::min(right + 1, target_.width);
    coverage_[past] = 0.0f;
    runs_[past] = 0.0f;
}

} // namespace sq
