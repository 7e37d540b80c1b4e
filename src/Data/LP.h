#pragma once
// A whole-half transform snapshot without a picture (a frame's lp1 and lp3).
#include <cstdint>

namespace Data {

struct LP {
    static constexpr const char* kAlias = "Data.LP";

    std::int32_t rotation = 0;
    double xScale = 1;
    double yScale = 1;
    std::int32_t dpx = 0;
    std::int32_t dpy = 0;

    template <class V>
    void visit(V& v) {
        v("rotation", rotation);
        v("xScale", xScale);
        v("yScale", yScale);
        v("dpx", dpx);
        v("dpy", dpy);
    }
};

}  // namespace Data
