/*
 * Finds the drawn chart point nearest to a position and words it as a short text; with no point
 * within reach there is no text.
 */
#include "host/shared/point_readout.h"

namespace molven {

// The result points into the geometry's own list, so it must not outlive it.
const ChartPointShown* pointNear(const ChartGeometry& geometry, double x, double y, double reach) {
    const ChartPointShown* nearest = nullptr;
    double nearestSquare = reach * reach;
    for (const ChartPointShown& point : geometry.points) {
        if (!point.drawn) continue;
        // The pixel's centre: a pointer anywhere inside the pixel is on it.
        const double dx = double(point.x) + 0.5 - x, dy = double(point.y) + 0.5 - y;
        const double square = dx * dx + dy * dy;
        // Squares are compared, which spares the root. A point exactly at reach counts, and of
        // equally near points the later wins.
        if (square <= nearestSquare) {
            nearest = &point;
            nearestSquare = square;
        }
    }
    return nearest;
}

std::string readoutText(const ChartPointShown& point) {
    return std::to_string(point.year) + ", point " + std::to_string(point.point) + ": " + std::to_string(point.value);
}

std::optional<std::string> readoutAt(const ChartGeometry& geometry, double x, double y, double reach) {
    const ChartPointShown* point = pointNear(geometry, x, y, reach);
    if (point == nullptr) return std::nullopt;
    return readoutText(*point);
}

}  // namespace molven
