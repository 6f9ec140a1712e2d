#include "host/frontends/web/page_readout.h"

#include <emscripten.h>

#include "host/shared/point_readout.h"

EM_JS(void, molven_page_chart_shown, (const char* json), { Module.page.chartShown(JSON.parse(UTF8ToString(json))); });
EM_JS(void, molven_page_chart_gone, (), { Module.page.chartGone(); });
EM_JS(void, molven_page_screen_text, (const char* text), { Module.page.screenText(UTF8ToString(text)); });

namespace molven::web {

namespace {

ChartGeometry chartShown;
std::string readout;

// The chart as the page's table needs it: the screen's size and each point
// of each visible year, [year, point, value].
std::string chartJson(const ChartGeometry& g) {
    std::string json =
        "{\"width\":" + std::to_string(g.width) + ",\"height\":" + std::to_string(g.height) + ",\"points\":[";
    for (std::size_t i = 0; i < g.points.size(); ++i) {
        const ChartPointShown& p = g.points[i];
        if (i != 0) json += ',';
        json += '[' + std::to_string(p.year) + ',' + std::to_string(p.point) + ',' + std::to_string(p.value) + ']';
    }
    return json + "]}";
}

}  // namespace

void chartOnScreen(const ChartGeometry& geometry) {
    chartShown = geometry;
    molven_page_chart_shown(chartJson(geometry).c_str());
}

void chartOffScreen() {
    if (chartShown.points.empty() && chartShown.width == 0) return;
    chartShown = {};
    molven_page_chart_gone();
}

void textScreenShown(const std::string& text) { molven_page_screen_text(text.c_str()); }

}  // namespace molven::web

extern "C" {

// The readout for a position on the screen, in its own pixels, within
// `reach` of them; empty where no drawn point is that near.
EMSCRIPTEN_KEEPALIVE const char* molven_readout_at(double x, double y, double reach) {
    const auto text = molven::readoutAt(molven::web::chartShown, x, y, reach);
    molven::web::readout = text.value_or("");
    return molven::web::readout.c_str();
}

}  // extern "C"
