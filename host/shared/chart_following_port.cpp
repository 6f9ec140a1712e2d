/*
 * Notes the data file's name and the chart's view before passing each call on, so both outlast the
 * program's pass.
 */
#include "host/shared/chart_following_port.h"

#include "screen/chart_geometry.h"

namespace molven {

void ChartFollowingPort::dataFileLoaded(std::string_view fileName) {
    fileName_ = std::string(fileName);
    watch_.follow(fileName_);
    shown_.dataFileLoaded(fileName);
}

void ChartFollowingPort::chartShown(const ChartGeometry& geometry) {
    view_ = {geometry.hiddenYears, geometry.gridShown};
    shown_.chartShown(geometry);
}

}  // namespace molven
